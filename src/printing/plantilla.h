// Page layouts as data. A Plantilla lists its fields (a literal text or a named value at x and
// y, formatted by a picture and padded to a width), its frames, and, for the pages that list
// rows, the fields and frames of one row, placed at a row offset: rows are 270 twips apart, the
// texts 50 twips below the top of their frame. One Maqueta runs any layout into page commands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "comandos.h"

namespace printing {

// Padding only: a text longer than the width is never cut.
enum class Alineacion : std::uint8_t { Izquierda, Derecha };

// The text padded with blanks to `ancho` characters, on the left when right-aligned; a longer
// text is returned whole. Every printed field is aligned by it.
std::string Alinea(std::string texto, int ancho, Alineacion alineacion);
// The text right-aligned in `ancho` with at most 80 blanks before it; a longer text whole.
std::string fRellenaIzq(std::string texto, int ancho);

struct Campo {
  std::int16_t x = 0;
  std::int16_t y = 0;  // on the page, or from the top of the row's texts for a row field
  std::string_view texto = {};   // a literal text, when `fuente` is empty; else written before the value
  std::string_view fuente = {};  // the name of the value
  std::string_view formato = {};  // a number picture of the value; empty: the value as it is
  int ancho = 0;                  // padded with blanks to this many characters
  Alineacion alineacion = Alineacion::Izquierda;
  bool negrita = false;
  int tamano = 8;
  bool omiteVacio = false;  // no item at all when the value is empty
  int fila = -1;            // a field of the fixed part that names a value of this row (Datos::valorFila)
  // A row field whose value is missing (Null) writes no item at all, rather than blanks.
  bool omiteNulo = false;
};

struct Marco {
  std::int16_t x1 = 0;
  std::int16_t y1 = 0;  // on the page, or from the top of the row's frame for a row frame
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;
};

// A text or a frame of a layout whose items are written in one given order, texts and frames
// interleaved.
struct Pieza {
  Campo campo = {};
  Marco marco = {};
  bool esMarco = false;
};
constexpr Pieza PiezaTexto(const Campo& campo) { return {campo, {}, false}; }
constexpr Pieza PiezaLiteral(int x, int y, std::string_view texto, bool negrita = false, int tamano = 8) {
  return PiezaTexto({.x = static_cast<std::int16_t>(x), .y = static_cast<std::int16_t>(y), .texto = texto,
                     .negrita = negrita, .tamano = tamano});
}
constexpr Pieza PiezaMarco(int x1, int y1, int x2, int y2) {
  return {{}, {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
               static_cast<std::int16_t>(y2)},
          true};
}

// The items of a layout built at compile time by a generator: `arma(s)` calls s.Pon(pieza) for
// each item in writing order; the array holds exactly those items.
struct CuentaPiezas {
  std::size_t n = 0;
  constexpr void Pon(const Pieza&) { ++n; }
};
template <std::size_t N>
struct LlenaPiezas {
  std::array<Pieza, N> piezas{};
  std::size_t n = 0;
  constexpr void Pon(const Pieza& p) { piezas[n++] = p; }
};
template <class Arma>
constexpr auto ArmaPiezas(Arma) {
  constexpr std::size_t n = [] {
    CuentaPiezas c;
    Arma{}(c);
    return c.n;
  }();
  LlenaPiezas<n> l;
  Arma{}(l);
  return l.piezas;
}

inline constexpr std::int16_t kAltoFila = 270;
inline constexpr std::int16_t kTextoSobreMarco = 50;

// A row of a box on the declaration's pages: its label and its box number. How the row is laid
// out is its block's kind.
struct FilaCasilla {
  std::string_view etiqueta;
  std::int16_t casilla = 0;  // Determinacion: 0 is a heading row, or an empty row without a label
  std::int16_t casillaItf = 0;  // DosColumnas: the ITF column's box, 0 for none
  bool destacada = false;       // DosColumnas, Determinacion: the label in bold at x 3300
  std::string_view respuesta = {};  // Identificacion: the name of a question's answer (or of a box's printed value)
};

enum class TipoFila : std::uint8_t {
  // Label at x 300 in 150-6000, box number at 6050 in 6000-6400, amount at 6500 in 6400-8500;
  // each text followed by its frame.
  Balance,
  // A row framed from 150 to 11000: label at x 300, the box's three digits at 8550 in 8500-8900,
  // amount at 9000 in 8900-11000, written label, row frame, number, its cell, amount, its cell.
  Determinacion,
  // The tax debt's two columns: label, row frame, income-tax box at 6050, the cell 8500-8900,
  // its amount at 6500, the cell 8900-11000, then the ITF box at 8550 and its amount at 9000.
  DosColumnas,
  // The identification rows, framed from 150 to 11000 with the label at x 300: a box (its
  // number at 8550 in 8500-8900, its stored value as it stands at 9000 in 8900-11000, both
  // right-aligned to 16), a question (its answer right-aligned to 16 at 9000 in 8900-11000),
  // or, with neither, a heading in bold. A box row with an answer's name prints that value in
  // place of the stored one.
  Identificacion,
  // The older preview's balance rows, historical and adjusted: label at x 300 in 150-6000, the
  // box at 6050 in 6000-6400, its amount at 6500 in 6400-8500, the adjusted box (the box + 100)
  // at 8550 in 8500-8900, its amount at 9000 in 8900-11000; each text followed by its frame.
  Ajustado,
};

// A row of an annex sheet: its lines (the description, then its legal basis: the first empty
// line ends them), each at x 300 and 270 below the one before, the row's frame across the page
// (150-11000), the amount at x 9000 on the first line and its cell 8900-11000, in that order.
// The amount is the box's stored value, or for a total row (box 0) the value named `total`,
// printed by ImporteAnexo. The row is 270 high a line and 540 for a single line, unless `alto`
// gives its height.
struct FilaAnexo {
  std::array<std::string_view, 4> lineas;
  std::int16_t casilla = 0;
  std::string_view total = {};
  std::int16_t alto = 0;
};
int LineasAnexo(const FilaAnexo& fila);
std::int16_t AltoAnexo(const FilaAnexo& fila);

// An annex row's amount: grouped by thousands with a leading minus for a negative number, no
// parentheses, right-aligned to 16 characters; empty stays empty, a text that is no number prints
// unchanged. Padding only.
inline constexpr std::string_view kPicImporteAnexo = "###,###,###,##0";
std::string ImporteAnexo(const std::string& valor);

// Annex rows, one under the other from the frame top `yMarco`.
struct BloqueAnexo {
  std::int16_t yMarco = 0;
  std::span<const FilaAnexo> filas;
};

// Rows of boxes, one under the other from the frame top `yMarco`.
struct BloqueCasillas {
  std::int16_t yMarco = 0;
  std::span<const FilaCasilla> filas;
  TipoFila tipo = TipoFila::Balance;
};

// The amount of a box as its row prints it: grouped by thousands, a negative number in
// parentheses, right-aligned to 16 characters (17 when negative, so that the digits end in the
// same column); empty stays empty, a text that is no number prints unchanged.
inline constexpr std::string_view kPicImporte = "###,###,###,##0;(###,###,###,##0)";
std::string ImporteCasilla(const std::string& valor);

struct Plantilla {
  std::span<const Campo> campos = {};
  std::span<const Marco> marcos = {};
  // Rows: the fields and frames of one row, the frame top of the first row and how many rows a
  // page holds.
  std::span<const Campo> fila = {};
  std::span<const Marco> marcosFila = {};
  std::int16_t yPrimeraFila = 0;
  int filasPorPagina = 0;
  // Box rows, written after the fields and frames and before the list rows.
  std::span<const BloqueCasillas> bloques = {};
  // Each field followed by the frame of its place in the lists (the fields or frames left over
  // after them), instead of all the fields before all the frames.
  bool intercalado = false;
  // Fields written after a list's last row, in the place the next row would take (row
  // offsets), on the last row's page whether that page is full or not; with no rows, in the
  // first row's place.
  std::span<const Campo> pie = {};
  // Items in their own order, written after the fields and frames and before the box rows.
  std::span<const Pieza> piezas = {};
  // Annex rows, written after the box rows.
  std::span<const BloqueAnexo> anexos = {};
  // A list's entries of more than one line: each row is this many lines of 270 high.
  int lineasFila = 1;
  // The pages a list continues on: the frame top of their first row and how many rows each
  // holds (0: as on the first page), and whether they repeat the layout's fields and frames.
  std::int16_t yPrimeraFilaSigue = 0;
  int filasPorPaginaSigue = 0;
  bool repiteFijos = true;
};

// Where row `fila` (from 0) of a list goes: the page counted from the list's first (0) and
// its place on that page (from 0).
struct LugarFila {
  int pagina = 0;
  int enPagina = 0;
};
LugarFila LugarDeFila(const Plantilla& plantilla, int fila);
// How many pages after the first a list of `filas` rows takes.
int PaginasSiguientes(const Plantilla& plantilla, int filas);

// The values a layout reads: by name, and by name within a row (from 0).
struct Datos {
  std::function<std::string(std::string_view nombre)> valor;
  std::function<std::string(int fila, std::string_view nombre)> valorFila = {};
  int filas = 0;
  // The stored value of a box (box rows).
  std::function<std::string(int casilla)> casilla = {};
  // How a box row prints a box's stored value as an amount; ImporteCasilla when empty.
  std::function<std::string(const std::string& valor)> importe = {};
  // Whether a row's value is missing (Null), for the fields that then write nothing.
  std::function<bool(int fila, std::string_view nombre)> nuloFila = {};
};

// The text a field prints: its literal or its value, formatted and padded.
std::string TextoDe(const Campo& campo, const std::string& valor);

class Maqueta {
 public:
  explicit Maqueta(Comandos& comandos) : comandos_(comandos) {}

  // Writes the layout from page index `hoja`: a break first unless it is the report's first
  // page, then the fields and frames, then the rows; when the rows fill a page, a break and the
  // layout's fields and frames again on the next index; then the layout's closing fields. The
  // last page index written.
  std::int16_t Escribe(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja, bool primera = false);
  // The layout's fields, frames and box rows on page index `hoja`, with no break before them:
  // the next block of a page already begun.
  void Sigue(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);
  // The layout's list rows from page index `hoja` (its first page, already begun), a break
  // (and the fields and frames when the layout repeats them) before each page they continue
  // on, then its closing fields. The last page index written.
  std::int16_t Filas(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);

 private:
  void Fijos(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);
  void EscribeCampo(const Campo& campo, const Datos& datos, std::int16_t y, std::int16_t hoja, int fila);
  void Bloques(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);
  void Anexos(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);
  Comandos& comandos_;
};

}  // namespace printing
