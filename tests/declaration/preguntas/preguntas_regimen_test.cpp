// The identification answers that give the regime (domicile, exoneration, unaffected status,
// fiscal domicile), the ITF, ITAN and derivatives answers and the smaller questions, driven
// as the user drives them: by selecting a button of the form's model, whose click runs the
// controller's handler, on a database set up as the program's.
#include "preguntas_regimen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "formulario911.h"
#include "reglas_casillas.h"
#include "shared_state.h"

namespace {

using namespace declaracion;
using C = Control;
using prueba::kRuc;

// Window title expected on the loss-system messages. It is compared in full by ExpectExact and
// inside the MSG line the box driver prints, so a change to the title has to be made here as well.
constexpr const char* kTitulo = "917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF";

// Handlers leave their results in three places: the form's model, the global gsTasaRenta and the
// working tables TMPACTA and TMPF909DETVAR. The helpers below prepare and read these, so each test
// can state its starting point, make the clicks and check what is left.
class PreguntasRegimen : public prueba::BaseDeclaracion {
 protected:
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    form = std::make_unique<Formulario911>(&db());
  }
  // The form is built on a pointer to the test's database, so it is released first, while that
  // database still exists.
  void TearDown() override {
    form.reset();
    ResetSharedState();
  }

  // A new form over emptied working tables, for the next case of a table.
  void Reinicia() {
    form = std::make_unique<Formulario911>(&db());
    db().Execute("DELETE FROM TMPACTA");
    db().Execute("DELETE FROM TMPF909DETVAR");
    // The rate is a global and outlives the form. Without this, a "0" left by one case of a table
    // would satisfy the same expectation in the next case even if the handler had not set it.
    gsTasaRenta.clear();
  }

  Modelo& m() { return form->m; }
  // Several tests rely on the handler running even when the button is already selected, for
  // instance when OptDomiciliado 1 is chosen twice to run the reorganisation again. A selection
  // that skipped unchanged buttons would break them.
  void Sel(Control c, int i) { form->m.SeleccionaOpcion(c, i); }
  // A click made while a stored declaration loads.
  void SelCargando(Control c, int i) {
    // The flag covers a single click and is lowered straight after it, so clicks that follow in
    // the same test count as the user's again.
    m().bCargando = true;
    Sel(c, i);
    m().bCargando = false;
  }
  // Lets one table of cases run through both paths, so a rule that holds for clicks and loads is
  // written once and a difference between them shows up as a conditional expectation.
  void Elige(Control c, int i, bool cargando) { cargando ? SelCargando(c, i) : Sel(c, i); }

  // A monthly working row of the declaration (its taxpayer's, the form's sRuc).
  void Acta(const char* tipo) {
    if (m().sRuc.empty()) m().sRuc = kRuc;
    // The counter goes into per_pag, giving 200901, 200902 and so on, which keeps the rows
    // distinct. It is not reset between cases, so a long table runs past 200912; the value serves
    // as a distinct key, not as a real month.
    db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, saluti, tipo_asist) "
                 "VALUES (6, ?, '2009', '0917', ?, '100', ?)",
                 {m().sRuc, std::to_string(200901 + filas_++), std::string(tipo)});
  }
  long long Actas(const char* tipo) {
    return db().Lookup("SELECT count(*) FROM TMPACTA WHERE tipo_asist = ?", {std::string(tipo)}).toInt();
  }
  // A detail working row of the declaration (its taxpayer's, the form's sRuc).
  void Detvar(const char* casilla) {
    // A form that has not run Form_Load may have no taxpayer yet, and the handlers' deletes leave
    // other taxpayers' rows alone. The row is stored under kRuc itself, so sRuc must be empty or
    // already equal to kRuc for the two to agree.
    if (m().sRuc.empty()) m().sRuc = kRuc;
    db().Execute("INSERT INTO TMPF909DETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, monto) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, '5')",
                 {std::string(kRuc), std::string(casilla), std::to_string(filas_++)});
  }
  // Counts the box's rows across all taxpayers, so a test that also inserts another taxpayer's row
  // must include it in the expected number.
  long long Detvars(const char* casilla) {
    return db().Lookup("SELECT count(*) FROM TMPF909DETVAR WHERE casilla = ?", {std::string(casilla)}).toInt();
  }

  // A box left computed: enabled, locked, on the button face.
  void EsperaBloqueada(int n) {
    // Enabled together with locked is what separates a computed box from a closed one: both have
    // the button face, so the colour alone would not tell them apart.
    EXPECT_TRUE(m().TxtValor(n).enabled) << n;
    EXPECT_TRUE(m().TxtValor(n).locked) << n;
    EXPECT_EQ(m().TxtValor(n).fondo, Fondo::Boton) << n;
  }
  // Says nothing about the lock, because a closed box may be locked or not depending on the path
  // that closed it; the driver test at the end shows both "--VB" and "-LVB".
  void EsperaCerrada(int n, const char* texto = "") {
    EXPECT_EQ(m().Texto(n), texto) << n;
    EXPECT_FALSE(m().TxtValor(n).enabled) << n;
    EXPECT_EQ(m().TxtValor(n).fondo, Fondo::Boton) << n;
  }
  // Checks neither the text nor the lock. Callers that care about them, such as the reorganisation
  // test with box 278, check them separately.
  void EsperaAbierta(int n, Fondo fondo = Fondo::Blanco) {
    EXPECT_TRUE(m().TxtValor(n).enabled) << n;
    EXPECT_EQ(m().TxtValor(n).fondo, fondo) << n;
  }
  // A question left unanswered with both buttons disabled.
  void EsperaSinRespuesta(Control c) {
    // -1 means that no button is selected. Both buttons must also be disabled, otherwise the user
    // could still give the answer that another regime has ruled out.
    EXPECT_EQ(m().Opcion(c), -1) << Def(c).nombre;
    EXPECT_FALSE(m().Enabled(c, 0)) << Def(c).nombre;
    EXPECT_FALSE(m().Enabled(c, 1)) << Def(c).nombre;
  }
  // True only when the sub-tab is both shown and enabled, so expecting false passes when either
  // one is off. Tests that need both off check the two states one by one.
  bool Amazonia() { return m().TabVisible(C::SSTab2, 3) && m().Enabled(C::SSTab2, 3); }

  std::unique_ptr<Formulario911> form;
  // Shared by Acta and Detvar and never set back, so rows from both helpers keep different keys
  // within a test.
  int filas_ = 0;
};

// ---- Exoneration ----

TEST_F(PreguntasRegimen, ExoneratedSiLocksTheTaxAtZeroAndForcesTheOtherRegimesToNoWhetherClickedOrLoaded) {
  for (const bool cargando : {false, true}) {
    SCOPED_TRACE(cargando ? "loading" : "clicked");
    Reinicia();
    // Domicile and unaffected Si come first so that the exoneration finds an opposite answer to
    // overturn. The visible frame and the 1.5 in box 610 serve the same end: each starts in a
    // state the handler has to change.
    Sel(C::OptDomiciliado, 1);
    Sel(C::OptInafectacion, 1);
    m().SetFrameVisible(C::FrameArrastre2005, true);
    m().SetTexto(610, "1.5");
    m().AlgunCambio = false;
    Elige(C::OptTipoCont, 1, cargando);

    EXPECT_EQ(m().Respuesta(803), "1");
    EXPECT_EQ(m().Texto(113), "0");
    EsperaBloqueada(113);
    EXPECT_EQ(gsTasaRenta, "0");
    EXPECT_TRUE(m().Enabled(C::cboBaseLegalExonera));
    EXPECT_TRUE(m().Enabled(C::Label1, 28));
    for (Control c : {C::OptInafectacion, C::OptDonaciones, C::OptConvEstab, C::OptBeneficiosTrib})
      EsperaSinRespuesta(c);
    // The stored answer and the selected button part ways here: clearing the selection leaves
    // Opcion at -1 while answer 217 keeps its "0".
    EXPECT_EQ(m().Respuesta(217), "0") << "the unaffected answer was forced to No first";
    EXPECT_FALSE(m().Enabled(C::Frame14));
    EXPECT_FALSE(m().Enabled(C::Frame15));
    EXPECT_FALSE(m().TabVisible(C::SSTab2, 3));
    EXPECT_FALSE(m().Enabled(C::SSTab2, 3));
    EXPECT_FALSE(m().FrameVisible(C::FrameArrastre2005));
    // Expected on the loading run too, unlike the answers in
    // StoredAnswersMarkTheDeclarationModifiedUnlessLoading. A complete Form_Load must still end
    // with the flag down, which the CargaExonerada test checks.
    EXPECT_TRUE(m().AlgunCambio);
    if (!cargando) {
      EXPECT_EQ(m().Texto(610), "0");
    }
  }
}

TEST_F(PreguntasRegimen, ExoneratedNoClearsTheTaxOnlyUnderAnAgreementAndOutsideLoading) {
  struct Caso {
    bool convenio;
    bool cargando;
    const char* queda113;
  };
  // Without an agreement the tax is worked out again at the general rate.
  for (const Caso& k : {Caso{true, false, ""}, Caso{true, true, "700"}, Caso{false, false, "3,000"}}) {
    SCOPED_TRACE(std::to_string(k.convenio) + std::to_string(k.cargando));
    Reinicia();
    // The agreement is written straight into answer 804 rather than clicked, so that its own
    // handler does not run and the outcome comes from the exoneration's No alone.
    if (k.convenio) m().SetRespuesta(804, "1");
    // 10,000 at the general rate of 30 gives the 3,000 expected without an agreement. The 700
    // matches no calculation here, so finding it afterwards proves that the load left box 113
    // alone.
    m().SetTexto(106, "10,000");
    m().SetTexto(113, "700");
    Elige(C::OptTipoCont, 0, k.cargando);
    EXPECT_EQ(m().Texto(113), k.queda113);
    EXPECT_EQ(m().Respuesta(803), "0");
    EXPECT_FALSE(m().Enabled(C::cboBaseLegalExonera));
    EXPECT_EQ(m().FondoDe(C::cboBaseLegalExonera), Fondo::Boton);
    EXPECT_TRUE(m().Enabled(C::OptInafectacion, 1));
    EXPECT_TRUE(m().Enabled(C::Frame14));
  }
}

TEST_F(PreguntasRegimen, TheAmazonSubTabOpensOnlyWhenEveryAnswerItTestsIsSettled) {
  struct Caso {
    const char* nombre;
    bool domiciliado, inafectoNo, convenioNo, beneficiosNo;
    bool abre;
  };
  // The first case settles every answer and each of the others drops exactly one, so a failure
  // points at the condition the handler no longer tests.
  for (const Caso& k : {Caso{"all settled", true, true, true, true, true},
                        Caso{"not domiciled", false, true, true, true, false},
                        Caso{"unaffected unanswered", true, false, true, true, false},
                        Caso{"agreement unanswered", true, true, false, true, false},
                        Caso{"benefits unanswered", true, true, true, false, false}}) {
    SCOPED_TRACE(k.nombre);
    Reinicia();
    if (k.domiciliado) Sel(C::OptDomiciliado, 1);
    if (k.inafectoNo) Sel(C::OptInafectacion, 0);
    // The agreement as it stands when the exoneration is answered (the unaffected No leaves
    // it unanswered).
    if (k.convenioNo) Sel(C::OptConvEstab, 0);
    if (k.beneficiosNo) Sel(C::OptBeneficiosTrib, 0);
    // The clicks above may already have changed the sub-tab. Hiding and disabling it by hand just
    // before the last click makes sure that whatever is seen afterwards was done by the
    // exoneration's handler.
    m().SetTabVisible(C::SSTab2, 3, false);
    m().SetEnabled(C::SSTab2, 3, false);
    Sel(C::OptTipoCont, 0);
    EXPECT_EQ(Amazonia(), k.abre);
  }
}

// ---- Unaffected status ----

TEST_F(PreguntasRegimen, UnaffectedSiClosesTheTaxTabsAndForcesReorganisationItanAndItfToNo) {
  // Types 7 and 9 are the rows that must go. Type 4, like box 150 in the detail table, is a
  // bystander that shows the deletes are not wider than they should be.
  for (const char* tipo : {"7", "9", "4"}) Acta(tipo);
  Detvar("278");
  Detvar("150");
  // A company of another taxpayer's reorganisation, whose declaration another program has open.
  db().Execute("INSERT INTO TMPF909DETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, monto) "
               "VALUES (6, '20999999999', '2009', '0917', '278', '1', '5')");
  Sel(C::OptDomiciliado, 1);
  // The rectification must be answered before the ITF, since an ITF Si with the rectification
  // unanswered opens neither the tab nor the boxes, and there would be nothing for the unaffected
  // Si to close.
  Sel(C::OptRectifica, 0);
  Sel(C::OptITF, 1);
  Sel(C::OptReorganizacion, 1);
  for (int n : {144, 137, 138, 139, 505, 146, 180, 155}) m().SetTexto(n, "12");
  Sel(C::OptInafectacion, 1);

  EXPECT_EQ(m().Respuesta(217), "1");
  EXPECT_EQ(m().Texto(113), "0");
  EsperaBloqueada(113);
  EXPECT_EQ(gsTasaRenta, "0");
  EsperaCerrada(144);
  for (int n : {137, 138, 139, 505, 146, 180}) EXPECT_EQ(m().Texto(n), "") << n;
  for (int t : {2, 3, 4}) EXPECT_FALSE(m().Enabled(C::SSTab1, t)) << t;
  for (int t : {1, 2, 3, 4, 7, 8, 9}) EXPECT_FALSE(m().Enabled(C::SSTab4, t)) << t;
  // These tabs were not touched, which shows that the handler closes a chosen set and not the
  // whole control.
  for (int t : {0, 5, 6}) EXPECT_TRUE(m().Enabled(C::SSTab4, t)) << t;
  EXPECT_FALSE(m().Enabled(C::fraIngresosNoConsiderados));
  EXPECT_FALSE(m().Enabled(C::SSTab2, 4));
  EXPECT_FALSE(Amazonia());
  // Forced answers.
  EXPECT_TRUE(m().OpcionSel(C::OptReorganizacion, 0));
  EXPECT_TRUE(m().OpcionSel(C::OptITF, 0));
  EXPECT_FALSE(m().Enabled(C::OptITF, 0));
  EXPECT_FALSE(m().Enabled(C::OptITF, 1));
  EXPECT_FALSE(m().Enabled(C::SSTab1, 6));
  EsperaCerrada(155);
  for (Control c : {C::OptTipoCont, C::OptDonaciones, C::OptConvEstab, C::OptBeneficiosTrib}) EsperaSinRespuesta(c);
  // The working rows of the reorganisation and of both ITAN assistants are gone, no others.
  EXPECT_EQ(Actas("7") + Actas("9"), 0);
  EXPECT_EQ(Actas("4"), 1);
  // Two rows of box 278 went in, one for each taxpayer, and the count covers both. One left,
  // together with the next check, means that the form's own row went and the other stayed.
  EXPECT_EQ(Detvars("278"), 1);
  EXPECT_EQ(db().Lookup("SELECT count(*) FROM TMPF909DETVAR WHERE casilla = '278' AND doc_id_d = '20999999999'").toInt(),
            1)
      << "the other declaration's company stays";
  EXPECT_EQ(Detvars("150"), 1);

  // No opens everything again; the agreement is left unanswered and the Amazon sub-tab stays
  // hidden while the exoneration is unanswered.
  Sel(C::OptInafectacion, 0);
  EXPECT_EQ(m().Respuesta(217), "0");
  EsperaAbierta(144);
  EsperaCerrada(222);
  for (int t : {2, 3, 4}) EXPECT_TRUE(m().Enabled(C::SSTab1, t)) << t;
  for (int t : {1, 2, 3, 4, 7, 8, 9}) EXPECT_TRUE(m().Enabled(C::SSTab4, t)) << t;
  EXPECT_TRUE(m().Enabled(C::fraIngresosNoConsiderados));
  EXPECT_TRUE(m().Enabled(C::SSTab2, 4));
  EXPECT_TRUE(m().Enabled(C::OptITF, 1));
  // The buttons work again, but the answers forced earlier are not brought back; the user has to
  // choose anew.
  for (Control c : {C::OptTipoCont, C::OptDonaciones, C::OptConvEstab, C::OptBeneficiosTrib}) {
    EXPECT_TRUE(m().Enabled(c, 0)) << Def(c).nombre;
    EXPECT_TRUE(m().Enabled(c, 1)) << Def(c).nombre;
  }
  EXPECT_EQ(m().Opcion(C::OptConvEstab), -1);
  EXPECT_FALSE(Amazonia());
  EXPECT_EQ(gsTasaRenta, "30") << "neither exonerated nor unaffected: the general rate";
}

TEST_F(PreguntasRegimen, LoadingUnaffectedNoKeepsTheLoadedAgreementAnswer) {
  // The loading selects the agreement before the unaffected answer; leaving it unanswered
  // there would store it empty at the next save.
  SelCargando(C::OptConvEstab, 1);
  // A figure that stands for a stored tax: the load must neither clear it nor work it out again.
  m().SetTexto(113, "900");
  SelCargando(C::OptInafectacion, 0);
  EXPECT_TRUE(m().OpcionSel(C::OptConvEstab, 1));
  EXPECT_EQ(m().Texto(113), "900");
  // A click does leave it unanswered.
  Sel(C::OptInafectacion, 0);
  EXPECT_EQ(m().Opcion(C::OptConvEstab), -1);
}

// ---- Domicile ----

TEST_F(PreguntasRegimen, NotDomiciledAfterUnaffectedSiSelectsUnaffectedNoSoTheAnswerAndTheButtonAgree) {
  for (const bool cargando : {false, true}) {
    SCOPED_TRACE(cargando ? "loading" : "clicked");
    Reinicia();
    // The detail row and the reorganisation Si below are there to be undone: leaving domicile must
    // also discard the companies, on a load as much as on a click.
    Detvar("278");
    Sel(C::OptDomiciliado, 1);
    Sel(C::OptInafectacion, 1);
    Sel(C::OptContMonExt, 1);
    Sel(C::OptReorganizacion, 1);
    // Unaffected Si has just set the box to a locked "0". Writing 500 over it lets the end of the
    // case tell a box that was emptied from one that was kept.
    m().SetTexto(113, "500");
    Elige(C::OptDomiciliado, 0, cargando);

    EXPECT_EQ(m().Respuesta(807), "0");
    // Unlike the other questions here, this one ends with No selected rather than with nothing,
    // though its buttons are disabled. Selecting the button runs its handler, so stored answer 217
    // changes from "1" to "0" along with it.
    EXPECT_TRUE(m().OpcionSel(C::OptInafectacion, 0));
    EXPECT_EQ(m().Respuesta(217), "0");
    EXPECT_FALSE(m().Enabled(C::OptInafectacion, 0));
    EXPECT_FALSE(m().Enabled(C::OptInafectacion, 1));
    for (Control c : {C::OptTipoCont, C::OptConvEstab, C::OptBeneficiosTrib, C::OptReorganizacion})
      EsperaSinRespuesta(c);
    EXPECT_EQ(m().Opcion(C::OptContMonExt), -1);
    // The exoneration's No (forced) reopens the agreement and benefits frames; their buttons
    // stay disabled.
    for (Control c : {C::Frame12, C::fraReorganizacion}) EXPECT_FALSE(m().Enabled(c));
    EXPECT_FALSE(m().TabVisible(C::SSTab2, 3));
    EXPECT_FALSE(m().Enabled(C::SSTab2, 3));
    EXPECT_EQ(Detvars("278"), 0);
    // Not domiciled: the tax is typed.
    EXPECT_TRUE(m().TxtValor(113).enabled);
    EXPECT_FALSE(m().TxtValor(113).locked);
    // A click empties the figure reached under the earlier regime; a load keeps the 500, because
    // it stands for what the declaration has stored.
    EXPECT_EQ(m().Texto(113), cargando ? "500" : "");
  }
  // Domiciled again: the questions open, nothing is selected, the Amazon sub-tab stays hidden.
  Sel(C::OptDomiciliado, 1);
  // This part goes on with the form left by the last pass of the loop, the loading one.
  EXPECT_EQ(m().Respuesta(807), "1");
  for (Control c : {C::OptTipoCont, C::OptConvEstab, C::OptBeneficiosTrib, C::OptInafectacion, C::OptReorganizacion}) {
    EXPECT_TRUE(m().Enabled(c, 0)) << Def(c).nombre;
    EXPECT_TRUE(m().Enabled(c, 1)) << Def(c).nombre;
  }
  EXPECT_EQ(m().Opcion(C::OptTipoCont), -1);
  EXPECT_FALSE(m().TabVisible(C::SSTab2, 3));
}

TEST_F(PreguntasRegimen, DomiciledReRunsTheReorganisationWithItsCurrentAnswer) {
  Detvar("278");
  Sel(C::OptReorganizacion, 1);
  // The box is set by hand to the opposite of what the current answer calls for, here and again
  // before the second domicile click. Only a fresh run of the reorganisation's handler can then
  // put it right.
  m().SetEnabled(278, false);
  Sel(C::OptDomiciliado, 1);
  EsperaAbierta(278, Fondo::Cian);
  EXPECT_EQ(Detvars("278"), 1);
  m().QuitaOpcion(C::OptReorganizacion);
  Sel(C::OptReorganizacion, 0);
  m().SetEnabled(278, true);
  Sel(C::OptDomiciliado, 1);
  EsperaCerrada(278);
  EXPECT_EQ(Detvars("278"), 0);
}

// ---- Fiscal domicile ----

TEST_F(PreguntasRegimen, FiscalDomicileNoEmptiesTheLocationAndRegistryAndSiReopensThemWithTheZoneToChooseAgain) {
  m().sUbigeo = "160101";
  m().SetTextoControl(C::TxtUbigeo, "160101");
  // Both answers to the fiscal domicile must clear or close the zone, so one is chosen beforehand;
  // otherwise the -1 below would hold without the handler doing anything.
  Sel(C::OptZona, 1);
  for (Control t : {C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento, C::TxtActFijAmazonia})
    m().SetTextoControl(t, "X1");
  m().AlgunCambio = false;
  Sel(C::OptDomFiscal, 1);
  EXPECT_EQ(m().Respuesta(860), "1");
  EXPECT_EQ(m().Opcion(C::OptZona), -1);
  EXPECT_TRUE(m().Enabled(C::OptZona, 0));
  EXPECT_TRUE(m().Enabled(C::OptZona, 1));
  EXPECT_FALSE(m().Enabled(C::CmdZona1));
  EXPECT_EQ(m().TextoControl(C::TxtFicha), "X1") << "Si keeps the texts";
  EXPECT_TRUE(m().AlgunCambio);

  Sel(C::OptDomFiscal, 0);
  EXPECT_EQ(m().Respuesta(860), "0");
  // The location is held twice, in the form's variable and in its text box. Emptying just one
  // would let the old code come back from the other.
  EXPECT_EQ(m().sUbigeo, "");
  EXPECT_EQ(m().TextoControl(C::TxtUbigeo), "");
  for (Control t : {C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento, C::TxtActFijAmazonia}) {
    EXPECT_EQ(m().TextoControl(t), "") << Def(t).nombre;
    EXPECT_FALSE(m().Enabled(t)) << Def(t).nombre;
    EXPECT_EQ(m().FondoDe(t), Fondo::Boton) << Def(t).nombre;
  }
  EXPECT_FALSE(m().Enabled(C::Frame22));
  EXPECT_FALSE(m().Enabled(C::Frame23));
  EXPECT_FALSE(m().Enabled(C::OptZona, 0));
  EXPECT_FALSE(m().Enabled(C::OptZona, 1));
}

TEST_F(PreguntasRegimen, AFiscalDomicileIndexThatIsNeitherAnswerEmptiesTheAnswerAndWorksOutTheTaxOnly) {
  Sel(C::OptDomFiscal, 1);
  m().SetTexto(106, "10,000");
  m().SetTexto(113, "1");
  // The two buttons have indices 0 and 1, so the event is fired directly with 2. The answer is
  // emptied and the tax becomes 10,000 at 30, that is 3,000 in place of the "1", while Frame22
  // stays open from the Si before.
  form->controlador().Dispara(C::OptDomFiscal, Evento::Click, 2);
  EXPECT_EQ(m().Respuesta(860), "");
  EXPECT_EQ(m().Texto(113), "3,000");
  EXPECT_TRUE(m().Enabled(C::Frame22));
}

TEST_F(PreguntasRegimen, FiscalDomicileSiClosesZone2ForTheAmazonBenefitUnderTheAmazonLaw) {
  struct Caso {
    const char* beneficio;
    int ley;
    bool zona2;
  };
  // Both conditions are needed: only the first case has the Amazon benefit together with law
  // answer 1. The others change the law or the benefit, and zone 2 stays available.
  for (const Caso& k : {Caso{"AMAZONIA          3", 1, false}, Caso{"AMAZONIA          3", 0, true},
                        Caso{"AGRARIO           1", 1, true}, Caso{"", 1, true}}) {
    SCOPED_TRACE(std::string(k.beneficio) + " " + std::to_string(k.ley));
    Reinicia();
    m().SetComboItems(C::cboBeneficiosTrib, {k.beneficio});
    m().SetComboTexto(C::cboBeneficiosTrib, k.beneficio);
    Sel(C::OptLeyAmazonia, k.ley);
    Sel(C::OptZona, 1);
    Sel(C::OptDomFiscal, 1);
    EXPECT_EQ(m().Enabled(C::OptZona, 1), k.zona2);
    // The zone is unselected in all the cases, even where its button remains enabled, so the user
    // must choose it again.
    EXPECT_FALSE(m().OpcionSel(C::OptZona, 1));
  }
}

// ---- ITF ----

TEST_F(PreguntasRegimen, ItfSiOpensItsTabAndBoxesOnlyWhenTheDeclarationMayCarryTheItf) {
  struct Caso {
    const char* nombre;
    int rectifica;  // -1 unanswered
    int chkItf;
    bool abre;
  };
  // With the rectification at No the ITF opens whatever ChkITF says; with Si it needs the tick;
  // unanswered, it stays closed even when ticked.
  for (const Caso& k : {Caso{"original", 0, 0, true}, Caso{"rectifying the ITF", 1, 1, true},
                        Caso{"rectifying the income tax only", 1, 0, false},
                        Caso{"rectification unanswered", -1, 1, false}}) {
    SCOPED_TRACE(k.nombre);
    Reinicia();
    // The rectification as a loaded declaration has it (its own notice is not the point here).
    m().bCargando = true;
    if (k.rectifica >= 0) Sel(C::OptRectifica, k.rectifica);
    m().SetCheck(C::ChkITF, k.chkItf);
    m().bCargando = false;
    // The tab and boxes are closed by hand first, since the setup above may have opened them and
    // hidden a handler that does nothing.
    m().SetEnabled(C::SSTab1, 6, false);
    for (int n : {155, 156, 163, 164, 143, 181}) Cierra(m(), n);
    Sel(C::OptITF, 1);
    EXPECT_EQ(m().Enabled(C::SSTab1, 6), k.abre);
    for (int n : {155, 156, 163, 164, 143, 181}) EXPECT_EQ(m().TxtValor(n).enabled, k.abre) << n;
  }
}

TEST_F(PreguntasRegimen, ItfNoEmptiesEveryItfBoxAndKeepsTheEnabledStateOfTheComputedOnes) {
  Sel(C::OptRectifica, 0);
  Sel(C::OptITF, 1);
  // One computed box is disabled and the other two are left enabled, so the checks below show that
  // No empties all three but changes neither state.
  m().SetEnabled(161, false);
  for (int n : {155, 156, 157, 158, 159, 160, 161, 163, 164, 165, 143, 181, 565}) m().SetTexto(n, "3");
  Sel(C::OptITF, 0);
  for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 143, 181}) EsperaCerrada(n);
  for (int n : {161, 165, 565}) EXPECT_EQ(m().Texto(n), "") << n;
  EXPECT_FALSE(m().TxtValor(161).enabled);
  EXPECT_TRUE(m().TxtValor(165).enabled);
  EXPECT_TRUE(m().TxtValor(565).enabled);
  EXPECT_FALSE(m().Enabled(C::SSTab1, 6));
}

// ---- ITAN ----

TEST_F(PreguntasRegimen, ItanAnswersDiscardTheMonthlyRowsThatNoLongerApplyEvenWhileLoading) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<Control, int>> respuestas;
    long long quedan7, quedan9;
    bool abierta126, abierta131, abierta279;
  };
  // Deletes add up along a sequence. In the last case the annex Si removes the type 9 rows and
  // closes 131 and 279; the No then removes the type 7 rows and swaps the boxes, so both counts
  // end at 0 and nothing brings the rows back.
  const std::vector<Caso> casos = {
      {"return No", {{C::OptItan, 1}, {C::OptItan, 0}}, 0, 0, false, false, false},
      {"return Si", {{C::OptItan, 1}}, 1, 1, true, true, true},
      {"annex Si", {{C::OptItan, 1}, {C::OptItanAnexo, 1}}, 1, 0, true, false, false},
      {"annex No after Si", {{C::OptItan, 1}, {C::OptItanAnexo, 1}, {C::OptItanAnexo, 0}}, 0, 0, false, true, true},
  };
  for (const bool cargando : {false, true}) {
    for (const Caso& k : casos) {
      SCOPED_TRACE(std::string(k.nombre) + (cargando ? " loading" : ""));
      Reinicia();
      for (const char* tipo : {"7", "9", "4"}) Acta(tipo);
      m().SetTexto(279, "8");
      m().AlgunCambio = false;
      for (const auto& [c, i] : k.respuestas) Elige(c, i, cargando);
      EXPECT_EQ(Actas("7"), k.quedan7);
      EXPECT_EQ(Actas("9"), k.quedan9);
      EXPECT_EQ(Actas("4"), 1);
      EXPECT_EQ(m().TxtValor(126).enabled, k.abierta126);
      EXPECT_EQ(m().TxtValor(131).enabled, k.abierta131);
      EXPECT_EQ(m().TxtValor(279).enabled, k.abierta279);
      if (k.abierta131) {
        EXPECT_EQ(m().TxtValor(131).fondo, Fondo::Cian);
      }
      if (!k.abierta126) EsperaCerrada(126);
      if (!k.abierta131) EsperaCerrada(131);
      if (!k.abierta279) EsperaCerrada(279);
      // The rows are deleted on both paths, but only a click marks the declaration as modified.
      EXPECT_EQ(m().AlgunCambio, !cargando);
    }
  }
}

TEST_F(PreguntasRegimen, ItanReturnNoUnticksAndClosesTheUseOfThePaymentsAndTheAnnexQuestion) {
  // Both answers are needed before the payment ticks can be used, so the test builds the fully
  // open state and ticks both boxes to give the return's No something to undo.
  Sel(C::OptItan, 1);
  Sel(C::OptItanAnexo, 1);
  EXPECT_TRUE(m().Enabled(C::chkItanPagos, 0));
  EXPECT_TRUE(m().Enabled(C::Label1, 67));
  m().SetCheck(C::chkItanPagos, 0, 1);
  m().SetCheck(C::chkItanPagos, 1, 1);
  Sel(C::OptItan, 0);
  EsperaSinRespuesta(C::OptItanAnexo);
  EXPECT_FALSE(m().Enabled(C::Label1, 68));
  for (int i : {0, 1}) {
    EXPECT_EQ(m().Check(C::chkItanPagos, i), 0) << i;
    EXPECT_FALSE(m().Enabled(C::chkItanPagos, i)) << i;
  }
}

TEST_F(PreguntasRegimen, AFailedDeleteIsReportedAndTheHandlerGoesOn) {
  // A form without a database makes the handler's delete fail. The checks that follow look at the
  // steps after the delete: 126 is emptied and closed and 131 turns cyan, so the failure is
  // reported without cutting the handler short.
  Formulario911 sinBase(nullptr);
  sinBase.m.SetTexto(126, "5");
  host_.Expect("Error Número : ");
  sinBase.m.SeleccionaOpcion(C::OptItanAnexo, 0);
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_EQ(sinBase.m.Texto(126), "");
  EXPECT_FALSE(sinBase.m.TxtValor(126).enabled);
  EXPECT_EQ(sinBase.m.TxtValor(131).fondo, Fondo::Cian);
}

// ---- Derivatives, currency, transfer pricing ----

TEST_F(PreguntasRegimen, DerivativesNoLeavesNoLossSystemChosen) {
  Sel(C::optIns, 1);
  EXPECT_TRUE(m().Enabled(C::fraArrPer));
  // A system is chosen while the frame is open so that the No has a selection to clear.
  Sel(C::optSistema, 1);
  Sel(C::optIns, 0);
  EXPECT_EQ(m().Opcion(C::optSistema), -1);
  EXPECT_FALSE(m().Enabled(C::fraArrPer));
}

TEST_F(PreguntasRegimen, ForeignCurrencyAccountingNoLeavesNoCurrencyOfTheDeclaration) {
  // Chosen first so there is a currency to lose. The buttons checked for this question are
  // numbered 1 and 2, not from 0.
  Sel(C::OptDecPagMonExt, 2);
  Sel(C::OptContMonExt, 0);
  EXPECT_EQ(m().Opcion(C::OptDecPagMonExt), -1);
  EXPECT_FALSE(m().Enabled(C::OptDecPagMonExt, 1));
  EXPECT_FALSE(m().Enabled(C::OptDecPagMonExt, 2));
  Sel(C::OptContMonExt, 1);
  EXPECT_TRUE(m().Enabled(C::OptDecPagMonExt, 1));
  EXPECT_TRUE(m().Enabled(C::OptDecPagMonExt, 2));
}

TEST_F(PreguntasRegimen, TransferPricingFollowUpIsOpenExactlyWithRelatedPartiesAndNoLowTaxCountries) {
  struct Caso {
    std::vector<std::pair<Control, int>> respuestas;
    bool abierto;
  };
  // The second and third cases give the same two answers in opposite order, since either handler
  // may be the one that completes the condition. The last two reach the open state and then
  // withdraw one answer, which must close it again.
  const std::vector<Caso> casos = {
      {{{C::OptPTransfRealizo, 1}}, false},
      {{{C::OptPTransfRealizo, 1}, {C::OptPTransaccPaisesNBI, 0}}, true},
      {{{C::OptPTransaccPaisesNBI, 0}, {C::OptPTransfRealizo, 1}}, true},
      {{{C::OptPTransaccPaisesNBI, 0}, {C::OptPTransfRealizo, 1}, {C::OptPTransaccPaisesNBI, 1}}, false},
      {{{C::OptPTransaccPaisesNBI, 0}, {C::OptPTransfRealizo, 1}, {C::OptPTransfRealizo, 0}}, false},
  };
  for (std::size_t n = 0; n < casos.size(); ++n) {
    SCOPED_TRACE(n);
    Reinicia();
    // The follow-up questions are answered beforehand so that the closed cases prove their
    // selections are cleared, not merely that their buttons are disabled.
    Sel(C::optPTDesJurInf, 2);
    Sel(C::optPTEstudioTec, 0);
    for (const auto& [c, i] : casos[n].respuestas) Sel(c, i);
    const bool abierto = casos[n].abierto;
    for (Control c : {C::fraDeclaracionJurada, C::fraEstudioTecnico}) EXPECT_EQ(m().Enabled(c), abierto);
    for (int l : {35, 71}) EXPECT_EQ(m().Enabled(C::Label1, l), abierto);
    for (Control c : {C::optPTDesJurInf, C::optPTEstudioTec})
      for (int i = 0; i <= 2; ++i) EXPECT_EQ(m().Enabled(c, i), abierto);
    if (!abierto) {
      EXPECT_EQ(m().Opcion(C::optPTDesJurInf), -1);
      EXPECT_EQ(m().Opcion(C::optPTEstudioTec), -1);
    }
    EXPECT_FALSE(m().AlgunCambio) << "these answers are not stored";
  }
}

// ---- Loss system ----

TEST_F(PreguntasRegimen, TheLossSystemIsAnnouncedOnAChoiceButNotWhileLoading) {
  // The expectation has to be registered before the click, because the message appears while the
  // handler runs and the host fails the test on one it does not expect.
  host_.ExpectExact("Usted está optando por el sistema de arrastre B", kTitulo, ui::vbInformation);
  Sel(C::OptArrastre2005, 1);
  EXPECT_EQ(m().Respuesta(880), "1");
  host_.ExpectExact("Usted está optando por el sistema de arrastre A", kTitulo, ui::vbInformation);
  Sel(C::OptArrastre2005, 0);
  EXPECT_EQ(m().Respuesta(880), "0");
  EXPECT_TRUE(m().AlgunCambio);
  m().AlgunCambio = false;
  SelCargando(C::OptArrastre2005, 1);
  EXPECT_EQ(m().Respuesta(880), "1");
  EXPECT_FALSE(m().AlgunCambio);
  // Still the two messages from the clicks: the load stored answer 880 without announcing it.
  EXPECT_EQ(host_.shown().size(), 2u);
}

// ---- Reorganisation ----

TEST_F(PreguntasRegimen, ReorganisationNoDiscardsItsCompaniesAndSiReopensTheFieldsEmpty) {
  // Two companies for the No to delete, and a row of box 150 that must survive it.
  Detvar("278");
  Detvar("278");
  Detvar("150");
  Sel(C::OptReorganizacion, 1);
  m().SetTexto(278, "2");
  m().SetComboItems(C::cboTipoReorganizacion, {"FUSION      1"});
  m().SetComboListIndex(C::cboTipoReorganizacion, 0);
  m().SetTextoControl(C::mkeFechaReorganiza, "30/06/2009");
  Sel(C::OptReorganizacion, 0);
  EsperaCerrada(278);
  EXPECT_EQ(Detvars("278"), 0);
  EXPECT_EQ(Detvars("150"), 1);
  // An empty date is the bare mask, not an empty string.
  EXPECT_EQ(m().TextoControl(C::mkeFechaReorganiza), "__/__/____");
  EXPECT_EQ(m().ComboListIndex(C::cboTipoReorganizacion), -1);
  for (Control c : {C::mkeFechaReorganiza, C::cboTipoReorganizacion}) {
    EXPECT_FALSE(m().Enabled(c));
    EXPECT_EQ(m().FondoDe(c), Fondo::Boton);
  }
  for (int l : {63, 64, 65}) EXPECT_FALSE(m().Enabled(C::Label1, l));
  Sel(C::OptReorganizacion, 1);
  EsperaAbierta(278, Fondo::Cian);
  // Si opens the fields but does not restore the 2 typed before; the companies it counted were
  // deleted by the No.
  EXPECT_EQ(m().Texto(278), "");
  for (Control c : {C::mkeFechaReorganiza, C::cboTipoReorganizacion}) {
    EXPECT_TRUE(m().Enabled(c));
    EXPECT_EQ(m().FondoDe(c), Fondo::Blanco);
  }
  for (int l : {63, 64, 65}) EXPECT_TRUE(m().Enabled(C::Label1, l));
}

TEST_F(PreguntasRegimen, StoredAnswersMarkTheDeclarationModifiedUnlessLoading) {
  const std::array<std::pair<Control, int>, 12> respuestas = {{{C::OptITF, 0},
                                                               {C::OptITF, 1},
                                                               {C::OptItan, 0},
                                                               {C::OptItan, 1},
                                                               {C::OptItanAnexo, 0},
                                                               {C::OptItanAnexo, 1},
                                                               {C::optIns, 0},
                                                               {C::optIns, 1},
                                                               {C::OptContMonExt, 0},
                                                               {C::OptContMonExt, 1},
                                                               {C::OptReorganizacion, 0},
                                                               {C::OptReorganizacion, 1}}};
  for (const auto& [c, i] : respuestas) {
    SCOPED_TRACE(std::string(Def(c).nombre) + "(" + std::to_string(i) + ")");
    // The load comes first and must leave the flag down; the click on the same button then has to
    // raise it. One form serves the whole list, so each answer is given on top of the ones before.
    m().AlgunCambio = false;
    SelCargando(c, i);
    EXPECT_FALSE(m().AlgunCambio);
    Sel(c, i);
    EXPECT_TRUE(m().AlgunCambio);
  }
}

// ---- Loading ----

class CargaExonerada : public PreguntasRegimen {
 protected:
  // The stored rows and the model's fields must be in place before Form_Load, which reads them.
  // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
  // value.
  std::unique_ptr<Formulario911> Abre() {
    auto f = std::make_unique<Formulario911>(&db());
    f->m.iAccion = 1;
    f->m.sRuc = kRuc;
    f->m.sRazon = "EMPRESA";
    EXPECT_TRUE(f->Form_Load());
    return f;
  }
};

TEST_F(CargaExonerada, AStoredExoneratedDeclarationOpensWithTheTaxLockedAndNoMessage) {
  // The declaration is written to the database before the form is opened; the form made in SetUp
  // is then replaced by the one that loads it.
  Cab(kRuc);
  for (const auto& [casilla, valor] : std::vector<std::pair<const char*, const char*>>{
           {"803", "1"}, {"807", "1"}, {"113", "0"}, {"880", "1"}, {"106", "1000"}, {"110", "1000"}})
    Det(kRuc, casilla, valor);
  form = Abre();  // the host fails the test on any message
  EXPECT_TRUE(m().OpcionSel(C::OptTipoCont, 1));
  EXPECT_EQ(m().Respuesta(803), "1");
  EXPECT_EQ(m().Texto(113), "0");
  EsperaBloqueada(113);
  EXPECT_EQ(gsTasaRenta, "0");
  EXPECT_FALSE(m().TabVisible(C::SSTab2, 3));
  // What the exoneration forced to No stays unanswered, as after a click: the answers pushed are
  // the ones the declaration holds, not the ones a pushed answer's handler recorded.
  for (Control c : {C::OptInafectacion, C::OptConvEstab, C::OptBeneficiosTrib})
    EXPECT_EQ(m().Opcion(c), -1) << Def(c).nombre;
  // The forced answers raise the flag while the load is under way, so this checks that the form
  // ends the load as unmodified.
  EXPECT_FALSE(m().AlgunCambio);
  EXPECT_FALSE(m().bCargando);
}

// ---- The box driver ----

struct Corrida {
  // The value returned by std::system, where 0 means that the driver ran and succeeded.
  int estado;
  std::string salida;
};

// Runs the box driver as a separate process, with the lines as its standard input, and returns its
// status and all it printed.
Corrida Casillas(const std::string& lineas) {
  // A random directory name keeps tests that run at the same time from overwriting each other's
  // files.
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("dc917-preguntas-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed at the end of this statement, so the input is fully written
  // before the command reads it.
  std::ofstream(dir / "in") << lineas;
  // The paths are quoted in case they contain spaces. The error stream is redirected after the
  // output, so it lands in the same file and shows up in failure messages.
  const std::string orden = std::string("\"") + DC917_CASILLAS + "\" < \"" + (dir / "in").string() + "\" > \"" +
                            (dir / "out").string() + "\" 2>&1";
  const int estado = std::system(orden.c_str());
  std::stringstream salida;
  salida << std::ifstream(dir / "out").rdbuf();
  std::filesystem::remove_all(dir);
  return {estado, salida.str()};
}

// Matches whole lines only: "10|0|E-V-" is not found inside "610|0|E-V-". The start of the output
// is a separate case because no line break comes before it.
bool Tiene(const std::string& salida, const std::string& linea) {
  return salida.find("\n" + linea + "\n") != std::string::npos || salida.starts_with(linea + "\n");
}

TEST(PreguntasCasillas, EveryQuestionOfTheRegimeIsReachedThroughOptionLines) {
  // Each handler runs from an option line; what it leaves in the boxes and the messages is
  // printed.
  const Corrida c = Casillas(
      "option OptRectifica=0\n"
      "option OptITF=1\n"          // ITF boxes open
      "155=100\n"
      "option OptItan=1\n"         // ITAN boxes cyan
      "option OptItanAnexo=1\n"    // 279 and 131 closed
      "option optIns=1\n"
      "option OptContMonExt=0\n"
      "option OptPTransaccPaisesNBI=0\n"
      "option OptPTransfRealizo=1\n"
      "option OptReorganizacion=1\n"
      "option OptArrastre2005=1\n"
      "option OptDomFiscal=0\n"
      "option OptDomiciliado=1\n"
      "option OptInafectacion=0\n"
      "option OptTipoCont=1\n");   // exonerated: 113 "0" locked, 610 "0"
  ASSERT_EQ(c.estado, 0) << c.salida;
  EXPECT_NE(c.salida.find("MSG [" + std::string(kTitulo) + "] Usted está optando por el sistema de arrastre B -> Aceptar"),
            std::string::npos)
      << c.salida;
  // Each box prints as number, text and flags: E for enabled, L for locked, and a last letter for
  // the colour, B for the button face and C for cyan. So "113|0|ELVB" is the locked zero that
  // EsperaBloqueada describes.
  for (const char* linea : {"113|0|ELVB", "610|0|E-V-", "155|100|E-V-", "126||ELVC", "131||-LVB", "279||--VB",
                            "278||ELVC", "AlgunCambio=1", "FrameArrastre2005=0"})
    EXPECT_TRUE(Tiene(c.salida, linea)) << linea << "\n" << c.salida;

  // Unaffected Si, then not domiciled: the ITF and ITAN close, 113 is open for typing.
  const Corrida d = Casillas(
      "option OptRectifica=0\n"
      "option OptITF=1\n"
      "option OptItan=1\n"
      "option OptInafectacion=1\n"
      "option OptDomiciliado=0\n");
  ASSERT_EQ(d.estado, 0) << d.salida;
  // Box 113 goes from a locked "0" under unaffected Si to empty and open once not domiciled. That
  // click also selects unaffected No, which reopens 144, but the ITF answer stays at No, so 155
  // remains closed.
  for (const char* linea : {"113||E-V-", "144||E-V-", "155||--VB", "126||-LVB", "131||-LVB", "278||-LVB"})
    EXPECT_TRUE(Tiene(d.salida, linea)) << linea << "\n" << d.salida;
}

}  // namespace
