// Tax benefits, the legal bases of the exoneration and of the unaffected status, and the
// stability agreement: the benefit's code picks a reduced rate and whether the Amazon sub-tab
// is offered; the agreement opens the hydrocarbon question, the foreign-currency questions and a
// typed tax in box 113, and withdraws the benefit question.
#include "calculos.h"
#include "preguntas.h"

namespace declaracion {
namespace {

using C = Control;

// The Amazon sub-tab (SSTab2 tab 3) hidden, then disabled.
void OcultaAmazonia(Modelo& m) {
  m.SetTabVisible(C::SSTab2, 3, false);
  m.SetEnabled(C::SSTab2, 3, false);
}

// What both benefit-combo handlers do first: the "other" benefit's free text, open only for
// code "9".
void TextoOtroBeneficio(Modelo& m, const std::string& codigo) {
  // Code "9" is the one benefit described in free text. Leaving it closes box 201 and empties it
  // too, so a description typed for "9" does not stay behind another benefit.
  if (codigo == "9") {
    m.SetEnabled(C::Label1, 36, true);
    AbreCaja(m, 201, true);
  } else {
    m.SetEnabled(C::Label1, 36, false);
    CierraYVacia(m, 201);
  }
}

}  // namespace

void OptBeneficiosTrib_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  if (indice == 0) {
    m.SetEnabled(C::Label1, 9, false);
    m.AlgunCambio = true;
    AbreControl(m, C::cboBeneficiosTrib, false);
    // Closing the combo does not drop its selection, so the selection is cleared here. Box 201 is
    // then closed directly, without relying on the clearing to run a combo handler.
    m.SetComboListIndex(C::cboBeneficiosTrib, -1);
    CierraYVacia(m, 201);
    ReglaPestanaAmazonia(m);
  } else if (indice == 1) {
    m.SetEnabled(C::Label1, 9, true);
    AbreControl(m, C::cboBeneficiosTrib, true);
    m.AlgunCambio = true;
    // Reopening the question tests whatever code the combo holds now: "1" keeps the sub-tab hidden
    // and disabled, while another code or no choice offers it until a combo handler decides again.
    const bool amazonia = CodigoCombo(m, C::cboBeneficiosTrib) != "1";
    m.SetTabVisible(C::SSTab2, 3, amazonia);
    m.SetEnabled(C::SSTab2, 3, amazonia);
  }
  Calcula113(c);
  if (!m.bCargando) RefrescarPor(c.f);
}

void cboBeneficiosTrib_Change(Controlador& c, int) {
  Modelo& m = c.m;
  const std::string codigo = CodigoCombo(m, C::cboBeneficiosTrib);
  TextoOtroBeneficio(m, codigo);
  // This handler settles the sub-tab by code: "1" and "2" hide it, "3" leaves it to the shared
  // rule, and the rest hide it. The Click handler differs in the last case, where it also applies
  // the shared rule.
  if (codigo == "1" || codigo == "2") {
    m.SetEnabled(C::Label1, 35, true);
    OcultaAmazonia(m);
  } else if (codigo == "3") {
    m.SetEnabled(C::Label1, 35, true);
    ReglaPestanaAmazonia(m);
  } else {
    m.SetEnabled(C::Label1, 35, false);
    OcultaAmazonia(m);
  }
  Calcula113(c);
  m.AlgunCambio = true;
}

void cboBeneficiosTrib_Click(Controlador& c, int) {
  Modelo& m = c.m;
  const std::string codigo = CodigoCombo(m, C::cboBeneficiosTrib);
  TextoOtroBeneficio(m, codigo);
  if (codigo == "1" || codigo == "2") OcultaAmazonia(m);
  else ReglaPestanaAmazonia(m);
  Calcula113(c);
  // Zone 2 is not offered to a frontier industry under the Amazon law with its fiscal domicile
  // there.
  if (codigo == "3") {
    // OptDomFiscal_Click applies the same test when the domicile is answered after the benefit, so
    // the order of the answers does not matter. Keep the two in step. Codes other than "3" leave
    // the zone buttons as they are.
    if (m.OpcionSel(C::OptLeyAmazonia, 1) && m.OpcionSel(C::OptDomFiscal, 1)) {
      QuitaOpcion(m, C::OptZona, 1);
      m.SetEnabled(C::OptZona, 1, false);
    } else {
      m.SetEnabled(C::OptZona, 1, true);
    }
  }
  if (!m.bCargando) RefrescarPor(c.f);
  m.AlgunCambio = true;
}

void cboBaseLegalExonera_Change(Controlador& c, int) {
  // Only the label follows the Change event; box 216 is opened or emptied by the Click handler.
  c.m.SetEnabled(C::Label1, 15, CodigoCombo(c.m, C::cboBaseLegalExonera) == "4");
}

void cboBaseLegalExonera_Click(Controlador& c, int) {
  Modelo& m = c.m;
  const std::string codigo = CodigoCombo(m, C::cboBaseLegalExonera);
  // Code "4" opens box 216 and greys label 71. Code "3" closes the box and greys the label as
  // well; any other code closes the box and lights the label.
  if (codigo == "4") {
    m.SetEnabled(C::Label1, 15, true);
    AbreCaja(m, 216, true);
    m.SetEnabled(C::Label1, 71, false);
  } else {
    m.SetEnabled(C::Label1, 15, false);
    CierraYVacia(m, 216);
    m.SetEnabled(C::Label1, 71, codigo != "3");
  }
}

void cboBaseLegalInafecta_Click(Controlador& c, int) {
  Modelo& m = c.m;
  if (CodigoCombo(m, C::cboBaseLegalInafecta) == "6") {
    m.SetEnabled(C::Label1, 34, true);
    AbreCaja(m, 222, true);
  } else {
    m.SetEnabled(C::Label1, 34, false);
    CierraYVacia(m, 222);
  }
}

void OptConvEstab_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  // Emptied first, so that an index other than 0 or 1 leaves the question recorded as unanswered.
  // The tax is still recalculated at the end in that case.
  m.SetRespuesta(804, "");
  if (indice == 1) {
    m.SetRespuesta(804, "1");
    AbreCaja(m, 224, true);
    for (int e : {46, 30, 31}) m.SetEnabled(C::Label1, e, true);
    m.SetEnabled(C::Frame16, true);
    m.SetEnabled(C::Frame32, true);
    m.SetEnabled(C::OptContMonExt, 0, true);
    m.SetEnabled(C::OptContMonExt, 1, true);
    m.SetTabVisible(C::SSTab2, 3, false);
    // Skipped while loading, as are the writes to boxes 113 and 610 below, so that replaying a
    // saved answer does not replace the amounts loaded with it.
    if (!m.bCargando) Calcular505_138y139(c.f);
    // The user types the tax under an agreement, unless exonerated.
    if (m.Respuesta(803) != "1" && !m.OpcionSel(C::OptTipoCont, 1) && !m.bCargando) m.SetTexto(113, "");
    QuitaYHabilita(m, C::OptHidrocarburos, true);
    m.SetTabVisible(C::SSTab3, 5, false);
    m.SetEnabled(C::Label1, 44, false);
    QuitaYHabilita(m, C::OptMineria, false);
    m.SetTabVisible(C::SSTab3, 4, false);
    m.SetTabVisible(C::SSTab2, 2, true);
    m.SetEnabled(C::SSTab2, 2, true);
    OcultaAmazonia(m);
    // The benefit question's No handler runs first, to clear the combo and box 201; the question
    // is then left unanswered and locked. That handler also calls ReglaPestanaAmazonia, which can
    // still change the sub-tab hidden just above.
    OptBeneficiosTrib_Click(c, 0);
    QuitaYHabilita(m, C::OptBeneficiosTrib, false);
    m.AlgunCambio = true;
    if (!m.bCargando) m.SetTexto(610, "0");
  } else if (indice == 0) {
    m.SetRespuesta(804, "0");
    CierraYVacia(m, 224);
    for (int e : {46, 30, 31}) m.SetEnabled(C::Label1, e, false);
    m.SetEnabled(C::Frame16, false);
    m.SetEnabled(C::Frame32, false);
    QuitaYHabilita(m, C::OptContMonExt, false);
    // This group's buttons are handled here as 2 and 1, not 0 and 1, so they are disabled one by
    // one.
    m.QuitaOpcion(C::OptDecPagMonExt);
    m.SetEnabled(C::OptDecPagMonExt, 2, false);
    m.SetEnabled(C::OptDecPagMonExt, 1, false);
    if (!m.bCargando) Calcular505_138y139(c.f);
    // The hydrocarbon and mining questions each run their No handler before being unselected and
    // locked, so their answers are undone and not merely hidden.
    c.Dispara(C::OptHidrocarburos, Evento::Click, 0);
    m.SetEnabled(C::Label1, 41, false);
    QuitaYHabilita(m, C::OptHidrocarburos, false);
    m.SetTabVisible(C::SSTab3, 5, false);
    c.Dispara(C::OptMineria, Evento::Click, 0);
    m.SetEnabled(C::Label1, 44, false);
    QuitaYHabilita(m, C::OptMineria, false);
    m.SetTabVisible(C::SSTab3, 4, false);
    m.SetEnabled(C::SSTab2, 2, false);
    m.SetTabVisible(C::SSTab2, 2, false);
    m.SetTabVisible(C::SSTab2, 3, true);
    m.SetEnabled(C::SSTab2, 3, true);
    m.AlgunCambio = true;
    m.SetEnabled(C::Label1, 6, true);
    OptBeneficiosTrib_Click(c, 0);
    QuitaYHabilita(m, C::OptBeneficiosTrib, false);
    m.SetEnabled(C::Label1, 9, true);
    // The benefit question was locked just above; it is opened again only for a domiciled
    // taxpayer. Callers that want it closed must therefore lock it after this handler has run.
    if (Domiciliado(m)) {
      m.SetEnabled(C::OptBeneficiosTrib, 0, true);
      m.SetEnabled(C::OptBeneficiosTrib, 1, true);
      AbreControl(m, C::cboBeneficiosTrib, true);
      m.SetEnabled(C::Label1, 36, true);
      AbreCaja(m, 201, true);
    }
  }
  Calcula113(c);
}

}  // namespace declaracion
