// What a list window of a detail register is made of, as data: the working table and the
// selection beyond the declaration's key, the grid's columns, the totals, the entry window its
// buttons open and the row columns they pass or delete by, and the few hooks where a list
// departs from the shape. The window-free list model (lista_detalle.h) reads it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "descriptor_entrada.h"
#include "grillas_formulario.h"

namespace anexos {

// A column of the current row that a button passes on or deletes by; a date column is passed
// as its "dd/mm/yyyy" text and matched as a date value. An empty column: an empty element.
struct ColumnaFila {
  std::string_view columna{};
  bool fecha = false;
  std::string_view miembro{};  // when not empty: the member's text in place of a column
};

class FrmListaDetalle;

// A further total beside the first: its caption, box, the column whose values it sums and the
// sum's picture.
struct TotalLista {
  std::string_view rotulo;
  std::string_view caja;
  std::string_view sumaDe;
  std::string_view formato;
};

struct DescriptorLista {
  // ---- The window, its rows and its totals ----
  std::string_view clave;    // the dispatch key
  std::string_view ventana;  // the window's name
  // What the dispatcher sets on the window opened by its key, and reads back from it.
  ModObjetos::Terminos contrato;
  std::string_view titulo;
  std::string_view marco;    // the frame's caption around the grid
  int ayuda = 0;
  std::string_view tabla;    // the working table, rows by the declaration's key (TIP_DOC_D 6)
  std::vector<ColumnaFija> seleccion{};  // beyond the declaration's key
  std::vector<ColumnaMiembro> seleccionMiembros{};  // columns equal to a member (the box served)
  std::string_view columnasExtra{};      // read beside the table's columns ("<expr> AS <name>")
  declaracion::DescriptorGrilla grilla;  // the grid's columns
  bool lineaTitulo = false;            // a title line (lblTitulo) above the grid
  std::string_view rotuloTotal;
  std::string_view cajaTotal;            // the total box's name
  std::string_view sumaDe{};             // the column whose values are summed; "" counts the rows
  std::string_view formatoTotal{};       // the sum's picture
  // Further totals after the first, left to right, each computed with it. A total box whose
  // name the key's contract reads back is exposed by that name.
  std::vector<TotalLista> otrosTotales{};
  std::string_view entrada;              // the entry window's dispatch key
  // A member passed to the entry window as the dispatcher's total argument ("" an empty text).
  std::string_view totalEntrada{};
  // The column whose empty value in the current row means no row is chosen ("" the first).
  std::string_view columnaElegida{};

  // ---- By phase ----
  // Opening: before the rows are read.
  struct FaseCarga {
    // At load, before the rows are read: the captions and help topic by the members.
    std::function<void(FrmListaDetalle&)> alCargar{};
  } carga{};
  // "&Nuevo" (and "&Importar"): the action, the limit of rows and the elements passed.
  struct FaseAlta {
    int accionNuevo = 1;  // the action "&Nuevo" opens the entry window with
    std::size_t limite = 0;                // rows at which "&Nuevo" refuses; 0 none
    std::string_view mensajeLimite{};      // followed by the number of rows
    std::size_t elementosNuevo = 2;        // empty elements "&Nuevo" passes
    std::vector<ColumnaFila> nuevo{};  // when not empty, the elements "&Nuevo" passes (members or empty)
    std::string_view importar{};       // the key "&Importar" opens (action 0) before "&Salir"; "" none
    std::vector<ColumnaFila> elementosImportar{};
  } alta{};
  // "&Modificar": the action and the elements passed.
  struct FaseCambio {
    int accionModificar = 2;  // the action "&Modificar" opens the entry window with
    std::vector<ColumnaFila> modificar;    // the elements "&Modificar" passes, by column
  } cambio{};
  // "&Eliminar": the row's key and the question.
  struct FaseBaja {
    std::vector<ColumnaFila> eliminar;     // the row's key after the declaration's and selection
    bool eliminarSinIcono = false;  // the delete question without the question icon
  } baja{};
  // Leaving: what the window hands back.
  struct FaseSalida {
    std::string_view resultado{};        // a member that reads the total box's text as it stands
    std::string_view formatoResultado{};  // the picture sTotal is handed back in, when not formatoTotal's
  } salida{};
};


// Every list window's descriptor.
const std::vector<const DescriptorLista*>& ListasDetalle();
const DescriptorLista& ListaDonaciones();
const DescriptorLista& ListaEmpresasReorg();
const DescriptorLista& ListaContrapartes();
const DescriptorLista& ListaFuenteExt();
const DescriptorLista& ListaAmazonia();
// The norm-based credits and other additions or deductions, one descriptor per variant
// ("136", "125", "129", "546", "554", "1", "2"); none for another box.
const DescriptorLista* ListaCreditos(std::string_view casilla);

}  // namespace anexos
