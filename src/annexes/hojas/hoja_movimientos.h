// The nine-class movement worksheets (FrmAnexo317A, FrmAnexo328B): a box worksheet whose rows
// are the nine asset classes of one box served, kept in a movement table (F909MOV_IME,
// F909MOVDA_IME; their history twins for a sent copy) rather than as box rows. Each column is
// data (its control array, stored column, role and pictures); the row totals, the charges'
// totals, the box total, the load and Aceptar's writes follow from the roles. The row total of
// each class is also the class's box in DET, whose number depends on the box served.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hoja_casillas.h"

namespace anexos {

inline constexpr int kClases = 9;  // asset classes 1 to 9, the rows of the sheet

// The pictures both worksheets share: an opening balance (one digit more than the other
// amounts) and a retirement (a deduction box: bare magnitude on focus, parentheses after).
inline constexpr Pictures kPicturesSaldo{"##########0", 11, "##,###,###,##0", 14};
inline constexpr Pictures kPicturesRetiro{"##########", 10, "(#,###,###,##0)", 15};

// What a column is in the row's sums.
enum class Papel : std::uint8_t {
  Suma,         // added to the row total
  Resta,        // its magnitude subtracted from the row total
  Porcentaje,   // in no total; capped at 100
  Cargo,        // added to the row total and to the row's total of charges
  TotalCargos,  // the row's total of charges
  TotalFila,    // the row total
};

struct ColumnaMovimiento {
  std::string_view control;  // its control array, indexed 1 to 9 by class
  std::string_view columna;  // its stored column
  Papel papel;
  TipoCampo tipo;
  Pictures pictures = {};
};

// A box the worksheet serves: its titles and the class box of each asset class.
struct CasillaServida {
  std::string_view casilla;  // "317"
  std::string_view titulo, subtitulo;
  std::array<int, kClases> clases;
  std::vector<RangoCasillas> rangos;  // the class boxes as ranges, for their delete
};

struct Movimientos {
  std::string_view tabla;  // the family of the stored table ("MOV_IME")
  std::vector<ColumnaMovimiento> columnas;  // in the stored table's order; the row total last
  std::string_view picRetiroCarga;  // a stored retirement loads as its magnitude in this picture
  int corte = 0;  // the first column of the right view (1-based): Enter before it moves there
  std::vector<CasillaServida> servidas;
  Id titulo, subtitulo, periodo, rotuloTotal;  // the labels the load fills
  Id totalCasilla;  // the box total
};

// An amount as the sheet reads one: a text in parentheses is negative; blank or not a number, 0.
double Cifra(std::string_view texto);

// The texts of the asset classes' captions, class 1 first.
const std::array<std::string_view, kClases>& ClasesDeActivo();

// A column's field of one class.
constexpr Id CampoDe(const ColumnaMovimiento& c, int clase) { return {c.control, clase}; }

// The fields of a worksheet in tab order, with their places in the grid: the class rows start
// at grid row `primeraFila`, the columns at grid column 1; the columns before `corte` row by
// row, then the others (and the row totals when the focus reaches them), then the box total
// under the row totals. Enter in the last column before `corte` moves to the right view, in the
// last entry column of rows 1 to 8 to the left view and the first column of the next row.
std::vector<Campo> CamposMovimientos(const Movimientos& m, int primeraFila);

// What both worksheets share, added to a descriptor that has its titles and column headings:
// the heading of the class captions (`cabeceraClases`, over the `filasCabecera` heading rows
// from `filaCabecera`), the nine class captions, the fields (CamposMovimientos), the box
// total's caption, the sheet scrolling sideways past the captions, the recalculation, the
// window's conduct (caption, buttons, help, sent copy, result) and `m`.
void CompletaHojaMovimientos(DescriptorHoja& d, const Movimientos& m, std::string_view cabeceraClases, int filaCabecera,
                             int filasCabecera);

// The served box's entry, nullptr when the worksheet does not serve that box.
const CasillaServida* BuscaServida(const Movimientos& m, std::string_view casilla);

// The worksheet's recalculation after a change of `id` (DescriptorHoja::calculaCampo): a
// percentage is capped at "100.00"; a change in a row's sums recomputes its total of charges
// and its row total; a change of a row total recomputes the box total.
void CalculaMovimiento(HojaCasillas& h, Id id);

// A row total's text (`importes`: the texts of the columns in the row total; `restas`: the ones
// subtracted as magnitudes): "" when all are blank, else their sum, 0 when below 0, grouped.
std::string TotalDeFila(const std::vector<std::string>& sumas, const std::vector<std::string>& restas);

// The percentage box's keys, after the utility component's numeric filter with decimals
// allowed (`tecla`, 0 when it dropped the key): the key to keep (a second point is dropped),
// the MaxLength the box takes (6 for a point or a box with one, else 3) and, for a box above
// 100, the text it becomes ("100.00").
struct TeclaPorcentaje {
  int tecla;
  int largo;
  std::optional<std::string> texto;
  friend bool operator==(const TeclaPorcentaje&, const TeclaPorcentaje&) = default;
};
TeclaPorcentaje TeclaDePorcentaje(int tecla, std::string_view texto);

// Reads the box served's stored rows into the sheet (the window's load, inside its batch):
// the labels, each class row (columns in table order, the row total last), and a sent copy
// made read-only. A box it does not serve raises std::invalid_argument.
void CargaMovimientos(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion);

// Aceptar's writes, in one transaction through the declaration's repository: the header step, the delete of the served box's class
// boxes and the write of the class boxes that are not blank, the delete of its stored rows and,
// when the box total is not blank, the nine class rows with their control codes. A database
// failure raises jet::Error and leaves every table as it was.
void GrabaMovimientos(const HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion);

}  // namespace anexos
