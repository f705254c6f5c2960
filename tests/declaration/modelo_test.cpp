/*
 * Exercises the in-memory form: boxes reached by number and controls reached through a catalogue.
 * The tests hang lambdas on the Change and OptionClick hooks and compare the calls they record,
 * since the order and number of those calls matter as much as the stored values. The catalogue
 * tests walk kControles and use each entry's kind, first index and count to work out which
 * accessor calls must succeed and which must throw. Models are built inside the tests, so no state
 * passes from one to another.
 */
#include "modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using declaracion::BuscaControl;
using declaracion::Control;
using declaracion::Def;
using declaracion::DefControl;
using declaracion::kControles;
using declaracion::kNumControles;
using declaracion::Modelo;
using declaracion::TipoControl;

TEST(modelo, TheBoxListsOfTheForm) {
  EXPECT_EQ(Modelo::vCasillas().size(), 207u);
  EXPECT_EQ(Modelo::CasillasTxtValor().size(), 220u);
  EXPECT_EQ(Modelo::vCasillas().front(), 100);
  // The tail of the saved list does not ascend.
  const auto& v = Modelo::vCasillas();
  const auto cola = std::find(v.begin(), v.end(), 565);
  // Stops the test here if 565 is absent, because the next line reads nine elements from this
  // position.
  ASSERT_NE(cola, v.end());
  EXPECT_EQ(std::vector<int>(cola, cola + 9), (std::vector<int>{565, 876, 877, 610, 481, 483, 120, 143, 238}));
  EXPECT_EQ(v.back(), 426);
  EXPECT_TRUE(Modelo::EsTxtValor(854));
  EXPECT_FALSE(Modelo::EsTxtValor(7));
  EXPECT_THROW(Modelo().Texto(7), std::out_of_range);
}

// Change runs after the text is stored, so the hook already reads the new value. The second "100"
// adds no entry, while emptying the box counts as a change.
TEST(modelo, ADifferentTextRaisesChangeAtOnceTheSameTextNothing) {
  Modelo m;
  std::vector<std::pair<int, std::string>> cambios;
  m.Change = [&](int n) {
    cambios.emplace_back(n, m.Texto(n));
    // The entry for 461 is recorded before this write, and the call for 463 finishes inside the
    // one for 461, giving 461, 463, 461, 463. The condition on n ends the recursion at 463.
    if (n == 461) m.SetTexto(463, m.Texto(461));  // a nested write runs depth first
  };
  m.SetTexto(461, "100");
  m.SetTexto(461, "100");
  m.SetTexto(461, "");
  EXPECT_EQ(cambios, (std::vector<std::pair<int, std::string>>{{461, "100"}, {463, "100"}, {461, ""}, {463, ""}}));
}

// V reads the whole text as an amount: commas are dropped, parentheses mean negative and halves
// round away from zero, so -12.5 gives -13. L takes only the number the text starts with,
// unrounded: "1,234" stops at the comma and gives 1, and "(1,234)" gives 0.
TEST(modelo, WholeAmountAndLeadingNumber) {
  Modelo m;
  struct Caso {
    const char* texto;
    double v;
    double l;
  };
  for (const Caso& c : std::vector<Caso>{{"1,234", 1234, 1},
                                         {"(1,234)", -1234, 0},
                                         {"", 0, 0},
                                         {"12.5", 13, 12.5},
                                         {"-12.5", -13, -12.5},
                                         {"abc", 0, 0},
                                         {"0", 0, 0}}) {
    m.SetTexto(100, c.texto);
    EXPECT_EQ(m.V(100), c.v) << c.texto;
    EXPECT_EQ(m.L(100), c.l) << c.texto;
  }
}

TEST(modelo, OpeningAndClosingABox) {
  Modelo m;
  int cambios = 0;
  m.Change = [&](int) { ++cambios; };
  m.SetTexto(142, "500");
  m.Descasilla(142);
  EXPECT_EQ(m.Texto(142), "");
  EXPECT_FALSE(m.TxtValor(142).enabled);
  EXPECT_TRUE(m.TxtValor(142).locked);
  EXPECT_EQ(m.TxtValor(142).fondo, declaracion::Fondo::Boton);
  // One change comes from writing "500" and one from Descasilla emptying the box, so closing a box
  // also notifies whatever depends on it.
  EXPECT_EQ(cambios, 2);
  m.Habcasilla(142);
  EXPECT_TRUE(m.TxtValor(142).enabled);
  EXPECT_FALSE(m.TxtValor(142).locked);
  EXPECT_EQ(m.TxtValor(142).fondo, declaracion::Fondo::Blanco);
}

// Unlike SetTexto, selecting does not compare with the current state: choosing element 0 of
// OptZona twice clicks twice. QuitaOpcion raises no click, so three are recorded.
TEST(modelo, OptionArraysMayHaveNoneSelectedAndSelectingClicks) {
  Modelo m;
  std::vector<std::pair<Control, int>> clics;
  m.OptionClick = [&](Control a, int i) { clics.emplace_back(a, i); };
  EXPECT_EQ(m.Opcion(Control::OptPlan), -1);
  m.SeleccionaOpcion(Control::OptPlan, 2);
  EXPECT_TRUE(m.OpcionSel(Control::OptPlan, 2));
  m.QuitaOpcion(Control::OptPlan);
  EXPECT_EQ(m.Opcion(Control::OptPlan), -1);
  // Selecting the option already selected clicks again.
  m.SeleccionaOpcion(Control::OptZona, 0);
  m.SeleccionaOpcion(Control::OptZona, 0);
  EXPECT_EQ(clics, (std::vector<std::pair<Control, int>>{
                       {Control::OptPlan, 2}, {Control::OptZona, 0}, {Control::OptZona, 0}}));
}

// ---- The control catalogue ----

TEST(controles, EveryDeclaredControlIsFoundByItsExactName) {
  for (const DefControl& d : kControles) {
    // Addresses are compared, so both lookups must return the catalogue's own entry and not an
    // equal copy.
    EXPECT_EQ(&BuscaControl(d.nombre), &d) << d.nombre;
    EXPECT_EQ(&Def(d.id), &d) << d.nombre;
  }
  // The match is exact in case, length and trailing blanks. TxtValor is refused too, as those
  // boxes are reached by number and not through the catalogue.
  for (std::string_view nombre : {"OptPlann", "optplan", "SSTab9", "", "FrameArrastre2005 ", "TxtValor"})
    EXPECT_THROW(BuscaControl(nombre), std::out_of_range) << nombre;
}

TEST(controles, StartWithNothingSelectedCheckedOrHidden) {
  Modelo m;
  for (const DefControl& d : kControles) {
    switch (d.tipo) {
      case TipoControl::Opciones:
        EXPECT_EQ(m.Opcion(d.id), -1) << d.nombre;
        // Elements are numbered from primero, not from 0: with primero 1 and cuantos 2 the loop
        // visits 1 and 2.
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) EXPECT_FALSE(m.OpcionSel(d.id, i)) << d.nombre;
        break;
      case TipoControl::Check:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) EXPECT_EQ(m.Check(d.id, i), 0) << d.nombre;
        break;
      case TipoControl::Marco:
        EXPECT_TRUE(m.FrameVisible(d.id)) << d.nombre;
        break;
      case TipoControl::Pestanas:
        EXPECT_EQ(m.Tab(d.id), 0) << d.nombre;
        for (int t = 0; t < d.cuantos; ++t) EXPECT_TRUE(m.TabVisible(d.id, t)) << d.nombre;
        break;
      case TipoControl::Combo:
        EXPECT_EQ(m.ComboTexto(d.id), "") << d.nombre;
        break;
      case TipoControl::Texto:
        EXPECT_EQ(m.TextoControl(d.id), "") << d.nombre;
        break;
    }
  }
}

// Calls every accessor on control c: the accessors of its own kind with index i.
void UsaComo(Modelo& m, Control c, TipoControl tipo, int i) {
  // The index matters only to options, checks and tabs; the other kinds ignore it. The setter runs
  // first, so a call that throws there ends the case before any read.
  switch (tipo) {
    case TipoControl::Opciones:
      m.SeleccionaOpcion(c, i);
      (void)m.OpcionSel(c, i);
      break;
    case TipoControl::Check:
      m.SetCheck(c, i, 1);
      (void)m.Check(c, i);
      break;
    case TipoControl::Marco:
      m.SetFrameVisible(c, false);
      break;
    case TipoControl::Pestanas:
      m.SetTab(c, i);
      m.SetTabVisible(c, i, false);
      (void)m.TabVisible(c, i);
      break;
    case TipoControl::Combo:
      m.SetComboTexto(c, "x");
      break;
    case TipoControl::Texto:
      m.SetTextoControl(c, "x");
      break;
  }
}

TEST(controles, AWrongKindOrAnIndexTheControlDoesNotHaveThrowsAtOnce) {
  const TipoControl tipos[] = {TipoControl::Opciones, TipoControl::Check, TipoControl::Marco,
                               TipoControl::Pestanas, TipoControl::Combo, TipoControl::Texto};
  for (const DefControl& d : kControles) {
    Modelo m;
    for (TipoControl otro : tipos) {
      if (otro == d.tipo) continue;
      // Index 0 may also lie outside this control's range, yet invalid_argument is expected, so
      // the kind has to be checked before the index.
      EXPECT_THROW(UsaComo(m, d.id, otro, 0), std::invalid_argument) << d.nombre;
    }
    const bool indexado =
        d.tipo == TipoControl::Opciones || d.tipo == TipoControl::Check || d.tipo == TipoControl::Pestanas;
    if (!indexado) {
      EXPECT_NO_THROW(UsaComo(m, d.id, d.tipo, 0)) << d.nombre;
      continue;
    }
    for (int i = d.primero; i < d.primero + d.cuantos; ++i) EXPECT_NO_THROW(UsaComo(m, d.id, d.tipo, i)) << d.nombre;
    // The two indices just outside the range must fail: with primero 1 and cuantos 2, elements 1
    // and 2 work while 0 and 3 throw.
    EXPECT_THROW(UsaComo(m, d.id, d.tipo, d.primero - 1), std::out_of_range) << d.nombre;
    EXPECT_THROW(UsaComo(m, d.id, d.tipo, d.primero + d.cuantos), std::out_of_range) << d.nombre;
  }
  // A control number outside the catalogue.
  EXPECT_THROW(Modelo().Opcion(static_cast<Control>(kNumControles)), std::out_of_range);
}

TEST(controles, CheckBoxesSingleOrInArrays) {
  Modelo m;
  m.SetCheck(Control::ChkRenta, 1);
  EXPECT_EQ(m.Check(Control::ChkRenta), 1);
  m.SetCheck(Control::chkItanPagos, 1, 1);
  EXPECT_EQ(m.Check(Control::chkItanPagos, 0), 0);
  EXPECT_EQ(m.Check(Control::chkItanPagos, 1), 1);
  // An array's box needs its index.
  EXPECT_THROW((void)m.Check(Control::chkItanPagos), std::invalid_argument);
  // With two arguments the 1 is the value, not the index, so the array's element is left unnamed
  // and the call is refused.
  EXPECT_THROW(m.SetCheck(Control::chkItanPagos, 1), std::invalid_argument);
}

TEST(modelo, OnlyTheDeclaredAnswerFieldsExist) {
  Modelo m;
  for (int n : Modelo::CasillasRespuesta()) {
    m.SetRespuesta(n, "1");
    EXPECT_EQ(m.Respuesta(n), "1") << n;
  }
  // Being a text box is not enough to have an answer field: box 100 exists, yet its answer is
  // refused. 1000 and -1 check that numbers beyond either end throw as well.
  for (int n : {0, 100, 806, 999, 1000, -1}) {
    EXPECT_FALSE(Modelo::EsRespuesta(n)) << n;
    EXPECT_THROW(m.SetRespuesta(n, "1"), std::out_of_range) << n;
    EXPECT_THROW((void)m.Respuesta(n), std::out_of_range) << n;
  }
  EXPECT_THROW((void)m.Texto(1000), std::out_of_range);
  EXPECT_THROW((void)m.Texto(-100), std::out_of_range);
}

}  // namespace
