/*
 * Checks the dispatcher that reacts to a change of a box and the entry rules that run from it, by
 * writing texts into a Modelo and reading back texts, enabled states, focus, tabs and messages. A
 * Cadena built over a Formulario installs itself as the model's Change handler, so from then on a
 * plain SetTexto runs the table row of that box. The tests use three tables in turn: one of
 * recording actions, one with the rules alone, and the form's own table with its calculations.
 * Loading is imitated by setting bCargando around the writes. Messages go through a scripted host,
 * so an expected answer has to be queued before the write that raises the question.
 */
#include "cadena.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using namespace declaracion;
using testutils::ScriptedModalHost;

// ExpectExact is given this whole text, line break and final punctuation included, so a change of
// wording in the rule has to be repeated here.
const std::string kPregunta352 =
    "Las casillas 352 y 353 son excluyentes.\n¿Desea registrar información en la casilla 352?.";

// ---- The dispatcher on a table of recording actions ----

std::vector<std::string> registro;

// Leaves "N@box" in the shared record. N tells the steps of a row apart, and the box number shows
// which change the step was handling, which matters once one change causes another.
template <int N>
void Anota(Contexto& c) {
  registro.push_back(std::to_string(N) + "@" + std::to_string(c.casilla));
}

// Writes a box from inside the row of box 100, so that a second change starts while the first row
// is still half done.
void Escribe106(Contexto& c) { c.f.m.SetTexto(106, c.f.m.Texto(100)); }

const Tabla& TablaDePrueba() {
  // Ranges include both ends, so the second row serves 106, 107 and 108. The flag true after an
  // action marks a step to skip while loading. Boxes 303 and 367 carry a plan, so their rows
  // depend on the option chosen in OptPlan. The table is static, which keeps the returned
  // reference valid.
  static const Tabla kTabla = {
      {{{100, 100}}, Plan::Cualquiera, {{Anota<1>}, {Escribe106}, {Anota<2>}}},
      {{{106, 108}}, Plan::Cualquiera, {{Anota<3>}}},
      {{{113, 113}}, Plan::Cualquiera, {{Anota<4>, true}, {Anota<5>}}},
      {{{303, 303}}, Plan::Plan1, {{Anota<6>}}},
      {{{367, 367}}, Plan::Plan2, {{Anota<7>}}},
  };
  return kTabla;
}

class cadena : public ::testing::Test {
 protected:
  // The record is a global that outlives each fixture, so entries of an earlier test would
  // otherwise show up in the next one.
  void SetUp() override { registro.clear(); }
  // The order of these members matters: the form takes the model and the dispatcher takes the
  // form. They are destroyed in reverse, so the dispatcher removes its handler while the model
  // still exists.
  Modelo m;
  Formulario f{m};
  Cadena despacho{f, TablaDePrueba()};
};

TEST_F(cadena, RunsTheRowOfTheChangedBoxInOrderAndItsWritesDepthFirst) {
  m.SetTexto(100, "5");
  // Box 100 runs step 1, then the copy of "5" into box 106. That write runs the row of 106 to its
  // end, giving "3@106", before step 2 of box 100 follows. A dispatcher that queued nested changes
  // would put "3@106" last.
  EXPECT_EQ(registro, (std::vector<std::string>{"1@100", "3@106", "2@100"}));
  EXPECT_TRUE(m.AlgunCambio);
  registro.clear();
  m.SetTexto(100, "5");  // the same text raises nothing
  EXPECT_TRUE(registro.empty());
}

TEST_F(cadena, LoadingSkipsTheMarkedStepsAndLeavesTheModifiedFlag) {
  m.bCargando = true;
  m.SetTexto(113, "1");
  m.SetTexto(201, "x");  // a box without actions
  // Step 4 of box 113 is marked and therefore skipped; step 5 is not marked and runs even while
  // loading. Box 201 adds no entry, and neither write sets AlgunCambio.
  EXPECT_EQ(registro, (std::vector<std::string>{"5@113"}));
  EXPECT_FALSE(m.AlgunCambio);

  m.bCargando = false;
  // A box without a row still marks the declaration as modified once loading is over, so the flag
  // does not depend on the table.
  m.SetTexto(201, "y");
  EXPECT_TRUE(m.AlgunCambio);
  m.SetTexto(113, "2");
  // The first entry is left from the loading part, since the record was not cleared; the second
  // change of box 113 adds both of its steps in order.
  EXPECT_EQ(registro, (std::vector<std::string>{"5@113", "4@113", "5@113"}));
}

TEST_F(cadena, ChartOfAccountsRowsRunOnlyUnderTheirPlan) {
  struct Caso {
    int plan;
    std::vector<std::string> esperado;
  };
  // Plan -1 stands for no option chosen, and then neither row runs. With plan 1 just box 303
  // answers, with plan 2 just box 367.
  for (const Caso& c : std::vector<Caso>{{-1, {}}, {1, {"6@303"}}, {2, {"7@367"}}}) {
    registro.clear();
    if (c.plan < 0) m.QuitaOpcion("OptPlan");
    else m.SeleccionaOpcion("OptPlan", c.plan);
    // The plan number serves as the text because it differs in each pass. The model and its boxes
    // are kept between cases, and an unchanged text would raise nothing.
    m.SetTexto(303, std::to_string(c.plan));
    m.SetTexto(367, std::to_string(c.plan));
    EXPECT_EQ(registro, c.esperado) << "plan " << c.plan;
  }
}

TEST(cadenaTabla, ABoxInTwoRowsIsRefusedAndTheHandlerLeavesWithTheDispatcher) {
  Modelo m;
  Formulario f{m};
  // Box 103 ends the first range and is the whole of the second. One shared number is enough for
  // the constructor to refuse the table with std::logic_error, although both rows hold no steps.
  const Tabla doble = {{{{100, 103}}, Plan::Cualquiera, {}}, {{{103, 103}}, Plan::Cualquiera, {}}};
  EXPECT_THROW(Cadena(f, doble), std::logic_error);
  {
    // An empty table installs the handler as well. The inner scope ends the dispatcher before the
    // model, so the last check can see that the destructor took the handler away.
    Cadena despacho(f, {});
    EXPECT_TRUE(static_cast<bool>(m.Change));
  }
  EXPECT_FALSE(static_cast<bool>(m.Change));
}

// ---- The entry rules ----

const Tabla& TablaDeReglas() {
  using namespace reglas;
  // This table holds the rules without the calculations, so a box keeps the text a test gives it
  // until a rule writes it. In Excluye<a, b> the first number is the changed box and the second
  // its rival, which is why each pair needs two rows. Steps marked true wait while loading: those
  // of 208, 226 and 506, and the first of box 131. The remaining ones also run on loaded texts.
  static const Tabla kTabla = {
      {{{106, 108}, {150, 150}}, Plan::Cualquiera, {{MarcoArrastre}}},
      {{{131, 131}}, Plan::Cualquiera, {{Casilla279Desde131, true}, {GrupoSaldoFavor}, {Reentra137}}},
      {{{140, 142}, {144, 145}, {504, 504}}, Plan::Cualquiera, {{GrupoSaldoFavor}}},
      {{{137, 137}}, Plan::Cualquiera, {{UsoSaldoFavor}}},
      {{{506, 506}}, Plan::Cualquiera, {{Casilla279Desde506, true}}},
      {{{208, 208}}, Plan::Cualquiera, {{RucCasilla208, true}}},
      {{{226, 226}}, Plan::Cualquiera, {{RucCasilla226, true}}},
      {{{211, 211}}, Plan::Cualquiera, {{Excluye<211, 212>}}},
      {{{212, 212}}, Plan::Cualquiera, {{Excluye<212, 211>}}},
      {{{352, 352}}, Plan::Plan1, {{Excluye<352, 353>}}},
      {{{353, 353}}, Plan::Plan1, {{Excluye<353, 352>}}},
      {{{291, 291}}, Plan::Cualquiera, {{Tope291}}},
      {{{303, 303}}, Plan::Plan1, {{Parentesis}}},
      {{{367, 367}}, Plan::Plan2, {{Parentesis}}},
      {{{463, 463}}, Plan::Cualquiera, {{PestanaBalance}}},
      {{{481, 481}}, Plan::Cualquiera, {{Excluye<481, 483>}, {Casilla142}}},
      {{{483, 483}}, Plan::Cualquiera, {{Excluye<483, 481>}, {Casilla142}}},
  };
  return kTabla;
}

class cadenaReglas : public ::testing::Test {
 protected:
  // Reset before and after each test, so that nothing is taken from an earlier test or left to a
  // later one.
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }

  // Writes boxes as loading does, so that only the rules that run while loading see them.
  void Carga(std::initializer_list<std::pair<int, const char*>> textos) {
    m.bCargando = true;
    for (const auto& [n, t] : textos) m.SetTexto(n, t);
    // Loading ends switched off whatever it was before, so a test that needs it on for a later
    // write has to set it again after this call.
    m.bCargando = false;
  }

  ScriptedModalHost host;  // any message not expected fails the test
  Modelo m;
  Formulario f{m};
  Cadena despacho{f, TablaDeReglas()};
};

TEST_F(cadenaReglas, LossCarryForwardFrame) {
  struct Caso {
    const char* t107;
    bool exonerado;
    bool compensada884;
    int opcionPrevia;
    bool visible;
    int opcion;
  };
  // In the options, -1 means none chosen. A blank or zero box 107 leaves the frame hidden. A loss
  // such as "(5,000)" shows it and chooses option 0, unless option 1 was already chosen, which is
  // kept. With the flag of box 884 set, the frame stays hidden but option 0 is still chosen. With
  // option 1 of OptTipoCont nothing is shown or chosen.
  for (const Caso& c : std::vector<Caso>{{" ", false, false, -1, false, -1},
                                         {"0", false, false, -1, false, -1},
                                         {"(5,000)", false, false, -1, true, 0},
                                         {"(5,000)", false, false, 1, true, 1},
                                         {"(5,000)", false, true, -1, false, 0},
                                         {"(5,000)", true, false, -1, false, -1}}) {
    // Each case gets its own model and dispatcher, because a chosen option or a visible frame
    // would carry over to the next one.
    Modelo mm;
    Formulario ff{mm};
    Cadena d(ff, TablaDeReglas());
    int clics = 0;
    mm.OptionClick = [&](std::string_view arreglo, int) { clics += arreglo == "OptArrastre2005"; };
    if (c.exonerado) mm.SeleccionaOpcion("OptTipoCont", 1);
    if (c.opcionPrevia >= 0) mm.SeleccionaOpcion("OptArrastre2005", c.opcionPrevia);
    mm.bCasilla[884] = c.compensada884;
    // Cleared after the preparation, so that a click raised by choosing the earlier option is not
    // counted as one caused by box 107.
    clics = 0;
    mm.SetTexto(107, c.t107);
    EXPECT_EQ(mm.FrameVisible("FrameArrastre2005"), c.visible) << c.t107;
    EXPECT_EQ(mm.Opcion("OptArrastre2005"), c.opcion) << c.t107;
    // Choosing option A runs its click handling.
    EXPECT_EQ(clics, c.opcionPrevia < 0 && c.opcion == 0 ? 1 : 0) << c.t107;
  }
}

TEST_F(cadenaReglas, ExclusivePairAsksWhichBoxKeepsItsValue) {
  struct Caso {
    int respuesta;
    std::string t352, t353;
    int foco;
  };
  m.SeleccionaOpcion("OptPlan", 1);
  // Box 353 already holds "5" when "7" is typed in 352. Yes keeps the "7" and empties 353; No
  // empties 352 and keeps the "5". The focus goes to the box that keeps its value.
  for (const Caso& c : std::vector<Caso>{{ui::vbYes, "7", "", 352}, {ui::vbNo, "", "5", 353}}) {
    // Box 352 is emptied first because the Yes case leaves "7" in it, and writing "7" again would
    // then raise no change and no question.
    Carga({{352, ""}, {353, "5"}});
    host.ExpectExact(kPregunta352, std::string(kTituloFrm911), ui::vbQuestion + ui::vbYesNo, c.respuesta);
    m.SetTexto(352, "7");
    EXPECT_EQ(m.Texto(352), c.t352);
    EXPECT_EQ(m.Texto(353), c.t353);
    EXPECT_EQ(m.focoCasilla, c.foco);
  }
}

TEST_F(cadenaReglas, ExclusivePairWithoutConflict) {
  m.SeleccionaOpcion("OptPlan", 1);
  Carga({{353, "5"}});
  m.SetTexto(352, "0");  // a zero amount does not count
  m.SeleccionaOpcion("OptPlan", 2);
  m.SetTexto(352, "7");  // the pair belongs to plan 1
  EXPECT_EQ(m.Texto(353), "5");
  EXPECT_TRUE(host.shown().empty());
}

TEST_F(cadenaReglas, TextBoxes211And212ConflictWithAnyText) {
  Carga({{212, "0"}});
  // Here even "0" against "0" is a conflict, unlike the amounts of 352 and 353, where a zero does
  // not count. The answer No keeps 212, empties 211 and moves the focus to 212.
  host.Expect("Las casillas 211 y 212 son excluyentes.", ui::vbNo);
  m.SetTexto(211, "0");
  EXPECT_EQ(m.Texto(211), "");
  EXPECT_EQ(m.Texto(212), "0");
  EXPECT_EQ(m.focoCasilla, 212);
}

TEST_F(cadenaReglas, PercentageCappedAt100ByItsLeadingNumber) {
  // The leading number stops at the comma, so "1,500" reads as 1 and is left as typed, while "150"
  // becomes "100". The second case shows that the cap also applies while loading.
  for (const auto& [typed, bCargando, esperado] : std::vector<std::tuple<const char*, bool, const char*>>{
           {"150", false, "100"}, {"150", true, "100"}, {"1,500", false, "1,500"}, {"99.5", false, "99.5"}}) {
    m.bCargando = bCargando;
    m.SetTexto(291, typed);
    EXPECT_EQ(m.Texto(291), esperado) << typed;
    m.SetTexto(291, "");
  }
}

TEST_F(cadenaReglas, RucOfTheAccountant) {
  Carga({{208, "20000000011"}});  // while loading: not checked
  m.SetTexto(208, "2000000001");  // 10 characters: not checked
  // The last digit is a check digit with modulus 11. For 2000000001 the weighted sum is 2x5 + 1x2
  // = 12, which leaves 1, and 11 - 1 = 10 is written as 0. So the number ending in 10 passes and
  // the one ending in 11 does not.
  m.SetTexto(208, "20000000010");
  EXPECT_TRUE(host.shown().empty());

  host.ExpectExact("El RUC no es Válido.", std::string(kTituloFrm911), ui::vbCritical);
  // The wrong number was already loaded once, but other texts came in between, so this write is a
  // change. The message sends the user to the box and leaves the text there to be corrected.
  m.SetTexto(208, "20000000011");
  EXPECT_EQ(m.Tab("SSTab1"), 5);
  EXPECT_EQ(m.focoCasilla, 208);
  EXPECT_EQ(m.Texto(208), "20000000011");
}

TEST_F(cadenaReglas, RucOfTheLegalRepresentativeOnlyForDocumentType06) {
  m.SetComboTexto("cboTipDocRepLegal", "01 - DNI");
  m.SetTexto(226, "20000000011");
  EXPECT_TRUE(host.shown().empty());

  m.SetComboTexto("cboTipDocRepLegal", "06 - RUC");
  // Tab 2 is chosen beforehand so that the return to tab 0 can be seen.
  m.SetTab("SSTab4", 2);
  host.ExpectExact("El RUC no es válido.", std::string(kTituloFrm911), ui::vbCritical);
  // Another wrong number is needed, because 20000000011 is still in the box from the unchecked
  // write and would raise no change.
  m.SetTexto(226, "20000000012");
  EXPECT_EQ(m.Tab("SSTab1"), 5);
  EXPECT_EQ(m.Tab("SSTab4"), 0);
  EXPECT_EQ(m.focoCasilla, 226);
}

TEST_F(cadenaReglas, AllowanceBoxesShownInParentheses) {
  struct Caso {
    int plan, casilla;
    const char* typed;
    const char* esperado;
  };
  // A negative amount loses its sign inside the parentheses, so "-5" becomes "(5)". Zero and text
  // that is not a number stay as typed. Box 303 reacts under plan 1 and box 367 under plan 2;
  // under the other plan each keeps its text.
  for (const Caso& c : std::vector<Caso>{{1, 303, "1234", "(1,234)"},
                                         {1, 303, "0", "0"},
                                         {1, 303, "-5", "(5)"},
                                         {1, 303, "abc", "abc"},
                                         {2, 303, "1234", "1234"},
                                         {2, 367, "1234567", "(1,234,567)"},
                                         {1, 367, "1234", "1234"}}) {
    m.SeleccionaOpcion("OptPlan", c.plan);
    m.SetTexto(c.casilla, c.typed);
    EXPECT_EQ(m.Texto(c.casilla), c.esperado) << c.casilla << " " << c.typed << " plan " << c.plan;
    m.SetTexto(c.casilla, "");
  }
}

TEST_F(cadenaReglas, Box279FromBox131) {
  // 5,000 - 2,000 gives "3000", written without a thousands separator. "(2,000)" gives the same,
  // so the sign of box 506 does not count here. With "0" the text of box 131 is copied as it is,
  // and with 6,000, which exceeds 5,000, box 279 is not touched.
  for (const auto& [t506, esperado] : std::vector<std::pair<const char*, const char*>>{
           {"2,000", "3000"}, {"0", "5,000"}, {"(2,000)", "3000"}, {"6,000", "previo"}}) {
    // Box 131 is emptied so that typing "5,000" is a change in each pass. Loading 506 does not
    // disturb "previo", since its step waits while loading.
    Carga({{279, "previo"}, {131, ""}, {506, t506}});
    m.SetTexto(131, "5,000");
    EXPECT_EQ(m.Texto(279), esperado) << t506;
  }
}

TEST_F(cadenaReglas, Box279FromBox506) {
  Carga({{131, "5,000"}});
  // From this side the difference is reversed: 2,000 - 5,000 gives "-3000". 6,000 exceeds box 131
  // and gives "0". A negative or zero box 506 copies the text of 131.
  for (const auto& [t506, esperado] : std::vector<std::pair<const char*, const char*>>{
           {"2,000", "-3000"}, {"6,000", "0"}, {"(1,000)", "5,000"}, {"0", "5,000"}}) {
    m.SetTexto(506, t506);
    EXPECT_EQ(m.Texto(279), esperado) << t506;
  }
  Carga({{279, "previo"}, {506, "2,000"}});
  EXPECT_EQ(m.Texto(279), "previo");
}

TEST_F(cadenaReglas, UseOfTheBalanceInFavourWhenNotMining) {
  struct Caso {
    const char* t506;
    const char* t131;
    const char* uso;
    const char* t138;
  };
  m.SeleccionaOpcion("OptRectifica", 0);
  // Option 1 takes both boxes: -2,000 - 500 = -2,500, and 1,000 - 3,000 = -2,000. Option 2 leaves
  // box 131 out, so "(2,000)" stays and a positive 1,000 gives "(0)". Option 3 writes nothing, as
  // the marker text shows.
  for (const Caso& c : std::vector<Caso>{{"(2,000)", "500", "1", "(2,500)"},
                                         {"(2,000)", "500", "2", "(2,000)"},
                                         {"1,000", "3,000", "1", "(2,000)"},
                                         {"1,000", "3,000", "2", "(0)"},
                                         {"1,000", "3,000", "3", "sin cambio"}}) {
    Carga({{137, ""}, {138, "sin cambio"}, {139, ""}, {506, c.t506}, {131, c.t131}});
    // Closed beforehand, so that finding it enabled proves that the rule opened it.
    m.SetEnabled(137, false);
    m.SetTexto(137, c.uso);
    EXPECT_EQ(m.Texto(138), c.t138) << c.t506 << " " << c.uso;
    EXPECT_TRUE(m.TxtValor(137).enabled);
  }
}

TEST_F(cadenaReglas, Box137ClosedByTheBalanceOrTheRectification) {
  Carga({{139, "1,500"}});  // leading number 1
  m.SetTexto(137, "1");
  EXPECT_EQ(m.Texto(137), "");
  EXPECT_FALSE(m.TxtValor(137).enabled);
  EXPECT_EQ(m.TxtValor(137).fondo, Fondo::Boton);

  Carga({{138, "0"}, {139, "0"}});
  m.SetTexto(137, "2");
  EXPECT_EQ(m.Texto(137), "");

  // Rectifying without the income tax: box 137 is not opened.
  m.SeleccionaOpcion("OptRectifica", 1);
  Carga({{138, "1,000"}, {139, ""}, {506, "(1,000)"}});
  m.SetTexto(137, "2");
  EXPECT_FALSE(m.TxtValor(137).enabled);
  // Box 138 still receives the balance for option 2 although box 137 stays closed; the
  // rectification affects the entry, not the amount.
  EXPECT_EQ(m.Texto(138), "(1,000)");
  m.SetCheck("ChkRenta", 1);
  m.SetTexto(137, "1");
  EXPECT_TRUE(m.TxtValor(137).enabled);
}

TEST_F(cadenaReglas, UseOfTheBalanceInFavourWhenMining) {
  m.SeleccionaOpcion("OptMineria", 1);
  m.SeleccionaOpcion("OptRectifica", 0);
  m.SetTextoControl("txtSaldoFavorContrib", "2500");
  m.SetTextoControl("txtTotalSaldoItanNoAplicado", "(4,000)");
  struct Caso {
    const char* uso;
    const char* t138;
  };
  // Option 1 copies the text "2500" without formatting it. Option 2 adds the other field: 2,500 -
  // 4,000 = -1,500, shown as "(1,500)".
  for (const Caso& c : std::vector<Caso>{{"1", "2500"}, {"2", "(1,500)"}}) {
    // Box 138 needs a text that does not read as 0, otherwise the rule would empty and close box
    // 137, as the last part of this test shows.
    Carga({{137, ""}, {138, "1"}, {145, "300"}});
    m.SetEnabled(141, false);
    m.SetTexto(137, c.uso);
    EXPECT_EQ(m.Texto(138), c.t138) << c.uso;
    EXPECT_EQ(m.Texto(137), c.uso);
    EXPECT_EQ(m.Texto(145), "");
    EXPECT_FALSE(m.TxtValor(145).enabled);
    EXPECT_TRUE(m.TxtValor(141).enabled);
  }
  // Box 138 reading 0: box 137 emptied and closed.
  Carga({{137, ""}, {138, "0"}, {145, "300"}});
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

TEST_F(cadenaReglas, BalanceInFavourGroup) {
  struct Caso {
    bool hidrocarburos;
    bool cargando;
    const char* t139;
    bool abierta141, abierta145;
    const char* t141;
    const char* t145;
  };
  m.SeleccionaOpcion("OptRectifica", 0);
  // With 1,500 in box 139, boxes 141 and 145 open and keep their texts. With 139 empty both close
  // and are emptied, except that loading keeps the texts and hydrocarbons keep 141 open with its
  // amount.
  for (const Caso& c : std::vector<Caso>{{false, false, "1,500", true, true, "10", "20"},
                                         {false, false, "", false, false, "", ""},
                                         {false, true, "", false, false, "10", "20"},
                                         {true, false, "", true, false, "10", ""}}) {
    if (c.hidrocarburos) m.SeleccionaOpcion("OptHidrocarburos", 1);
    else m.QuitaOpcion("OptHidrocarburos");
    Carga({{131, "100"}, {506, "(2,000)"}, {138, "5"}, {139, c.t139}, {141, "10"}, {145, "20"}});
    // Both boxes start in the opposite state to the expected one, so the rule has to act in each
    // case.
    m.SetEnabled(141, !c.abierta141);
    m.SetEnabled(145, !c.abierta145);
    m.bCargando = c.cargando;
    // Switches between "1" and "2" because the model is shared by the cases, and a repeated text
    // would not run the rule.
    m.SetTexto(144, m.Texto(144) == "1" ? "2" : "1");
    m.bCargando = false;
    const std::string caso = std::string(c.t139) + (c.hidrocarburos ? " hidrocarburos" : "") + (c.cargando ? " cargando" : "");
    EXPECT_EQ(m.TxtValor(141).enabled, c.abierta141) << caso;
    EXPECT_EQ(m.TxtValor(145).enabled, c.abierta145) << caso;
    EXPECT_EQ(m.Texto(141), c.t141) << caso;
    EXPECT_EQ(m.Texto(145), c.t145) << caso;
    EXPECT_EQ(m.TxtValor(137).enabled, *c.t139 == '\0') << caso;
  }
}

TEST_F(cadenaReglas, Box131RunsTheUseOfTheBalanceAgain) {
  m.SeleccionaOpcion("OptRectifica", 0);
  Carga({{137, "1"}, {506, "(2,000)"}});
  m.SetTexto(131, "500");
  // Box 137 is not touched here: its loaded option 1 is applied again by the row of box 131,
  // giving -2,000 - 500 = -2,500.
  EXPECT_EQ(m.Texto(138), "(2,500)");
}

TEST_F(cadenaReglas, Box142FollowsTheInflationAdjustmentResult) {
  m.SetTexto(481, "5");
  EXPECT_TRUE(m.TxtValor(142).enabled);
  EXPECT_FALSE(m.TxtValor(142).locked);

  Carga({{142, "70"}});
  // With reiAnexos set, emptying box 481 leaves 142 as it was. The mining option protects it in
  // the same way further down, and once neither holds, the box is emptied, locked and closed.
  f.reiAnexos = true;
  m.SetTexto(481, "");
  EXPECT_EQ(m.Texto(142), "70");
  EXPECT_TRUE(m.TxtValor(142).enabled);

  f.reiAnexos = false;
  m.SeleccionaOpcion("OptMineria", 1);
  m.SetTexto(481, "0");
  EXPECT_EQ(m.Texto(142), "70");

  m.QuitaOpcion("OptMineria");
  m.SetTexto(481, "");
  EXPECT_EQ(m.Texto(142), "");
  EXPECT_TRUE(m.TxtValor(142).locked);
  EXPECT_FALSE(m.TxtValor(142).enabled);
  EXPECT_EQ(m.TxtValor(142).fondo, Fondo::Boton);

  m.SetTexto(483, "(3)");
  EXPECT_TRUE(m.TxtValor(142).enabled);
}

TEST_F(cadenaReglas, PaymentControlTakesTheAmountToPay) {
  // The rule is called directly with a context for box 180, without any change of a box. It copies
  // the amount as text, and the form of payment changes for "0" but not for an empty amount.
  Contexto c{f, despacho, 180};
  m.formapago = "C";
  reglas::ControlPago(c, "1,200");
  EXPECT_EQ(m.formapago, "C");
  EXPECT_EQ(m.montopago, "1,200");
  reglas::ControlPago(c, "");
  EXPECT_EQ(m.formapago, "C");
  EXPECT_EQ(m.montopago, "");
  reglas::ControlPago(c, "0");
  EXPECT_EQ(m.formapago, "E");
  EXPECT_EQ(m.montopago, "0");
}

TEST_F(cadenaReglas, TrialBalanceTabFollowsTheAnswer) {
  // The option is set before the answer because this table runs the rule on box 463, not on the
  // option.
  m.SeleccionaOpcion("OptActEco", 1);
  m.SetTexto(463, "1");
  EXPECT_TRUE(m.TabVisible("SSTab3", 3));
  m.SeleccionaOpcion("OptActEco", 0);
  m.SetTexto(463, "2");
  EXPECT_FALSE(m.TabVisible("SSTab3", 3));
}

// ---- The form's own table, with the real calculations ----

class cadenaTablaDespacho : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }
  ScriptedModalHost host;
  Modelo m;
  Formulario f{m};
  Cadena despacho{f, TablaDespacho()};
};

TEST_F(cadenaTablaDespacho, EveryListedBoxIsABoxOfTheForm) {
  // Walks each number of each range, both ends included, since a range could span a number that is
  // no box of the form.
  for (const FilaDespacho& fila : TablaDespacho())
    for (const Rango& r : fila.casillas)
      for (int n = r.desde; n <= r.hasta; ++n) EXPECT_TRUE(Modelo::EsTxtValor(n)) << n;
}

TEST_F(cadenaTablaDespacho, AmountToPayReachesThePaymentControl) {
  m.formapago = "C";
  m.SetTexto(180, "0");
  EXPECT_EQ(m.formapago, "E");
  EXPECT_EQ(m.montopago, "0");
  m.formapago = "C";
  m.SetTexto(181, "1,200");
  EXPECT_EQ(m.montopago, "1,200");
  // Both boxes feed the same amount, so both are emptied before it is checked. The form of payment
  // keeps the "C" set above, since an empty amount does not change it.
  m.SetTexto(180, "");
  m.SetTexto(181, "");
  EXPECT_EQ(m.montopago, "");
  EXPECT_EQ(m.formapago, "C");
}

TEST_F(cadenaTablaDespacho, ITFChainFromBoxes155And156) {
  m.SetTexto(155, "100,000");
  m.SetTexto(156, "80,000");
  // 100,000 - 80,000 = 20,000, and the later boxes follow from that without being typed. Emptying
  // the two sources has to empty the whole chain again, with no zeros left behind.
  EXPECT_EQ(m.Texto(157), "20,000");
  EXPECT_EQ(m.Texto(159), "5,000");
  EXPECT_EQ(m.Texto(161), "6");
  EXPECT_EQ(m.Texto(565), "6");
  m.SetTexto(155, "");
  m.SetTexto(156, "");
  for (int n : {157, 158, 159, 160, 161, 565}) EXPECT_EQ(m.Texto(n), "") << n;
}

TEST_F(cadenaTablaDespacho, AllowanceUnderPlan1AndPlan2) {
  m.SeleccionaOpcion("OptPlan", 1);
  m.SetTexto(303, "1234");
  EXPECT_EQ(m.Texto(303), "(1,234)");
  m.SetTexto(303, "0");
  EXPECT_EQ(m.Texto(303), "0");
  m.SeleccionaOpcion("OptPlan", 2);
  m.SetTexto(303, "1234");
  EXPECT_EQ(m.Texto(303), "1234");
}

TEST_F(cadenaTablaDespacho, LoadingTheBoxesDoesNotMarkTheDeclaration) {
  m.bCargando = true;
  // The list includes a RUC with a wrong check digit and amounts that would move box 279, so a
  // step that ran too early would show as a message or a modified flag.
  for (const auto& [n, t] : std::vector<std::pair<int, const char*>>{
           {100, "50,000"}, {101, "(10,000)"}, {131, "5,000"}, {506, "2,000"}, {208, "20000000011"}})
    m.SetTexto(n, t);
  EXPECT_FALSE(m.AlgunCambio);
  EXPECT_TRUE(host.shown().empty());
  m.bCargando = false;
  m.SetTexto(506, "2,001");
  EXPECT_TRUE(m.AlgunCambio);
  // The typed change computes from the loaded box 131: 2,001 - 5,000 = -2,999.
  EXPECT_EQ(m.Texto(279), "-2999");
}

}  // namespace
