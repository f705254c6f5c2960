// Page layouts as data. A Plantilla lists its fields (a literal text or a typed reference to a
// value at x and y, formatted by a picture and padded to a width), its frames, and, for the pages that list
// rows, the fields and frames of one row, placed at a row offset: rows are 270 twips apart, the
// texts 50 twips below the top of their frame. One Maqueta runs any layout into page commands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "comandos.h"

namespace printing {

// Padding only: a text longer than the width is never cut.
enum class Alineacion : std::uint8_t { Izquierda, Derecha };

// The text padded with blanks to `ancho` characters, on the left when right-aligned; a longer
// text is returned whole. Every printed field is aligned by it.
std::string Alinea(std::string texto, int ancho, Alineacion alineacion);
// The text right-aligned in `ancho` with at most 80 blanks before it; a longer text whole.
std::string fRellenaIzq(std::string texto, int ancho);

// The values a page names that are neither a box nor a row's column: the report context's own
// texts and the values the page's procedure works out. Which of them a page's data hold is the
// data's `dato` (Datos); a page that names one its data do not hold fails (ReferenciaNoResuelta).
enum class Dato : std::uint8_t {
  // The declaration and its header.
  Formulario,  // the form's last three digits
  Ejercicio,   // "Ejercicio gravable " and the fiscal year
  Ruc,
  RazonSocial,
  NumControl,  // a sent copy's control number
  NumOrden,    // a sent copy's order number
  PagoCheque,  // "1" when paid by cheque
  NumCheque,
  CodigoBanco,
  NombreBanco,
  // The identification's answers worked out of boxes.
  Moneda,               // box 816: the currency's name
  Zona,                 // box 811: the Amazon zone
  Domicilio,            // box 807: domiciled or not
  Arrastre,             // box 880: the loss system's letter
  Correo,               // boxes 580, 581 and 582 joined
  Ubicacion,            // the fiscal address's location, its first 40 characters
  FechaReorganizacion,  // box 239 (yyyymmdd) as dd/mm/yyyy
  FechaPresentacion,    // box 221 as a date
  // A page's own texts and sums.
  Titulo,
  Casilla,        // the box a page is of, as text
  Periodo,        // the fiscal year
  PeriodoBlanco,  // the fiscal year and a blank
  Total,
  TotalAdiciones,
  TotalDeducciones,
  SaldoPerdidas,       // the loss carry-forward's balances, added, without sign
  PerdidaCompensable,  // box 108 without sign, "0" when empty
  SumaNoRetencion,
  SumaRetencion,
  SumaRetenido,
  // Values of a row worked out by the page.
  Mes,
  TotalFila,
  Pagado,
  PorFactor,
  Pais,          // the country's name of a row's country code
  Reorganizada,  // a reorganised company's name, or the person's
  Persona,       // a person's names joined, or the company's
};
std::string_view NombreDato(Dato dato);

// Where a reference's value comes from.
enum class Origen : std::uint8_t {
  Ninguno,  // a literal field
  Casilla,  // a box's stored value
  Miembro,  // the answer to a box's question as the page's context holds it
  Dato,     // a value of the context (Dato)
  Columna,  // a column of a row
};
// How a reference's value is shown.
enum class Forma : std::uint8_t {
  Tal,         // as it stands
  Importe,     // as a box row's amount (Datos::importe, ImporteCasilla without it)
  SiNo,        // "1" "SI", anything else "NO"
  SiNoBlanco,  // empty " ", "1" "SI", anything else "NO"
  DosCifras,   // the number picture "0#"
  Corte,       // its first `largo` characters
  TipoDoc,     // the document type's short name (Datos::descripcion)
  Activo,      // the asset type's name (Datos::descripcion)
  Categoria,   // the vehicle category's text (Datos::descripcion)
  Param,       // the first `largo` characters of its name in code table `tabla` (Datos::descripcion)
  Socio,       // the partner type: "PN Dom.", "PJ Dom.", "PN No Dom.", "PJ No Dom."
  Respuesta,   // "1" "SI", "0" "NO", anything else two blanks
  Plazo,       // "1" "SI", anything else "NO"
  Porcentaje,  // "###,##0.00", right-aligned in 15 by the left fill
  Retiro,      // whole units without sign in parentheses; a text that is no number as it stands
};

// What a field prints: a typed reference to a value of the page's context, written as
// Casilla{28}, Importe{138}, SiNo{803}, Miembro{815}, Columna{"des_nom_razon"}.Corte(20) or a
// Dato. The one resolver, Resuelve, turns it into the text; a reference the page's data cannot
// resolve is an error, never another value.
struct Referencia {
  Origen origen = Origen::Ninguno;
  Forma forma = Forma::Tal;
  int numero = 0;                 // Casilla, Miembro: the box; Dato: the Dato
  std::string_view columna = {};  // Columna
  int largo = 0;                  // Corte, Param
  std::string_view tabla = {};    // Param

  constexpr Referencia() = default;
  constexpr Referencia(Dato dato) : origen(Origen::Dato), numero(static_cast<int>(dato)) {}  // NOLINT
  constexpr Referencia(Origen o, Forma f, int n, std::string_view c = {}, int l = 0, std::string_view t = {})
      : origen(o), forma(f), numero(n), columna(c), largo(l), tabla(t) {}
  constexpr bool Vacia() const { return origen == Origen::Ninguno; }
  constexpr Dato ComoDato() const { return static_cast<Dato>(numero); }
  // The reference as a page writes it: "Casilla{28}", "Columna{des_nom_razon}.Corte(20)".
  std::string Describe() const;
};

struct Casilla {
  int numero;
  constexpr operator Referencia() const { return {Origen::Casilla, Forma::Tal, numero}; }  // NOLINT
  constexpr Referencia Importe() const { return {Origen::Casilla, Forma::Importe, numero}; }
  constexpr Referencia DosCifras() const { return {Origen::Casilla, Forma::DosCifras, numero}; }
};
struct Importe {
  int casilla;
  constexpr operator Referencia() const { return {Origen::Casilla, Forma::Importe, casilla}; }  // NOLINT
};
struct Miembro {
  int casilla;
  constexpr operator Referencia() const { return {Origen::Miembro, Forma::Tal, casilla}; }  // NOLINT
};
// The answer to the question of a box, as "SI" or "NO" (SiNoBlanco: a blank when unanswered).
struct SiNo {
  int casilla;
  constexpr operator Referencia() const { return {Origen::Miembro, Forma::SiNo, casilla}; }  // NOLINT
};
struct SiNoBlanco {
  int casilla;
  constexpr operator Referencia() const { return {Origen::Miembro, Forma::SiNoBlanco, casilla}; }  // NOLINT
};
struct Columna {
  std::string_view nombre;
  constexpr operator Referencia() const { return {Origen::Columna, Forma::Tal, 0, nombre}; }  // NOLINT
  constexpr Referencia Corte(int largo) const { return {Origen::Columna, Forma::Corte, 0, nombre, largo}; }
  constexpr Referencia Param(std::string_view tabla, int largo) const {
    return {Origen::Columna, Forma::Param, 0, nombre, largo, tabla};
  }
  constexpr Referencia TipoDoc() const { return {Origen::Columna, Forma::TipoDoc, 0, nombre}; }
  constexpr Referencia Activo() const { return {Origen::Columna, Forma::Activo, 0, nombre}; }
  constexpr Referencia Categoria() const { return {Origen::Columna, Forma::Categoria, 0, nombre}; }
  constexpr Referencia Socio() const { return {Origen::Columna, Forma::Socio, 0, nombre}; }
  constexpr Referencia Respuesta() const { return {Origen::Columna, Forma::Respuesta, 0, nombre}; }
  constexpr Referencia Plazo() const { return {Origen::Columna, Forma::Plazo, 0, nombre}; }
  constexpr Referencia Porcentaje() const { return {Origen::Columna, Forma::Porcentaje, 0, nombre}; }
  constexpr Referencia Retiro() const { return {Origen::Columna, Forma::Retiro, 0, nombre}; }
};

// A reference the page's data do not hold: a box outside 1 to 899, a column the row does not
// have, a Dato the context does not give. The message names the reference.
class ReferenciaNoResuelta : public std::logic_error {
 public:
  explicit ReferenciaNoResuelta(const Referencia& referencia);
};

// A field: a literal text (no `valor`), or a value, after `texto` when there is one.
struct Campo {
  std::int16_t x = 0;
  std::int16_t y = 0;  // on the page, or from the top of the row's texts for a row field
  std::string_view texto = {};
  Referencia valor = {};
  std::string_view formato = {};  // a number picture of the value; empty: the value as it is
  int ancho = 0;                  // padded with blanks to this many characters
  Alineacion alineacion = Alineacion::Izquierda;
  bool negrita = false;
  int tamano = 8;
  bool omiteVacio = false;  // no item at all when the value is empty
  int fila = -1;            // a field of the fixed part that reads this row's values
  // A field whose column is missing (Null) writes no item at all, rather than blanks.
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
// The frame top and the text line of row `r` (from 0) of a page whose rows begin at y 300.
constexpr std::int16_t MarcoDeFila(int r) { return static_cast<std::int16_t>(300 + kAltoFila * r); }
constexpr std::int16_t TextoDeFila(int r) { return static_cast<std::int16_t>(MarcoDeFila(r) + kTextoSobreMarco); }

// A row of a box on the declaration's pages: its label and its box number. How the row is laid
// out is its block's kind.
struct FilaCasilla {
  std::string_view etiqueta;
  std::int16_t casilla = 0;  // Determinacion: 0 is a heading row, or an empty row without a label
  std::int16_t casillaItf = 0;  // DosColumnas: the ITF column's box, 0 for none
  bool destacada = false;       // DosColumnas, Determinacion: the label in bold at x 3300
  Referencia respuesta = {};    // Identificacion: a question's answer, or the value a box row prints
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
// The amount is the box's stored value, or for a total row (box 0) the value `total` refers to,
// printed by ImporteAnexo. The row is 270 high a line and 540 for a single line, unless `alto`
// gives its height.
struct FilaAnexo {
  std::array<std::string_view, 4> lineas;
  std::int16_t casilla = 0;
  Referencia total = {};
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

// A column's value in a row: its text (a date as "dd/mm/yyyy", Null as empty) and whether it
// is Null.
struct Celda {
  std::string texto;
  bool nulo = false;
};

// The sources a page's references read. A source left empty holds nothing: a reference to it
// fails. Each source answers std::nullopt for what it does not hold (a box outside 1 to 899, a
// column its rows lack, a Dato it does not give).
struct Datos {
  // A Dato, for the page (fila -1) or for row `fila` of its rows.
  std::function<std::optional<std::string>(Dato dato, int fila)> dato = {};
  // A box's stored value.
  std::function<std::optional<std::string>(int casilla)> casilla = {};
  // The answer to a box's question as the context holds it.
  std::function<std::optional<std::string>(int casilla)> miembro = {};
  // A column of row `fila` (from 0); with `fila` -1, whether the rows have that column (an
  // empty cell when they do).
  std::function<std::optional<Celda>(int fila, std::string_view columna)> columna = {};
  int filas = 0;
  // How a box row prints a box's stored value as an amount; ImporteCasilla when empty.
  std::function<std::string(const std::string& valor)> importe = {};
  // The name of a code (Forma TipoDoc, Activo, Categoria, Param) from the code tables.
  std::function<std::string(Forma forma, std::string_view tabla, int largo, const std::string& codigo)> descripcion =
      {};
};

// The one resolver: the text `referencia` names in `datos`, for the page (fila -1) or for row
// `fila`. ReferenciaNoResuelta when the data do not hold it.
std::string Resuelve(const Referencia& referencia, const Datos& datos, int fila = -1);
// Whether the value is missing (a Null column).
bool EsNulo(const Referencia& referencia, const Datos& datos, int fila);

// Every reference of a layout (its fields, rows, closing fields, items, box rows and annex
// rows) resolved against `datos`, row fields against its first row (or the rows' columns when
// it has none): the references that do not resolve, described. Nothing is written.
std::vector<std::string> ReferenciasSinResolver(const Plantilla& plantilla, const Datos& datos);

// A layout under a name, for the walks over every layout of a set of pages.
struct PlantillaNombrada {
  std::string_view nombre;
  const Plantilla* plantilla;
};
// Told of each layout of a set of pages with the data its page reads it with.
using VisitaPlantilla = std::function<void(std::string_view nombre, const Plantilla& plantilla, const Datos& datos)>;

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
  // One field at text line `y` on page index `hoja`, its value read for row `fila` (-1: none):
  // nothing for an empty value that omits empties or a Null that omits Nulls.
  void EscribeCampo(const Campo& campo, const Datos& datos, std::int16_t y, std::int16_t hoja, int fila);

 private:
  void Fijos(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);
  void Bloques(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);
  void Anexos(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja);
  Comandos& comandos_;
};

}  // namespace printing
