// The monthly assistants behind boxes 128, 130, 131 and 126: one amount (or, for box 128, six)
// per payment month, kept as rows of TMPACTA under the assistant's own code, with their total
// handed back to the box. Each is a box worksheet (hoja_casillas.h) that the one worksheet
// window shows: its months and amount columns are data (`Mensual`), from which its labels and
// fields, its recalculation and the load and write of its rows follow as hooks of its
// descriptor (one file per box: hoja_anexo128.cpp, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cabecera.h"
#include "database.h"
#include "hoja_casillas.h"

namespace anexos {

// An amount column: the control array of its cells, the TMPACTA column it is kept in, and its
// header (with the element of the header label array that shows it).
struct ColumnaMensual {
  std::string_view control;
  std::string_view columna;
  std::string_view cabecera;
  int elementoCabecera;
};

// What the window hands back to its box.
enum class Resultado : std::uint8_t {
  TextoAlAceptar,  // sTotal: the total in parentheses after Aceptar; leaving keeps what it held
  TextoDesdeCarga, // sTotal: after Aceptar as above; leaving hands back the plain total as loaded
  Numero,          // dTotal: the total as a number, as loaded or after Aceptar
};

// The defaults are those of the single-amount assistants.
struct Mensual {
  std::string_view tipo;     // assistant code, tipo_asist
  int desde, hasta;          // period indexes of its months (1 to 16)
  std::vector<ColumnaMensual> columnas;
  bool totalPorMes = false;       // a total per month (TxtTotal) and the grand total TxtTotalImp
  std::string_view casillaFija = {};  // the box in the caption; none: the one the opener passes
  std::string_view titulo;        // Label1(5)
  std::string_view cabeceraMes = "Mes en que efectuó el Pago";  // lblA131(15)
  std::string_view etiquetaTotal;  // beside the total; with the box number after it when
  bool etiquetaConCasilla = true;  //   etiquetaConCasilla ("Total Casilla " + box + " :")
  std::string_view controlEtiquetaTotal = "Label1";  // "Label1" element 0, or "Label2"
  bool totalVacioSinImportes = false;  // the total empties when every cell is empty
  int foco = 1;                        // the month focused when the window opens
  bool focoAlFinal = false;            // that month comes last in the tab order
  Resultado resultado = Resultado::Numero;
  const DescriptorImportacion* importacion = nullptr;  // nullptr: no Importar
  bool rucAlCargar = true;  // the load sets gsRuc (else only Importar does)
};

// The descriptor of the monthly assistant of dispatch key `clave` and window `ventana`: caption,
// help topic, labels and fields from `m` (months down, amount columns across, the month totals
// and the total), the recalculation, the load and the write of its rows, its buttons, the sent
// copy, the result, the focused month and the import. `m` must outlive it.
DescriptorHoja HojaMensual(std::string_view clave, std::string_view ventana, ModObjetos::Terminos contrato,
                           const Mensual& m);

// The cell of month `indice` in amount column `columna`; the total of month `indice` (box 128);
// the total.
Id CeldaMensual(const Mensual& m, int indice, std::size_t columna);
Id TotalDelMes(int indice);
Id TotalMensual(const Mensual& m);

// The payment period of index 1 to 16 for fiscal year `periodo`: the year (the next one for
// 13 to 16) and the two-digit month.
std::string PeriodoPago(const std::string& periodo, int indice);
// The fixed label of a month row: "01 - 2009" to "04 - 2010".
std::string_view EtiquetaMes(int indice);
// The element of the label array lblA131 that labels the month row.
int ElementoEtiquetaMes(int indice);

// The recalculation after a cell changed (DescriptorHoja::calculaCampo): the month's total is
// empty when its cells are all exactly empty, else their sum (never floored), grouped; the
// total is the sum of the months, 0 when negative, grouped, or empty when the assistant
// empties it for no amounts.
void CalculaMensual(HojaCasillas& h, Id id);

// The load (DescriptorHoja::carga): the caption and the total's label with the box, gsRuc for
// the assistants that set it, the months that have a row of the assistant's code in TMPACTA
// (the others keep their cells; an amount without a value loads as an empty cell), and a sent
// copy's cells locked.
void CargaMensual(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion);

// Aceptar's writes (DescriptorHoja::graba), in one transaction through the declaration's
// repository: the header step, every row of
// the code deleted and one written per month whose cells are not all blank (a blank cell as
// " ", an amount bare, factor 1). A database failure raises jet::Error and leaves every table
// as it was.
void GrabaMensual(const HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion);

}  // namespace anexos
