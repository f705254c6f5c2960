// The annex registers of the declaration form, each declared once: a yes/no question whose "Si"
// opens a list of rows kept in one working table, with "&Nuevo", "&Modificar" and "&Eliminar".
// One row of the table holds everything about a register: its page and question, the box its
// answer is stored in, its buttons, grid and columns, its data control and working table, how
// its buttons behave, the checks of an unanswered question and of a "Si" without rows, and what
// a sent copy locks. The page layout, the grid, the section handlers, the loading and save of
// the answer, the binding of the list, the checks and the sent copy's lock all read it; the
// save and copy of the rows come from the table's family in the catalogue (esquema).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "controles.h"
#include "grillas_formulario.h"
#include "respuestas.h"

namespace declaracion {

// How "&Modificar" is refused before the detail window opens.
enum class RehusoModificar : std::uint8_t {
  Mensajes,  // an empty list and an empty current row each say so (MuestraMensaje, "Error")
  AlFinal,   // no current row: nothing happens
  SinValor,  // the cell `columnaSinValor` of the current row holds nothing: nothing happens
};

// Which row is current after an action.
enum class Colocacion : std::uint8_t {
  Primera,    // the first (the grid's own after a refresh)
  SobreCero,  // after "&Modificar" the row it changed, when that was not the first
  Recordada,  // the remembered row, the first after "&Nuevo", "&Eliminar" and a declined delete
};

// An element of a parameter array: a fixed text, or (when `columna` is set) the cell of the
// current row, as the grid shows it.
struct ElementoParametro {
  std::string_view texto{};
  std::string_view columna{};
};

// A check's message around the fiscal year: `antes`, the year, `despues`.
struct TextoConPeriodo {
  std::string_view antes;
  std::string_view despues;
};

// The whole-declaration checks of a register: its question unanswered (rule R<numero>), and
// "Si" without rows (R<numero + 1>); both apply while the sub-tab `subpestana` of the
// complementary information is enabled. A register with `subpestana` -1 has none.
struct ComprobacionRegistro {
  int subpestana = -1;
  int numero = 0;
  TextoConPeriodo sinContestar{};
  TextoConPeriodo siSinFilas{};
};

// When a sent copy disables a control of the register: never, with the first group of its lock
// or with the second (bloqueo_enviada.h).
enum class Bloqueo : std::uint8_t { Nunca, Primero, Segundo };

// A box of the register's own, shown between the question and the list, with its caption.
struct CasillaRegistro {
  int casilla;
  std::string_view etiqueta;
};

struct RegistroAnexo {
  std::string_view nombre;  // what the register lists, for reports
  // Its page: the caption, the tab control and index it stands at, the question's caption and
  // the boxes of its own.
  std::string_view titulo;
  Control pestanas;
  int pagina;
  std::string_view textoPregunta;
  std::vector<CasillaRegistro> casillas;
  // The yes/no question (index 0 No, 1 Si), the box its answer is stored in and how, and the
  // box of the answer after which the loading pushes it into the question (0: after all).
  Control pregunta;
  int casilla;
  Codificacion codificacion;
  int cargaTras;
  Control botones;  // 0 "&Nuevo", 1 "&Modificar", 2 "&Eliminar"
  Control grilla;
  std::string_view datos;  // the data control the grid shows, by name
  std::string_view tabla;  // the working table
  int tipoOper;            // 1 or 2: only the rows of that ind_tipo_oper; 0: every row
  // The grid's columns, in their order (the others hidden).
  std::vector<ColumnaGrilla> columnas;
  std::string_view confirmaNo;  // asked before No deletes the section's rows
  bool preguntaMarcaCambio;     // the question's answer sets AlgunCambio
  std::string_view clave;       // the detail window's dispatch key
  std::string_view primeraColumna;  // the first layout column: empty there, no row is current
  std::vector<ElementoParametro> nuevo;
  RehusoModificar rehusoModificar;
  std::string_view columnaSinValor;
  std::vector<ElementoParametro> modificar;
  Colocacion posicion;
  std::string_view sinFilasEliminar;   // "&Eliminar" on an empty list; "" when not refused so
  std::string_view filaVaciaEliminar;  // "&Eliminar" with an empty current row
  std::string_view preguntaEliminar;
  int estiloEliminar;                  // the question's icon and default button
  std::vector<std::string_view> columnasEliminar;  // the row's key after the declaration's
  bool declinadoPosiciona;             // a declined delete places the row as after an action
  ComprobacionRegistro comprobacion;
  Bloqueo bloqueoPregunta;
  Bloqueo bloqueoBotones;
  // Columns the list reads beyond the table's own (an expression and its name); "" none.
  std::string_view columnasExtra{};
};

// The statement of a register's list: every column of its working table (and the extra ones),
// of its kind of operation (one bound value) when it has one.
std::string SeleccionLista(const RegistroAnexo& r);

// The most registers the tables made for each of them can hold (a handler or a check is made for
// a register's index in the table).
inline constexpr std::size_t kMaximoRegistros = 32;

// Every register, in the order of their checks. Each question, button array, grid and data
// control belongs to one register at most: a table that lists one twice is refused when first
// used (std::logic_error).
std::span<const RegistroAnexo> RegistrosAnexo();
// The register of a question, of a button array or of a grid; nullptr when none.
const RegistroAnexo* RegistroDe(Control c);
// The register whose grid shows the data control `datos`; nullptr when none.
const RegistroAnexo* RegistroDeDatos(std::string_view datos);

// Calls `hace(std::integral_constant<std::size_t, I>{})` for the index I of each register, in
// order; std::logic_error when the table holds more than kMaximoRegistros.
template <typename Hace>
void PorCadaRegistro(Hace hace) {
  const std::size_t cuantos = RegistrosAnexo().size();
  if (cuantos > kMaximoRegistros) throw std::logic_error("registros de anexo: más de los que caben");
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((I < cuantos ? hace(std::integral_constant<std::size_t, I>{}) : void()), ...);
  }(std::make_index_sequence<kMaximoRegistros>{});
}

}  // namespace declaracion
