// Views follow the model through batches: one per user event, naming each thing that ended
// different from how the event found it, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "formulario_prueba.h"
#include "modelo.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace declaracion {

// GoogleTest finds this printer by the namespace of its argument, so it has to live in declaracion
// and not in the unnamed namespace below. Only the flags that are set are printed: a closed box
// 142 reads "142 enabled locked fondo".
void PrintTo(const CambioCasilla& c, std::ostream* os) {
  *os << c.casilla << (c.texto ? " texto" : "") << (c.enabled ? " enabled" : "") << (c.locked ? " locked" : "")
      << (c.visible ? " visible" : "") << (c.fondo ? " fondo" : "") << (c.maxLength ? " maxLength" : "");
}

// The tabs are printed as their bit mask in decimal, so changes to tabs 3 and 5 read as tabs=40.
void PrintTo(const CambioControl& c, std::ostream* os) {
  *os << Def(c.control).nombre << (c.valor ? " valor" : "") << (c.visible ? " visible" : "") << " tabs=" << c.tabs
      << (c.texto ? " texto" : "") << (c.enabled ? " enabled" : "") << (c.fondo ? " fondo" : "")
      << (c.items ? " items" : "");
}

}  // namespace declaracion

namespace {

using namespace declaracion;

// Everything a view can read from the model, through its public accessors.
struct Foto {
  // Whole copies of the boxes, so that later writes to the model leave an earlier picture
  // untouched.
  std::map<int, Caja> cajas;
  struct Control_ {
    // One number whose meaning follows the kind: the selected option, the tab in front or the
    // combo's index. It stays 0 for the other kinds and then never counts as a difference.
    int valor = 0;
    std::vector<int> checks;
    std::vector<bool> visibles;  // by element, tabs apart
    // Kept apart from visibles because a batch reports tab visibility as a bit mask and the
    // visibility of other controls as a single flag.
    std::vector<bool> tabs;
    std::vector<std::string> textos;
    std::vector<bool> enabled;
    // Stays Blanco where Toma reads no background, so such controls compare as equal.
    Fondo fondo = Fondo::Blanco;
    std::vector<std::string> items;
  };
  std::vector<Control_> controles;  // by catalogue position
  std::map<int, std::string> respuestas;
  // The position of each entry is the number of its Miembro, which Diferencia turns into a bit.
  std::vector<std::string> miembros;  // by Miembro
};

// Flattens the map so it can be compared as one member: 120 false and 881 true give "120-881+".
// The sign also separates one number from the next.
std::string Texto(const std::map<int, bool>& marcas) {
  std::string s;
  for (const auto& [n, b] : marcas) s += std::to_string(n) + (b ? "+" : "-");
  return s;
}

Foto Toma(const Modelo& m) {
  Foto f;
  for (int n : Modelo::CasillasTxtValor()) f.cajas[n] = m.TxtValor(n);
  for (const DefControl& d : kControles) {
    Foto::Control_ c;
    for (int i = d.primero; i < d.primero + d.cuantos; ++i) {
      // Both flags are read for each element; for a tab control the visible one goes to the list
      // that becomes the mask.
      c.enabled.push_back(m.Enabled(d.id, i));
      (d.tipo == TipoControl::Pestanas ? c.tabs : c.visibles).push_back(m.Visible(d.id, i));
    }
    switch (d.tipo) {
      case TipoControl::Opciones:
        c.valor = m.Opcion(d.id);
        break;
      case TipoControl::Check:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) c.checks.push_back(m.Check(d.id, i));
        break;
      case TipoControl::Pestanas:
        c.valor = m.Tab(d.id);
        break;
      case TipoControl::Combo:
        c.valor = m.ComboListIndex(d.id);
        c.textos.push_back(m.ComboTexto(d.id));
        c.items = m.ComboItems(d.id);
        c.fondo = m.FondoDe(d.id);
        break;
      case TipoControl::Texto:
      case TipoControl::Fecha:
      case TipoControl::Etiqueta:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) c.textos.push_back(m.TextoControl(d.id, i));
        // A label has no background of its own, so it is not asked for one.
        if (d.tipo != TipoControl::Etiqueta) c.fondo = m.FondoDe(d.id);
        break;
      case TipoControl::Marco:
      case TipoControl::Boton:
      case TipoControl::Grilla:
        break;
    }
    f.controles.push_back(c);
  }
  for (int n : Modelo::CasillasRespuesta()) f.respuestas[n] = m.Respuesta(n);
  // The order must follow the Miembro enumeration, and a new member needs its entry at the
  // matching place or the bits shift. The two focus fields are joined in one string because the
  // enumeration has a single foco.
  f.miembros = {std::to_string(m.iAccion), m.sRuc, m.sRazon, m.sCorrel, m.sNumControl,
                std::to_string(m.bHistorico), std::to_string(m.AlgunCambio), std::to_string(m.bCargando),
                std::to_string(m.bPrimeraVez), m.sPuedeRegistrar, Texto(m.bCasilla), m.formapago, m.montopago,
                m.codigobanco, m.numerocheque, std::to_string(m.focoCasilla) + "/" + m.focoControl};
  return f;
}

// The batch that names exactly what differs between two pictures of the model.
Lote Diferencia(const Foto& a, const Foto& b) {
  // Works only from the two pictures and knows nothing of the writes in between, which makes it an
  // independent check of the model's own bookkeeping. The flags say that something differs, not
  // what its new value is.
  Lote l;
  for (const auto& [n, x] : a.cajas) {
    const Caja& y = b.cajas.at(n);
    const CambioCasilla c{n, x.texto != y.texto, x.enabled != y.enabled, x.locked != y.locked, x.visible != y.visible,
                          x.fondo != y.fondo, x.maxLength != y.maxLength};
    // CambioCasilla{n} has the number and no flag set, so being equal to it means nothing changed
    // and the box is left out.
    if (c != CambioCasilla{n}) l.casillas.push_back(c);
  }
  for (std::size_t i = 0; i < kNumControles; ++i) {
    const auto &x = a.controles[i], &y = b.controles[i];
    std::uint32_t tabs = 0;
    // Only tab controls have entries here, so the mask stays 0 for the rest. A change in tab 3
    // sets bit 3, value 8; tabs 3 and 5 together give 40.
    for (std::size_t t = 0; t < x.tabs.size(); ++t)
      if (x.tabs[t] != y.tabs[t]) tabs |= 1u << t;
    // Changes in several elements of an array collapse into one flag for the control, except for
    // tabs, which keep their positions.
    const CambioControl c{kControles[i].id, x.valor != y.valor || x.checks != y.checks, x.visibles != y.visibles,
                          tabs, x.textos != y.textos, x.enabled != y.enabled, x.fondo != y.fondo, x.items != y.items};
    if (c != CambioControl{kControles[i].id}) l.controles.push_back(c);
  }
  for (const auto& [n, x] : a.respuestas)
    if (x != b.respuestas.at(n)) l.respuestas.push_back(n);
  // Bit i stands for the member at position i, the same numbering that Lote::Cambio is asked
  // about.
  for (int i = 0; i < kNumMiembros; ++i)
    if (a.miembros[static_cast<std::size_t>(i)] != b.miembros[static_cast<std::size_t>(i)]) l.miembros |= 1u << i;
  return l;
}

// Compares part by part so that a failure shows which one differs. The lists are compared in
// sequence: boxes and answers ascending by number, controls in catalogue order, each named once.
void EsperaIgual(const Lote& recibido, const Lote& esperado) {
  EXPECT_EQ(recibido.casillas, esperado.casillas);
  EXPECT_EQ(recibido.controles, esperado.controles);
  EXPECT_EQ(recibido.respuestas, esperado.respuestas);
  EXPECT_EQ(recibido.miembros, esperado.miembros);
}

// An observer that keeps every batch.
struct Registro {
  // The callback captures this, so the object must stay where it was built for as long as it is
  // subscribed.
  explicit Registro(Modelo& m) : m_(m), numero_(m.Suscribe([this](const Lote& l) { lotes.push_back(l); })) {}
  // Ends the subscription before the list it fills is destroyed. The model must still exist at
  // this point, so the tests declare it before the Registro.
  ~Registro() { m_.Desuscribe(numero_); }
  // Declared ahead of numero_ so that it is already constructed when the subscription is made in
  // the initializer list.
  std::vector<Lote> lotes;

 private:
  Modelo& m_;
  int numero_;
};

TEST(Observadores, AWriteOutsideAnyEventIsAnEventOfItsOwn) {
  Modelo m;
  Registro r(m);
  m.SetTexto(100, "5");
  m.SetEnabled(100, false);
  m.SetTexto(100, "5");      // the same text: nothing changes
  m.SetEnabled(100, false);  // the same state
  ASSERT_EQ(r.lotes.size(), 2u);
  EXPECT_EQ(r.lotes[0].casillas, (std::vector<CambioCasilla>{{.casilla = 100, .texto = true}}));
  // The flag means that the enabled state changed; the box was in fact just disabled.
  EXPECT_EQ(r.lotes[1].casillas, (std::vector<CambioCasilla>{{.casilla = 100, .enabled = true}}));
  EXPECT_TRUE(r.lotes[1].controles.empty() && r.lotes[1].respuestas.empty() && r.lotes[1].miembros == 0);
}

TEST(Observadores, NestedEventsJoinTheOutermostAndNameEachThingOnce) {
  Modelo m;
  Registro r(m);
  {
    Modelo::Evento exterior(m);
    m.SetTexto(461, "1");
    {
      Modelo::Evento interior(m);
      m.SetTexto(100, "1");
      // 461 is written a second time, from the inner event, and must still appear once in the
      // batch.
      m.SetTexto(461, "2");
      m.Descasilla(142);  // state and, the text being empty already, no text
    }
    // The inner event has ended by now, but only the end of the outermost one hands over a batch.
    EXPECT_TRUE(r.lotes.empty());
    // Joins the entry that 100 already has from the inner event, giving it both texto and fondo.
    m.SetFondo(100, Fondo::Boton);
  }
  ASSERT_EQ(r.lotes.size(), 1u);
  // Ordered by box number and not by time of writing: 461 was written first and comes last.
  EXPECT_EQ(r.lotes[0].casillas,
            (std::vector<CambioCasilla>{{.casilla = 100, .texto = true, .fondo = true},
                                        {.casilla = 142, .enabled = true, .locked = true, .fondo = true},
                                        {.casilla = 461, .texto = true}}));
}

TEST(Observadores, WhatChangedBackWithinTheEventIsNotNamed) {
  Modelo m;
  Registro r(m);
  m.SetTexto(101, "7");
  // Discards the batch of the preparatory write, so the checks below see only what the events
  // produce.
  r.lotes.clear();
  {
    Modelo::Evento e(m);
    m.SetTexto(101, "");
    m.SetTexto(101, "7");
    m.SetEnabled(103, false);
    m.SetEnabled(103, true);
    // The array starts with nothing selected, so selecting and removing returns it to -1 and
    // cancels out, although a click was raised on the way.
    m.SeleccionaOpcion(Control::OptPlan, 1);
    m.QuitaOpcion(Control::OptPlan);
  }
  EXPECT_TRUE(r.lotes.empty()) << "an event that changes nothing hands over no batch";
  {
    Modelo::Evento e(m);
    m.SetTexto(101, "");
    // The text goes out and comes back around this write, so only the lock survives as a
    // difference. Cancelling is decided for each property and not for the whole box.
    m.SetLocked(101, true);
    m.SetTexto(101, "7");
  }
  ASSERT_EQ(r.lotes.size(), 1u);
  EXPECT_EQ(r.lotes[0].casillas, (std::vector<CambioCasilla>{{.casilla = 101, .locked = true}}));
}

TEST(Observadores, ControlsAnswersAndMembersAreNamedToo) {
  Modelo m;
  Registro r(m);
  {
    Modelo::Evento e(m);
    m.SetTextoControl(Control::txtSaldoFavorContrib, "100");
    m.SetTab(Control::SSTab1, 5);
    m.SetTabVisible(Control::SSTab3, 3, false);
    m.SetTabVisible(Control::SSTab3, 5, false);
    m.SetFrameVisible(Control::FrameArrastre2005, false);
    m.SetCheck(Control::chkItanPagos, 1, 1);
    m.SeleccionaOpcion(Control::OptPlan, 2);
    // The combo's list is empty, so no item matches and its index stays at -1: texto is reported
    // without valor.
    m.SetComboTexto(Control::cboTipDocRepLegal, "06 - RUC");
    m.SetRespuesta(804, "1");
    m.SetRespuesta(217, "0");
    // Plain fields with no setter to announce them; the change is picked up when the event closes.
    m.AlgunCambio = true;
    m.focoControl = "CmdGrabar";
    m.bCasilla[881] = true;
    m.SetEnabled(Control::Label1, 9, false);
    // Disabling a single tab counts as enabled for the control; the tabs mask is about visibility
    // alone.
    m.SetEnabled(Control::SSTab2, 3, false);
    m.SetFondo(Control::TxtOfReg, Fondo::Boton);
    // Text and index were already empty and -1, so replacing the list shows up as items alone.
    m.SetComboItems(Control::CmbZona, {"", "LIMA"});
    m.SetTextoControl(Control::TxtNumOrdenE, 1, "0001");
    m.SetVisible(Control::CmbRuc, false);
    m.codigobanco = "011";
  }
  ASSERT_EQ(r.lotes.size(), 1u);
  const Lote& l = r.lotes[0];
  EXPECT_TRUE(l.casillas.empty());
  // Catalogue order again, whatever the order of the writes above. Tabs 3 and 5 of SSTab3 were
  // hidden by separate calls and share one mask.
  EXPECT_EQ(l.controles, (std::vector<CambioControl>{{.control = Control::OptPlan, .valor = true},
                                                     {.control = Control::chkItanPagos, .valor = true},
                                                     {.control = Control::FrameArrastre2005, .visible = true},
                                                     {.control = Control::SSTab1, .valor = true},
                                                     {.control = Control::SSTab2, .enabled = true},
                                                     {.control = Control::SSTab3, .tabs = (1u << 3) | (1u << 5)},
                                                     {.control = Control::cboTipDocRepLegal, .texto = true},
                                                     {.control = Control::CmbRuc, .visible = true},
                                                     {.control = Control::CmbZona, .items = true},
                                                     {.control = Control::TxtNumOrdenE, .texto = true},
                                                     {.control = Control::TxtOfReg, .fondo = true},
                                                     {.control = Control::txtSaldoFavorContrib, .texto = true},
                                                     {.control = Control::Label1, .enabled = true}}));
  // 804 was written before 217; the batch sorts them.
  EXPECT_EQ(l.respuestas, (std::vector<int>{217, 804}));
  EXPECT_TRUE(l.Cambio(Miembro::AlgunCambio));
  EXPECT_TRUE(l.Cambio(Miembro::foco));
  EXPECT_TRUE(l.Cambio(Miembro::bCasilla));
  EXPECT_TRUE(l.Cambio(Miembro::codigobanco));
  // A member nobody touched, to show that the bits are not simply all set.
  EXPECT_FALSE(l.Cambio(Miembro::bCargando));
}

TEST(Observadores, AMemberWrittenBetweenEventsComesWithTheNextBatch) {
  Modelo m;
  Registro r(m);
  m.bCargando = true;  // a plain field: nobody is told yet
  EXPECT_TRUE(r.lotes.empty());
  m.SetTexto(100, "1");
  ASSERT_EQ(r.lotes.size(), 1u);
  // An exact comparison of the mask, so no other member may come along with it.
  EXPECT_EQ(r.lotes[0].miembros, 1u << static_cast<int>(Miembro::bCargando));
  m.SetTexto(100, "2");
  ASSERT_EQ(r.lotes.size(), 2u);
  // Handing over a batch renews the state that the members are compared with.
  EXPECT_EQ(r.lotes[1].miembros, 0u) << "the member was named once";
}

TEST(Observadores, EveryObserverGetsEachBatchInOrderEvenWhenOneWritesToTheModel) {
  Modelo m;
  std::vector<std::string> orden;
  m.Suscribe([&](const Lote& l) {
    orden.push_back("A" + std::to_string(l.casillas.front().casilla));
    // This write happens while the batch for 100 is still being delivered. The test on 100 keeps
    // the observer from writing again when its own batch for 101 arrives.
    if (l.casillas.front().casilla == 100) m.SetTexto(101, "x");  // a write of the observer: an event of its own
  });
  m.Suscribe([&](const Lote& l) { orden.push_back("B" + std::to_string(l.casillas.front().casilla)); });
  m.SetTexto(100, "1");
  // B must hear about 100 before anyone hears about 101: the nested batch waits until the current
  // one has reached every observer. Delivering it at once would give A100, A101, B101, B100.
  EXPECT_EQ(orden, (std::vector<std::string>{"A100", "B100", "A101", "B101"}));
}

TEST(Observadores, AnUnsubscribedObserverHearsNothingMoreEvenFromWithinABatch) {
  Modelo m;
  int a = 0, b = 0;
  // Declared before the lambda, which captures it by reference and reads it only when a batch
  // arrives, after Suscribe has returned the number.
  int numeroA = 0;
  numeroA = m.Suscribe([&](const Lote&) {
    ++a;
    m.Desuscribe(numeroA);  // leaves while its batch is handed over
  });
  // Comes after A in the list, so the first batch also proves that A's leaving does not make the
  // delivery skip its neighbour.
  const int numeroB = m.Suscribe([&](const Lote&) { ++b; });
  m.SetTexto(100, "1");
  m.SetTexto(100, "2");
  m.Desuscribe(numeroB);
  // Both are gone by now, so this write reaches no one: A counted only the first and B the first
  // two.
  m.SetTexto(100, "3");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST(Observadores, AnEventEndedByAnExceptionHandsItsChangesToTheNextBatch) {
  Modelo m;
  Registro r(m);
  try {
    Modelo::Evento e(m);
    m.SetTexto(100, "1");
    // Throws after 100 has changed; unwinding then destroys the event with that change still
    // pending.
    m.SetTexto(7, "no such box");
  } catch (const std::out_of_range&) {
  }
  // No batch is delivered during unwinding, so no observer runs while an exception is in flight.
  EXPECT_TRUE(r.lotes.empty());
  m.SetTexto(101, "2");
  ASSERT_EQ(r.lotes.size(), 1u);
  // The pending change of 100 was kept and arrives together with 101, so a view does not miss what
  // the model really holds.
  EXPECT_EQ(r.lotes[0].casillas,
            (std::vector<CambioCasilla>{{.casilla = 100, .texto = true}, {.casilla = 101, .texto = true}}));
}

TEST(Observadores, AnObserverSubscribedWithinAnEventHearsWhatChangesAfterwards) {
  Modelo m;
  std::vector<Lote> lotes;
  {
    Modelo::Evento e(m);
    m.SetTexto(100, "1");
    // The new observer starts from the state at this moment, in which 100 already has its text, so
    // only 101 is news to it.
    m.Suscribe([&](const Lote& l) { lotes.push_back(l); });
    m.SetTexto(101, "1");
  }
  ASSERT_EQ(lotes.size(), 1u);
  EXPECT_EQ(lotes[0].casillas, (std::vector<CambioCasilla>{{.casilla = 101, .texto = true}}));
}

// ---- One keystroke of a filled declaration, through the form's chain ----

class ObservadoresTecleo : public ::testing::Test {
 protected:
  // The shared state is reset both before and after each test, so these tests neither inherit
  // leftovers nor leave any for others.
  void SetUp() override {
    ResetSharedState();
    // Stored rows: additions, deductions, a loss balance and ITAN payments.
    form.datos.detalle = {{520, "3,000"}, {547, "1,000"}, {881, "40,000"}, {885, "2,000"}};
    form.datos.asistente = {{"9", {"200903", "4,000", "", "", "", "", ""}}};
    form.m.SeleccionaOpcion(Control::OptPlan, 1);
    form.m.SeleccionaOpcion(Control::OptRectifica, 0);
    form.m.SeleccionaOpcion(Control::OptActEco, 1);
    const std::pair<int, const char*> valores[] = {
        {461, "500,000"}, {462, "(10,000)"}, {464, "(200,000)"}, {468, "(30,000)"}, {469, "(40,000)"},
        {472, "(5,000)"}, {473, "2,000"},    {475, "1,000"},     {476, "500"},      {477, "100"},
        {478, "(50)"},    {480, "(2,000)"},  {486, "(1,000)"},   {490, "(30,000)"}, {123, "(1,000)"},
        {125, "(2,000)"}, {131, "1"},        {155, "90,000"},    {156, "1,000"},    {163, "(100)"},
        {164, "50"},      {300, "10,000"},   {303, "500"},       {331, "2,000"},    {352, "7,500"},
    };
    // These writes go through SetTexto like typing, so they set off the form's calculations and
    // the boxes end up consistent with each other before any test begins.
    for (const auto& [casilla, texto] : valores) form.m.SetTexto(casilla, texto);
    // Filling the form marks it as modified. Without this reset the later tests could not see the
    // mark turn on.
    form.m.AlgunCambio = false;  // as after a save
  }
  void TearDown() override { ResetSharedState(); }

  testutils::ScriptedModalHost host;  // any message not expected fails the test
  prueba::Formulario form;
};

TEST_F(ObservadoresTecleo, OneKeystrokeOn461HandsOverOneBatchOfExactlyWhatChanged) {
  // The year turns from a profit to a loss and back, and a keystroke that changes nothing.
  for (const char* tecleado : {"50,000", "500,000", "500,001", "500,001"}) {
    // Built anew for each keystroke, so its list holds only that keystroke's batch and the
    // subscription ends with the iteration.
    Registro r(form.m);
    const Foto antes = Toma(form.m);
    form.m.SetTexto(461, tecleado);
    const Lote esperado = Diferencia(antes, Toma(form.m));
    // The fourth text repeats the third, so nothing differs and no batch may arrive, not even an
    // empty one.
    if (esperado.Vacio()) {
      EXPECT_TRUE(r.lotes.empty()) << tecleado;
      continue;
    }
    ASSERT_EQ(r.lotes.size(), 1u) << tecleado;
    EsperaIgual(r.lotes[0], esperado);
    // Guards against a form that recalculates nothing, where both sides could match without any
    // box being named.
    EXPECT_FALSE(esperado.casillas.empty()) << tecleado;
  }
}

TEST_F(ObservadoresTecleo, ALossTurnsBoxStatesControlsAndMembers) {
  Registro r(form.m);
  const Foto antes = Toma(form.m);
  form.m.SetTexto(461, "50,000");
  ASSERT_EQ(r.lotes.size(), 1u);
  const Lote& l = r.lotes[0];
  EsperaIgual(l, Diferencia(antes, Toma(form.m)));
  // The batch is more than texts: box 120 opens, the carry-forward frame shows with option A
  // chosen, and the declaration is marked modified.
  const auto c120 =
      std::find_if(l.casillas.begin(), l.casillas.end(), [](const CambioCasilla& c) { return c.casilla == 120; });
  ASSERT_NE(c120, l.casillas.end());
  // Opening changes all three states at once, so all three flags are expected; they report the
  // change and not the resulting state.
  EXPECT_TRUE(c120->enabled && c120->locked && c120->fondo);
  EXPECT_FALSE(l.controles.empty());
  // Depends on SetUp having cleared the mark: had it been on already, there would be no change to
  // report.
  EXPECT_TRUE(l.Cambio(Miembro::AlgunCambio));
}

TEST_F(ObservadoresTecleo, TwoKeystrokesInOneEventHandOverOneBatch) {
  Registro r(form.m);
  const Foto antes = Toma(form.m);
  {
    // The braces matter: the batch is handed over when this event is destroyed, so it must end
    // before the list is examined.
    Modelo::Evento e(form.m);
    form.m.SetTexto(461, "50,000");
    form.m.SetTexto(462, "(20,000)");
  }
  ASSERT_EQ(r.lotes.size(), 1u);
  // Each keystroke runs the whole calculation, but the comparison spans both: values that existed
  // only between the two are not reported, and a box changed by both appears once.
  EsperaIgual(r.lotes[0], Diferencia(antes, Toma(form.m)));
}

}  // namespace
