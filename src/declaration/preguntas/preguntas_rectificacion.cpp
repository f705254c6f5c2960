// The rectification question and its two concepts, income tax and ITF: which tabs the user may
// enter and which debt boxes may be typed into. A concept that is not rectified has its tabs
// closed and its debt boxes greyed, with nothing to pay.
#include <string_view>

#include "cadena.h"
#include "modal_host.h"
#include "preguntas.h"

namespace declaracion {
namespace {

using C = Control;

constexpr std::string_view kRecordatorio =
    "Recuerde que debe consignar información en todas las casillas, inclusive aquellas que no está rectificando.\n"
    "En caso se determine un mayor porcentaje o coeficiente para los pagos a cuenta mensuales, de ser el caso "
    "deberá regularizar el pago.";

// The ITF question: its frame, label and both answers.
void PreguntaITF(Modelo& m, bool on) {
  m.SetEnabled(C::Frame27, on);
  m.SetEnabled(C::Label1, 27, on);
  m.SetEnabled(C::OptITF, 0, on);
  m.SetEnabled(C::OptITF, 1, on);
}

// The trial-balance obligation question.
void PreguntaBalance(Modelo& m, bool on) {
  m.SetEnabled(C::OptActEco, 0, on);
  m.SetEnabled(C::OptActEco, 1, on);
  m.SetEnabled(C::Label1, 25, on);
  m.SetEnabled(C::Frame4, on);
}

// The financial statements, the income tax and its credits opened: the tax tab stays closed
// under mining or hydrocarbons, the credits tab under mining.
void AbrePestanasRenta(Modelo& m) {
  m.SetEnabled(C::SSTab1, 1, true);
  m.SetEnabled(C::SSTab1, 2, !m.OpcionSel(C::OptMineria, 1) && !m.OpcionSel(C::OptHidrocarburos, 1));
  m.SetEnabled(C::SSTab1, 3, !m.OpcionSel(C::OptMineria, 1));
}

// The income-tax side of the form for the concept ticked or not: the main tabs 1, 2, 3 and 5,
// the identification sub-tabs 1 to 4, the debt boxes and the trial-balance question.
void LadoRenta(Modelo& m, bool on) {
  if (on) {
    AbrePestanasRenta(m);
  } else {
    for (int t : {1, 2, 3}) m.SetEnabled(C::SSTab1, t, false);
  }
  m.SetEnabled(C::SSTab1, 5, on);
  for (int t : {1, 2, 3, 4}) m.SetEnabled(C::SSTab2, t, on);
  HabDeudaRenta(m, on);
}

// The ITF question's own effects once more, under the concepts as they are now.
void ReaplicaITF(Controlador& c) {
  if (c.m.OpcionSel(C::OptITF, 1)) c.Dispara(C::OptITF, Evento::Click, 1);
  if (c.m.OpcionSel(C::OptITF, 0)) c.Dispara(C::OptITF, Evento::Click, 0);
}

// The unaffected state once more, when the taxpayer is unaffected.
void ReaplicaInafectacion(Controlador& c) {
  if (c.m.OpcionSel(C::OptInafectacion, 1)) c.Dispara(C::OptInafectacion, Evento::Click, 1);
}

}  // namespace

void OptRectifica_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  m.SetRespuesta(805, "");
  if (indice == 1) {
    m.SetRespuesta(805, "1");
    if (!m.bCargando) ui::MsgBox(kRecordatorio, ui::vbExclamation, kTituloFrm911);
    m.SetEnabled(C::ChkRenta, true);
    m.SetEnabled(C::ChkITF, true);
    PreguntaITF(m, false);
    m.AlgunCambio = true;
    m.SetEnabled(C::SSTab1, 6, false);
    PreguntaBalance(m, false);
  } else if (indice == 0) {
    m.SetRespuesta(805, "0");
    m.SetEnabled(C::ChkRenta, false);
    m.SetEnabled(C::ChkITF, false);
    m.SetCheck(C::ChkRenta, 0);
    m.SetCheck(C::ChkITF, 0);
    PreguntaITF(m, true);
    AbrePestanasRenta(m);
    m.SetEnabled(C::SSTab1, 5, true);
    for (int t : {1, 3, 4}) m.SetEnabled(C::SSTab2, t, true);
    HabDeudaRenta(m, true);
    if (m.OpcionSel(C::OptITF, 1)) HabDeudaITF(m, true);
    m.AlgunCambio = true;
    PreguntaBalance(m, true);
  }
}

void ChkRenta_Click(Controlador& c, int) {
  Modelo& m = c.m;
  if (!m.OpcionSel(C::OptRectifica, 1)) return;
  const int valor = m.Check(C::ChkRenta);
  if (valor != 0 && valor != 1) return;
  const bool on = valor == 1;
  LadoRenta(m, on);
  ReaplicaITF(c);
  if (on && m.Check(C::ChkITF) == 0) m.SetEnabled(C::SSTab1, 6, false);
  ReaplicaInafectacion(c);
  PreguntaBalance(m, on);
}

// The income-tax side follows ChkRenta as ChkRenta's own click sets it, the mining and
// hydrocarbon answers included.
void ChkITF_Click(Controlador& c, int) {
  Modelo& m = c.m;
  if (!m.OpcionSel(C::OptRectifica, 1)) return;
  const int valor = m.Check(C::ChkITF);
  if (valor == 1) {
    ReaplicaITF(c);
    PreguntaITF(m, true);
    if (m.OpcionSel(C::OptITF, 1)) HabDeudaITF(m, true);
  } else if (valor == 0) {
    PreguntaITF(m, false);
    HabDeudaITF(m, false);
    ReaplicaITF(c);
    m.SetEnabled(C::SSTab1, 6, false);
  } else {
    return;
  }
  const int renta = m.Check(C::ChkRenta);
  if (renta != 0 && renta != 1) return;
  LadoRenta(m, renta == 1);
  PreguntaBalance(m, renta == 1);
}

}  // namespace declaracion
