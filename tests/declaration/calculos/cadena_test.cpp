/*
 * Runs the entry rules through the form's complete table, so a rule's result passes on through the
 * calculations and a box that is a total is computed again. Most tests use prueba::Formulario,
 * which holds the model, the form and the dispatcher, together with datos, the stored rows that
 * calculations read. Those rows have to be filled in before the change that needs them. Values
 * that must stay as given are loaded rather than typed, because a typed change may replace them
 * with a computed total. The last fixture builds the three objects directly and checks the table
 * as a whole.
 */
#include "cadena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "formulario_prueba.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using namespace declaracion;
using testutils::ScriptedModalHost;

const std::string kPregunta352 =
    "Las casillas 352 y 353 son excluyentes.\n¿Desea registrar información en la casilla 352?.";

// ---- The dispatcher: rows in order, writes depth first, loading, chart of accounts ----

class CadenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the shared state before the test body runs, so that what an earlier test left there
    // cannot alter a calculation.
    ResetSharedState();
  }
  void TearDown() override { ResetSharedState(); }

  // Records each box whose change the chain handles, with its text at that moment.
  void Anota(std::initializer_list<int> casillas) {
    // The list is copied into a vector held by the callback, because the callback is used after
    // this call has returned and the array behind an initializer_list does not last that long.
    form.AntesDeCadaCambio([this, interes = std::vector<int>(casillas)](int n) {
      // The text is stored at once, since a later step of the same chain may write the box again
      // and the final text would hide the order of events.
      if (std::find(interes.begin(), interes.end(), n) != interes.end()) cambios.emplace_back(n, form.m.Texto(n));
    });
  }

  ScriptedModalHost host;  // any message not expected fails the test
  prueba::Formulario form;
  std::vector<std::pair<int, std::string>> cambios;
};

TEST_F(CadenaTest, RunsTheRowOfTheChangedBoxInOrderAndItsWritesDepthFirst) {
  // Box 481's row: the exclusive pair, the result pair 484/485, box 142, then the payments on
  // account 128 and 126 from their assistants' rows.
  form.datos.asistente = {{"4", {"200901", "700", "", "", "", "", ""}}, {"7", {"200904", "300", "", "", "", "", ""}}};
  // Boxes outside this list also change but are not recorded, so the expected sequence shows the
  // order among these seven and not the complete chain.
  Anota({481, 484, 485, 487, 489, 128, 126});
  // The amount passes to 484 and on to 487, and leaves "(0)" in 489 and 485. Boxes 128 and 126 do
  // not depend on the 1,000: they take 700 and 300 from the stored rows "4" and "7" and show them
  // in parentheses.
  form.m.SetTexto(481, "1,000");
  // 484 is written first, and its own chain (487, then 489) runs before 485 is written.
  EXPECT_EQ(cambios, (std::vector<std::pair<int, std::string>>{
                         {481, "1,000"}, {484, "1,000"}, {487, "1,000"}, {489, "(0)"}, {485, "(0)"},
                         {128, "(700)"}, {126, "(300)"}}));
  EXPECT_TRUE(form.m.TxtValor(142).enabled);
  EXPECT_TRUE(form.m.AlgunCambio);
  cambios.clear();
  form.m.SetTexto(481, "1,000");  // the same text raises nothing
  EXPECT_TRUE(cambios.empty());
}

TEST_F(CadenaTest, LoadingSkipsTheMarkedStepsAndLeavesTheModifiedFlag) {
  // Box 113's steps (the credits and the balance) wait while loading; box 131's rule on the
  // balance in favour does not.
  form.m.SeleccionaOpcion(Control::OptRectifica, 0);
  // Box 131 is loaded last, after 138 and 139, so that its rule on the balance finds them already
  // in place and opens box 137.
  form.Carga({{113, "1,000"}, {138, "5"}, {139, ""}, {131, "(500)"}});
  EXPECT_EQ(form.m.Texto(504), "");
  EXPECT_EQ(form.m.Texto(131), "(500)") << "box 131 is not taken from its assistant while loading";
  EXPECT_TRUE(form.m.TxtValor(137).enabled);
  EXPECT_FALSE(form.m.AlgunCambio);

  // Loading left the flag clear, so this write alone has to set it, although box 201 has no steps.
  form.m.SetTexto(201, "y");  // a box without steps
  EXPECT_TRUE(form.m.AlgunCambio);
  form.m.SetTexto(113, "2,000");
  // The loaded 1,000 was not carried to the credits, and the typed 2,000 replaces it; boxes 504
  // and 506 therefore show 2,000 and not 3,000.
  EXPECT_EQ(form.m.Texto(504), "2,000");
  EXPECT_EQ(form.m.Texto(506), "2,000");
}

TEST_F(CadenaTest, ChartOfAccountsRowsRunOnlyUnderTheirPlan) {
  struct Caso {
    int plan;
    const char* c330;
    const char* c390;
  };
  // Box 300 leads to 330 under plan 1, and box 359 leads to 390 under plan 2. With -1 no plan is
  // chosen, and both results stay empty although both amounts are written.
  for (const Caso& c : std::vector<Caso>{{-1, "", ""}, {1, "1,000", ""}, {2, "", "1,000"}}) {
    // A new form for each case, since an amount computed under one plan would still be there under
    // the next.
    prueba::Formulario otro;
    if (c.plan > 0) otro.m.SeleccionaOpcion(Control::OptPlan, c.plan);
    otro.m.SetTexto(300, "1,000");
    otro.m.SetTexto(359, "1,000");
    EXPECT_EQ(otro.m.Texto(330), c.c330) << "plan " << c.plan;
    EXPECT_EQ(otro.m.Texto(390), c.c390) << "plan " << c.plan;
  }
}

// Gives each row below a valid step that does nothing, so the refusal can be put down to the
// repeated box and not to an empty row.
void Nada(Contexto&) {}

TEST(CadenaTabla, ABoxInTwoRowsIsRefusedAndTheHandlerLeavesWithTheDispatcher) {
  Modelo m;
  Formulario f{m};
  // The ranges share just box 103, at the very end of the first one.
  const Tabla doble = {{{{100, 103}}, Plan::Cualquiera, {{Nada}}}, {{{103, 103}}, Plan::Cualquiera, {{Nada}}}};
  EXPECT_THROW(Cadena(f, doble), std::logic_error);
  {
    // Uses the complete table, which also proves that the constructor accepts it: a box listed
    // twice there would throw here.
    Cadena despacho(f, TablaDespacho());
    EXPECT_TRUE(static_cast<bool>(m.Change));
  }
  EXPECT_FALSE(static_cast<bool>(m.Change));
}

// ---- The entry rules, through the form's chain ----

class CadenaReglas : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
  }
  void TearDown() override { ResetSharedState(); }

  void Carga(std::initializer_list<std::pair<int, const char*>> textos) { form.Carga(textos); }

  ScriptedModalHost host;  // any message not expected fails the test
  prueba::Formulario form;
  // A second name for the model inside form, which keeps the tests short. It has to be declared
  // after form, because members are initialised in order of declaration.
  Modelo& m = form.m;
};

TEST_F(CadenaReglas, LossCarryForwardFrame) {
  struct Caso {
    const char* t107;
    bool exonerado;
    bool compensada884;  // a stored loss balance of box 884
    int opcionPrevia;
    bool visible;
    int opcion;
  };
  // The same six cases as with the rules alone: no loss, a loss without and with an earlier
  // choice, a loss with a stored balance, and option 1 of OptTipoCont. The fifth one separates the
  // two results, as the frame is hidden and option 0 is chosen all the same.
  for (const Caso& c : std::vector<Caso>{{" ", false, false, -1, false, -1},
                                         {"0", false, false, -1, false, -1},
                                         {"(5,000)", false, false, -1, true, 0},
                                         {"(5,000)", false, false, 1, true, 1},
                                         {"(5,000)", false, true, -1, false, 0},
                                         {"(5,000)", true, false, -1, false, -1}}) {
    prueba::Formulario otro;
    Modelo& mm = otro.m;
    // The balance comes from a stored row instead of a flag set by the test, so this case also
    // covers reading it. The row is in place before box 107 changes.
    if (c.compensada884) otro.datos.detalle = {{884, "3,000"}};
    int clics = 0;
    mm.OptionClick = [&](Control arreglo, int) { clics += arreglo == Control::OptArrastre2005; };
    if (c.exonerado) mm.SeleccionaOpcion(Control::OptTipoCont, 1);
    if (c.opcionPrevia >= 0) mm.SeleccionaOpcion(Control::OptArrastre2005, c.opcionPrevia);
    // Choosing the earlier option may raise the click handler as well, so the count starts again
    // just before the write under test.
    clics = 0;
    mm.SetTexto(107, c.t107);
    EXPECT_EQ(mm.FrameVisible(Control::FrameArrastre2005), c.visible) << c.t107;
    EXPECT_EQ(mm.Opcion(Control::OptArrastre2005), c.opcion) << c.t107;
    // Choosing option A runs its click handling.
    EXPECT_EQ(clics, c.opcionPrevia < 0 && c.opcion == 0 ? 1 : 0) << c.t107;
  }
}

TEST_F(CadenaReglas, ExclusivePairAsksWhichBoxKeepsItsValue) {
  struct Caso {
    int respuesta;
    std::string t352, t353;
    int foco;
  };
  m.SeleccionaOpcion(Control::OptPlan, 1);
  // Each answer is followed to its end: Yes leaves "7" and an empty box, No leaves an empty box
  // and "5". The focus is on 352 in the first case and on 353 in the second.
  for (const Caso& c : std::vector<Caso>{{ui::vbYes, "7", "", 352}, {ui::vbNo, "", "5", 353}}) {
    // The first case ends with "7" in box 352 and nothing in 353, so both are put back; otherwise
    // the second "7" would be an unchanged text and nothing would be asked.
    Carga({{352, ""}, {353, "5"}});
    host.ExpectExact(kPregunta352, std::string(kTituloFrm911), ui::vbQuestion + ui::vbYesNo, c.respuesta);
    m.SetTexto(352, "7");
    EXPECT_EQ(m.Texto(352), c.t352);
    EXPECT_EQ(m.Texto(353), c.t353);
    EXPECT_EQ(m.focoCasilla, c.foco);
  }
}

TEST_F(CadenaReglas, ExclusivePairWithoutConflict) {
  m.SeleccionaOpcion(Control::OptPlan, 1);
  Carga({{353, "5"}});
  m.SetTexto(352, "0");  // a zero amount does not count
  m.SeleccionaOpcion(Control::OptPlan, 2);
  m.SetTexto(352, "7");  // the pair belongs to plan 1
  EXPECT_EQ(m.Texto(353), "5");
  EXPECT_TRUE(host.shown().empty());
}

TEST_F(CadenaReglas, TextBoxes211And212ConflictWithAnyText) {
  Carga({{212, "0"}});
  // The rule looks at whether there is text, not at the amount, so two zeros are already a
  // conflict.
  host.Expect("Las casillas 211 y 212 son excluyentes.", ui::vbNo);
  m.SetTexto(211, "0");
  EXPECT_EQ(m.Texto(211), "");
  EXPECT_EQ(m.Texto(212), "0");
  EXPECT_EQ(m.focoCasilla, 212);
}

TEST_F(CadenaReglas, PercentageCappedAt100ByItsLeadingNumber) {
  // "1,500" is left alone because its leading number is 1, and "99.5" because it is below the
  // limit. "150" is cut to "100" with loading on and off alike.
  for (const auto& [typed, bCargando, esperado] : std::vector<std::tuple<const char*, bool, const char*>>{
           {"150", false, "100"}, {"150", true, "100"}, {"1,500", false, "1,500"}, {"99.5", false, "99.5"}}) {
    m.bCargando = bCargando;
    m.SetTexto(291, typed);
    EXPECT_EQ(m.Texto(291), esperado) << typed;
    m.SetTexto(291, "");
  }
}

TEST_F(CadenaReglas, RucOfTheAccountant) {
  Carga({{208, "20000000011"}});  // while loading: not checked
  m.SetTexto(208, "2000000001");  // 10 characters: not checked
  m.SetTexto(208, "20000000010");
  EXPECT_TRUE(host.shown().empty());

  host.ExpectExact("El RUC no es Válido.", std::string(kTituloFrm911), ui::vbCritical);
  // Valid numbers can differ from this one in the last digit alone: 20000000010, accepted above,
  // has the right check digit. The rejected text remains in the box while the tab and the focus
  // move to it.
  m.SetTexto(208, "20000000011");
  EXPECT_EQ(m.Tab(Control::SSTab1), 5);
  EXPECT_EQ(m.focoCasilla, 208);
  EXPECT_EQ(m.Texto(208), "20000000011");
}

TEST_F(CadenaReglas, RucOfTheLegalRepresentativeOnlyForDocumentType06) {
  m.SetComboTexto(Control::cboTipDocRepLegal, "01 - DNI");
  m.SetTexto(226, "20000000011");
  EXPECT_TRUE(host.shown().empty());

  m.SetComboTexto(Control::cboTipDocRepLegal, "06 - RUC");
  // The inner tab is moved away from 0 first, so the check on it shows that the rule brought it
  // back.
  m.SetTab(Control::SSTab4, 2);
  host.ExpectExact("El RUC no es válido.", std::string(kTituloFrm911), ui::vbCritical);
  // Differs from the number already in the box. Changing the document type does not check that
  // number here; the next change of box 226 does.
  m.SetTexto(226, "20000000012");
  EXPECT_EQ(m.Tab(Control::SSTab1), 5);
  EXPECT_EQ(m.Tab(Control::SSTab4), 0);
  EXPECT_EQ(m.focoCasilla, 226);
}

TEST_F(CadenaReglas, AllowanceBoxesShownInParentheses) {
  struct Caso {
    int plan, casilla;
    const char* typed;
    const char* esperado;
  };
  // The parentheses come from the rule of the box's own plan: 1234 becomes "(1,234)" in box 303
  // under plan 1 and stays "1234" under plan 2. Zero and "abc" are left as typed in both form and
  // sign.
  for (const Caso& c : std::vector<Caso>{{1, 303, "1234", "(1,234)"},
                                         {1, 303, "0", "0"},
                                         {1, 303, "-5", "(5)"},
                                         {1, 303, "abc", "abc"},
                                         {2, 303, "1234", "1234"},
                                         {2, 367, "1234567", "(1,234,567)"},
                                         {1, 367, "1234", "1234"}}) {
    m.SeleccionaOpcion(Control::OptPlan, c.plan);
    m.SetTexto(c.casilla, c.typed);
    EXPECT_EQ(m.Texto(c.casilla), c.esperado) << c.casilla << " " << c.typed << " plan " << c.plan;
    m.SetTexto(c.casilla, "");
  }
}

TEST_F(CadenaReglas, Box279FromBox131) {
  // Box 131 is the total of its assistant's rows: 5,000 in parentheses.
  form.datos.asistente = {{"9", {"200903", "3,000", "", "", "", "", ""}},
                          {"9", {"201001", "2,000", "", "", "", "", ""}}};
  // The total is 3,000 + 2,000, held as "(5,000)", but the subtraction uses its size: 5,000 -
  // 2,000 = 3000. With "0" the text is copied, parentheses included. 6,000 is more than 5,000, so
  // "previo" survives.
  for (const auto& [t506, esperado] : std::vector<std::pair<const char*, const char*>>{
           {"2,000", "3000"}, {"0", "(5,000)"}, {"(2,000)", "3000"}, {"6,000", "previo"}}) {
    Carga({{279, "previo"}, {131, ""}, {506, t506}});
    m.SetTexto(131, "x");  // any change: the box takes its assistant's total
    EXPECT_EQ(m.Texto(131), "(5,000)");
    EXPECT_EQ(m.Texto(279), esperado) << t506;
  }
}

TEST_F(CadenaReglas, Box279FromBox506) {
  // Loaded and not typed, because a typed box 131 would take the total of its assistant, which has
  // no rows in this test.
  Carga({{131, "5,000"}});
  // Seen from box 506 the result is 2,000 - 5,000 = -3000, or "0" when 506 is the larger. If 506
  // is zero or negative, the text of box 131 is copied instead.
  for (const auto& [t506, esperado] : std::vector<std::pair<const char*, const char*>>{
           {"2,000", "-3000"}, {"6,000", "0"}, {"(1,000)", "5,000"}, {"0", "5,000"}}) {
    m.SetTexto(506, t506);
    EXPECT_EQ(m.Texto(279), esperado) << t506;
  }
  Carga({{279, "previo"}, {506, "2,000"}});
  EXPECT_EQ(m.Texto(279), "previo");
}

TEST_F(CadenaReglas, UseOfTheBalanceInFavourWhenNotMining) {
  struct Caso {
    const char* t506;
    const char* t131;
    const char* uso;
    const char* t138;
  };
  m.SeleccionaOpcion(Control::OptRectifica, 0);
  // Option 1 gives -2,000 - 500 = -2,500 and 1,000 - 3,000 = -2,000. Option 2 ignores box 131: it
  // keeps "(2,000)" and turns a positive 1,000 into "(0)". Option 3 leaves box 138 alone.
  for (const Caso& c : std::vector<Caso>{{"(2,000)", "500", "1", "(2,500)"},
                                         {"(2,000)", "500", "2", "(2,000)"},
                                         {"1,000", "3,000", "1", "(2,000)"},
                                         {"1,000", "3,000", "2", "(0)"},
                                         {"1,000", "3,000", "3", "sin cambio"}}) {
    Carga({{137, ""}, {138, "sin cambio"}, {139, ""}, {506, c.t506}, {131, c.t131}});
    // The box starts closed, so the check below depends on the rule opening it.
    m.SetEnabled(137, false);
    m.SetTexto(137, c.uso);
    EXPECT_EQ(m.Texto(138), c.t138) << c.t506 << " " << c.uso;
    EXPECT_TRUE(m.TxtValor(137).enabled);
  }
}

TEST_F(CadenaReglas, Box137ClosedByTheBalanceOrTheRectification) {
  Carga({{139, "1,500"}});  // leading number 1
  m.SetTexto(137, "1");
  EXPECT_EQ(m.Texto(137), "");
  EXPECT_FALSE(m.TxtValor(137).enabled);
  EXPECT_EQ(m.TxtValor(137).fondo, Fondo::Boton);

  // Zeros in both balance boxes also empty box 137, so it takes more than a zero in 139 to let an
  // option stand.
  Carga({{138, "0"}, {139, "0"}});
  m.SetTexto(137, "2");
  EXPECT_EQ(m.Texto(137), "");

  // Rectifying without the income tax: box 137 is not opened.
  m.SeleccionaOpcion(Control::OptRectifica, 1);
  Carga({{138, "1,000"}, {139, ""}, {506, "(1,000)"}});
  m.SetTexto(137, "2");
  EXPECT_FALSE(m.TxtValor(137).enabled);
  // The loaded "1,000" has been replaced by the amount of box 506, so the rule computed although
  // box 137 stayed closed.
  EXPECT_EQ(m.Texto(138), "(1,000)");
  m.SetCheck(Control::ChkRenta, 1);
  m.SetTexto(137, "1");
  EXPECT_TRUE(m.TxtValor(137).enabled);
}

TEST_F(CadenaReglas, UseOfTheBalanceInFavourWhenMining) {
  m.SeleccionaOpcion(Control::OptMineria, 1);
  m.SeleccionaOpcion(Control::OptRectifica, 0);
  m.SetTextoControl(Control::txtSaldoFavorContrib, "2500");
  m.SetTextoControl(Control::txtTotalSaldoItanNoAplicado, "(4,000)");
  struct Caso {
    const char* uso;
    const char* t138;
  };
  // Option 1 puts the text "2500" into box 138 unformatted. Option 2 works on both fields: 2,500 -
  // 4,000 = -1,500.
  for (const Caso& c : std::vector<Caso>{{"1", "2500"}, {"2", "(1,500)"}}) {
    Carga({{137, ""}, {138, "1"}, {145, "300"}});
    // Closed first, because the rule is expected to open 141 while it closes and empties 145.
    m.SetEnabled(141, false);
    m.SetRespuesta(137, c.uso);  // typing box 137 records the option in its answer field
    m.SetTexto(137, c.uso);
    EXPECT_EQ(m.Texto(138), c.t138) << c.uso;
    EXPECT_EQ(m.Texto(137), c.uso);
    EXPECT_EQ(m.Texto(145), "");
    EXPECT_FALSE(m.TxtValor(145).enabled);
    EXPECT_TRUE(m.TxtValor(141).enabled);
  }
  // Box 138 reading 0: box 137 emptied and closed.
  Carga({{137, ""}, {138, "0"}, {145, "300"}});
  m.SetRespuesta(137, "1");
  m.SetTexto(137, "1");
  EXPECT_EQ(m.Texto(137), "");
  EXPECT_FALSE(m.TxtValor(137).enabled);
  EXPECT_EQ(m.Texto(145), "");
  EXPECT_EQ(m.TxtValor(145).fondo, Fondo::Boton);
  // While loading box 145 keeps its text.
  Carga({{145, "300"}, {137, "2"}});
  EXPECT_EQ(m.Texto(145), "300");
  EXPECT_FALSE(m.TxtValor(145).enabled);
}

// A change of the payments (box 144): the group rule, then the balance computed again.
TEST_F(CadenaReglas, BalanceInFavourGroup) {
  using Cajas = std::vector<std::pair<int, const char*>>;
  // The loaded amounts already agree with each other: 2,000 - 500 = 1,500 to pay here, and -2,000
  // + 100 = -1,900 in favour in the next list. Computing the balance again after box 144 therefore
  // does not turn one case into the other.
  const Cajas aPagar = {{131, "(500)"}, {506, "2,000"}, {138, "0"}, {139, "1,500"}, {141, "10"}, {145, "20"}};
  const Cajas aFavor = {{131, "100"}, {506, "(2,000)"}, {138, "(1,900)"}, {139, "0"}, {141, "10"}, {145, "20"}};
  // Hydrocarbons compute boxes 504 and 506 again: the credits give the same (2,000).
  const Cajas aFavorHidrocarburos = {{127, "(2,000)"}, {131, "100"}, {138, "(1,900)"},
                                     {139, "0"},       {141, "10"},  {145, "20"}};
  struct Caso {
    const char* nombre;
    bool hidrocarburos;
    bool cargando;
    Cajas cajas;
    bool abierta137, abierta141, abierta145;
    const char* t141;
    const char* t145;
  };
  // With tax to pay, 141 and 145 open and 137 closes. With a balance in favour it is the reverse,
  // and the two amounts are removed unless loading is on. Hydrocarbons leave 141 open with its
  // "10".
  for (const Caso& c :
       std::vector<Caso>{{"tax to pay", false, false, aPagar, false, true, true, "10", "20"},
                         {"balance in favour", false, false, aFavor, true, false, false, "", ""},
                         {"balance in favour, loading", false, true, aFavor, true, false, false, "10", "20"},
                         {"hydrocarbons", true, false, aFavorHidrocarburos, true, true, false, "10", ""}}) {
    prueba::Formulario otro;
    Modelo& mm = otro.m;
    mm.SeleccionaOpcion(Control::OptRectifica, 0);
    if (c.hidrocarburos) mm.SeleccionaOpcion(Control::OptHidrocarburos, 1);
    mm.bCargando = true;
    for (const auto& [n, t] : c.cajas) mm.SetTexto(n, t);
    mm.bCargando = false;
    // Set to the opposite of what is expected, so an untouched box fails the check.
    mm.SetEnabled(141, !c.abierta141);
    mm.SetEnabled(145, !c.abierta145);
    // Loading is switched on again for this one write, which separates the case of a loaded box
    // 144 from that of a typed one.
    mm.bCargando = c.cargando;
    mm.SetTexto(144, "1");
    mm.bCargando = false;
    EXPECT_EQ(mm.TxtValor(137).enabled, c.abierta137) << c.nombre;
    EXPECT_EQ(mm.TxtValor(141).enabled, c.abierta141) << c.nombre;
    EXPECT_EQ(mm.TxtValor(145).enabled, c.abierta145) << c.nombre;
    EXPECT_EQ(mm.Texto(141), c.t141) << c.nombre;
    EXPECT_EQ(mm.Texto(145), c.t145) << c.nombre;
  }
}

TEST_F(CadenaReglas, Box131RunsTheUseOfTheBalanceAgain) {
  form.datos.asistente = {{"9", {"200905", "500", "", "", "", "", ""}}};
  m.SeleccionaOpcion(Control::OptRectifica, 0);
  Carga({{137, "1"}, {506, "(2,000)"}});
  m.SetTexto(131, "x");
  EXPECT_EQ(m.Texto(131), "(500)");
  // The stored 500 first reaches box 131 as "(500)", and the option in box 137 is then applied
  // again: -2,000 - 500 = -2,500. The parentheses of 131 do not turn the 500 into an addition.
  EXPECT_EQ(m.Texto(138), "(2,500)");
}

TEST_F(CadenaReglas, Box142FollowsTheInflationAdjustmentResult) {
  m.SetTexto(481, "5");
  EXPECT_TRUE(m.TxtValor(142).enabled);
  EXPECT_FALSE(m.TxtValor(142).locked);

  Carga({{142, "70"}});
  // From here box 481 goes from "5" to empty, to "0" and to empty again, so that each write is a
  // change. The first two leave 142 alone because of reiAnexos and the mining option; the third
  // finds neither and clears and locks the box.
  form.f.reiAnexos = true;
  m.SetTexto(481, "");
  EXPECT_EQ(m.Texto(142), "70");
  EXPECT_TRUE(m.TxtValor(142).enabled);

  form.f.reiAnexos = false;
  m.SeleccionaOpcion(Control::OptMineria, 1);
  m.SetTexto(481, "0");
  EXPECT_EQ(m.Texto(142), "70");

  m.QuitaOpcion(Control::OptMineria);
  m.SetTexto(481, "");
  EXPECT_EQ(m.Texto(142), "");
  EXPECT_TRUE(m.TxtValor(142).locked);
  EXPECT_FALSE(m.TxtValor(142).enabled);
  EXPECT_EQ(m.TxtValor(142).fondo, Fondo::Boton);

  // The other box of the pair opens 142 again, and a negative amount is enough for it.
  m.SetTexto(483, "(3)");
  EXPECT_TRUE(m.TxtValor(142).enabled);
}

TEST_F(CadenaReglas, PaymentControlTakesTheAmountToPay) {
  // Calls the rule by itself, with the form's own dispatcher in the context but without a change
  // of box 180, so just the two payment fields are under test.
  Contexto c{form.f, form.cadena, 180};
  m.formapago = "C";
  reglas::ControlPago(c, "1,200");
  EXPECT_EQ(m.formapago, "C");
  EXPECT_EQ(m.montopago, "1,200");
  reglas::ControlPago(c, "");
  EXPECT_EQ(m.formapago, "C");
  EXPECT_EQ(m.montopago, "");
  // Zero and empty differ: "0" switches the form of payment to "E", while the empty amount before
  // it left "C" in place.
  reglas::ControlPago(c, "0");
  EXPECT_EQ(m.formapago, "E");
  EXPECT_EQ(m.montopago, "0");
}

TEST_F(CadenaReglas, TrialBalanceTabFollowsTheAnswer) {
  m.SeleccionaOpcion(Control::OptActEco, 1);
  m.SetTexto(463, "1");
  EXPECT_TRUE(m.TabVisible(Control::SSTab3, 3));
  // The option changes first, since the tab is checked after the answer in box 463 has run the
  // rule.
  m.SeleccionaOpcion(Control::OptActEco, 0);
  m.SetTexto(463, "2");
  EXPECT_FALSE(m.TabVisible(Control::SSTab3, 3));
}

// ---- The form's own table, with the real calculations ----

class CadenaTablaDespacho : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }
  ScriptedModalHost host;
  // Declared in the order they depend on each other, and destroyed in reverse, so the handler is
  // gone before the model is.
  Modelo m;
  Formulario f{m};
  Cadena despacho{f, TablaDespacho()};
};

TEST_F(CadenaTablaDespacho, EveryListedBoxIsABoxOfTheForm) {
  // Goes through the ranges number by number, because checking the two ends would miss a gap
  // inside a range.
  for (const FilaDespacho& fila : TablaDespacho())
    for (const Rango& r : fila.casillas)
      for (int n = r.desde; n <= r.hasta; ++n) EXPECT_TRUE(Modelo::EsTxtValor(n)) << n;
}

TEST_F(CadenaTablaDespacho, AmountToPayReachesThePaymentControl) {
  m.formapago = "C";
  m.SetTexto(180, "0");
  EXPECT_EQ(m.formapago, "E");
  EXPECT_EQ(m.montopago, "0");
  // Put back to "C" so that the later check can tell a positive or empty amount, which leaves it
  // alone, from a zero.
  m.formapago = "C";
  m.SetTexto(181, "1,200");
  EXPECT_EQ(m.montopago, "1,200");
  m.SetTexto(180, "");
  m.SetTexto(181, "");
  EXPECT_EQ(m.montopago, "");
  EXPECT_EQ(m.formapago, "C");
}

TEST_F(CadenaTablaDespacho, ITFChainFromBoxes155And156) {
  m.SetTexto(155, "100,000");
  m.SetTexto(156, "80,000");
  // The difference 100,000 - 80,000 = 20,000 starts the chain; the boxes after it are filled by
  // their own rows as each result is written.
  EXPECT_EQ(m.Texto(157), "20,000");
  EXPECT_EQ(m.Texto(159), "5,000");
  EXPECT_EQ(m.Texto(161), "6");
  EXPECT_EQ(m.Texto(565), "6");
  m.SetTexto(155, "");
  m.SetTexto(156, "");
  // Empty sources must give empty results, since a left-over "0" would look like a computed
  // amount.
  for (int n : {157, 158, 159, 160, 161, 565}) EXPECT_EQ(m.Texto(n), "") << n;
}

TEST_F(CadenaTablaDespacho, LoadingTheBoxesDoesNotMarkTheDeclaration) {
  m.bCargando = true;
  for (const auto& [n, t] : std::vector<std::pair<int, const char*>>{
           {100, "50,000"}, {101, "(10,000)"}, {131, "5,000"}, {506, "2,000"}, {208, "20000000011"}})
    m.SetTexto(n, t);
  EXPECT_FALSE(m.AlgunCambio);
  EXPECT_TRUE(host.shown().empty());
  m.bCargando = false;
  // Changes the loaded 2,000 by one, so the write counts as a change. Box 279 then follows from
  // the loaded box 131: 2,001 - 5,000 = -2,999.
  m.SetTexto(506, "2,001");
  EXPECT_TRUE(m.AlgunCambio);
  EXPECT_EQ(m.Texto(279), "-2999");
}

}  // namespace
