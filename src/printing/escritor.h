// The writer of report page files: the positioned text, the rectangle, line mode with its
// automatic page breaks and page header, and the tag lines. One object per report: its
// line-mode state starts afresh with each report file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "comandos.h"
#include "documento.h"

namespace textfile {
class Writer;
}

namespace printing {

// The lines of the current writers, or of the older preview's page engine: bold written
// "TRUE", and a blank after the opening tag of the colour and orientation tags.
enum class Dialecto : std::uint8_t { Actual, Previa };

// Lines per page of line mode at a report width.
int LineasPorPagina(int ancho);

// What the line-mode page header prints besides the counters.
struct DatosCabecera {
  std::string periodo;        // the fiscal year ("2009")
  std::string ruc;            // the taxpayer
  std::string razonSocial;
  // The date "dd/mm/yyyy" and the time "hh:mm:ss" of the header; the clock when empty.
  std::function<std::pair<std::string, std::string>()> fechaHora;
};

class Escritor final : public Comandos {
 public:
  // The lines, as UTF-8 without line ends, go to `salida`.
  explicit Escritor(std::function<void(std::string_view)> salida, Dialecto dialecto = Dialecto::Actual);
  ~Escritor() override;

  // A report page file at `ruta` (replaced when it exists), Windows-1252 with CR LF. Null
  // when it cannot be created.
  static std::unique_ptr<Escritor> Abre(const std::filesystem::path& ruta, Dialecto dialecto = Dialecto::Actual);
  // Closes the file: true when every line reached it. Without a file, true.
  bool Cierra();
  // The errno of the file's first failure (opening, writing, closing); 0 when none.
  int ErrorArchivo() const;

  // Line-mode state, as the driver and the error reports set it. Integers are 16-bit:
  // raising one past 32767 throws std::overflow_error.
  std::int16_t giHojaActual = 0;   // page index of the page procedures
  std::int16_t giHojaLinea = 1;    // line-mode page number, from 1; tags only while at most 1
  std::int16_t giLineaRep = 0;     // line-mode lines on the current page
  std::int16_t giAnchoRep = 104;   // report width in characters
  std::int16_t giPosYLinea = 0;    // y of the last line-mode line
  std::string gsMargenRep = "  ";  // left margin of the header lines
  DatosCabecera cabecera;

  // A text item; "pNuevaHoja" writes the break alone; a text beginning "<!" is a tag line,
  // written only while giHojaLinea is at most 1. A "|" in the text is written "¦": readers
  // cut the field at "|".
  void pImprimePos(std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, double tamano,
                   std::int16_t hoja);
  void pImprimeCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t hoja);
  // One line in line mode: x 10, 175 twips below the last, not bold, size 8; a page break and
  // the page header when the page is full.
  void pImprimeLinea(std::string_view texto);
  // The line-mode page header (after an automatic break).
  void pCabeceraErrores();

  // The tag lines, in the dialect's form.
  void Fuente(std::string_view nombre);
  void NumeroHojas(int hojas);  // at least 1 is written
  // The page-count tag with the count as the caller gives it.
  void NumeroHojas(std::string_view hojas);
  // One command line from fields already turned into text: the command, then each field
  // followed by "|" ("pCuadro|150|300|6000|840|0|"); a "|" inside a field is written "¦".
  void Registro(std::string_view comando, std::span<const std::string> campos);
  void Color(std::uint32_t color);
  void Orienta(Orientacion orientacion) override;

  // The page commands of a layout.
  void Texto(std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, int tamano,
             std::int16_t hoja) override {
    pImprimePos(x, y, texto, negrita, tamano, hoja);
  }
  void Cuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t hoja) override {
    pImprimeCuadro(x1, y1, x2, y2, hoja);
  }
  void NuevaHoja() override { Linea("pNuevaHoja"); }

 private:
  void Linea(std::string_view linea) { salida_(linea); }
  void Etiqueta(std::string_view nombre, std::string_view valor, bool blanco);

  std::function<void(std::string_view)> salida_;
  std::unique_ptr<textfile::Writer> archivo_;
  Dialecto dialecto_;
};

// One line of the trial-balance export file.
void pImprimeArchivo(textfile::Writer& archivo, std::string_view texto);

}  // namespace printing
