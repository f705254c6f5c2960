// The annex sections of the declaration form: the yes/no questions that open or close a
// section, the sections' buttons ("&Nuevo", "&Modificar", "&Eliminar") and their grids. Each
// section that follows the common scheme is an annex register, declared once
// (registros_anexo.h), run by one generic handler; where a section departs from the scheme
// (vehicles, donations, non-domiciled beneficiaries, partners) it has a hook or a handler of its
// own.
//
// Rows are deleted through the controller's working-rows port (the family's repository, every
// value bound, each failure reported there); the section's list reads its rows again when told
// of the change, and the handler then places the current row. Detail windows are opened only
// through the controller's `abreDetalle` (the window sets it to the detail dispatcher); without
// it a window is reported as not available. A detail window's rows are told as changed once it
// closes, as the port's changes are. The current row of each grid is the controller's `fila`
// (the window keeps it up to date); after a change the handlers place it themselves.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "controlador.h"
#include "datos_formulario.h"
#include "puerto_trabajo.h"
#include "registros_anexo.h"
#include "value.h"

namespace declaracion {

// The annex sections of the common scheme are the annex registers (registros_anexo.h).

// One event binding for each register: `enlace(std::integral_constant<std::size_t, I>{})` gives
// the binding of the register at index I.
template <typename Enlace>
std::vector<EnlaceEvento> EnlacesPorRegistro(Enlace enlace) {
  std::vector<EnlaceEvento> t;
  PorCadaRegistro([&](auto i) { t.push_back(enlace(i)); });
  return t;
}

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
// result is Empty. The declaration counts as modified when the window changed rows
// (VentanaDetalle). The window writes `filas` by itself: once it is closed they are told as
// changed, so that what shows them reads them again.
// `noDomiciliado`: the beneficiary handed to the non-domiciled window to be changed.
jet::Value AbreDetalle(Controlador& c, const std::string& ruc, int iAccion, std::string_view clave,
                       std::vector<std::string> parametros, std::string queVe, const esquema::Aviso& filas,
                       std::optional<NoDomiciliadoElegido> noDomiciliado = std::nullopt);
// Runs the controller's `abreDetalle` (which must be set) for `p` and returns its result. The
// declaration counts as modified only when the window changed rows of the form's database
// while it was open: what it hands back does not say so (a window left with Salir hands back a
// total as well), and a window that changed nothing must not make leaving ask to save.
jet::Value VentanaDetalle(Controlador& c, const PeticionDetalle& p);
// A refusal of a section's button: the utility component's message, titled "Error".
void Rehusa(std::string_view texto);

// The deletion of a section's rows of the form's declaration (of its kind of operation, when
// it has one).
SeleccionFilas FilasSeccion(const Controlador& c, const RegistroAnexo& s);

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
// The same total of the rows under `clave`; `filas`, when given, is their number, counted
// already (the list's count of the same rows, just read); `recordada`: the sum as the
// connection remembers it (esquema::Filas::Suma).
void TotalNoSujeto(Controlador& c, const esquema::ClaveDeclaracion& clave, std::optional<long long> filas = std::nullopt,
                   bool recordada = false);

// The events of the annex sections: the ten questions, the section buttons and the grids.
std::span<const EnlaceEvento> EventosAnexosPreguntas();
std::span<const EnlaceEvento> EventosAnexosBotones();
std::span<const EnlaceEvento> EventosAnexosPropios();

// ---- The trial-balance tab (balance_comandos.cpp) ----
// The taxpayer `hacia` (its working key) about to be accepted for a new declaration that has
// none accepted: the trial balance the form built before it (a chart chosen, an import) moves
// from the form's own key to `hacia`, in one transaction (PasaBalance): the taxpayer's working
// rows are replaced by it, and, unless an import filled it, the taxpayer's stored amounts go to
// the accounts where nothing was entered, as choosing the chart after the taxpayer would have
// laid them. True when rows moved; nothing moves for a stored declaration or once a taxpayer
// was accepted (its rows stay his). A failure leaves every row where it was and reaches the
// caller.
bool PasaBalanceAlContribuyente(Controlador& c, const esquema::ClaveDeclaracion& hacia);
// The grid over the trial balance's rows on its first row, its footers and boxes 240 to 243.
void MuestraBalance(Controlador& c);

}  // namespace declaracion
