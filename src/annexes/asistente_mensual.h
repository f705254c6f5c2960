// The monthly assistants behind boxes 128, 130, 131 and 126: one amount (or, for box 128, six)
// per payment month, kept as rows of TMPACTA under the assistant's own code, with their total
// handed back to the box. Each assistant is a descriptor (data); the model below holds the
// cells and totals and knows how rows are read and written, without widgets, so that tests
// drive it and the one window (frm_anexo_mensual.h) only mirrors it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cabecera.h"
#include "database.h"
#include "importes.h"

namespace anexos {

struct DescriptorImportacion;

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
  TextoAlAceptar,  // sTotal: the total in parentheses after Aceptar, "" otherwise
  TextoDesdeCarga, // sTotal: also the plain total as loaded, which Cancelar leaves
  Numero,          // dTotal: the total as a number, set by every load and by Aceptar
};

// The defaults are those of the single-amount assistants.
struct DescriptorAsistente {
  std::string_view clave;    // dispatch key
  std::string_view ventana;  // window name
  std::string_view tipo;     // assistant code, tipo_asist
  int desde, hasta;          // period indexes of its months (1 to 16)
  std::vector<ColumnaMensual> columnas;
  bool totalPorMes = false;       // a total per month (TxtTotal) and the grand total TxtTotalImp
  std::string_view casillaFija = {};  // the box in the caption when the opener passes none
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
  bool conCasilla = true;   // the opener passes sCasilla
  bool rucAlCargar = true;  // the load sets gsRuc (else Importar does)
};

// The four assistants, and one by its dispatch key (std::out_of_range for another key).
const std::vector<DescriptorAsistente>& AsistentesMensuales();
const DescriptorAsistente& AsistentePorClave(std::string_view clave);

// The payment period of index 1 to 16 for fiscal year `periodo`: the year (the next one for
// 13 to 16) and the two-digit month.
std::string PeriodoPago(const std::string& periodo, int indice);
// The fixed label of a month row: "01 - 2009" to "04 - 2010".
std::string_view EtiquetaMes(int indice);
// The element of the label array lblA131 that labels the month row.
int ElementoEtiquetaMes(int indice);

class AsistenteMensual {
 public:
  explicit AsistenteMensual(const DescriptorAsistente& d);

  const DescriptorAsistente& Descriptor() const { return d_; }

  const std::string& Celda(int indice, std::size_t columna) const;
  // A different text recomputes the month's total and the total; the same text does nothing
  // (as a text box raises no change for it).
  void SetCelda(int indice, std::size_t columna, std::string texto);
  // The month's total: empty when its cells are all exactly empty, else their sum (never
  // floored), grouped.
  const std::string& TotalMes(int indice) const;
  // The total: empty until a cell changes, and after it when the assistant empties it for no
  // amounts; else the sum of the months, 0 when negative, grouped.
  const std::string& Total() const { return total_; }

  // The total as a number, and as the box shows it: "(1,234)", "" for an empty total.
  double TotalNumero() const { return Importe(total_); }
  std::string TotalCasilla() const;

  // Fills the months that have a row of the assistant's code in TMPACTA; the others keep
  // their cells. An amount without a value loads as an empty cell.
  void Carga(jet::Database& db, const std::string& periodo);

  // Aceptar: in one transaction, the header placeholder for a new declaration (a CAB row with
  // cNumero "0", only when the declaration has none and the taxpayer number is not blank),
  // then every row of the code deleted and one written per month whose cells are not all
  // blank (a blank cell as " ", an amount bare, factor 1). A database failure raises jet::Error
  // and leaves every table as it was.
  void Graba(jet::Database& db, const DatosDeclaracion& declaracion) const;

 private:
  std::size_t Fila(int indice) const;
  void CalculaMes(std::size_t fila);
  void CalculaTotal();

  const DescriptorAsistente& d_;
  std::vector<std::vector<std::string>> celdas_;  // by month of the range, then column
  std::vector<std::string> totalesMes_;
  std::string total_;
};

}  // namespace anexos
