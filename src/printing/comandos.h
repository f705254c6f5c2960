// The page commands a layout produces: the report page file's writer implements them, and so
// can any other page engine.
#pragma once

#include <cstdint>
#include <string_view>

namespace printing {

enum class Orientacion : std::uint8_t;  // documento.h

class Comandos {
 public:
  virtual ~Comandos() = default;
  virtual void Texto(std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, int tamano,
                     std::int16_t hoja) = 0;
  virtual void Cuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t hoja) = 0;
  virtual void NuevaHoja() = 0;
  // The orientation of the sheets from here on (a tag line of the report file); an engine
  // without sheets of its own ignores it.
  virtual void Orienta(Orientacion) {}
};

}  // namespace printing
