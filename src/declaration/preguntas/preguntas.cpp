// The shared routines of the identification questions, and their list of events.
#include "preguntas.h"

#include "calculos.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {

using C = Control;

// The ten characters are cut before trimming, so a shorter code must be padded on its left: "Lima"
// followed by six blanks and "1501" gives "1501".
std::string CodigoCombo(const Modelo& m, Control combo) { return vb::Trim(vb::Right(m.ComboTexto(combo), 10)); }

// False for an unanswered question as well as for a Yes, so a false result does not mean Yes.
bool RespondidaNo(const Modelo& m, Control pregunta) { return m.OpcionSel(pregunta, 0); }

bool Domiciliado(const Modelo& m) { return m.OpcionSel(C::OptDomiciliado, 1); }

void QuitaOpcion(Modelo& m, Control arreglo, int indice) {
  // The model's QuitaOpcion takes no index and clears the whole array, so this test keeps a
  // different selected option.
  if (m.OpcionSel(arreglo, indice)) m.QuitaOpcion(arreglo);
}

void QuitaYHabilita(Modelo& m, Control pregunta, bool on) {
  // The answer is cleared even when the question is being enabled.
  m.QuitaOpcion(pregunta);
  m.SetEnabled(pregunta, 0, on);
  m.SetEnabled(pregunta, 1, on);
}

void AbreCaja(Modelo& m, int casilla, bool on) {
  m.SetFondo(casilla, on ? Fondo::Blanco : Fondo::Boton);
  m.SetEnabled(casilla, on);
}

void AbreControl(Modelo& m, Control c, bool on) {
  m.SetFondo(c, on ? Fondo::Blanco : Fondo::Boton);
  m.SetEnabled(c, on);
}

void CierraYVacia(Modelo& m, int casilla) {
  m.SetTexto(casilla, "");
  AbreCaja(m, casilla, false);
}

void Calcula113(Controlador& c) {
  Calcular113(c.f);
  // Copied after the calculation, so that the shared rate matches the tax just worked out.
  gsTasaRenta = c.f.tasaRenta;
}

void ReglaPestanaAmazonia(Modelo& m) {
  // One unanswered question is enough to fail this test, and a tab already shown then stays shown.
  if (RespondidaNo(m, C::OptConvEstab) && RespondidaNo(m, C::OptTipoCont) && RespondidaNo(m, C::OptInafectacion) &&
      Domiciliado(m)) {
    m.SetTabVisible(C::SSTab2, 3, true);
    m.SetEnabled(C::SSTab2, 3, true);
  }
}

void HabDeudaRenta(Modelo& m, bool b) {
  if (!b) {
    // These three keep their text when closed. Box 137 is reopened by ReglasDeuda, from 138 and
    // 139, when the debt tab is entered.
    for (int n : {137, 138, 139}) {
      m.SetEnabled(n, false);
      m.SetFondo(n, Fondo::Boton);
    }
    m.SetTexto(505, "");
    m.SetTexto(180, "0");
  }
  // Opens 141 and 145 whatever the regime; ReglasDeuda may close them again later.
  for (int n : {144, 180, 141, 145}) AbreCaja(m, n, b);
}

void HabDeudaITF(Modelo& m, bool b) {
  if (!b) {
    m.SetEnabled(161, false);
    m.SetFondo(161, Fondo::Boton);
    m.SetTexto(565, "");
    m.SetTexto(181, "0");
  }
  // Of these four, only 181 has its text reset on closing.
  for (int n : {163, 181, 143, 164}) AbreCaja(m, n, b);
}

// ---- The list ----

namespace {

const EnlaceEvento kPreguntas[] = {
    {C::OptRectifica, Evento::Click, OptRectifica_Click},
    {C::ChkRenta, Evento::Click, ChkRenta_Click},
    {C::ChkITF, Evento::Click, ChkITF_Click},
    {C::OptBeneficiosTrib, Evento::Click, OptBeneficiosTrib_Click},
    {C::cboBeneficiosTrib, Evento::Change, cboBeneficiosTrib_Change},
    {C::cboBeneficiosTrib, Evento::Click, cboBeneficiosTrib_Click},
    {C::cboBaseLegalExonera, Evento::Change, cboBaseLegalExonera_Change},
    {C::cboBaseLegalExonera, Evento::Click, cboBaseLegalExonera_Click},
    {C::cboBaseLegalInafecta, Evento::Click, cboBaseLegalInafecta_Click},
    {C::OptConvEstab, Evento::Click, OptConvEstab_Click},
    {C::OptLeyAmazonia, Evento::Click, OptLeyAmazonia_Click},
    {C::OptUbicAmazonia, Evento::Click, OptUbicAmazonia_Click},
    {C::OptZona, Evento::Click, OptZona_Click},
    {C::CmdZona1, Evento::Click, CmdZona1_Click},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const EnlaceEvento> EventosPreguntasIdentificacion() { return kPreguntas; }

}  // namespace declaracion
