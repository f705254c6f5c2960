/*
 * Exercises the form model without a window: amount boxes addressed by number, named controls
 * addressed through the kControles catalogue, and the callbacks the model runs from inside its
 * setters. The tests install callbacks that append to a local vector or counter, write through the
 * setters, and compare what was recorded with the expected order. The catalogue tests loop over
 * kControles, so a newly declared control is exercised as soon as it is listed, according to its
 * TipoControl. A new kind needs a case in both switches below. No state is shared between tests,
 * since models are built inside them.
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

TEST(ModeloTest, TheBoxListsOfTheForm) {
  // Exact sizes, so adding or dropping a box must be matched by a deliberate edit here.
  EXPECT_EQ(Modelo::vCasillas().size(), 207u);
  EXPECT_EQ(Modelo::CasillasTxtValor().size(), 220u);
  EXPECT_EQ(Modelo::vCasillas().front(), 100);
  // The tail of the saved list does not ascend.
  const auto& v = Modelo::vCasillas();
  const auto cola = std::find(v.begin(), v.end(), 565);
  ASSERT_NE(cola, v.end());
  // Order counts, not just membership: 876 and 877 come before 610, and 120 follows 483, so a
  // sorted list would fail.
  EXPECT_EQ(std::vector<int>(cola, cola + 9), (std::vector<int>{565, 876, 877, 610, 481, 483, 120, 143, 238}));
  EXPECT_EQ(v.back(), 426);
  EXPECT_TRUE(Modelo::EsTxtValor(854));
  EXPECT_FALSE(Modelo::EsTxtValor(7));
  // An unknown box number throws even on a fresh model, instead of reading as an empty text.
  EXPECT_THROW(Modelo().Texto(7), std::out_of_range);
}

TEST(ModeloTest, ADifferentTextRaisesChangeAtOnceTheSameTextNothing) {
  Modelo m;
  std::vector<std::pair<int, std::string>> cambios;
  // The handler reads the box back, which proves the new text is already stored when Change runs.
  m.Change = [&](int n) {
    cambios.emplace_back(n, m.Texto(n));
    // Writing 463 re-enters this same handler before the outer call returns. The recursion ends
    // there because 463 writes nothing further.
    if (n == 461) m.SetTexto(463, m.Texto(461));  // a nested write runs depth first
  };
  m.SetTexto(461, "100");
  // Equal to the stored text, so neither 461 nor 463 is recorded again. Two effective writes with
  // two boxes each give the four entries expected.
  m.SetTexto(461, "100");
  m.SetTexto(461, "");
  EXPECT_EQ(cambios, (std::vector<std::pair<int, std::string>>{{461, "100"}, {463, "100"}, {461, ""}, {463, ""}}));
}

// V and L read the same text by different rules. V drops the grouping commas, takes parentheses as
// a minus sign and rounds to a whole number; L takes the number at the start and stops at the
// first character that cannot continue it.
TEST(ModeloTest, WholeAmountAndLeadingNumber) {
  Modelo m;
  struct Caso {
    const char* texto;
    double v;
    double l;
  };
  // "1,234" gives L only 1 because the comma ends the number, and "(1,234)" gives 0 because the
  // parenthesis comes first. The pair 12.5 and -12.5 fixes the rounding of halves away from zero,
  // to 13 and -13; rounding to even would give 12.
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

TEST(ModeloTest, OpeningAndClosingABox) {
  Modelo m;
  int cambios = 0;
  m.Change = [&](int) { ++cambios; };
  m.SetTexto(142, "500");
  // Closing a box also empties it, and that goes through the same change notice as typing: one
  // Change for "500" and one for the clearing make the two counted below.
  m.Descasilla(142);
  EXPECT_EQ(m.Texto(142), "");
  EXPECT_FALSE(m.TxtValor(142).enabled);
  EXPECT_TRUE(m.TxtValor(142).locked);
  EXPECT_EQ(m.TxtValor(142).fondo, declaracion::Fondo::Boton);
  EXPECT_EQ(cambios, 2);
  // Opening reverses all three marks of a closed box: disabled, locked and button-coloured.
  m.Habcasilla(142);
  EXPECT_TRUE(m.TxtValor(142).enabled);
  EXPECT_FALSE(m.TxtValor(142).locked);
  EXPECT_EQ(m.TxtValor(142).fondo, declaracion::Fondo::Blanco);
}

TEST(ModeloTest, OptionArraysMayHaveNoneSelectedAndSelectingClicks) {
  Modelo m;
  std::vector<std::pair<Control, int>> clics;
  m.OptionClick = [&](Control a, int i) { clics.emplace_back(a, i); };
  // -1 stands for no selection, since 0 is a real option index.
  EXPECT_EQ(m.Opcion(Control::OptPlan), -1);
  m.SeleccionaOpcion(Control::OptPlan, 2);
  EXPECT_TRUE(m.OpcionSel(Control::OptPlan, 2));
  // Removing the selection raises no click, which is why the recorded list has no entry for it.
  m.QuitaOpcion(Control::OptPlan);
  EXPECT_EQ(m.Opcion(Control::OptPlan), -1);
  // Selecting the option already selected clicks again.
  m.SeleccionaOpcion(Control::OptZona, 0);
  // Unlike SetTexto, selecting does not compare with the current value first, so handlers must
  // tolerate repeated clicks.
  m.SeleccionaOpcion(Control::OptZona, 0);
  EXPECT_EQ(clics, (std::vector<std::pair<Control, int>>{
                       {Control::OptPlan, 2}, {Control::OptZona, 0}, {Control::OptZona, 0}}));
}

// ---- The control catalogue ----

TEST(Controles, EveryDeclaredControlIsFoundByItsExactName) {
  for (const DefControl& d : kControles) {
    // Compares addresses, not contents: both lookups must return the catalogue entry itself. Two
    // entries sharing a name would fail here, since one name can lead to only one of them.
    EXPECT_EQ(&BuscaControl(d.nombre), &d) << d.nombre;
    EXPECT_EQ(&Def(d.id), &d) << d.nombre;
  }
  // Near misses: an extra letter, another case, a trailing blank. "TxtValor" is refused as well,
  // because the amount boxes are reached by number and not through the catalogue.
  for (std::string_view nombre : {"OptPlann", "optplan", "SSTab9", "", "FrameArrastre2005 ", "TxtValor"})
    EXPECT_THROW(BuscaControl(nombre), std::out_of_range) << nombre;
}

TEST(Controles, StartWithNothingSelectedCheckedOrHidden) {
  Modelo m;
  for (const DefControl& d : kControles) {
    // Valid indexes run from primero to primero + cuantos - 1, so an array that starts at 1 with
    // three elements has 1, 2 and 3.
    for (int i = d.primero; i < d.primero + d.cuantos; ++i) {
      EXPECT_TRUE(m.Enabled(d.id, i)) << d.nombre << i;
      EXPECT_TRUE(m.Visible(d.id, i)) << d.nombre << i;
    }
    switch (d.tipo) {
      case TipoControl::Opciones:
        // An option array holds one value for the whole group, so it is read once without an index
        // and then confirmed element by element.
        EXPECT_EQ(m.Opcion(d.id), -1) << d.nombre;
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) EXPECT_FALSE(m.OpcionSel(d.id, i)) << d.nombre;
        break;
      case TipoControl::Check:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) EXPECT_EQ(m.Check(d.id, i), 0) << d.nombre;
        break;
      case TipoControl::Marco:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) EXPECT_TRUE(m.FrameVisible(d.id, i)) << d.nombre;
        break;
      case TipoControl::Pestanas:
        EXPECT_EQ(m.Tab(d.id), 0) << d.nombre;
        for (int t = 0; t < d.cuantos; ++t) EXPECT_TRUE(m.TabVisible(d.id, t)) << d.nombre;
        break;
      // The combo's empty text, index -1 and empty list have to agree, as the index refers to a
      // position in that list.
      case TipoControl::Combo:
        EXPECT_EQ(m.ComboTexto(d.id), "") << d.nombre;
        EXPECT_EQ(m.ComboListIndex(d.id), -1) << d.nombre;
        EXPECT_TRUE(m.ComboItems(d.id).empty()) << d.nombre;
        EXPECT_EQ(m.FondoDe(d.id), declaracion::Fondo::Blanco) << d.nombre;
        break;
      case TipoControl::Texto:
      case TipoControl::Fecha:
      case TipoControl::Etiqueta:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i) EXPECT_EQ(m.TextoControl(d.id, i), "") << d.nombre;
        break;
      case TipoControl::Boton:
      case TipoControl::Grilla:
        break;
    }
  }
}

// Calls every accessor of one kind on control c, with index i where the accessor takes one.
void UsaComo(Modelo& m, Control c, TipoControl tipo, int i) {
  // The setter comes first in each case. For a control of the wrong kind that call already throws,
  // and the rest of the case is not reached.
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
      m.SetFrameVisible(c, i, false);
      (void)m.FrameVisible(c, i);
      break;
    case TipoControl::Pestanas:
      m.SetTab(c, i);
      m.SetTabVisible(c, i, false);
      (void)m.TabVisible(c, i);
      break;
    case TipoControl::Combo:
      // The list must be filled before an index is selected, because index 0 is valid only while
      // there is an item. The argument i plays no part for combos.
      m.SetComboItems(c, {"a", "x"});
      m.SetComboTexto(c, "x");
      m.SetComboListIndex(c, 0);
      break;
    case TipoControl::Texto:
    case TipoControl::Fecha:
    case TipoControl::Etiqueta:
      m.SetTextoControl(c, i, "x");
      (void)m.TextoControl(c, i);
      break;
    case TipoControl::Boton:
    case TipoControl::Grilla:
      break;  // only the flags every control has
  }
}

TEST(Controles, AWrongKindOrAnIndexTheControlDoesNotHaveThrowsAtOnce) {
  // Fecha and Etiqueta are left out because they share Texto's accessors, and Boton and Grilla
  // because UsaComo calls nothing for them and so could not throw.
  const TipoControl tipos[] = {TipoControl::Opciones, TipoControl::Check, TipoControl::Marco,
                               TipoControl::Pestanas, TipoControl::Combo, TipoControl::Texto};
  const auto conTexto = [](TipoControl t) {
    return t == TipoControl::Texto || t == TipoControl::Fecha || t == TipoControl::Etiqueta;
  };
  for (const DefControl& d : kControles) {
    Modelo m;
    for (TipoControl otro : tipos) {
      // Skips the control's own kind, and treats the three text kinds as one, since TextoControl
      // serves them all.
      if (otro == d.tipo || (conTexto(otro) && conTexto(d.tipo))) continue;
      EXPECT_THROW(UsaComo(m, d.id, otro, d.primero), std::invalid_argument) << d.nombre;
    }
    for (int i = d.primero; i < d.primero + d.cuantos; ++i) {
      EXPECT_NO_THROW(UsaComo(m, d.id, d.tipo, i)) << d.nombre;
      m.SetEnabled(d.id, i, false);
      m.SetVisible(d.id, i, false);
      EXPECT_FALSE(m.Enabled(d.id, i) || m.Visible(d.id, i)) << d.nombre;
    }
    // The nearest indexes outside the range on either side; for primero 0 and cuantos 2 these are
    // -1 and 2.
    EXPECT_THROW(m.SetEnabled(d.id, d.primero - 1, false), std::out_of_range) << d.nombre;
    EXPECT_THROW(m.SetVisible(d.id, d.primero + d.cuantos, false), std::out_of_range) << d.nombre;
    // Combo accessors take no index and the other two kinds have no accessors of their own, so a
    // bad index would pass through UsaComo unnoticed.
    if (d.tipo != TipoControl::Combo && d.tipo != TipoControl::Boton && d.tipo != TipoControl::Grilla) {
      EXPECT_THROW(UsaComo(m, d.id, d.tipo, d.primero - 1), std::out_of_range) << d.nombre;
      EXPECT_THROW(UsaComo(m, d.id, d.tipo, d.primero + d.cuantos), std::out_of_range) << d.nombre;
    }
    // The flags of an array go by element; a single control's also without an index.
    if (d.Arreglo()) {
      // Leaving out the index of an array is an invalid argument, distinct from the out_of_range
      // given for an index it does not have.
      EXPECT_THROW(m.SetEnabled(d.id, true), std::invalid_argument) << d.nombre;
      EXPECT_THROW((void)m.Visible(d.id), std::invalid_argument) << d.nombre;
    } else {
      m.SetEnabled(d.id, true);
      EXPECT_TRUE(m.Enabled(d.id)) << d.nombre;
    }
  }
  // A control number outside the catalogue.
  EXPECT_THROW(Modelo().Opcion(static_cast<Control>(kNumControles)), std::out_of_range);
}

TEST(Controles, ABackgroundOfItsOwnOnlyForTextBoxesDatesAndCombos) {
  Modelo m;
  m.SetFondo(Control::TxtOfReg, declaracion::Fondo::Boton);
  m.SetFondo(Control::mkeFechaReorganiza, declaracion::Fondo::Boton);
  m.SetFondo(Control::cboBeneficiosTrib, declaracion::Fondo::Boton);
  EXPECT_EQ(m.FondoDe(Control::TxtOfReg), declaracion::Fondo::Boton);
  for (Control c : {Control::OptPlan, Control::Label1, Control::FraPlan, Control::grdVehiculos})
    EXPECT_THROW(m.SetFondo(c, declaracion::Fondo::Boton), std::invalid_argument) << Def(c).nombre;
}

TEST(Controles, CombosTextsAndCheckBoxesRaiseTheirEvents) {
  Modelo m;
  std::vector<std::string> eventos;
  // Logging the text along with the name shows that the selected item's text is already in place
  // when the click arrives.
  m.ComboClick = [&](Control c) { eventos.push_back(std::string(Def(c).nombre) + "=" + m.ComboTexto(c)); };
  m.CheckClick = [&](Control c, int i) { eventos.push_back(std::string(Def(c).nombre) + std::to_string(i)); };
  m.TextoChange = [&](Control c, int i) { eventos.push_back(std::string(Def(c).nombre) + std::to_string(i)); };

  m.SetComboItems(Control::CmbZona, {"   ", "LIMA  15"});
  m.SetComboListIndex(Control::CmbZona, 1);
  m.SetComboListIndex(Control::CmbZona, 1);   // selecting the same item clicks again
  m.SetComboListIndex(Control::CmbZona, -1);  // cleared: a click too
  EXPECT_EQ(m.ComboTexto(Control::CmbZona), "");
  EXPECT_THROW(m.SetComboListIndex(Control::CmbZona, 2), std::out_of_range);
  // Setting the text from code finds the matching item and selects it silently, so the index
  // becomes 1 without a log entry.
  m.SetComboTexto(Control::CmbZona, "LIMA  15");  // no click
  EXPECT_EQ(m.ComboListIndex(Control::CmbZona), 1);
  // "LIMA" matches no item, so the selection is lost. The edit arrives through TextoChange with
  // index 0, logged as "CmbZona0".
  m.EditaComboTexto(Control::CmbZona, "LIMA");  // edited: a change, no click
  m.EditaComboTexto(Control::CmbZona, "LIMA");  // the same text: nothing
  EXPECT_EQ(m.ComboListIndex(Control::CmbZona), -1);
  m.SetComboItems(Control::CmbZona, {"x"});  // a new list: nothing selected, nothing raised
  EXPECT_EQ(m.ComboListIndex(Control::CmbZona), -1);
  EXPECT_EQ(m.ComboTexto(Control::CmbZona), "");

  m.SetCheck(Control::chkItanPagos, 1, 1);
  m.SetCheck(Control::chkItanPagos, 1, 1);  // the same value: nothing
  m.SetTextoControl(Control::TxtNumOrdenE, 1, "123");
  m.SetTextoControl(Control::TxtNumOrdenE, 1, "123");
  m.SetTextoControl(Control::Label1, 9, "Rubro");  // a label's caption raises nothing
  // Three combo clicks, one edit, one check and one text: the repeated writes of an equal value,
  // the new list and the label's caption leave no trace.
  EXPECT_EQ(eventos,
            (std::vector<std::string>{"CmbZona=LIMA  15", "CmbZona=LIMA  15", "CmbZona=", "CmbZona0", "chkItanPagos1",
                                      "TxtNumOrdenE1"}));
}

TEST(Controles, CheckBoxesSingleOrInArrays) {
  Modelo m;
  m.SetCheck(Control::ChkRenta, 1);
  EXPECT_EQ(m.Check(Control::ChkRenta), 1);
  m.SetCheck(Control::chkItanPagos, 1, 1);
  EXPECT_EQ(m.Check(Control::chkItanPagos, 0), 0);
  EXPECT_EQ(m.Check(Control::chkItanPagos, 1), 1);
  // An array's box needs its index.
  EXPECT_THROW((void)m.Check(Control::chkItanPagos), std::invalid_argument);
  // Here 1 is the value and not an index: this overload is for single boxes and refuses an array.
  EXPECT_THROW(m.SetCheck(Control::chkItanPagos, 1), std::invalid_argument);
}

TEST(ModeloTest, OnlyTheDeclaredAnswerFieldsExist) {
  Modelo m;
  for (int n : Modelo::CasillasRespuesta()) {
    m.SetRespuesta(n, "1");
    EXPECT_EQ(m.Respuesta(n), "1") << n;
  }
  // 100 is an amount box, which does not make it an answer field; the two sets are checked
  // separately.
  for (int n : {0, 100, 806, 999, 1000, -1}) {
    EXPECT_FALSE(Modelo::EsRespuesta(n)) << n;
    EXPECT_THROW(m.SetRespuesta(n, "1"), std::out_of_range) << n;
    EXPECT_THROW((void)m.Respuesta(n), std::out_of_range) << n;
  }
  EXPECT_THROW((void)m.Texto(1000), std::out_of_range);
  EXPECT_THROW((void)m.Texto(-100), std::out_of_range);
}

}  // namespace
