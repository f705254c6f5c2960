// The annex sections of the declaration form: the yes/no questions that open or close a
// section, the sections' buttons ("&Nuevo", "&Modificar", "&Eliminar") and their grids. Each
// section that follows the common scheme is one descriptor of a `static const` table (its
// question, buttons, grid, data control, working table, dispatch key, parameter arrays, texts,
// delete columns, positioning), run by one generic handler; where a section departs from the
// scheme (vehicles, donations, non-domiciled beneficiaries, partners) it has a hook or a
// handler of its own.
//
// Rows are deleted through the controller's working-rows port (the family's repository, every
// value bound, each failure reported there); the section's list reads its rows again when told
// of the change, and the handler then places the current row. Detail windows are opened only
// through the controller's `abreDetalle` (the window sets it to the detail dispatcher); without
// it a window is reported as not available. A detail window's rows are told as changed once it
// closes, as the port's changes are. The current row of each grid is the controller's `fila`
// (the window keeps it up to date); after a change the handlers place it themselves.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "controlador.h"
#include "datos_formulario.h"
#include "puerto_trabajo.h"
#include "value.h"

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

struct SeccionAnexo {
  std::string_view nombre;  // what the section lists, for reports
  Control pregunta;         // the yes/no question (index 0 No, 1 Si)
  Control botones;          // 0 "&Nuevo", 1 "&Modificar", 2 "&Eliminar"
  Control grilla;
  ControlDatos DatosFormulario::*datos;
  std::string_view tabla;  // the working table
  int tipoOper;            // 1 or 2: only the rows of that ind_tipo_oper; 0: every row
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
};

// Every section of the common scheme, in the order of their buttons' names.
std::span<const SeccionAnexo> SeccionesAnexo();
// The section of a question, of a button array or of a grid; nullptr when none.
const SeccionAnexo* SeccionDe(Control c);

// The current row of a grid over `dta`: the controller's `fila` when the window or a handler
// set it (-1 when it is past the rows), else the first row when there is one; -1 for none.
int FilaActual(const Controlador& c, Control grilla, const ControlDatos& dta);
// A field of the current row (Null when there is no current row or no such field).
jet::Value Celda(const Controlador& c, Control grilla, const ControlDatos& dta, std::string_view campo);
// Makes the first row of `dta` current (none when empty).
void ColocaPrimera(Controlador& c, Control grilla, const ControlDatos& dta);
// The caption of the page that holds the section of a button array ("Alquileres Pagados"), as
// the window shows it; std::out_of_range for another control.
std::string_view TituloSeccion(Control botones);
// What the user asks a detail window from: "La opción Nuevo de la sección Alquileres Pagados"
// (button `indice`: 0 Nuevo, 1 Modificar, 2 Eliminar, 3 Importar).
std::string OpcionDeSeccion(Control botones, int indice);

// Opens the detail window of `clave` through the controller's `abreDetalle`, asked from what
// `queVe` names (OpcionDeSeccion); without one that is said not to be available yet and the
// result is Empty. A window that opened (a result that is not Empty) may have changed rows:
// the declaration counts as modified. The window writes `filas` by itself: once it is closed
// they are told as changed, so that what shows them reads them again.
jet::Value AbreDetalle(Controlador& c, const std::string& ruc, int iAccion, std::string_view clave,
                       std::vector<std::string> parametros, std::string queVe, const esquema::Aviso& filas);
// A refusal of a section's button: the utility component's message, titled "Error".
void Rehusa(std::string_view texto);

// The deletion of a section's rows of the form's declaration (of its kind of operation, when
// it has one).
SeleccionFilas FilasSeccion(const Controlador& c, const SeccionAnexo& s);

// The taxpayer number the non-domiciled list and total go by: for a new declaration the first
// 11 characters of the taxpayer combo, trimmed; else txtNumRUC's text.
std::string RucNoDomiciliados(const Modelo& m);
// The key of the non-domiciled list's rows: RucNoDomiciliados trimmed, in the sent copy when
// the form shows one.
esquema::ClaveDeclaracion ClaveNoDomiciliados(const Controlador& c);
// The total of amounts not subject to withholding of the non-domiciled beneficiaries, into
// txtTotalNoSujeto ("###,###,###,##0"; empty when there is none): the working declaration's
// stored rows, or the sent copy's when the form shows one.
void TotalNoSujeto(Controlador& c);

// The events of the annex sections: the ten questions, the section buttons and the grids.
std::span<const EnlaceEvento> EventosAnexosPreguntas();
std::span<const EnlaceEvento> EventosAnexosBotones();
std::span<const EnlaceEvento> EventosAnexosPropios();

}  // namespace declaracion
