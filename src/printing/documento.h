// The page model of a report: what a report page file describes, without drawing anything.
// Pages by index, each an ordered list of items (texts, vertical texts, rectangles; twips and
// points), and the sheet sequence: the items, page breaks, orientation and colour tags in the
// order of the file, which is what paper follows (a sheet ends only at a break), while the
// screen shows each item on the page its page field names.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace printing {

enum class Clase : std::uint8_t { Texto, Vertical, Rectangulo };

struct Elemento {
  Clase clase = Clase::Texto;
  std::int16_t x = 0;  // texts: left edge; rectangles: first corner
  std::int16_t y = 0;  // texts: top of the line; rectangles: first corner
  std::int16_t x2 = 0;  // rectangles: the opposite corner
  std::int16_t y2 = 0;
  std::int16_t tamano = 0;  // texts: points
  bool negrita = false;
  std::string texto;  // UTF-8, blanks kept
  friend bool operator==(const Elemento&, const Elemento&) = default;
};

enum class Orientacion : std::uint8_t { Vertical, Horizontal };  // "V" portrait, "H" landscape

// The light cyan of the page surfaces, and the system colour of window backgrounds, as the
// colour tag writes them (blue-green-red; the high bit names a system colour).
inline constexpr std::uint32_t kColorPagina = 0x00FFFFC0;
inline constexpr std::uint32_t kColorFondoVentana = 0x80000005;

// One step of the sheet sequence.
struct Paso {
  enum class Tipo : std::uint8_t { Elemento, Salto, Orientacion, Color };
  Tipo tipo = Tipo::Elemento;
  std::int16_t pagina = 0;  // Elemento: its page index
  std::uint32_t valor = 0;  // Elemento: its place in the page; Orientacion: Orientacion; Color: the colour
  friend bool operator==(const Paso&, const Paso&) = default;
};

class Documento {
 public:
  using Paginas = std::map<std::int16_t, std::vector<Elemento>>;

  void Agrega(std::int16_t pagina, Elemento elemento);
  void Salto() { secuencia_.push_back({Paso::Tipo::Salto, 0, 0}); }
  void Orienta(Orientacion o) { secuencia_.push_back({Paso::Tipo::Orientacion, 0, static_cast<std::uint32_t>(o)}); }
  void Colorea(std::uint32_t color) { secuencia_.push_back({Paso::Tipo::Color, 0, color}); }

  // Only the pages that hold items, in index order.
  const Paginas& PorPagina() const { return paginas_; }
  const std::vector<Paso>& Secuencia() const { return secuencia_; }
  const Elemento& De(const Paso& paso) const { return paginas_.at(paso.pagina)[paso.valor]; }
  std::size_t Elementos() const { return elementos_; }

 private:
  Paginas paginas_;
  std::vector<Paso> secuencia_;
  std::size_t elementos_ = 0;
};

// A page range as the range dialog gives it: page numbers counted from 1, both included.
struct Rango {
  int desde = 1;
  int hasta = 1;
  bool Contiene(std::int16_t pagina) const { return desde <= pagina + 1 && pagina + 1 <= hasta; }
};

// One page of the screen: its index (-1 for the empty page shown when there is nothing to
// show), its background colour as the colour tags left it, and its items (none for an index
// without items).
struct PaginaPantalla {
  std::int16_t pagina = 0;
  std::uint32_t fondo = kColorPagina;
  const std::vector<Elemento>* elementos = nullptr;
};

// The pages the screen shows, in index order: the whole report (page 0 always, then every page
// with items) or a range (its pages with items, page 0 too when the range starts at 1; one empty
// page when none is left). A colour tag sets the background of the first page shown; a later
// page takes the colour that page had when the page's first item was read.
std::vector<PaginaPantalla> PaginasEnPantalla(const Documento& documento, const std::optional<Rango>& rango);

}  // namespace printing
