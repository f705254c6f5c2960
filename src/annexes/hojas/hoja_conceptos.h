// The row-list worksheet: a box of the declaration summed from rows that nobody types into, each
// row one box of its own whose amount comes from the window that owns its detail (the addition
// or deduction row dialog, or the list of "Otros"). Boxes 103 and 105 are two of them; each is
// the data below, built into a worksheet descriptor (hoja_casillas.h) by one function.
#pragma once

#include <string_view>
#include <vector>

#include "hoja_casillas.h"

namespace anexos {

// A row: its box, the description handed to its dialog (none: the "Otros" row, which opens the
// list of dispatch key `claveOtros`), its legal basis, and how its label joins the two.
struct Concepto {
  int casilla;
  std::string_view descripcion;
  std::string_view base;
  std::string_view union_ = ".\n";  // between description and legal basis on the label
  std::string_view rotulo = {};     // the label's description where it differs from what is handed on
};

struct Conceptos {
  std::string_view clave, ventana;
  ModObjetos::Terminos contrato;
  std::string_view titulo;
  std::string_view anexo;                          // the annex number handed to the row dialog
  std::string_view tituloConceptos, tituloMontos;  // the column headings
  int primerEncabezado = 0;                        // index of lbl117 of the first heading
  std::vector<Concepto> filas;                     // by index of TxtMonto
  std::vector<int> ordenTab;                       // indexes of the rows in tab order (and on screen)
  std::vector<std::string_view> marcos;            // the pages, each holding the rows that follow in tab order
  std::vector<int> filasPorPagina;                 // how many rows of the tab order each page holds
  std::string_view barra;                          // the scroll bar that chooses the page
  Id total;
  std::string_view rotuloTotal;
  std::vector<RangoCasillas> rangos;
  FocoTras trasTecla = FocoTras::Vuelve;  // after Backspace or a digit on a described row
  int filaPasaPagina = -1;                // Enter on this row turns to the next page
  // ---- Optional ----
  // The described rows are amounts typed in the worksheet (with `pictures`) instead of rows
  // that open the row dialog; only "Otros" opens its list.
  bool tecleadas = false;
  Pictures pictures = {};
  // The text members handed to the list of "Otros", followed by "H" (empty: the list gets no
  // array); the box it is given is the "Otros" row's `casilla`.
  std::vector<std::string_view> miembrosOtros = {};
};

inline constexpr std::string_view kClaveFilaDetalle = "frmAdicDeduc";
inline constexpr std::string_view kClaveOtros = "frmAnexo136";

DescriptorHoja HojaDeConceptos(const Conceptos& c);

// The total of a row-list worksheet: empty while every row is, else the sum of the rows.
void SumaFilas(HojaCasillas& h);

}  // namespace anexos
