/*
 * Routes each event of a control to its handler. The constructor turns the table into an index by
 * control and event and hooks the model's clicks and changes to Dispara, which looks the pair up
 * and calls the handler with this controller. The identification list at the end adapts functions
 * that want the form or the model to that one signature.
 */
#include "controlador.h"

#include <stdexcept>
#include <string>

#include "declaracion_en_curso.h"
#include "filtros_identificacion.h"
#include "itan_documento_zona.h"

namespace declaracion {

using C = Control;

// The hooks keep this controller's address, so it must stay in place and alive for as long as the
// model may raise events.
Controlador::Controlador(DeclaracionEnCurso& form_, Cadena& cadena_, PuertoTrabajo& trabajo_, PuertoVista& vista_,
                         std::span<const EnlaceEvento> tabla)
    : form(form_), m(form_.ModeloCasillas()), f(form_.FormularioCalculos()), cadena(cadena_), trabajo(trabajo_), vista(vista_) {
  for (const EnlaceEvento& e : tabla) {
    // emplace keeps the first handler and returns false for a repeated pair, so without this test
    // the second one would be dropped silently.
    if (!indice_.emplace(std::pair{e.control, e.evento}, e.manejador).second) {
      throw std::logic_error("tabla de eventos: el control " + std::to_string(static_cast<int>(e.control)) +
                             " figura dos veces para el mismo evento");
    }
  }
  m.OptionClick = [this](Control c, int indice) { Dispara(c, Evento::Click, indice); };
  m.CheckClick = [this](Control c, int indice) { Dispara(c, Evento::Click, indice); };
  // The combo hook brings no index, so the selected item is read from the model when the event
  // arrives.
  m.ComboClick = [this](Control c) { Dispara(c, Evento::Click, m.ComboListIndex(c)); };
  m.TextoChange = [this](Control c, int indice) { Dispara(c, Evento::Change, indice); };
  m.TabClick = [this](Control c) { Dispara(c, Evento::Click, m.Tab(c)); };
}

// The index does not change after construction, so a handler may call Dispara again while it runs.
bool Controlador::Dispara(Control c, Evento e, int indice) {
  const auto it = indice_.find({c, e});
  if (it == indice_.end()) return false;
  it->second(*this, indice);
  return true;
}

// ---- The identification texts and combos ----

namespace {

// The lambdas capture nothing, which is what lets them convert to the plain function pointer
// Manejador.
const EnlaceEvento kIdentificacion[] = {
    {C::TxtRazon, Evento::Change, [](Controlador& c, int) { c.form.TxtRazon_Change(); }},
    {C::TxtUbigeo, Evento::Change, [](Controlador& c, int) { TxtUbigeo_Change(c.m, c.m.TextoControl(C::TxtUbigeo)); }},
    {C::TxtNumOrdenE, Evento::Change, [](Controlador& c, int) { TxtNumOrdenE_Change(c.m); }},
    {C::CmbRuc, Evento::Click, [](Controlador& c, int) { c.form.CmbRuc_Click(); }},
    {C::cboTipDocRepLegal, Evento::Click, [](Controlador& c, int) { cboTipDocRepLegal_Click(c.m); }},
    {C::CmbZona, Evento::Click, [](Controlador& c, int) { CmbZona_Click(c.m); }},
    {C::chkItanPagos, Evento::Click, chkItanPagos_Click},
};

}  // namespace

std::span<const EnlaceEvento> EventosIdentificacion() { return kIdentificacion; }

}  // namespace declaracion
