// Domicile, total exoneration, unaffected status and fiscal domicile in the Amazon: the answers
// that give the taxpayer's regime and so the tax of box 113.
#include "preguntas_regimen.h"

#include <initializer_list>

#include "calculos.h"
#include "declaracion_en_curso.h"
#include "modelo.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {

using C = Control;

// ---- Shared by the group's handlers ----

void CambioRespuesta(Controlador& c) {
  // Loading replays answers through these same handlers; without the test, opening a saved
  // declaration would mark it as changed.
  if (!c.m.bCargando) c.m.AlgunCambio = true;
}

void LimpiaCombo(Controlador& c, Control combo) {
  // Clearing a selection runs the combo's Click handler. The model may or may not raise it on
  // a clearing; whichever it does, the handler runs once.
  Modelo& m = c.m;
  bool corrio = false;
  auto previo = m.ComboClick;
  // The temporary hook notes that the event was raised and still passes it to the previous hook.
  // It captures locals by reference, so the previous hook has to be put back before this function
  // returns.
  m.ComboClick = [&corrio, &previo](Control k) {
    corrio = true;
    if (previo) previo(k);
  };
  m.SetComboListIndex(combo, -1);
  m.ComboClick = previo;
  // If the clearing raised no event, the flag is still false and the handler is run here, with -1
  // as the index for no row.
  if (!corrio) c.Dispara(combo, Evento::Click, -1);
}

void SeleccionaSiFalta(Controlador& c, Control arreglo, int indice) {
  // A button already selected is left alone, so its handler is not run a second time. Callers that
  // need the effects in either case call the handler directly as well.
  if (!c.m.OpcionSel(arreglo, indice)) c.m.SeleccionaOpcion(arreglo, indice);
}

namespace {

// Both buttons of a yes/no question.
void Botones(Modelo& m, Control arreglo, bool on) {
  m.SetEnabled(arreglo, 0, on);
  m.SetEnabled(arreglo, 1, on);
}

void Etiquetas(Modelo& m, std::initializer_list<int> indices, bool on) {
  for (int i : indices) m.SetEnabled(C::Label1, i, on);
}

void Pestanas(Modelo& m, Control pestanas, std::initializer_list<int> tabs, bool on) {
  for (int t : tabs) m.SetEnabled(pestanas, t, on);
}

// A question answered No: its "No" button selected (and so not its "Si").
bool No(const Modelo& m, Control arreglo) { return m.OpcionSel(arreglo, 0) && !m.OpcionSel(arreglo, 1); }
// Either source is enough, since the recorded answer and the button can differ: FuerzaNo and
// ReabreConvenioYBeneficios unselect the button without touching answer 804 themselves.
bool ConvenioSi(const Modelo& m) { return m.Respuesta(804) == "1" || m.OpcionSel(C::OptConvEstab, 1); }

// The Amazon sub-tab shown and enabled when the handler's test holds; else left as it is.
void ReglaAmazonia(Modelo& m, bool cumple) {
  // A failed test does not hide the sub-tab; a caller that needs it closed has to call
  // OcultaAmazonia.
  if (!cumple) return;
  m.SetTabVisible(C::SSTab2, 3, true);
  m.SetEnabled(C::SSTab2, 3, true);
}

void OcultaAmazonia(Modelo& m) {
  m.SetTabVisible(C::SSTab2, 3, false);
  m.SetEnabled(C::SSTab2, 3, false);
}

// Another group's question forced to No: its handler run, its buttons unselected and disabled.
void FuerzaNo(Controlador& c, Control arreglo) {
  // The handler goes first because it may enable controls or record an answer. For the agreement,
  // answer 804 ends as "0" although neither button stays selected.
  c.Dispara(arreglo, Evento::Click, 0);
  c.m.QuitaOpcion(arreglo);
  Botones(c.m, arreglo, false);
}

// The donations, agreement and benefits questions answered No, unanswered and locked, with their
// label and frames.
void CierraConvenioYBeneficios(Controlador& c) {
  // The order matters: the agreement's No handler reopens the benefit question for a domiciled
  // taxpayer, so the benefits are forced to No after it. It also shows the Amazon sub-tab, which
  // is why callers hide that tab after this function.
  FuerzaNo(c, C::OptDonaciones);
  c.m.SetEnabled(C::Label1, 39, false);
  FuerzaNo(c, C::OptConvEstab);
  c.m.SetEnabled(C::Frame14, false);
  FuerzaNo(c, C::OptBeneficiosTrib);
  c.m.SetEnabled(C::Frame15, false);
}

// The donations, agreement and benefits questions reopened, the agreement left unanswered
// (not while loading: the loaded agreement answer stays).
void ReabreConvenioYBeneficios(Controlador& c) {
  Modelo& m = c.m;
  Botones(m, C::OptDonaciones, true);
  m.SetEnabled(C::Label1, 39, true);
  Botones(m, C::OptConvEstab, true);
  if (!m.bCargando) m.QuitaOpcion(C::OptConvEstab);
  m.SetEnabled(C::Frame14, true);
  Botones(m, C::OptBeneficiosTrib, true);
  m.SetEnabled(C::Frame15, true);
}

}  // namespace

// ---- Domicile ----

void OptDomiciliado_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  if (indice == 1) {
    m.SetRespuesta(807, "1");
    for (Control marco : {C::Frame12, C::Frame14, C::Frame15}) m.SetEnabled(marco, true);
    Etiquetas(m, {4, 6, 7, 47, 48, 49, 50}, true);
    for (int i : {0, 1})
      for (Control arreglo : {C::OptTipoCont, C::OptConvEstab, C::OptBeneficiosTrib}) m.SetEnabled(arreglo, i, true);
    Botones(m, C::OptInafectacion, true);
    // An unanswered question does not count as No. After a switch to non-domiciled and back, the
    // three questions are unselected, so this test fails until they are answered again.
    ReglaAmazonia(m, No(m, C::OptInafectacion) && No(m, C::OptTipoCont) && No(m, C::OptBeneficiosTrib));
    m.SetEnabled(C::fraReorganizacion, true);
    Botones(m, C::OptReorganizacion, true);
    // Enabling the frame does not open box 278, the date or the type, so the handler of the answer
    // already held is run again to set them. With no answer, nothing runs.
    if (m.OpcionSel(C::OptReorganizacion, 0)) OptReorganizacion_Click(c, 0);
    else if (m.OpcionSel(C::OptReorganizacion, 1)) OptReorganizacion_Click(c, 1);
    Calcula113(c);
    return;
  }
  m.SetRespuesta(807, "0");
  // Selected rather than only run, so that the answer the unaffected handler records and the
  // button the tax reads agree.
  m.SeleccionaOpcion(C::OptInafectacion, 0);
  m.SetTabVisible(C::SSTab2, 3, false);
  for (Control marco : {C::Frame12, C::Frame14, C::Frame15}) m.SetEnabled(marco, false);
  // No is selected before the buttons are locked and unselected, so that each handler undoes its
  // own effects. Locking has to come second: the exoneration's No branch enables the agreement and
  // benefit buttons again.
  for (Control arreglo : {C::OptTipoCont, C::OptConvEstab, C::OptBeneficiosTrib}) SeleccionaSiFalta(c, arreglo, 0);
  for (int i : {0, 1})
    for (Control arreglo : {C::OptTipoCont, C::OptConvEstab, C::OptBeneficiosTrib}) m.SetEnabled(arreglo, i, false);
  m.QuitaOpcion(C::OptContMonExt);
  Etiquetas(m, {4, 6, 7, 47, 48, 49, 50}, false);
  for (Control arreglo : {C::OptTipoCont, C::OptConvEstab, C::OptBeneficiosTrib}) m.QuitaOpcion(arreglo);
  if (!m.bCargando) m.SetTexto(113, "");
  m.SetEnabled(C::fraReorganizacion, false);
  // Run even if No was already selected: it empties box 278, the date and the type, and deletes
  // the working rows of that box.
  OptReorganizacion_Click(c, 0);
  Botones(m, C::OptReorganizacion, false);
  m.QuitaOpcion(C::OptReorganizacion);
  // Locked this late because the exoneration's No handler, which may have run above, enables these
  // buttons.
  Botones(m, C::OptInafectacion, false);
  // Hidden again because the agreement's No handler, when selected above, shows this sub-tab.
  OcultaAmazonia(m);
  Calcula113(c);
}

// ---- Total exoneration ----

void OptTipoCont_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  if (indice == 1) {
    m.SetRespuesta(803, "1");
    m.SetEnabled(C::Label1, 28, true);
    m.SetFondo(C::cboBaseLegalExonera, Fondo::Blanco);
    m.SetEnabled(C::cboBaseLegalExonera, true);
    m.SetTabVisible(C::SSTab2, 3, false);
    // The unaffected status is undone before anything else is closed, because its No branch
    // reopens the donations, agreement and benefits questions. Placed after
    // CierraConvenioYBeneficios, it would unlock them again.
    SeleccionaSiFalta(c, C::OptInafectacion, 0);
    m.QuitaOpcion(C::OptInafectacion);
    Botones(m, C::OptInafectacion, false);
    CierraConvenioYBeneficios(c);
    OcultaAmazonia(m);
    m.SetFrameVisible(C::FrameArrastre2005, false);
    if (!m.bCargando) m.SetTexto(610, "0");
    Calcula113(c);
    m.AlgunCambio = true;
    return;
  }
  m.SetRespuesta(803, "0");
  m.SetEnabled(C::Label1, 28, false);
  m.SetFondo(C::cboBaseLegalExonera, Fondo::Boton);
  m.SetEnabled(C::cboBaseLegalExonera, false);
  // Running the combo's Click handler also closes and empties box 216, which is open only for code
  // "4".
  LimpiaCombo(c, C::cboBaseLegalExonera);
  m.SetEnabled(C::Label1, 15, false);
  // Under an agreement the user types the tax, so the amount left from the exonerated state is
  // dropped. While loading, the saved amount stays.
  if (ConvenioSi(m) && !m.bCargando) m.SetTexto(113, "");
  // Tested before ReabreConvenioYBeneficios, which unselects the agreement outside loading; after
  // it, the agreement could not count as No and the sub-tab would not be shown.
  ReglaAmazonia(m, Domiciliado(m) && No(m, C::OptInafectacion) && No(m, C::OptConvEstab) &&
                       No(m, C::OptBeneficiosTrib));
  Botones(m, C::OptInafectacion, true);
  ReabreConvenioYBeneficios(c);
  Calcula113(c);
  m.AlgunCambio = true;
}

// ---- Unaffected status ----

void OptInafectacion_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  if (indice == 1) {
    m.SetEnabled(C::Label1, 33, true);
    m.SetFondo(C::cboBaseLegalInafecta, Fondo::Blanco);
    m.SetEnabled(C::cboBaseLegalInafecta, true);
    VaciaYCierra(m, 144);
    m.SetRespuesta(217, "1");
    // The direct call applies the effects of No even when that button is already selected; the
    // next line then makes the button agree. The ITF question below is treated the same way.
    OptReorganizacion_Click(c, 0);
    SeleccionaSiFalta(c, C::OptReorganizacion, 0);
    OptItan_Click(c, 0);
    Pestanas(m, C::SSTab2, {4, 3}, false);
    // Has to come before CierraConvenioYBeneficios, since the exoneration's No branch reopens
    // those questions. It also enables the buttons of this question, which stay open so that the
    // user can go back to No.
    OptTipoCont_Click(c, 0);
    m.QuitaOpcion(C::OptTipoCont);
    Botones(m, C::OptTipoCont, false);
    m.SetEnabled(C::Frame12, false);
    CierraConvenioYBeneficios(c);
    OptITF_Click(c, 0);
    SeleccionaSiFalta(c, C::OptITF, 0);
    Botones(m, C::OptITF, false);
    Pestanas(m, C::SSTab1, {2, 3}, false);
    // The tabs were only disabled, which leaves their contents, so these boxes are emptied one by
    // one before the tax is calculated again.
    for (int n : {137, 138, 139, 505, 146, 180}) m.SetTexto(n, "");
    m.SetEnabled(C::SSTab1, 4, false);
    Pestanas(m, C::SSTab4, {1, 2, 3, 4, 7, 8, 9}, false);
    m.SetEnabled(C::fraIngresosNoConsiderados, false);
    // Repeated at the end because the agreement's No handler, run through
    // CierraConvenioYBeneficios, shows and enables the sub-tab disabled earlier.
    OcultaAmazonia(m);
    Calcula113(c);
    m.AlgunCambio = true;
    return;
  }
  m.SetRespuesta(217, "0");
  m.SetEnabled(C::Label1, 33, false);
  m.SetFondo(C::cboBaseLegalInafecta, Fondo::Boton);
  m.SetEnabled(C::cboBaseLegalInafecta, false);
  // The combo's Click handler runs with no row selected and so closes box 222, which is open only
  // for code "6".
  LimpiaCombo(c, C::cboBaseLegalInafecta);
  m.SetEnabled(C::Label1, 34, false);
  VaciaYCierra(m, 222);
  if (ConvenioSi(m) && !m.bCargando) m.SetTexto(113, "");
  // Like the exoneration's test, this reads the agreement button before ReabreConvenioYBeneficios
  // unselects it.
  ReglaAmazonia(m, Domiciliado(m) && No(m, C::OptTipoCont) && No(m, C::OptConvEstab) && No(m, C::OptBeneficiosTrib));
  Abre(m, 144);
  Botones(m, C::OptTipoCont, true);
  m.SetEnabled(C::Frame12, true);
  ReabreConvenioYBeneficios(c);
  m.SetEnabled(C::SSTab2, 4, true);
  // The ITF and exoneration buttons are unlocked but nothing is selected for the user: ITF keeps
  // the No it was forced to, and the exoneration stays unanswered.
  Botones(m, C::OptITF, true);
  Pestanas(m, C::SSTab1, {2, 3, 4}, true);
  Pestanas(m, C::SSTab4, {1, 2, 3, 4, 7, 8, 9}, true);
  m.SetEnabled(C::fraIngresosNoConsiderados, true);
  Calcula113(c);
  m.AlgunCambio = true;
}

// ---- Fiscal domicile in the Amazon ----

void OptDomFiscal_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  constexpr Control kRegistros[] = {C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento};
  // Emptied first, so that an index other than 0 or 1 leaves the question unanswered.
  m.SetRespuesta(860, "");
  if (indice != 0 && indice != 1) {
    // Neither answer: nothing but the tax again.
    Calcula113(c);
    return;
  }
  if (indice == 0) {
    m.SetRespuesta(860, "0");
    // The form's code and its text box are both emptied, since CmdZona1_Click passes the form's
    // code to the picker and not the text shown.
    m.sUbigeo.clear();
    m.SetTextoControl(C::TxtUbigeo, "");
    m.SetEnabled(C::Frame22, false);
    m.SetEnabled(C::Frame23, false);
    m.SetEnabled(C::Label1, 13, false);
    m.QuitaOpcion(C::OptZona);
    m.SetEnabled(C::CmdZona1, false);
    Botones(m, C::OptZona, false);
    Etiquetas(m, {14, 20, 18, 19, 22}, false);
    for (Control t : kRegistros) {
      m.SetEnabled(t, false);
      m.SetFondo(t, Fondo::Boton);
      m.SetTextoControl(t, "");
    }
    Etiquetas(m, {24, 23}, false);
    m.SetEnabled(C::TxtActFijAmazonia, false);
    m.SetFondo(C::TxtActFijAmazonia, Fondo::Boton);
    m.SetTextoControl(C::TxtActFijAmazonia, "");
    m.AlgunCambio = true;
    Calcula113(c);
    return;
  }
  m.SetRespuesta(860, "1");
  m.SetEnabled(C::Frame22, true);
  m.SetEnabled(C::Frame23, true);
  m.SetEnabled(C::Label1, 13, true);
  m.QuitaOpcion(C::OptZona);
  // The location button stays closed until a zone is chosen; OptZona_Click enables it.
  m.SetEnabled(C::CmdZona1, false);
  Botones(m, C::OptZona, true);
  Etiquetas(m, {14, 20, 18, 19, 22}, true);
  // Unlike the No branch, this one leaves the texts alone, so registry data already loaded
  // survives.
  for (Control t : kRegistros) {
    m.SetEnabled(t, true);
    m.SetFondo(t, Fondo::Blanco);
  }
  Etiquetas(m, {24, 23}, true);
  m.SetEnabled(C::TxtActFijAmazonia, true);
  m.SetFondo(C::TxtActFijAmazonia, Fondo::Blanco);
  m.AlgunCambio = true;
  // The code is the last ten characters of the row's text, trimmed: a row ending in nine spaces
  // and a "3" gives "3".
  const std::string codigo = vb::Trim(vb::Right(m.ComboTexto(C::cboBeneficiosTrib), 10));
  if (codigo == "3" && m.OpcionSel(C::OptDomFiscal, 1) && m.OpcionSel(C::OptLeyAmazonia, 1)) {
    if (m.OpcionSel(C::OptZona, 1)) m.QuitaOpcion(C::OptZona);
    // Comes after both zone buttons were enabled above, otherwise zone 2 would be offered again.
    // cboBeneficiosTrib_Click repeats the rule for a benefit chosen later.
    m.SetEnabled(C::OptZona, 1, false);
  } else {
    m.SetEnabled(C::OptZona, 1, true);
  }
  Calcula113(c);
}

// ---- The group's list ----

namespace {

// A handler absent from this table is not in the list handed out below. Handlers here also call
// each other directly, so removing an entry does not stop those calls.
const EnlaceEvento kPreguntasRegimen[] = {
    {C::OptDomiciliado, Evento::Click, OptDomiciliado_Click},
    {C::OptTipoCont, Evento::Click, OptTipoCont_Click},
    {C::OptInafectacion, Evento::Click, OptInafectacion_Click},
    {C::OptDomFiscal, Evento::Click, OptDomFiscal_Click},
    {C::OptITF, Evento::Click, OptITF_Click},
    {C::OptItan, Evento::Click, OptItan_Click},
    {C::OptItanAnexo, Evento::Click, OptItanAnexo_Click},
    {C::optIns, Evento::Click, optIns_Click},
    {C::OptArrastre2005, Evento::Click, OptArrastre2005_Click},
    {C::OptContMonExt, Evento::Click, OptContMonExt_Click},
    {C::OptPTransaccPaisesNBI, Evento::Click, OptPTransaccPaisesNBI_Click},
    {C::OptPTransfRealizo, Evento::Click, OptPTransfRealizo_Click},
    {C::OptReorganizacion, Evento::Click, OptReorganizacion_Click},
};

}  // namespace

// The span refers to the static table without copying it, so it stays valid as long as the program
// runs.
std::span<const EnlaceEvento> EventosPreguntasRegimen() { return kPreguntasRegimen; }

}  // namespace declaracion
