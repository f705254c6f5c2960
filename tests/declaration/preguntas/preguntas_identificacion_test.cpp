// The identification questions' handlers: rectification and its concepts, tax benefits with
// the legal-basis combos and the stability agreement, and the Amazon regime. Each runs through
// the model as a click does; the handlers of other questions that they force are recorded.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "cadena.h"
#include "controlador.h"
#include "formulario911.h"
#include "interprete.h"
#include "lineas_preguntas.h"
#include "preguntas.h"
#include "puerto_trabajo.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "corrida_casillas.h"

using prueba::Corre;
using prueba::Corrida;
using prueba::Lee;

namespace {

using namespace declaracion;
using C = Control;

// ExpectExact compares the whole text, so the line break after the first sentence and the missing
// space or break between the literals are part of what is checked.
constexpr const char* kRecordatorio =
    "Recuerde que debe consignar información en todas las casillas, inclusive aquellas que no está rectificando.\n"
    "En caso se determine un mayor porcentaje o coeficiente para los pagos a cuenta mensuales, de ser el caso "
    "deberá regularizar el pago.";

// The handlers of other questions that these run, as "control:index".
std::vector<std::string> gForzados;

// The control is a template argument because a handler is called with just the controller and the
// index. Each instantiation therefore knows which name to record: Forzado<C::OptITF> called with
// index 1 appends "OptITF:1" and changes nothing in the model.
template <C control>
void Forzado(Controlador&, int indice) {
  gForzados.push_back(std::string(Def(control).nombre) + ":" + std::to_string(indice));
}

// The table joins the two sets of identification handlers with recorders for the four questions
// that those handlers force. A test can then check that a question was forced, and with which
// answer, without that question's own effects mixing into the state it examines.
std::span<const EnlaceEvento> TablaPrueba() {
  // The span returned below only points at this vector, so it has to be static: a local one would
  // be gone when the controller looks up a handler. It is built once and shared by the scenes.
  static const std::vector<EnlaceEvento> tabla = [] {
    std::vector<EnlaceEvento> t;
    for (std::span<const EnlaceEvento> g : {EventosIdentificacion(), EventosPreguntasIdentificacion()})
      t.insert(t.end(), g.begin(), g.end());
    t.push_back({C::OptITF, Evento::Click, Forzado<C::OptITF>});
    t.push_back({C::OptInafectacion, Evento::Click, Forzado<C::OptInafectacion>});
    t.push_back({C::OptMineria, Evento::Click, Forzado<C::OptMineria>});
    t.push_back({C::OptHidrocarburos, Evento::Click, Forzado<C::OptHidrocarburos>});
    return t;
  }();
  return tabla;
}

// The location picker as the tests script it: the titles and zones asked, the code accepted
// (none: cancelled), and the form activated when it closes.
struct VistaUbigeo final : PuertoVista {
  // The request is recorded before it is answered, so cancelled calls also count in titulos and
  // zonas. The code is passed by reference and is written before the form is activated, because
  // the activation is what copies it to the text box.
  void MuestraUbigeo(const std::string& titulo, const std::string& zona, std::string& codigo) override {
    titulos.push_back(titulo);
    zonas.push_back(zona);
    // A cancel leaves the caller's code as it came in, which is how the previous location
    // survives.
    if (respuesta) codigo = *respuesta;
    if (form) form->Form_Activate();
  }
  std::vector<std::string> titulos, zonas;
  std::optional<std::string> respuesta;
  // The form's constructor takes the address of this view, so the view has to exist first and
  // receives its form afterwards, in Escena's constructor. While it is null the picker skips the
  // activation.
  Formulario911* form = nullptr;
};

// One form with these handlers, its model's events raised as clicks are.
struct Escena {
  // gForzados is a global that outlives a scene. Clearing it here lets a test that builds several
  // scenes in a loop begin each case with an empty record.
  Escena() {
    vista.form = &form;
    gForzados.clear();
  }
  // Sets a state to start from without running any handler or the chain.
  template <typename F>
  void SinEventos(F&& f) {
    // The callbacks are moved out, replaced by null while f runs, and moved back. Use this to
    // prepare a state that no handler has touched; use Cargando when the handlers must run but
    // should take the form as being loaded.
    auto opcion = std::move(m.OptionClick), check = std::move(m.CheckClick);
    auto combo = std::move(m.ComboClick);
    auto texto = std::move(m.TextoChange);
    auto cambio = std::move(m.Change);
    // Moving from a callback does not guarantee that it is left empty, so each one is set to null
    // explicitly before f runs.
    m.OptionClick = nullptr;
    m.CheckClick = nullptr;
    m.ComboClick = nullptr;
    m.TextoChange = nullptr;
    m.Change = nullptr;
    f();
    m.OptionClick = std::move(opcion);
    m.CheckClick = std::move(check);
    m.ComboClick = std::move(combo);
    m.TextoChange = std::move(texto);
    m.Change = std::move(cambio);
  }
  // Runs `f` with the loading flag set.
  template <typename F>
  void Cargando(F&& f) {
    // The handlers still run here. The flag changes what they do: for example, the rectification
    // reminder is not shown and a change of zone does not mark the declaration as changed.
    // Afterwards the flag is false whatever it was before, so nested calls would end the loading
    // early.
    m.bCargando = true;
    f();
    m.bCargando = false;
  }
  // The taxpayer whose Amazon tab the benefit rule may show: domiciled, agreement, exoneration
  // and unaffected answered No (none of their handlers run).
  void RegimenGeneral() {
    // Index 1 is the Si option and 0 the No option in these questions. The answers are set
    // silently because the click of OptConvEstab alone would reset mining, hydrocarbons, benefits
    // and several tabs.
    SinEventos([&] {
      m.SeleccionaOpcion(C::OptDomiciliado, 1);
      m.SeleccionaOpcion(C::OptConvEstab, 0);
      m.SeleccionaOpcion(C::OptTipoCont, 0);
      m.SeleccionaOpcion(C::OptInafectacion, 0);
    });
  }
  // Visible and enabled are separate properties of a tab, so both are turned off. A test that
  // later finds both on knows that the handler set the two of them.
  void OcultaAmazonia() {
    m.SetTabVisible(C::SSTab2, 3, false);
    m.SetEnabled(C::SSTab2, 3, false);
  }
  // Abierta and Cerrada each need the enabled flag and the background colour to agree. A box that
  // is enabled but still has the button colour is neither, so a false Abierta is a weaker result
  // than a true Cerrada.
  bool Abierta(int n) const { return m.TxtValor(n).enabled && m.TxtValor(n).fondo == Fondo::Blanco; }
  bool Cerrada(int n) const { return !m.TxtValor(n).enabled && m.TxtValor(n).fondo == Fondo::Boton; }

  // The order of these members matters, since they are built from top to bottom: form takes the
  // address of vista, and c takes form, the chain of the form's own controller, trabajo and vista.
  // The tests rely on c, built after the form, being the controller that receives the model's
  // clicks with the handlers of TablaPrueba.
  VistaUbigeo vista;
  Formulario911 form{nullptr, &vista};
  PuertoTrabajoSinBase trabajo;
  Controlador c{form, form.controlador().cadena, trabajo, vista, TablaPrueba()};
  Modelo& m = form.m;
};

class PreguntasTest : public ::testing::Test {
 protected:
  // The handlers write globals such as gsTasaRenta, so the shared state is reset before and after
  // each test; otherwise a rate left by one test could satisfy or break another.
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }
  testutils::ScriptedModalHost host;  // a message no test expects fails it
};

// ---- Rectification ----

TEST_F(PreguntasTest, RectifyingRemindsOnAClickOnlyAndLocksTheItfAndTrialBalanceQuestions) {
  for (bool cargando : {false, true}) {
    SCOPED_TRACE(cargando);
    Escena e;
    Modelo& m = e.m;
    // The message is announced for the click alone. In the loading pass nothing is expected, so a
    // reminder shown there would fail the test through the host.
    if (!cargando) host.ExpectExact(kRecordatorio, std::string(kTituloFrm911), ui::vbExclamation);
    // The concept starts disabled so that finding it enabled below is the work of the handler and
    // not the form's initial state.
    m.SetEnabled(C::ChkRenta, false);
    m.bCargando = cargando;
    m.SeleccionaOpcion(C::OptRectifica, 1);
    m.bCargando = false;
    EXPECT_EQ(m.Respuesta(805), "1");
    EXPECT_TRUE(m.Enabled(C::ChkRenta));
    EXPECT_TRUE(m.Enabled(C::ChkITF));
    EXPECT_EQ(m.Check(C::ChkRenta), 0) << "the concepts are left as they are";
    EXPECT_EQ(m.Check(C::ChkITF), 0);
    EXPECT_FALSE(m.Enabled(C::Frame27));
    EXPECT_FALSE(m.Enabled(C::Label1, 27));
    EXPECT_FALSE(m.Enabled(C::OptITF, 0));
    EXPECT_FALSE(m.Enabled(C::OptITF, 1));
    EXPECT_FALSE(m.Enabled(C::SSTab1, 6));
    for (int t = 0; t <= 5; ++t) EXPECT_TRUE(m.Enabled(C::SSTab1, t)) << "the concept tabs change only by a tick";
    EXPECT_FALSE(m.Enabled(C::Frame4));
    EXPECT_FALSE(m.Enabled(C::Label1, 25));
    EXPECT_FALSE(m.Enabled(C::OptActEco, 0));
    EXPECT_FALSE(m.Enabled(C::OptActEco, 1));
    EXPECT_TRUE(m.AlgunCambio);
  }
}

TEST_F(PreguntasTest, NotRectifyingUnticksTheConceptsAndReopensTabsAndDebtBoxesByRegime) {
  // The regime decides which tabs come back. With neither regime tabs 2 and 3 both reopen, mining
  // keeps both closed, and hydrocarbons closes tab 2 but lets tab 3 open. The mining case also
  // answers the ITF question Si, which covers the reopening of the ITF debt boxes.
  struct Caso {
    C regimen;  // OptMineria or OptHidrocarburos answered Si, or OptPlan for neither
    bool itf;   // the ITF question answered Si
    bool tab2, tab3;
  };
  for (const Caso& k : {Caso{C::OptPlan, false, true, true}, Caso{C::OptMineria, true, false, false},
                        Caso{C::OptHidrocarburos, false, false, true}}) {
    SCOPED_TRACE(Def(k.regimen).nombre);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      if (k.regimen != C::OptPlan) m.SeleccionaOpcion(k.regimen, 1);
      m.SeleccionaOpcion(C::OptITF, k.itf ? 1 : 0);
      // Sub-tab 2 is closed by hand to show that answering No reopens sub-tabs 1, 3 and 4 but
      // leaves this one as it finds it.
      m.SetEnabled(C::SSTab2, 2, false);
    });
    // Rectifying the ITF only: every income-tax tab and debt box closed.
    e.Cargando([&] {
      // With income tax unticked, a tick of the ITF concept closes the income-tax side. Unticking
      // it then closes the ITF side too, so the case starts with both sides shut. The loading flag
      // keeps the reminder away.
      m.SeleccionaOpcion(C::OptRectifica, 1);
      m.SetCheck(C::ChkITF, 1);
      m.SetCheck(C::ChkITF, 0);
    });
    ASSERT_FALSE(m.Enabled(C::SSTab1, 1));
    // The concept is ticked again so that the No answer has something to untick. That tick may
    // reopen the ITF debt boxes, so the next line closes them, and the record of the earlier
    // forced clicks is emptied before the click under test.
    m.SetCheck(C::ChkITF, 1);
    e.SinEventos([&] { HabDeudaITF(m, false); });
    gForzados.clear();

    m.SeleccionaOpcion(C::OptRectifica, 0);
    EXPECT_EQ(m.Respuesta(805), "0");
    EXPECT_EQ(m.Check(C::ChkITF), 0);
    EXPECT_FALSE(m.Enabled(C::ChkRenta));
    EXPECT_FALSE(m.Enabled(C::ChkITF));
    EXPECT_TRUE(m.Enabled(C::Frame27));
    EXPECT_TRUE(m.Enabled(C::OptITF, 0));
    EXPECT_TRUE(m.Enabled(C::SSTab1, 1));
    EXPECT_EQ(m.Enabled(C::SSTab1, 2), k.tab2);
    EXPECT_EQ(m.Enabled(C::SSTab1, 3), k.tab3);
    EXPECT_TRUE(m.Enabled(C::SSTab1, 5));
    EXPECT_FALSE(m.Enabled(C::SSTab1, 6)) << "tab 6 follows the ITF question";
    for (int t : {1, 3, 4}) EXPECT_TRUE(m.Enabled(C::SSTab2, t)) << t;
    EXPECT_FALSE(m.Enabled(C::SSTab2, 2)) << "left as it was";
    for (int n : {144, 180, 141, 145}) EXPECT_TRUE(e.Abierta(n)) << n;
    // The four ITF boxes reopen when the ITF question is answered Si and stay closed otherwise,
    // while the income-tax boxes of the line above reopen in all three cases.
    for (int n : {163, 181, 143, 164}) EXPECT_EQ(e.Abierta(n), k.itf) << n;
    for (int n : {137, 138, 139, 161}) EXPECT_TRUE(e.Cerrada(n)) << "never reopened: " << n;
    EXPECT_TRUE(m.Enabled(C::Frame4));
    EXPECT_TRUE(m.Enabled(C::OptActEco, 1));
    EXPECT_TRUE(gForzados.empty()) << "unticking while not rectifying does nothing";
  }
}

TEST_F(PreguntasTest, TickingAndUntickingIncomeTaxOpensThenClosesItsTabsAndDebtBoxes) {
  // The questions already answered are run again with the answer they hold. With no ITF answer
  // nothing is forced; with ITF Si the record is "OptITF:1"; with ITF No and unaffected Si it is
  // "OptITF:0" followed by "OptInafectacion:1". The comparison is of whole vectors, so the order
  // counts as well.
  struct Caso {
    int itf;            // the ITF answer selected, -1 none
    bool inafecto;      // unaffected answered Si
    std::vector<std::string> forzados;  // at each tick and untick
  };
  for (const Caso& k : {Caso{-1, false, {}}, Caso{1, false, {"OptITF:1"}}, Caso{0, true, {"OptITF:0", "OptInafectacion:1"}}}) {
    SCOPED_TRACE(k.itf);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      if (k.itf >= 0) m.SeleccionaOpcion(C::OptITF, k.itf);
      if (k.inafecto) m.SeleccionaOpcion(C::OptInafectacion, 1);
    });
    e.Cargando([&] { m.SeleccionaOpcion(C::OptRectifica, 1); });
    // Box 505 gets a value to show that unticking empties it. Ticking is not asserted to alter it.
    m.SetTexto(505, "700");

    m.SetCheck(C::ChkRenta, 1);
    EXPECT_EQ(gForzados, k.forzados);
    for (int t : {1, 2, 3, 5}) EXPECT_TRUE(m.Enabled(C::SSTab1, t)) << t;
    EXPECT_FALSE(m.Enabled(C::SSTab1, 6)) << "the ITF is not rectified";
    for (int t : {1, 2, 3, 4}) EXPECT_TRUE(m.Enabled(C::SSTab2, t)) << t;
    EXPECT_TRUE(m.Enabled(C::Frame4));

    // Without this the untick would be compared with the entries of the tick as well, since both
    // force the same questions.
    gForzados.clear();
    m.SetCheck(C::ChkRenta, 0);
    EXPECT_EQ(gForzados, k.forzados);
    for (int t : {1, 2, 3, 5}) EXPECT_FALSE(m.Enabled(C::SSTab1, t)) << t;
    // The identification tab and the debt tab stay reachable even when no concept is ticked; the
    // other income-tax tabs close.
    for (int t : {0, 4}) EXPECT_TRUE(m.Enabled(C::SSTab1, t)) << t;
    for (int t : {1, 2, 3, 4}) EXPECT_FALSE(m.Enabled(C::SSTab2, t)) << t;
    // The two boxes are reset differently: 180 goes to "0" while 505 becomes empty text. Code that
    // reads them must accept both forms.
    EXPECT_EQ(m.Texto(180), "0");
    EXPECT_EQ(m.Texto(505), "");
    for (int n : {137, 138, 139, 141, 144, 145, 180}) EXPECT_TRUE(e.Cerrada(n)) << n;
    EXPECT_FALSE(m.Enabled(C::Frame4));
    EXPECT_FALSE(m.Enabled(C::OptActEco, 0));

    // Ticked again: the entries reopen, the results stay closed.
    m.SetCheck(C::ChkRenta, 1);
    for (int n : {141, 144, 145, 180}) EXPECT_TRUE(e.Abierta(n)) << n;
    for (int n : {137, 138, 139}) EXPECT_TRUE(e.Cerrada(n)) << n;
  }
}

TEST_F(PreguntasTest, TheConceptsDoNothingUnlessRectifying) {
  // -1 means that the rectification question is still unanswered and 0 that it was answered No.
  // The concepts have to be inert in both states.
  for (int respuesta : {-1, 0}) {
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      if (respuesta >= 0) m.SeleccionaOpcion(C::OptRectifica, respuesta);
      m.SeleccionaOpcion(C::OptITF, 1);
      // Tab 1 starts closed and tab 6 open, the opposite of what ticking income tax and unticking
      // the ITF would leave under a rectification. If either handler acted, one of the checks
      // below would notice.
      m.SetEnabled(C::SSTab1, 1, false);
    });
    m.SetCheck(C::ChkRenta, 1);
    m.SetCheck(C::ChkITF, 1);
    m.SetCheck(C::ChkITF, 0);
    EXPECT_FALSE(m.Enabled(C::SSTab1, 1)) << respuesta;
    EXPECT_TRUE(m.Enabled(C::SSTab1, 6)) << respuesta;
    EXPECT_TRUE(e.Abierta(181)) << respuesta;
    EXPECT_TRUE(gForzados.empty()) << respuesta;
  }
}

// Ticking the ITF concept sets the income-tax side as ticking income tax does: under mining the
// tax and credits tabs stay closed, under hydrocarbons the tax tab.
TEST_F(PreguntasTest, UnderMiningOrHydrocarbonsEitherConceptKeepsTheirTabsClosed) {
  // Both regimes are tried through both concepts, because the two ticks reach the income-tax side
  // by different handlers and have to apply the same restriction.
  struct Caso {
    C regimen;
    bool porItf;  // the tabs opened by ticking ChkITF (ChkRenta ticked before), else by ChkRenta
    bool tab3;
  };
  for (const Caso& k : {Caso{C::OptMineria, false, false}, Caso{C::OptMineria, true, false},
                        Caso{C::OptHidrocarburos, false, true}, Caso{C::OptHidrocarburos, true, true}}) {
    SCOPED_TRACE(std::string(Def(k.regimen).nombre) + (k.porItf ? " ChkITF" : " ChkRenta"));
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] { m.SeleccionaOpcion(k.regimen, 1); });
    e.Cargando([&] { m.SeleccionaOpcion(C::OptRectifica, 1); });
    m.SetCheck(C::ChkRenta, 1);
    if (k.porItf) {
      // Ticking ChkRenta has already opened tab 1. Closing it by hand makes its reopening evidence
      // that the ITF tick ran the income-tax side too.
      m.SetEnabled(C::SSTab1, 1, false);
      m.SetCheck(C::ChkITF, 1);
    }
    EXPECT_TRUE(m.Enabled(C::SSTab1, 1));
    EXPECT_FALSE(m.Enabled(C::SSTab1, 2));
    EXPECT_EQ(m.Enabled(C::SSTab1, 3), k.tab3);
    EXPECT_TRUE(m.Enabled(C::SSTab1, 5));
  }
}

TEST_F(PreguntasTest, TheItfConceptOpensOrClosesItsQuestionAndDebtBoxesAndTheIncomeSideFollowsChkRenta) {
  // The tick sets two sides independently: the ITF boxes follow the ITF answer and the income-tax
  // tabs follow ChkRenta. The combinations {0, Si}, {1, Si} and {1, No} tell which side follows
  // which value.
  struct Caso {
    int renta;  // ChkRenta's value
    bool itfSi;
  };
  for (const Caso& k : {Caso{0, true}, Caso{1, true}, Caso{1, false}}) {
    SCOPED_TRACE(std::to_string(k.renta) + (k.itfSi ? " ITF Si" : " ITF No"));
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      m.SeleccionaOpcion(C::OptITF, k.itfSi ? 1 : 0);
      // The debt boxes are closed beforehand, so the ones found open after the tick were opened by
      // it.
      HabDeudaITF(m, false);
    });
    e.Cargando([&] {
      m.SeleccionaOpcion(C::OptRectifica, 1);
      m.SetCheck(C::ChkRenta, k.renta);
    });
    e.Cargando([&] { m.SetCheck(C::ChkITF, 0); });  // unchanged: no click
    m.SetCheck(C::ChkITF, 1);
    // The tick may have forced the ITF question, so the record is emptied here. The repeated
    // SetCheck must then leave it empty, because setting a check to the value it already has
    // raises no click.
    gForzados.clear();

    m.SetCheck(C::ChkITF, 1);  // the same value: nothing
    EXPECT_TRUE(gForzados.empty());
    EXPECT_TRUE(m.Enabled(C::Frame27));
    EXPECT_TRUE(m.Enabled(C::Label1, 27));
    EXPECT_TRUE(m.Enabled(C::OptITF, 1));
    for (int n : {163, 181, 143, 164}) EXPECT_EQ(e.Abierta(n), k.itfSi) << n;
    for (int t : {1, 2, 3, 5}) EXPECT_EQ(m.Enabled(C::SSTab1, t), k.renta == 1) << t;
    for (int t : {1, 2, 3, 4}) EXPECT_EQ(m.Enabled(C::SSTab2, t), k.renta == 1) << t;
    for (int t : {0, 4}) EXPECT_TRUE(m.Enabled(C::SSTab1, t)) << t;
    EXPECT_EQ(m.Enabled(C::Frame4), k.renta == 1);

    // Box 565 is filled to show that unticking the concept empties it, whereas box 181 is reset to
    // "0".
    m.SetTexto(565, "80");
    m.SetCheck(C::ChkITF, 0);
    EXPECT_EQ(gForzados, std::vector<std::string>{k.itfSi ? "OptITF:1" : "OptITF:0"});
    EXPECT_FALSE(m.Enabled(C::Frame27));
    EXPECT_FALSE(m.Enabled(C::OptITF, 0));
    EXPECT_FALSE(m.Enabled(C::SSTab1, 6));
    EXPECT_EQ(m.Texto(565), "");
    EXPECT_EQ(m.Texto(181), "0");
    for (int n : {161, 163, 181, 143, 164}) EXPECT_TRUE(e.Cerrada(n)) << n;
    // Unticking the ITF does not touch the income-tax side: tab 1 keeps the state that ChkRenta
    // gave it.
    EXPECT_EQ(m.Enabled(C::SSTab1, 1), k.renta == 1);
  }
}

// ---- Tax benefits, legal bases and the stability agreement ----

// A combo item as the opening makes it: the description, then the code at its end.
std::string Item(const std::string& descripcion, const std::string& codigo) {
  // The handlers take the code from the end of the text, and the thirty spaces keep it apart from
  // the description. Item("Religiosas", "1") gives "Religiosas", thirty spaces and "1".
  return descripcion + std::string(30, ' ') + codigo;
}

// The items of the benefit combo: a blank first item, then one per code.
const std::vector<std::string> kBeneficios = {
    "",
    Item("Sector Agrario - Ley 27360", "1"),
    Item("Acuicultura Ley N° 27460", "2"),
    Item("Empresa industrial ubicada en Zona de Frontera", "3"),
    Item("Rentas de construcción inciso a) art. 63", "5"),
    Item("Otros - Especifique", "9"),
};

TEST_F(PreguntasTest, TheBenefitCodeOpensTheOtherTextAndDecidesTheAmazonTab) {
  // The item is a position in kBeneficios and not a code: item 4 carries code "5" and item 5
  // carries code "9". The codes "1" and "2" keep the Amazon tab hidden even for the general
  // regime, while "3", "5", "9" and the blank item show it there. Without those answers the tab
  // stays hidden, as {3, false, false} checks.
  struct Caso {
    int item;
    bool regimenGeneral;  // agreement, exoneration and unaffected No, domiciled
    bool amazonia;        // the Amazon tab shown and enabled afterwards (it starts hidden)
  };
  const Caso casos[] = {{1, true, false}, {2, true, false}, {3, true, true},  {3, false, false}, {4, true, true},
                        {5, true, true},  {5, false, false}, {0, true, true}, {0, false, false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.item) + (k.regimenGeneral ? " general" : ""));
    Escena e;
    Modelo& m = e.m;
    if (k.regimenGeneral) e.RegimenGeneral();
    e.SinEventos([&] {
      m.SetComboItems(C::cboBeneficiosTrib, kBeneficios);
      e.OcultaAmazonia();
      // The text is written first so that both outcomes can be seen: code "9" keeps "OTRO", and
      // the other items empty the box when they close it.
      m.SetTexto(201, "OTRO");
    });
    m.SetComboListIndex(C::cboBeneficiosTrib, k.item);
    EXPECT_EQ(m.TabVisible(C::SSTab2, 3), k.amazonia);
    EXPECT_EQ(m.Enabled(C::SSTab2, 3), k.amazonia);
    const bool otro = k.item == 5;
    EXPECT_EQ(m.Enabled(C::Label1, 36), otro);
    EXPECT_EQ(e.Abierta(201), otro);
    EXPECT_EQ(m.Texto(201), otro ? "OTRO" : "");
    EXPECT_TRUE(m.AlgunCambio);
  }
}

TEST_F(PreguntasTest, AnEditedBenefitTextOnlyKeepsTheAmazonTabForTheFrontierCode) {
  // Editing is stricter than picking an item. Picking code "9" or the blank item shows the Amazon
  // tab for the general regime, but typing them hides it, and "3" alone keeps it. Label 35 is
  // enabled for "3" and "1" and disabled for "9" and for a text without a code.
  struct Caso {
    const char* texto;
    bool amazonia;
    bool etiqueta35;
    bool otro;
  };
  for (const Caso& k : {Caso{"3", true, true, false}, Caso{"1", false, true, false}, Caso{"9", false, false, true},
                        Caso{"", false, false, false}}) {
    SCOPED_TRACE(k.texto);
    Escena e;
    Modelo& m = e.m;
    e.RegimenGeneral();
    e.SinEventos([&] { m.SetComboItems(C::cboBeneficiosTrib, kBeneficios); });
    // The typed text has the same shape as an item, so its code is read from the end. With an
    // empty code the text ends in spaces and counts as having none.
    m.EditaComboTexto(C::cboBeneficiosTrib, Item("escrito", k.texto));
    EXPECT_EQ(m.TabVisible(C::SSTab2, 3), k.amazonia);
    EXPECT_EQ(m.Enabled(C::SSTab2, 3), k.amazonia);
    EXPECT_EQ(m.Enabled(C::Label1, 35), k.etiqueta35);
    EXPECT_EQ(e.Abierta(201), k.otro);
    EXPECT_TRUE(m.AlgunCambio);
  }
}

TEST_F(PreguntasTest, ZoneTwoIsWithheldFromAFrontierIndustryUnderTheAmazonLawWithItsDomicileThere) {
  // The law is answered Si in both passes and the domicile varies. With the domicile in the zone,
  // picking the frontier code deselects OptZona(1) and leaves it disabled; without it, the option
  // keeps its selection and is enabled. Index 1 is zone 2, as the picker's titles show.
  for (bool domicilioAmazonia : {true, false}) {
    SCOPED_TRACE(domicilioAmazonia);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      m.SetComboItems(C::cboBeneficiosTrib, kBeneficios);
      m.SeleccionaOpcion(C::OptLeyAmazonia, 1);
      m.SeleccionaOpcion(C::OptDomFiscal, domicilioAmazonia ? 1 : 0);
      m.SeleccionaOpcion(C::OptZona, 1);
      m.SetEnabled(C::OptZona, 1, false);
    });
    m.SetComboListIndex(C::cboBeneficiosTrib, 3);
    EXPECT_EQ(m.OpcionSel(C::OptZona, 1), !domicilioAmazonia);
    EXPECT_EQ(m.Enabled(C::OptZona, 1), !domicilioAmazonia);
    // Another code leaves the zone alone.
    e.SinEventos([&] { m.SetEnabled(C::OptZona, 1, false); });
    m.SetComboListIndex(C::cboBeneficiosTrib, 5);
    EXPECT_FALSE(m.Enabled(C::OptZona, 1));
  }
}

TEST_F(PreguntasTest, BenefitsNoEmptiesTheOtherTextAndClearsTheCodeBenefitsSiFollowsTheCode) {
  Escena e;
  Modelo& m = e.m;
  e.RegimenGeneral();
  e.SinEventos([&] {
    m.SetComboItems(C::cboBeneficiosTrib, kBeneficios);
    // The combo starts on the code that opens box 201, the state in which No has the most to undo:
    // the selection, the text and the open box all have to go.
    m.SetComboListIndex(C::cboBeneficiosTrib, 5);
    m.SetTexto(201, "OTRO");
    e.OcultaAmazonia();
  });
  m.SeleccionaOpcion(C::OptBeneficiosTrib, 0);
  EXPECT_EQ(m.ComboListIndex(C::cboBeneficiosTrib), -1);
  EXPECT_FALSE(m.Enabled(C::cboBeneficiosTrib));
  EXPECT_EQ(m.FondoDe(C::cboBeneficiosTrib), Fondo::Boton);
  EXPECT_FALSE(m.Enabled(C::Label1, 9));
  EXPECT_EQ(m.Texto(201), "");
  EXPECT_TRUE(e.Cerrada(201));
  EXPECT_TRUE(m.TabVisible(C::SSTab2, 3)) << "the Amazon tab rule";
  EXPECT_EQ(gsTasaRenta, "30");

  m.SeleccionaOpcion(C::OptBeneficiosTrib, 1);
  EXPECT_TRUE(m.Enabled(C::cboBeneficiosTrib));
  EXPECT_EQ(m.FondoDe(C::cboBeneficiosTrib), Fondo::Blanco);
  EXPECT_TRUE(m.Enabled(C::Label1, 9));
  // Si does not hide the tab by itself, since no code is chosen yet. It disappears when item 1 is
  // picked, and that same pick lowers the rate from "30" to "15".
  EXPECT_TRUE(m.TabVisible(C::SSTab2, 3));
  m.SetComboListIndex(C::cboBeneficiosTrib, 1);
  EXPECT_EQ(gsTasaRenta, "15");
  EXPECT_FALSE(m.TabVisible(C::SSTab2, 3));
  // The tab is shown by hand to separate two causes: the combo does not change here, so it is the
  // repeated Si that has to read code "1" and hide the tab again.
  e.SinEventos([&] {
    m.SetTabVisible(C::SSTab2, 3, true);
    m.SetEnabled(C::SSTab2, 3, true);
  });
  m.SeleccionaOpcion(C::OptBeneficiosTrib, 1);  // answered again with code "1"
  EXPECT_FALSE(m.TabVisible(C::SSTab2, 3));
  EXPECT_FALSE(m.Enabled(C::SSTab2, 3));
}

TEST_F(PreguntasTest, TheLegalBasisCombosOpenTheirOtherTextOnlyForTheOtherCode) {
  struct Caso {
    C combo;
    std::vector<std::string> items;
    int item;
    int casilla, etiqueta;
    bool abierta;
    std::optional<bool> estudio;  // Label1(71), which only the exoneration combo sets
  };
  const std::vector<std::string> exonera = {"", Item("Religiosas", "1"), Item("Fundaciones", "2"),
                                            Item("Universidades", "3"), Item("Otros", "4")};
  const std::vector<std::string> inafecta = {"", Item("Sector Público", "1"), Item("Otros - Especifique", "6")};
  // The code for the other text differs between the lists: "4" opens box 216 in the exoneration
  // combo and "6" opens box 222 in the other one. Label 71 is off for exoneration codes "3" and
  // "4", and on for "1" and for the blank item.
  const Caso casos[] = {
      {C::cboBaseLegalExonera, exonera, 4, 216, 15, true, false},
      {C::cboBaseLegalExonera, exonera, 3, 216, 15, false, false},
      {C::cboBaseLegalExonera, exonera, 1, 216, 15, false, true},
      {C::cboBaseLegalExonera, exonera, 0, 216, 15, false, true},
      {C::cboBaseLegalInafecta, inafecta, 2, 222, 34, true, std::nullopt},
      {C::cboBaseLegalInafecta, inafecta, 1, 222, 34, false, std::nullopt},
      {C::cboBaseLegalInafecta, inafecta, 0, 222, 34, false, std::nullopt},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(Def(k.combo).nombre) + " " + k.items[static_cast<std::size_t>(k.item)]);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      m.SetComboItems(k.combo, k.items);
      m.SetTexto(k.casilla, "TEXTO");
      // The label starts in the opposite state to the expected one, so a handler that did nothing
      // would fail. When nothing is expected of it, it starts enabled and is not checked.
      m.SetEnabled(C::Label1, 71, !k.estudio.value_or(false));
    });
    m.SetComboListIndex(k.combo, k.item);
    EXPECT_EQ(m.Enabled(C::Label1, k.etiqueta), k.abierta);
    EXPECT_EQ(e.Abierta(k.casilla), k.abierta);
    EXPECT_EQ(m.Texto(k.casilla), k.abierta ? "TEXTO" : "");
    if (k.estudio) {
      EXPECT_EQ(m.Enabled(C::Label1, 71), *k.estudio);
    }
  }
  // Edited, the exoneration basis only sets its label.
  Escena e;
  // Typing a text ending in "4" enables label 15, and "otra base", with no code at its end,
  // disables it. Box 216 stays enabled throughout, because the edit does not manage the box as a
  // pick does.
  e.m.EditaComboTexto(C::cboBaseLegalExonera, Item("otra base", "4"));
  EXPECT_TRUE(e.m.Enabled(C::Label1, 15));
  e.m.EditaComboTexto(C::cboBaseLegalExonera, "otra base");
  EXPECT_FALSE(e.m.Enabled(C::Label1, 15));
  EXPECT_TRUE(e.m.TxtValor(216).enabled);
}

TEST_F(PreguntasTest, AnAgreementOpensTheTypedTaxAndHydrocarbonsAndWithdrawsTheBenefits) {
  // A click discards the computed figures: box 113 becomes empty and 610 becomes "0". While
  // loading, the stored "1,000" and "0.0200" have to survive. For an exonerated taxpayer, with box
  // 803 at "1", box 113 becomes "0" instead of empty.
  struct Caso {
    bool cargando;
    bool exonerado;
    const char* impuesto;  // box 113 afterwards
    const char* coeficiente;  // box 610 afterwards
  };
  for (const Caso& k : {Caso{false, false, "", "0"}, Caso{true, false, "1,000", "0.0200"},
                        Caso{false, true, "0", "0"}}) {
    SCOPED_TRACE(std::to_string(k.cargando) + std::to_string(k.exonerado));
    Escena e;
    Modelo& m = e.m;
    e.RegimenGeneral();
    e.SinEventos([&] {
      if (k.exonerado) m.SetRespuesta(803, "1");
      m.SetTexto(113, "1,000");
      m.SetTexto(610, "0.0200");
      m.SeleccionaOpcion(C::OptBeneficiosTrib, 1);
      m.SeleccionaOpcion(C::OptMineria, 1);
      // The foreign-currency answer is given but its option disabled, so the test can tell apart
      // two effects: the agreement enables the question and does not erase the answer.
      m.SeleccionaOpcion(C::OptContMonExt, 1);
      m.SetEnabled(C::OptContMonExt, 1, false);
      m.SetEnabled(C::OptHidrocarburos, 0, false);
      m.SetTabVisible(C::SSTab2, 2, false);
      m.SetEnabled(C::SSTab2, 2, false);
    });
    m.bCargando = k.cargando;
    m.SeleccionaOpcion(C::OptConvEstab, 1);
    m.bCargando = false;
    EXPECT_EQ(m.Respuesta(804), "1");
    EXPECT_TRUE(e.Abierta(224));
    EXPECT_TRUE(m.Enabled(C::Label1, 46));
    EXPECT_TRUE(m.Enabled(C::Frame16));
    EXPECT_TRUE(m.Enabled(C::OptContMonExt, 1));
    EXPECT_TRUE(m.OpcionSel(C::OptContMonExt, 1)) << "its answer stays";
    EXPECT_EQ(m.Texto(113), k.impuesto);
    EXPECT_EQ(m.Texto(610), k.coeficiente);
    // The lock of box 113 is checked just for the taxpayer who is not exonerated, whose tax is
    // entered by hand under the agreement.
    if (!k.exonerado) {
      EXPECT_FALSE(m.TxtValor(113).locked) << "typed under an agreement";
    }
    EXPECT_EQ(m.Opcion(C::OptHidrocarburos), -1);
    EXPECT_TRUE(m.Enabled(C::OptHidrocarburos, 0));
    EXPECT_EQ(m.Opcion(C::OptMineria), -1);
    EXPECT_FALSE(m.Enabled(C::OptMineria, 1));
    EXPECT_FALSE(m.Enabled(C::Label1, 44));
    EXPECT_FALSE(m.TabVisible(C::SSTab3, 4));
    EXPECT_FALSE(m.TabVisible(C::SSTab3, 5));
    EXPECT_TRUE(m.TabVisible(C::SSTab2, 2));
    EXPECT_TRUE(m.Enabled(C::SSTab2, 2));
    EXPECT_FALSE(m.TabVisible(C::SSTab2, 3));
    EXPECT_FALSE(m.Enabled(C::SSTab2, 3));
    EXPECT_EQ(m.Opcion(C::OptBeneficiosTrib), -1);
    EXPECT_FALSE(m.Enabled(C::OptBeneficiosTrib, 0));
    EXPECT_FALSE(m.Enabled(C::OptBeneficiosTrib, 1));
    EXPECT_TRUE(m.AlgunCambio);
    // Mining, hydrocarbons and benefits are withdrawn without running the click of the forced
    // questions. Answering No to the agreement does the opposite and runs two of them.
    EXPECT_TRUE(gForzados.empty());
  }
}

TEST_F(PreguntasTest, NoAgreementForcesMiningAndHydrocarbonsNoAndReopensBenefitsForTheDomiciled) {
  for (bool domiciliado : {true, false}) {
    SCOPED_TRACE(domiciliado);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      m.SeleccionaOpcion(C::OptDomiciliado, domiciliado ? 1 : 0);
      m.SeleccionaOpcion(C::OptHidrocarburos, 1);
      m.SeleccionaOpcion(C::OptContMonExt, 1);
      m.SeleccionaOpcion(C::OptDecPagMonExt, 2);
      m.SeleccionaOpcion(C::OptBeneficiosTrib, 1);
      m.SetTexto(224, "123");
      m.SetEnabled(C::cboBeneficiosTrib, false);
      m.SetEnabled(201, false);
      e.OcultaAmazonia();
    });
    m.SeleccionaOpcion(C::OptConvEstab, 0);
    EXPECT_EQ(m.Respuesta(804), "0");
    // Both are forced to No, hydrocarbons first. The selections are withdrawn as well, so the
    // record is the place where the No can be seen: the hydrocarbons option reads -1 further down.
    EXPECT_EQ(gForzados, (std::vector<std::string>{"OptHidrocarburos:0", "OptMineria:0"}));
    EXPECT_EQ(m.Texto(224), "");
    EXPECT_TRUE(e.Cerrada(224));
    EXPECT_EQ(m.Opcion(C::OptContMonExt), -1);
    EXPECT_FALSE(m.Enabled(C::OptContMonExt, 0));
    EXPECT_EQ(m.Opcion(C::OptDecPagMonExt), -1);
    EXPECT_FALSE(m.Enabled(C::OptDecPagMonExt, 2));
    EXPECT_EQ(m.Opcion(C::OptHidrocarburos), -1);
    EXPECT_FALSE(m.Enabled(C::OptHidrocarburos, 1));
    EXPECT_FALSE(m.Enabled(C::OptMineria, 1));
    EXPECT_FALSE(m.TabVisible(C::SSTab2, 2));
    EXPECT_FALSE(m.Enabled(C::SSTab2, 2));
    // The Amazon tab comes back in both passes, also for the taxpayer who is not domiciled. It is
    // the benefit controls below that depend on the domicile.
    EXPECT_TRUE(m.TabVisible(C::SSTab2, 3));
    EXPECT_TRUE(m.Enabled(C::SSTab2, 3));
    EXPECT_EQ(m.Opcion(C::OptBeneficiosTrib), -1) << "unanswered";
    EXPECT_TRUE(m.Enabled(C::Label1, 9));
    EXPECT_EQ(m.Enabled(C::OptBeneficiosTrib, 1), domiciliado);
    EXPECT_EQ(m.Enabled(C::cboBeneficiosTrib), domiciliado);
    EXPECT_EQ(e.Abierta(201), domiciliado);
  }
}

TEST_F(PreguntasTest, AfterNoAgreementBenefitsSiWithoutACodeLeavesBox201OpenSoTheTaxIsTyped) {
  Escena e;
  Modelo& m = e.m;
  e.RegimenGeneral();
  e.SinEventos([&] { m.SetComboItems(C::cboBeneficiosTrib, kBeneficios); });
  // This No, for a domiciled taxpayer, opens box 201 and leaves the benefits unanswered. The Si
  // that follows selects no code and so does not close the box. With 201 open, box 113 is enabled
  // and unlocked.
  m.SeleccionaOpcion(C::OptConvEstab, 0);
  m.SeleccionaOpcion(C::OptBeneficiosTrib, 1);
  EXPECT_EQ(m.ComboListIndex(C::cboBeneficiosTrib), -1);
  EXPECT_TRUE(e.Abierta(201));
  EXPECT_TRUE(m.TxtValor(113).enabled);
  EXPECT_FALSE(m.TxtValor(113).locked);
}

// ---- The Amazon regime ----

void LlenaRegimen(Modelo& m) {
  // The location code lives in two places, the model's sUbigeo and the TxtUbigeo box, and both are
  // filled so that a handler clearing one of them is caught. Callers run this inside SinEventos,
  // since choosing the domicile or the zone would otherwise run handlers that alter these values.
  m.sUbigeo = "160101";
  m.SetTextoControl(C::TxtUbigeo, "160101");
  m.SetTextoControl(C::TxtOfReg, "IQUITOS");
  m.SetTextoControl(C::TxtFicha, "12");
  m.SetTextoControl(C::TxtFolio, "3");
  m.SetTextoControl(C::TxtAsiento, "4");
  m.SetTextoControl(C::TxtActFijAmazonia, "90000");
  m.SeleccionaOpcion(C::OptDomFiscal, 1);
  m.SeleccionaOpcion(C::OptZona, 0);
  m.SetEnabled(C::CmdZona1, true);
}

TEST_F(PreguntasTest, AmazonLawNoEmptiesTheLocationRegistryAndAssetsEvenWhileLoading) {
  for (bool cargando : {false, true}) {
    SCOPED_TRACE(cargando);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      LlenaRegimen(m);
      m.SetEnabled(C::OptUbicAmazonia, 1, false);
    });
    // Both passes expect the same result: answering No leaves no location, registry or assets,
    // even when they were just read from a stored declaration.
    m.bCargando = cargando;
    m.SeleccionaOpcion(C::OptLeyAmazonia, 0);
    m.bCargando = false;
    EXPECT_EQ(m.Respuesta(810), "0");
    EXPECT_EQ(m.sUbigeo, "");
    for (C texto : {C::TxtUbigeo, C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento, C::TxtActFijAmazonia})
      EXPECT_EQ(m.TextoControl(texto), "") << Def(texto).nombre;
    for (C texto : {C::TxtOfReg, C::TxtActFijAmazonia}) {
      EXPECT_FALSE(m.Enabled(texto));
      EXPECT_EQ(m.FondoDe(texto), Fondo::Boton);
    }
    for (C marco : {C::Frame20, C::Frame28, C::Frame22, C::Frame23}) EXPECT_FALSE(m.Enabled(marco));
    EXPECT_EQ(m.Opcion(C::OptDomFiscal), -1);
    EXPECT_FALSE(m.Enabled(C::OptDomFiscal, 1));
    EXPECT_EQ(m.Opcion(C::OptZona), -1);
    EXPECT_FALSE(m.Enabled(C::OptZona, 0));
    EXPECT_FALSE(m.Enabled(C::CmdZona1));
    EXPECT_TRUE(m.Enabled(C::OptUbicAmazonia, 1));
    EXPECT_TRUE(m.Enabled(C::Frame21));
    EXPECT_EQ(m.Opcion(C::OptUbicAmazonia), -1) << "without the frontier code the located question stays open";

    // Si afterwards: the entries open empty, the zone locked until the fiscal domicile is Si.
    m.SeleccionaOpcion(C::OptLeyAmazonia, 1);
    EXPECT_EQ(m.Respuesta(810), "1");
    EXPECT_EQ(m.TextoControl(C::TxtOfReg), "");
    EXPECT_TRUE(m.Enabled(C::TxtOfReg));
    EXPECT_EQ(m.FondoDe(C::TxtOfReg), Fondo::Blanco);
    EXPECT_TRUE(m.Enabled(C::Frame20));
    EXPECT_TRUE(m.Enabled(C::OptDomFiscal, 0));
    EXPECT_EQ(m.Opcion(C::OptDomFiscal), -1);
    // Si opens the texts and the domicile question but not the zone. With the domicile still
    // unanswered, both zone options and the picker's button remain disabled.
    EXPECT_FALSE(m.Enabled(C::OptZona, 0));
    EXPECT_FALSE(m.Enabled(C::OptZona, 1));
    EXPECT_FALSE(m.Enabled(C::CmdZona1));
  }
}

TEST_F(PreguntasTest, AmazonLawSiEmptiesTheLocationOnAClickButKeepsItWhileLoading) {
  for (bool cargando : {false, true}) {
    SCOPED_TRACE(cargando);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] { LlenaRegimen(m); });
    m.bCargando = cargando;
    m.SeleccionaOpcion(C::OptLeyAmazonia, 1);
    m.bCargando = false;
    // On a click the location starts over, but a stored declaration has to keep the code it was
    // saved with. The zone and domicile selections are cleared in both passes.
    EXPECT_EQ(m.TextoControl(C::TxtUbigeo), cargando ? "160101" : "");
    EXPECT_EQ(m.sUbigeo, cargando ? "160101" : "");
    EXPECT_EQ(m.TextoControl(C::TxtOfReg), "IQUITOS") << "the registry texts stay";
    EXPECT_EQ(m.Opcion(C::OptZona), -1);
    EXPECT_EQ(m.Opcion(C::OptDomFiscal), -1);
  }
}

TEST_F(PreguntasTest, WithTheFrontierCodeAmazonLawNoForcesLocatedNoAndLocksIt) {
  Escena e;
  Modelo& m = e.m;
  e.SinEventos([&] {
    // Setting just the text, without a list of items, is enough: the frontier code "3" is read
    // from its end.
    m.SetComboTexto(C::cboBeneficiosTrib, Item("Empresa industrial ubicada en Zona de Frontera", "3"));
    m.SeleccionaOpcion(C::OptUbicAmazonia, 1);
    m.SetEnabled(C::OptLeyAmazonia, 0, false);
  });
  m.SeleccionaOpcion(C::OptLeyAmazonia, 0);
  EXPECT_TRUE(m.OpcionSel(C::OptUbicAmazonia, 0));
  // Box 809 is not written by the setup, so its "0" shows that selecting the located No went
  // through that question's own handler. That handler also enables the law option which the setup
  // had disabled.
  EXPECT_EQ(m.Respuesta(809), "0") << "its handler ran";
  EXPECT_TRUE(m.Enabled(C::OptLeyAmazonia, 0)) << "located No offers the law again";
  EXPECT_FALSE(m.Enabled(C::OptUbicAmazonia, 0));
  EXPECT_FALSE(m.Enabled(C::OptUbicAmazonia, 1));
}

TEST_F(PreguntasTest, TheTwoQualifyingQuestionsExcludeEachOther) {
  Escena e;
  Modelo& m = e.m;
  m.SeleccionaOpcion(C::OptLeyAmazonia, 1);
  EXPECT_EQ(m.Opcion(C::OptUbicAmazonia), -1);
  EXPECT_FALSE(m.Enabled(C::OptUbicAmazonia, 1));
  EXPECT_FALSE(m.Enabled(C::Frame21));

  // The law's Si had cleared and disabled this question, so it is enabled by hand before answering
  // it. The exclusion then works in the other direction and the law loses its answer and its
  // frame.
  m.SetEnabled(C::OptUbicAmazonia, 1, true);
  m.SeleccionaOpcion(C::OptUbicAmazonia, 1);
  EXPECT_EQ(m.Respuesta(809), "1");
  EXPECT_EQ(m.Opcion(C::OptLeyAmazonia), -1);
  EXPECT_FALSE(m.Enabled(C::OptLeyAmazonia, 0));
  EXPECT_FALSE(m.Enabled(C::Label1, 12));
  EXPECT_FALSE(m.Enabled(C::Frame19));
  EXPECT_TRUE(m.Enabled(C::Frame20));
  EXPECT_TRUE(m.Enabled(C::TxtActFijAmazonia));

  // The registry text is restored silently to show that the located No leaves it alone, unlike the
  // No of the Amazon law, which empties it.
  e.SinEventos([&] { m.SetTextoControl(C::TxtOfReg, "IQUITOS"); });
  m.SeleccionaOpcion(C::OptUbicAmazonia, 0);
  EXPECT_EQ(m.Respuesta(809), "0");
  EXPECT_TRUE(m.Enabled(C::OptLeyAmazonia, 1));
  EXPECT_TRUE(m.Enabled(C::Frame19));
  EXPECT_TRUE(m.Enabled(C::Frame20)) << "located No never closes the regime";
  EXPECT_EQ(m.TextoControl(C::TxtOfReg), "IQUITOS");
}

TEST_F(PreguntasTest, AChangeOfZoneDiscardsTheLocationCodeAndMarksTheDeclarationChangedUnlessLoading) {
  struct Caso {
    const char* antes;  // sCasilla811 before
    int zona;
    bool conserva;
  };
  // The code is dropped when the box held a zone and the new one differs, as in "1" to 0 or "0" to
  // 1. With no zone before, or the same zone again, "160101" stays. Both passes expect this, so
  // loading does not prevent the discard; it just keeps the declaration from being marked as
  // changed.
  const Caso casos[] = {{"", 0, true},  {"", 1, true},  {"0", 0, true},
                        {"1", 1, true}, {"1", 0, false}, {"0", 1, false}};
  for (const Caso& k : casos) {
    for (bool cargando : {false, true}) {
      SCOPED_TRACE(std::string(k.antes) + " -> " + std::to_string(k.zona) + (cargando ? " loading" : ""));
      Escena e;
      Modelo& m = e.m;
      e.SinEventos([&] {
        m.SetRespuesta(811, k.antes);
        // Only the model's copy is set here and the text box is not. The later check that they
        // match therefore shows that the zone's handler writes the box, also when the code is
        // kept.
        m.sUbigeo = "160101";
        m.SetEnabled(C::CmdZona1, false);
      });
      m.bCargando = cargando;
      m.SeleccionaOpcion(C::OptZona, k.zona);
      m.bCargando = false;
      EXPECT_EQ(m.Respuesta(811), std::to_string(k.zona));
      EXPECT_EQ(m.sUbigeo, k.conserva ? "160101" : "");
      EXPECT_EQ(m.TextoControl(C::TxtUbigeo), m.sUbigeo);
      EXPECT_TRUE(m.Enabled(C::CmdZona1));
      EXPECT_EQ(m.AlgunCambio, !cargando);
    }
  }
}

TEST_F(PreguntasTest, TheLocationButtonAsksThePickerForTheChosenZoneAndACancelKeepsTheCode) {
  Escena e;
  Modelo& m = e.m;
  // The recomputation is turned off because this test is about the location alone.
  m.Change = nullptr;
  m.SetRespuesta(811, "1");
  m.sUbigeo = "160101";
  m.SetTextoControl(C::TxtUbigeo, "160101");

  // Box 811 holds "1" but no zone option is selected, and the picker is asked for zone "". The
  // button therefore reads the selected option and not the box.
  e.c.Click(C::CmdZona1);  // no zone chosen, cancelled
  EXPECT_EQ(m.TextoControl(C::TxtUbigeo), "160101");

  // The box already holds "1", so choosing option 1 is not a change of zone and the code is kept.
  // The zone asked for is the index plus one: option 1 asks for "2" and option 0 for "1".
  m.SeleccionaOpcion(C::OptZona, 1);
  e.c.Click(C::CmdZona1);  // cancelled
  EXPECT_EQ(m.sUbigeo, "160101");

  e.vista.respuesta = "170204";
  m.SeleccionaOpcion(C::OptZona, 0);  // another zone: the code is discarded
  EXPECT_EQ(m.TextoControl(C::TxtUbigeo), "");
  e.c.Click(C::CmdZona1);
  // The new code has to reach both copies: sUbigeo receives it from the picker, and the text box
  // from the activation that follows.
  EXPECT_EQ(m.sUbigeo, "170204");
  EXPECT_EQ(m.TextoControl(C::TxtUbigeo), "170204") << "shown by the form's activation";
  EXPECT_EQ(e.vista.titulos, (std::vector<std::string>{"Ubigeo Zona ", "Ubigeo Zona 2", "Ubigeo Zona 1"}));
  EXPECT_EQ(e.vista.zonas, (std::vector<std::string>{"", "2", "1"}));
}

// ---- Other indexes and values ----

TEST_F(PreguntasTest, AnotherIndexOnlyEmptiesTheAnswerAndRecomputesTheTax) {
  struct Caso {
    C pregunta;
    int casilla;
  };
  for (const Caso& k : {Caso{C::OptRectifica, 805}, Caso{C::OptConvEstab, 804}, Caso{C::OptLeyAmazonia, 810},
                        Caso{C::OptUbicAmazonia, 809}}) {
    SCOPED_TRACE(Def(k.pregunta).nombre);
    Escena e;
    Modelo& m = e.m;
    e.SinEventos([&] {
      m.SetRespuesta(k.casilla, "1");
      // The frame and the concept start disabled. Answering Si would enable one of them, depending
      // on the question, so finding both still disabled shows that index 2 took neither path.
      m.SetEnabled(C::Frame20, false);
      m.SetEnabled(C::ChkRenta, false);
    });
    // A value no rate has is placed here, so that "30" afterwards proves the rate was recomputed.
    // The rectification question is left out of that check.
    gsTasaRenta = "x";
    // The event is fired straight at the controller, because index 2 is neither the No nor the Si
    // option.
    EXPECT_TRUE(e.c.Dispara(k.pregunta, Evento::Click, 2));
    EXPECT_EQ(m.Respuesta(k.casilla), "");
    EXPECT_FALSE(m.Enabled(C::Frame20));
    EXPECT_FALSE(m.Enabled(C::ChkRenta));
    if (k.pregunta != C::OptRectifica) {
      EXPECT_EQ(gsTasaRenta, "30");
    }
  }
  // A grayed concept does nothing.
  Escena e;
  Modelo& m = e.m;
  e.Cargando([&] { m.SeleccionaOpcion(C::OptRectifica, 1); });
  // Value 2 is neither ticked nor unticked. The state left by the rectification remains: tabs 1,
  // 2, 3 and 5 enabled, tab 6 disabled, and boxes 144 and 163 open.
  m.SetCheck(C::ChkRenta, 2);
  m.SetCheck(C::ChkITF, 2);
  for (int t : {1, 2, 3, 5, 6}) EXPECT_EQ(m.Enabled(C::SSTab1, t), t != 6) << t;
  EXPECT_TRUE(e.Abierta(144));
  EXPECT_TRUE(e.Abierta(163));
}

// ---- Loading stored declarations ----

class CargaPreguntas : public prueba::BaseDeclaracion {
 protected:
  // This stores a header and one detail row per pair of box and value, then opens the declaration
  // as an existing one through the normal load. A failed load is reported but does not stop the
  // test, so the form is returned in that case too.
  std::unique_ptr<Formulario911> Abre(std::initializer_list<std::pair<const char*, const char*>> filas) {
    Cab(prueba::kRuc);
    for (const auto& [casilla, valor] : filas) Det(prueba::kRuc, casilla, valor);
    auto form = std::make_unique<Formulario911>(&db());
    form->m.iAccion = 1;
    form->m.sRuc = prueba::kRuc;
    form->m.sRazon = "EMPRESA";
    EXPECT_TRUE(form->Form_Load());
    return form;
  }
};

TEST_F(CargaPreguntas, AnAmazonDeclarationOpensWithItsZoneAndLocationAndNoMessage) {
  // There is no row for box 809, so the located question stays unanswered and is disabled by the
  // law's Si. Box 811 at "1" selects the second zone, and the location of box 812 has to survive
  // the handlers that run during the load.
  auto form = Abre({{"807", "1"}, {"810", "1"}, {"860", "1"}, {"811", "1"}, {"812", "160101"}});
  const Modelo& m = form->m;
  EXPECT_TRUE(m.OpcionSel(C::OptLeyAmazonia, 1));
  EXPECT_EQ(m.Opcion(C::OptUbicAmazonia), -1);
  EXPECT_FALSE(m.Enabled(C::OptUbicAmazonia, 1));
  EXPECT_TRUE(m.OpcionSel(C::OptZona, 1));
  EXPECT_TRUE(m.Enabled(C::CmdZona1));
  EXPECT_EQ(m.TextoControl(C::TxtUbigeo), "160101");
  EXPECT_EQ(m.sUbigeo, "160101");
  EXPECT_TRUE(m.Enabled(C::Frame20));
}

TEST_F(CargaPreguntas, ADeclarationStoredWithoutTheAmazonLawOpensWithoutLocation) {
  // The stored location is discarded: the No of box 810 empties it, and it must not come back from
  // box 812, which still holds it.
  auto form = Abre({{"810", "0"}, {"809", "0"}, {"812", "160101"}});
  const Modelo& m = form->m;
  EXPECT_EQ(m.TextoControl(C::TxtUbigeo), "");
  EXPECT_EQ(m.sUbigeo, "");
  EXPECT_FALSE(m.Enabled(C::Frame20));
  EXPECT_TRUE(m.Enabled(C::OptLeyAmazonia, 1));
}

TEST_F(CargaPreguntas, ADeclarationRectifyingIncomeTaxOnlyOpensWithItsTabsAndNoMessage) {
  // No row is stored for box 805, so its "1" has to come from what the load does with these two
  // rows. The ITF concept ends unticked but enabled, and its question disabled.
  auto form = Abre({{"871", "10"}, {"878", "1"}});
  const Modelo& m = form->m;
  EXPECT_TRUE(m.OpcionSel(C::OptRectifica, 1));
  EXPECT_EQ(m.Respuesta(805), "1");
  EXPECT_EQ(m.Check(C::ChkRenta), 1);
  EXPECT_EQ(m.Check(C::ChkITF), 0);
  EXPECT_TRUE(m.Enabled(C::ChkITF));
  for (int t : {1, 2, 3, 5}) EXPECT_TRUE(m.Enabled(C::SSTab1, t)) << t;
  EXPECT_FALSE(m.Enabled(C::SSTab1, 6));
  for (int t : {1, 2, 3, 4}) EXPECT_TRUE(m.Enabled(C::SSTab2, t)) << t;
  EXPECT_FALSE(m.Enabled(C::Frame27));
  EXPECT_FALSE(m.Enabled(C::OptITF, 1));
  for (int n : {144, 180}) EXPECT_TRUE(m.TxtValor(n).enabled) << n;
}

TEST_F(CargaPreguntas, ANewDeclarationOpensWithBothAmazonQuestionsAnsweredNo) {
  auto form = std::make_unique<Formulario911>(&db());
  // The action is left at its initial value and no declaration is stored, so the two No answers
  // come from the opening itself.
  ASSERT_TRUE(form->Form_Load());
  const Modelo& m = form->m;
  EXPECT_TRUE(m.OpcionSel(C::OptLeyAmazonia, 0));
  EXPECT_TRUE(m.OpcionSel(C::OptUbicAmazonia, 0));
  EXPECT_EQ(m.Respuesta(810), "0");
  EXPECT_EQ(m.Respuesta(809), "0");
  EXPECT_FALSE(m.Enabled(C::Frame20));
  EXPECT_FALSE(m.Enabled(C::CmdZona1));
}

// ---- The box driver ----

// The driver's picker on a form: the picker's line goes where the messages go.
struct VistaConsola final : PuertoVista {
  explicit VistaConsola(std::ostream& out) : out_(out) {}
  void MuestraUbigeo(const std::string& titulo, const std::string&, std::string& codigo) override {
    // The zone argument is ignored because the title already contains it. The selector takes a
    // code queued by an "ubigeo=" line, or cancels when none is left, and prints what it did on
    // the same stream as the messages.
    selector.Elige(titulo, out_, codigo);
    if (form) form->Form_Activate();
  }
  casillas::SelectorUbigeo selector;
  Formulario911* form = nullptr;

 private:
  std::ostream& out_;
};

class CasillasPreguntas : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    ui::SetModalHost(&host);
    // The form is built with the view's address and can be handed to the view only now. The
    // interpreter needs its link to the controller too, since without it the "click" and "ubigeo"
    // lines are refused.
    vista.form = &form;
    interprete.Preguntas(&form.controlador(), &vista.selector);
  }
  void TearDown() override {
    // The host is a member of this fixture, so it is unregistered before it is destroyed;
    // otherwise the global would keep pointing at it.
    ui::SetModalHost(nullptr);
    ResetSharedState();
  }
  std::string Impreso() {
    std::ostringstream out;
    casillas::ImprimePreguntas(form.m, out);
    return out.str();
  }

  // The order is required: host and vista write to salida, form uses vista, and interprete uses
  // form.m and host.
  std::ostringstream salida;
  casillas::HostConsola host{salida};
  VistaConsola vista{salida};
  Formulario911 form{nullptr, &vista};
  casillas::Interprete interprete{form.m, host};
};

TEST_F(CasillasPreguntas, TheQuestionLinesRunTheirHandlersAndThePrintingShowsTheirEffect) {
  Modelo& m = form.m;
  m.SetComboItems(C::cboBaseLegalInafecta, {"", Item("Otros - Especifique", "6")});
  // The lines build on each other. Ticking and unticking ChkRenta ends with the income-tax tabs
  // closed, and a single queued code serves the first of the two clicks, so the second one is
  // cancelled. The combo line has one space before the "6" where the item has thirty, and box 222
  // still opens.
  const char* lineas[] = {
      "option OptRectifica=1",
      "check ChkRenta=1",
      "check ChkRenta=0",
      "check chkItanPagos(1)=1",
      "combo cboBaseLegalInafecta=Otros - Especifique 6",
      "option OptZona=1",
      "ubigeo=160101",
      "click CmdZona1",
      "click CmdZona1",
  };
  for (const char* linea : lineas) ASSERT_EQ(interprete.Aplica(linea), std::nullopt) << linea;
  EXPECT_NE(salida.str().find("MSG [" + std::string(kTituloFrm911) + "] Recuerde que debe consignar"),
            std::string::npos)
      << salida.str();
  EXPECT_NE(salida.str().find("VENTANA Ubigeo Zona 2 -> 160101\nVENTANA Ubigeo Zona 2 -> Cancelar\n"),
            std::string::npos)
      << salida.str();
  EXPECT_EQ(m.TextoControl(C::TxtUbigeo), "160101");
  EXPECT_TRUE(m.TxtValor(222).enabled);
  const std::string impreso = Impreso();
  // The marks come in pairs. For an option they are S when selected and E when enabled, so "-E" is
  // enabled but not chosen. For a tab they are V when visible and E when enabled, so "V-" is a
  // visible tab that cannot be entered. The surrounding line breaks keep a name from matching
  // inside another line.
  for (const char* linea : {"\nOptRectifica(0)|-E\n", "\nOptRectifica(1)|SE\n", "\nOptZona(1)|SE\n", "\nChkRenta|0|E\n",
                            "\nchkItanPagos(1)|1|E\n", "\nSSTab1(1)|V-\n", "\nSSTab1(0)|VE\n", "\nSSTab2(4)|V-\n",
                            "\ncboBaseLegalInafecta|" , "\nsCasilla805=1\n", "\nsCasilla811=1\n", "\ngsUbigeo=160101\n",
                            "\ngsTasaRenta=30\n"})
    EXPECT_NE(impreso.find(linea), std::string::npos) << linea << impreso;

  // An empty text clears the combo (its click closes the other basis); another text is typed.
  ASSERT_EQ(interprete.Aplica("combo cboBaseLegalInafecta="), std::nullopt);
  EXPECT_EQ(m.ComboListIndex(C::cboBaseLegalInafecta), -1);
  EXPECT_FALSE(m.TxtValor(222).enabled);
  // This combo has no items in the test, so the text counts as typed, and its final "9" opens box
  // 201.
  ASSERT_EQ(interprete.Aplica("combo cboBeneficiosTrib=" + Item("escrito", "9")), std::nullopt);
  EXPECT_TRUE(m.TxtValor(201).enabled);
  EXPECT_NE(Impreso().find("\ncboBaseLegalInafecta||E-\n"), std::string::npos);
}

TEST_F(CasillasPreguntas, RefusesQuestionLinesItCannotApply) {
  struct Caso {
    const char* linea;
    const char* motivo;
  };
  // The rejected lines cover the value's range, the form of the line, the kind of control, the use
  // of an index on arrays and on single controls, and unknown names. The messages are compared
  // exactly, so rewording one in the interpreter requires changing it here.
  for (const Caso& c : std::vector<Caso>{
           {"check ChkRenta=3", "el valor de una marca es 0, 1 o 2"},
           {"check ChkRenta", "se esperaba check NOMBRE=valor"},
           {"check OptZona=1", "OptZona no es una marca"},
           {"check chkItanPagos=1", "chkItanPagos es un arreglo: se nombra NOMBRE(i)"},
           {"check ChkRenta(0)=1", "ChkRenta no es un arreglo"},
           {"check chkItanPagos(2)=1", "chkItanPagos no tiene el elemento 2"},
           {"check chkItanPagos(x)=1", "\"x\" no es un índice"},
           {"combo CmbX=1", "el control CmbX no existe"},
           {"combo ChkRenta=1", "ChkRenta no es una lista"},
           {"combo cboBeneficiosTrib", "se esperaba combo NOMBRE=texto"},
           {"click CmdGrabar", "se esperaba click CmdZona1"},
           {"ubigeo=", "se esperaba ubigeo=CÓDIGO"},
       }) {
    EXPECT_EQ(interprete.Aplica(c.linea), std::optional<std::string>(c.motivo)) << c.linea;
  }
  // Rejection has to happen before any effect: the check is still 0 after its five bad lines, and
  // the empty "ubigeo=" has queued no code.
  EXPECT_EQ(form.m.Check(C::ChkRenta), 0);
  EXPECT_TRUE(vista.selector.codigos.empty());
  // An interpreter that was not linked through Preguntas still accepts the form, but it has to
  // answer these two lines with a reason instead of using a missing controller or selector.
  casillas::Interprete sinControlador{form.m, host};
  EXPECT_EQ(sinControlador.Aplica("click CmdZona1"), std::optional<std::string>("el controlador no está disponible"));
  EXPECT_EQ(sinControlador.Aplica("ubigeo=1"), std::optional<std::string>("el selector de ubigeo no está disponible"));
  const std::string ayuda = casillas::Ayuda();
  for (const char* parte : {"check NOMBRE=v", "combo NOMBRE=texto", "click CmdZona1", "ubigeo=CODIGO",
                            "SSTabN(t)|VE", "NOMBRE(i)|SE", "gsTasaRenta"})
    EXPECT_NE(ayuda.find(parte), std::string::npos) << parte;
}

TEST(CasillasProgramaPreguntas, OnANewDeclarationTheCombosCodesDecideTheRateTheAmazonTabAndTheOtherTexts) {
  // The database belongs to this fixture and has to exist for as long as the program runs on its
  // file.
  testutils::FamilyFixture familia{testutils::Estado::Actualizada};
  const Corrida c = Corre("--db '" + familia.databaseFile().string() + "' abrir",
                          "option OptBeneficiosTrib=1\n"
                          "combo cboBeneficiosTrib=Sector Agrario - Ley 27360 1\n"
                          "combo cboBaseLegalExonera=Otros - Especifique 4\n"
                          "combo cboBaseLegalInafecta=Otros - Especifique 6\n");
  EXPECT_EQ(c.estado, 0) << c.errores;
  // Benefit code "1" gives the rate 15, hides the Amazon sub-tab (printed "--") and keeps box 201
  // closed, while codes "4" and "6" open boxes 216 and 222. The two Amazon questions appear
  // answered No although no line answers them, because the opening of a new declaration does it.
  for (const char* linea : {"\nOptLeyAmazonia(0)|SE\n", "\nOptUbicAmazonia(0)|SE\n", "\nsCasilla810=0\n",
                            "\nSSTab2(3)|--\n", "\ngsTasaRenta=15\n", "\n201||--VB\n", "\n216||E-V-\n",
                            "\n222||E-V-\n", "\ncboBeneficiosTrib=Sector Agrario - Ley 27360"})
    EXPECT_NE(c.salida.find(linea), std::string::npos) << linea << c.salida;
}

TEST(CasillasProgramaPreguntas, AScriptedRunAnswersTheQuestionsAndPrintsTheirEffects) {
  // There is no database here, so the combos have no items and their texts count as typed. The
  // agreement is answered Si and then No, which is why box 804 ends at "0" and sub-tab 2 is
  // hidden. The code is queued before the click because the picker takes it at that moment.
  const Corrida c = Corre("", "option OptRectifica=1\ncheck ChkRenta=1\ncheck ChkITF=1\noption OptConvEstab=1\n"
                               "option OptConvEstab=0\noption OptBeneficiosTrib=1\n"
                               "combo cboBeneficiosTrib=Otros - Especifique                    9\n"
                               "combo cboBaseLegalExonera=\ncombo cboBaseLegalInafecta=\n"
                               "option OptLeyAmazonia=1\noption OptUbicAmazonia=0\noption OptZona=1\n"
                               "ubigeo=160101\nclick CmdZona1\n");
  const std::string& salida = c.salida;
  EXPECT_EQ(c.estado, 0) << c.errores;
  // These are final states, so later lines may have undone earlier ones. OptBeneficiosTrib(1) ends
  // as "S-", selected but disabled, which shows that the two marks have to be read separately. The
  // picker names zone 2 because option 1 was chosen.
  for (const char* linea : {"] Recuerde que debe consignar", "\nVENTANA Ubigeo Zona 2 -> 160101\n", "\nChkRenta|1|E\n",
                            "\nChkITF|1|E\n", "\nsCasilla804=0\n", "\nsCasilla805=1\n", "\nsCasilla810=1\n",
                            "\nsCasilla811=1\n", "\nOptBeneficiosTrib(1)|S-\n", "\nSSTab2(2)|--\n", "\nSSTab2(3)|--\n",
                            "\n201||E-V-\n", "\n216||--VB\n", "\n222||--VB\n", "\ngsUbigeo=160101\n"})
    EXPECT_NE(salida.find(linea), std::string::npos) << linea << salida;
}

}  // namespace
