// The declaration window on the offscreen platform: its widgets built from the layout, the
// binder between them and the model, and the window opened on a database set up as the
// program's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "base_declaracion.h"
#include "basic_controls.h"
#include "check_box.h"
#include "combo_box.h"
#include "constructor.h"
#include "forma_de_pago_gvx.h"
#include "frm911.h"
#include "grillas_formulario.h"
#include "list_grid.h"
#include "option_button.h"
#include "tab_control.h"
#include "scripted_modal_host.h"
#include "text_box.h"

namespace {

using declaracion::Control;
using declaracion::DefControl;
using declaracion::Modelo;
using declaracion::TipoControl;
using prueba::kRuc;
using prueba::kRucOtro;

std::string Nombre(const QObject* o) { return o->objectName().toStdString(); }

// How many widgets of the window carry each name.
std::map<std::string, int> Nombres(const QWidget& ventana) {
  std::map<std::string, int> n;
  // The search goes down through all levels of children. Widgets without a name, such as those Qt
  // makes for its own use, are passed over, since they would otherwise add up under the empty
  // name.
  for (const QWidget* w : ventana.findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) ++n[Nombre(w)];
  return n;
}

TEST(Frm911Test, EachOfThe220BoxesExistsOnceAndThoseNoRulePlacesAreHidden) {
  // Without a database the window still builds all its widgets from the layout, which is enough
  // for the tests of names, captions and places.
  Frm911 ventana(nullptr);
  const auto nombres = Nombres(ventana);
  const std::regex caja("TxtValor\\(([0-9]+)\\)");
  std::set<int> construidas;
  for (const auto& [nombre, cuantos] : nombres) {
    std::smatch m;
    if (!std::regex_match(nombre, m, caja)) continue;
    EXPECT_EQ(cuantos, 1) << nombre;
    construidas.insert(std::stoi(m[1]));
  }
  const auto& todas = Modelo::CasillasTxtValor();
  // Comparing whole sets catches both a box that was not built and one built under a number the
  // model does not know.
  EXPECT_EQ(construidas, std::set<int>(todas.begin(), todas.end()));
  const std::set<int> ocultas = {1, 2, 3, 4, 5, 6, 12, 245, 249, 264, 854, 856, 858};
  // `isHidden` tells whether the widget itself was hidden, whatever its parents do. `isVisible`
  // would be false for every box here, as the window is never shown.
  for (int n : todas) EXPECT_EQ(ventana.TxtValor(n)->isHidden(), ocultas.contains(n)) << n;
}

TEST(Frm911Test, EachControlTheRulesNameExistsOnceUnderItsName) {
  Frm911 ventana(nullptr);
  const auto nombres = Nombres(ventana);
  // The labels and frames of the arrays that the form has: of Label1 those that show a text
  // of the form's own, of frame1 the eight frames of boxes.
  const std::set<int> etiquetas = {4,  5,  6,  7,  9,  11, 12, 13, 14, 15, 17, 18, 19, 20, 22, 24, 25, 26, 27,
                                   28, 29, 30, 31, 32, 33, 34, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46, 59, 63,
                                   64, 65, 66, 67, 68, 69, 79};
  const std::set<int> marcos = {1, 2, 3, 4, 5, 6, 7, 9};
  for (const DefControl& d : declaracion::kControles) {
    // A tab control is a single widget, so only its first index is looked for whatever `cuantos`
    // says. Other arrays are walked from `primero` over `cuantos` elements.
    for (int i = d.primero; i < d.primero + (d.tipo == TipoControl::Pestanas ? 1 : d.cuantos); ++i) {
      // Only Label1 and frame1 may have gaps: an index outside their lists must have no widget at
      // all, and the check below then expects 0. For other controls each declared index must
      // exist.
      const bool tiene = d.id == Control::Label1 ? etiquetas.contains(i) : d.id == Control::frame1 ? marcos.contains(i)
                                                                                                  : true;
      const std::string nombre = vista911::NombreDe(d.id, i);
      const auto it = nombres.find(nombre);
      EXPECT_EQ(it == nombres.end() ? 0 : it->second, tiene ? 1 : 0) << nombre;
    }
  }
  EXPECT_EQ(nombres.at("FormaDePagoGVX1"), 1);
  // Every name of the window in the catalogue's shape is a declared element.
  const std::regex elemento("([A-Za-z0-9]+)\\(([0-9]+)\\)");
  for (const auto& [nombre, cuantos] : nombres) {
    std::smatch m;
    // The boxes are left out because they are not in the catalogue of controls; the test before
    // this one covers them.
    if (!std::regex_match(nombre, m, elemento) || m[1] == "TxtValor") continue;
    EXPECT_TRUE(declaracion::BuscaControl(m[1].str()).Indice(std::stoi(m[2]))) << nombre;
  }
}

TEST(Frm911Test, TheAssistedBoxesShowCyanFromTheStart) {
  Frm911 ventana(nullptr);
  const QColor cian(0, 255, 255);
  // Both directions are checked: the boxes of the first list carry the colour before any event has
  // run, and those of the second must not carry it.
  for (int n : {103, 127, 301, 486}) EXPECT_EQ(ventana.TxtValor(n)->palette().color(QPalette::Base), cian) << n;
  for (int n : {227, 278, 100}) EXPECT_NE(ventana.TxtValor(n)->palette().color(QPalette::Base), cian) << n;
}

TEST(Frm911Test, OnlyThePartnersSectionShowsAnImportButton) {
  Frm911 ventana(nullptr);
  struct Caso {
    Control botones;
    int cuantos;
    bool importar;
  };
  // The assets-out-of-use section has a fourth button of its own that has no action.
  const Caso casos[] = {{Control::cmdDistribucion, 4, false}, {Control::cmdSocios, 4, true},
                        {Control::cmdAlquileres, 3, false}};
  // Buttons 0 to 2 must show in each section. Button 3 is looked up only where the section
  // declares four, and it shows only where it imports; elsewhere it exists but stays hidden.
  for (const Caso& c : casos) {
    SCOPED_TRACE(declaracion::Def(c.botones).nombre);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ventana.Vistas().Como<ui::CommandButton>(c.botones, i)->isHidden()) << i;
    if (c.cuantos < 4) continue;
    auto* importar = ventana.Vistas().Como<ui::CommandButton>(c.botones, 3);
    ASSERT_NE(importar, nullptr);
    EXPECT_EQ(importar->isHidden(), !c.importar);
  }
}

TEST(Frm911Test, TabCaptionsAreTheFormsOwn) {
  Frm911 ventana(nullptr);
  // The ampersands and the odd spaces are part of the captions: the letter after "&" is the tab's
  // access key, so the texts are compared whole.
  const std::map<Control, std::vector<std::string>> esperados = {
      {Control::SSTab1,
       {"&Identificación", "  Estados  &Financieros", " Impuest&o a  la  Renta", "Créd. contra Imp. &Renta",
        "Determinac. de la De&uda", "Información C&omplement.", "Imp. Transac. Financieras"}},
      {Control::SSTab2,
       {" &Datos generales", "Exonerac.y otros benef", "Minería e Hidrocarb.", "&Amazonía y Frontera",
        "&Reorg.Socie. - ITAN", "Precios de Transferencia"}},
      {Control::SSTab3,
       {"A&ctivo", "&Pasivo y Patrimonio", "Estado de Gan. y Pérdidas", "Balance Comprobación", "Minería",
        "Hidrocarburos"}},
      {Control::SSTab4,
       {"Información Genera&l", "Desuso u Obsolescencia", "Pérdidas Extraordinarias",
        "Gastos realizados con no domic. deducibles de 3ra Categoría", "Identificación Vehículos cat. A2, A3, A4",
        "100 Principales socios, asociados y otros", "Alquileres Pagados", "Mermas  /  Desmedros",
        "Operaciones Financieras", "Regalías a Beneficiarios Domiciliados"}},
      {Control::SSTab6, {"Mermas", "Desmedros"}},
      {Control::SSTab7,
       {"Operaciones Financieras que le han Administrado", "Operaciones Financieras Administradas a Terceros"}},
  };
  for (const auto& [control, captions] : esperados) {
    auto* t = ventana.Vistas().Como<ui::TabControl>(control, 0);
    ASSERT_NE(t, nullptr);
    // The sizes must agree before the loop, which uses the tab's number as an index into
    // `captions`.
    ASSERT_EQ(t->Tabs(), static_cast<int>(captions.size()));
    for (int i = 0; i < t->Tabs(); ++i)
      EXPECT_EQ(t->TabCaption(i), captions[static_cast<std::size_t>(i)]) << declaracion::Def(control).nombre << i;
  }
}

// The result of the year under the trial balance: one line labelled as such, the four boxes
// side by side, each under its own heading and, in pairs, under the heading of its group.
TEST(Frm911Test, TheResultOfTheYearIsOneLabelledLineUnderItsHeadings) {
  Frm911 ventana(nullptr);
  // A box lies in a cell of its own and the cell in the table, hence two steps up. For the same
  // reason the place of a box is asked for through its parent below.
  QWidget* cuadro = ventana.TxtValor(240)->parentWidget()->parentWidget();
  auto* rejilla = qobject_cast<QGridLayout*>(cuadro->layout());
  ASSERT_NE(rejilla, nullptr);
  struct Lugar {
    // A row or column of -1 means that the widget is not in this layout.
    int fila = -1, columna = -1, columnas = 0;
  };
  const auto lugar = [&](QWidget* w) {
    Lugar l;
    int filas = 0;
    const int i = rejilla->indexOf(w);
    // `indexOf` gives -1 for a widget the layout does not hold; the place is then left at its
    // defaults, and the checks fail on it.
    if (i >= 0) rejilla->getItemPosition(i, &l.fila, &l.columna, &filas, &l.columnas);
    return l;
  };
  std::map<std::string, Lugar> rotulos;
  // Only the table's direct labels are taken, so those inside the cells do not mix in. The map
  // goes by text, and asking it for a heading that is not there gives a place with row -1.
  for (auto* l : cuadro->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) rotulos[l->text().toStdString()] = lugar(l);
  const Lugar fila = rotulos["Resultado del Ejercicio :"];
  ASSERT_GE(fila.fila, 0) << "the row's label";
  struct Caso {
    int casilla;
    const char* titulo;
    const char* grupo;
  };
  const Caso casos[] = {{240, "Activo", "Cuentas de Balance / Orden"},
                        {241, "Pasivo", "Cuentas de Balance / Orden"},
                        {242, "Pérdidas", "Resultados por Naturaleza"},
                        {243, "Ganancias", "Resultados por Naturaleza"}};
  // Starting from the label's own column requires the first box to lie to the right of the label,
  // and each following box to the right of the one before.
  int antes = fila.columna;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.casilla);
    const Lugar caja = lugar(ventana.TxtValor(c.casilla)->parentWidget());
    EXPECT_EQ(caja.fila, fila.fila);
    EXPECT_GT(caja.columna, antes) << "left to right";
    antes = caja.columna;
    const Lugar titulo = rotulos[c.titulo], grupo = rotulos[c.grupo];
    EXPECT_EQ(titulo.columna, caja.columna);
    EXPECT_LT(titulo.fila, caja.fila);
    EXPECT_LT(grupo.fila, titulo.fila);
    // The group heading covers the columns from its own up to, but not including, `columna +
    // columnas`. One at column 1 that spans 2 covers 1 and 2, and a box in column 3 is not under
    // it.
    EXPECT_TRUE(grupo.columna <= caja.columna && caja.columna < grupo.columna + grupo.columnas);
  }
}

// Each box of the general information's disabled-staff frame has its label on its row.
TEST(Frm911Test, TheDisabledStaffBoxesShowTheirLabels) {
  Frm911 ventana(nullptr);
  const struct {
    int casilla;
    const char* rotulo;
  } casos[] = {{289, "Casilla 289"}, {290, "Casilla 290"}, {291, "Porcentaje del personal con discapacidad empleado"}};
  for (const auto& c : casos) {
    QWidget* caja = ventana.TxtValor(c.casilla);
    // Here the box lies directly in the grid of its frame, with no cell between, so one step up is
    // enough.
    auto* rejilla = qobject_cast<QGridLayout*>(caja->parentWidget()->layout());
    ASSERT_NE(rejilla, nullptr) << c.casilla;
    int fila = -1, columna = -1, filas = 0, columnas = 0;
    rejilla->getItemPosition(rejilla->indexOf(caja), &fila, &columna, &filas, &columnas);
    QLayoutItem* primero = rejilla->itemAtPosition(fila, 0);
    // The place may hold nothing, or something that is no label; both end as null and are caught
    // by the assertion that follows.
    auto* rotulo = primero != nullptr ? qobject_cast<QLabel*>(primero->widget()) : nullptr;
    ASSERT_NE(rotulo, nullptr) << c.casilla;
    EXPECT_EQ(rotulo->text().toStdString(), c.rotulo);
    EXPECT_FALSE(rotulo->isHidden()) << c.casilla;
  }
}

TEST(Frm911Test, AControlOrBoxPlacedTwiceIsAFaultOfTheLayout) {
  QWidget raiz;
  vista911::Vistas vistas;
  vista911::Constructor constructor(raiz, vistas);
  QWidget contenedor;
  using vista911::Fila;
  using vista911::Tipo;
  // The same box twice in one call is enough for the throw, and the error comes while the layout
  // is built, before any window could show the box in two places.
  EXPECT_THROW(constructor.Filas({Fila{.tipo = Tipo::Casilla, .casilla = 100}, Fila{.tipo = Tipo::Casilla, .casilla = 100}},
                                 contenedor),
               std::logic_error);
  // The first call threw halfway, so its container may already hold a layout; the second case
  // starts on a fresh one. The rule is the same for a named control as for a box.
  QWidget otro;
  EXPECT_THROW(constructor.Filas({Fila{.tipo = Tipo::Texto, .control = Control::TxtRazon},
                                  Fila{.tipo = Tipo::Texto, .control = Control::TxtRazon}},
                                 otro),
               std::logic_error);
}

// ---- The binder ----

// A window shown (offscreen), so that the user's clicks reach its widgets.
class EnlaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ventana.show(); }
  Frm911 ventana{nullptr};
  // Bound to the model inside `ventana`, so it must be declared after it: members are made in the
  // order they are declared.
  Modelo& m = ventana.Datos().m;
};

TEST_F(EnlaceTest, TypingIn461RunsTheChainOnceAKeyAndShowsWhatItChangedDownToTheTax) {
  int escrituras461 = 0;
  // The window's own handler is kept and called from the new one, which only counts. Replacing it
  // outright would cut the chain of calculations this test looks at.
  const auto cadena = m.Change;
  m.Change = [&](int n) {
    escrituras461 += n == 461;
    cadena(n);
  };
  ui::TextBox* caja = ventana.TxtValor(461);
  caja->setFocus();
  QTest::keyClicks(caja, "100000");
  // "100000" is six keys and so six writes. A refresh that came back from the box to the model as
  // a new write would push the count above six.
  EXPECT_EQ(escrituras461, 6) << "each keystroke is one write, none echoed back";
  EXPECT_EQ(m.Texto(461), "100000");
  for (int n : {463, 466, 470, 484, 487, 100, 106, 110, 113})
    EXPECT_EQ(ventana.TxtValor(n)->Text(), m.Texto(n)) << n;
  EXPECT_EQ(ventana.TxtValor(463)->Text(), "100,000");
  EXPECT_EQ(ventana.TxtValor(110)->Text(), "100,000");
  // The amount passes unchanged through the chain, since nothing is subtracted, and the tax is 30%
  // of it: 100,000 gives 30,000.
  EXPECT_EQ(ventana.TxtValor(113)->Text(), "30,000");
}

TEST_F(EnlaceTest, OnlyWhatTheModelMarkedChangedIsRefreshed) {
  ui::TextBox* otra = ventana.TxtValor(300);
  {
    // With the signals blocked the box changes on screen and the model hears nothing. The inner
    // block ends the silence before the keys are typed.
    const QSignalBlocker sinAviso(otra);  // a text the model never saw
    otra->setText("marca");
  }
  QTest::keyClicks(ventana.TxtValor(461), "5");
  // A refresh of all boxes would have written the model's text over "marca". That it is still
  // there shows that only the changed boxes were written, while 463 did follow 461.
  EXPECT_EQ(otra->Text(), "marca");
  EXPECT_EQ(ventana.TxtValor(463)->Text(), "5");
}

TEST_F(EnlaceTest, TheModelsStateReachesTheWidgets) {
  {
    // The changes are made within one `Evento`, closed by the braces before the widgets are looked
    // at. Model writes in these tests keep to that pattern.
    Modelo::Evento e(m);
    m.SetTexto(142, "7");
    // The text set just before must go: `Descasilla` leaves the box blank, disabled and locked,
    // which is checked on the widget below.
    m.Descasilla(142);
    m.SetFondo(278, declaracion::Fondo::Cian);
    m.SetEnabled(Control::Label1, 9, false);
    m.SetVisible(Control::CmbRuc, false);
    m.SetTabVisible(Control::SSTab3, 3, false);
    m.SetEnabled(Control::SSTab1, 6, false);
    m.SetTab(Control::SSTab1, 4);
    m.SeleccionaOpcion(Control::OptITF, 1);
    m.SetCheck(Control::chkItanPagos, 1, 1);
    // The list comes before the index, which needs an item to point at. Index 0 is the blank entry
    // and 1 the zone.
    m.SetComboItems(Control::CmbZona, {"", "LIMA  15"});
    m.SetComboListIndex(Control::CmbZona, 1);
    m.SetTextoControl(Control::TxtNumOrdenE, 1, "0001");
    m.formapago = "C";
    m.codigobanco = "11";
  }
  const vista911::Vistas& v = ventana.Vistas();
  ui::TextBox* c142 = ventana.TxtValor(142);
  EXPECT_EQ(c142->Text(), "");
  EXPECT_FALSE(c142->Enabled());
  EXPECT_TRUE(c142->Locked());
  EXPECT_EQ(ventana.TxtValor(278)->palette().color(QPalette::Base), QColor(0, 255, 255));
  EXPECT_FALSE(v.Como<ui::Label>(Control::Label1, 9)->Enabled());
  EXPECT_FALSE(v.Como<ui::ComboBox>(Control::CmbRuc, 0)->Visible());
  auto* principal = v.Como<ui::TabControl>(Control::SSTab1, 0);
  EXPECT_EQ(principal->Tab(), 4);
  EXPECT_FALSE(principal->TabEnabled(6));
  EXPECT_FALSE(v.Como<ui::TabControl>(Control::SSTab3, 0)->TabVisible(3));
  EXPECT_TRUE(v.Como<ui::OptionButton>(Control::OptITF, 1)->Value());
  // Selecting one option must clear the others of its array, in the widgets as in the model.
  EXPECT_FALSE(v.Como<ui::OptionButton>(Control::OptITF, 0)->Value());
  EXPECT_EQ(v.Como<ui::CheckBox>(Control::chkItanPagos, 1)->Value(), 1);
  EXPECT_EQ(v.Como<ui::ComboBox>(Control::CmbZona, 0)->Text(), "LIMA  15");
  EXPECT_EQ(v.Como<ui::TextBox>(Control::TxtNumOrdenE, 1)->Text(), "0001");
  EXPECT_EQ(v.pago->formapago(), "C");
  EXPECT_EQ(v.pago->codigobanco(), "11");
}

TEST_F(EnlaceTest, WhatTheUserClicksSelectsOrTypesGoesToTheModel) {
  const vista911::Vistas& v = ventana.Vistas();
  std::vector<std::string> clics;
  // The rules' own handler is replaced here, so the click is only noted and no message can come
  // up. The exact list below also shows that one click is told once and not again for the option
  // it clears.
  m.OptionClick = [&](Control c, int i) { clics.push_back(std::string(declaracion::Def(c).nombre) + std::to_string(i)); };
  QTest::mouseClick(v.Como<ui::OptionButton>(Control::OptRectifica, 1), Qt::LeftButton);
  EXPECT_TRUE(m.OpcionSel(Control::OptRectifica, 1));
  EXPECT_EQ(clics, (std::vector<std::string>{"OptRectifica1"}));
  QTest::mouseClick(v.Como<ui::CheckBox>(Control::ChkRenta, 0), Qt::LeftButton);
  EXPECT_EQ(m.Check(Control::ChkRenta), 1);
  auto* telefono = v.Como<ui::TextBox>(Control::TxtTelefono, 0);
  QTest::keyClicks(telefono, "014");
  EXPECT_EQ(m.TextoControl(Control::TxtTelefono), "014");
  // Going through the widget and not through `m.SetTab` tests the way from the user to the model,
  // the opposite of the test before.
  v.Como<ui::TabControl>(Control::SSTab1, 0)->SetTab(2);
  EXPECT_EQ(m.Tab(Control::SSTab1), 2);
}

TEST_F(EnlaceTest, TheTabKeyGoesFromRowToRow) {
  const vista911::Vistas& v = ventana.Vistas();
  auto* telefono = v.Como<ui::TextBox>(Control::TxtTelefono, 0);
  telefono->setFocus();
  QTest::keyClick(telefono, Qt::Key_Tab);
  EXPECT_EQ(ventana.focusWidget(), v.De(Control::txtmail, 0));
  QTest::keyClick(ventana.focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(ventana.focusWidget(), v.De(Control::TxtNumOrdenE, 0));
  {
    Modelo::Evento e(m);
    // Focus can go only to a widget on a page that shows, so both the outer and the inner tab are
    // moved before 461 is given it.
    m.SetTab(Control::SSTab1, 1);
    m.SetTab(Control::SSTab3, 2);
  }
  ventana.TxtValor(461)->setFocus();
  QTest::keyClick(ventana.TxtValor(461), Qt::Key_Tab);
  EXPECT_EQ(ventana.focusWidget(), ventana.TxtValor(462));
}

// The results the calculations write are read-only and out of the Tab and Enter order: from 462
// both keys go on to 464, past 463; a click into 463 types nothing, and the chain still writes it.
TEST_F(EnlaceTest, TabAndEnterPassTheComputedResultsByWhichAreReadOnly) {
  {
    Modelo::Evento e(m);
    m.SetTab(Control::SSTab1, 1);
    m.SetTab(Control::SSTab3, 2);
  }
  for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
    ventana.TxtValor(462)->setFocus();
    // The keys start from 462 in both turns. Tab moves the focus at once; Enter needs the events
    // to be processed, and both must end on 464.
    QTest::keyClick(ventana.TxtValor(462), tecla);
    QApplication::processEvents();  // Enter sends its Tab queued
    EXPECT_EQ(ventana.focusWidget(), ventana.TxtValor(464)) << tecla;
  }
  for (int n : {463, 466, 467, 470, 471, 484, 485, 487, 489, 492, 493, 106, 107, 110, 111}) {
    // The lock is checked twice, in the model that decides it and in the widget that must obey it.
    EXPECT_TRUE(m.TxtValor(n).locked) << n;
    EXPECT_TRUE(ventana.TxtValor(n)->Locked()) << n;
  }
  for (int n : {461, 462, 464, 100, 101, 113, 120, 142}) EXPECT_FALSE(m.TxtValor(n).locked) << n << " stays typeable";
  QTest::keyClicks(ventana.TxtValor(461), "900");
  ui::TextBox* c463 = ventana.TxtValor(463);
  QTest::mouseClick(c463, Qt::LeftButton);
  // Locked is not disabled: the box can still take the focus, for instance to copy its amount, but
  // the keys that follow must leave no trace.
  EXPECT_EQ(ventana.focusWidget(), c463) << "a click still reaches it";
  QTest::keyClicks(c463, "5");
  // 461 holds 900 and 462 is blank, so the chain writes 900. A "5" let through would have shown as
  // 9005 or 5900.
  EXPECT_EQ(m.Texto(463), "900");
  EXPECT_EQ(c463->Text(), "900");
}

// The sections' totals show their amounts for reading beside the form's captions: disabled,
// locked, aligned right, on the button face; keys typed at them reach neither them nor the debt
// boxes they feed. The mining ITAN total never shows. Box 209 takes no typing either: only its
// combo writes it.
TEST_F(EnlaceTest, TheSectionTotalsAndTheZoneBoxTakeNoTyping) {
  const vista911::Vistas& v = ventana.Vistas();
  {
    Modelo::Evento e(m);
    m.SetTab(Control::SSTab1, 1);
    m.SetTab(Control::SSTab3, 4);
    m.SetTextoControl(Control::txtSaldoFavorFisco, "1,234");
  }
  const std::pair<Control, const char*> totales[] = {{Control::txtSaldoFavorFisco, "Total Saldo a Favor del Fisco :"},
                                                     {Control::txtSaldoFavorContrib, "Total Saldo a Favor del Contribuyente :"},
                                                     {Control::txtTotalHidrocar, "Total Impuesto a la Renta :"}};
  // The debt boxes are read before the keys are sent, so the checks after the loop compare with
  // the real starting values and not with supposed ones.
  const std::string antes139 = m.Texto(139), antes505 = m.Texto(505), antes146 = m.Texto(146);
  for (const auto& [control, rotulo] : totales) {
    SCOPED_TRACE(rotulo);
    auto* t = v.Como<ui::TextBox>(control, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isEnabled());
    EXPECT_TRUE(t->Locked());
    EXPECT_TRUE(t->alignment() & Qt::AlignRight);
    // The background must be the colour of the button face, which tells the reader that the amount
    // is not for typing, unlike the white of an open box.
    EXPECT_EQ(t->palette().color(QPalette::Base), t->palette().color(QPalette::Button));
    const auto etiquetas = t->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // The caption is looked for among the labels that share the total's parent, as it must stand
    // beside it and not just somewhere in the window.
    EXPECT_TRUE(std::ranges::any_of(etiquetas, [&](const QLabel* l) { return l->text() == QString::fromUtf8(rotulo); }));
    const std::string texto = m.TextoControl(control);
    // The keys are handed straight to the widget, which a user could not do with a disabled one;
    // even then nothing may change.
    QTest::keyClicks(t, "99");
    EXPECT_EQ(m.TextoControl(control), texto);
  }
  EXPECT_EQ(m.TextoControl(Control::txtSaldoFavorFisco), "1,234");
  EXPECT_EQ(m.Texto(139), antes139);
  EXPECT_EQ(m.Texto(505), antes505);
  EXPECT_EQ(m.Texto(146), antes146);
  EXPECT_TRUE(v.De(Control::txtTotalSaldoItanNoAplicado, 0)->isHidden());

  {
    Modelo::Evento e(m);
    m.SetTab(Control::SSTab1, 5);
    m.SetComboItems(Control::CmbZona, {"", "LIMA  15"});
    // Choosing the zone is what fills box 209: the number at the end of "LIMA  15" becomes its
    // "15". The keys sent below must not add to it.
    m.SetComboListIndex(Control::CmbZona, 1);
  }
  ui::TextBox* c209 = ventana.TxtValor(209);
  EXPECT_TRUE(c209->Locked());
  c209->setFocus();
  QTest::keyClicks(c209, "01234");
  EXPECT_EQ(m.Texto(209), "15");
  EXPECT_EQ(c209->Text(), "15");
}

// A click on the sub-tab "Minería" whose entry answers with the message of a stability agreement
// kept in national currency is not lost: once the message is answered the sub-tab is the one
// shown, in the window and in the model.
TEST_F(EnlaceTest, AClickOnTheMiningSubTabThatAMessageAnswersOpensIt) {
  testutils::ScriptedModalHost host;
  {
    // The answers as the identification left them, without their handlers.
    Modelo::Evento e(m);
    // The handler is put aside while the answers are set, so that their own messages do not come
    // up. A moved-from function has no defined content, hence the explicit null on the next line;
    // the handler returns before the tabs are moved.
    auto clic = std::move(m.OptionClick);
    m.OptionClick = nullptr;
    m.SeleccionaOpcion(Control::OptConvEstab, 1);
    m.SeleccionaOpcion(Control::OptContMonExt, 0);
    m.SeleccionaOpcion(Control::OptMineria, 1);
    m.OptionClick = std::move(clic);
    m.SetTab(Control::SSTab1, 1);
    // The mining page must not be the current one yet, or the click below would change nothing.
    m.SetTab(Control::SSTab3, 0);
  }
  auto* estados = ventana.Vistas().Como<ui::TabControl>(Control::SSTab3, 0);
  ASSERT_TRUE(estados->isVisible());
  host.ExpectExact("Debe ingresar la información ajustada por inflación", std::string(declaracion::kTituloFrm911),
                   ui::vbExclamation);
  QTabBar* fila = estados->tabBar();
  // A real click on the tab's own rectangle is used in place of `SetTab`, because the message
  // comes up in the middle of handling the mouse, and that is the case at stake.
  QTest::mouseClick(fila, Qt::LeftButton, {}, fila->tabRect(4).center());
  // Exactly one message: going on to the page after the answer must not ask again.
  EXPECT_EQ(host.shown().size(), 1u);
  EXPECT_EQ(estados->Tab(), 4);
  EXPECT_EQ(m.Tab(Control::SSTab3), 4);
  EXPECT_TRUE(ventana.Vistas().De(Control::grdMineria, 0)->isVisible());
}

TEST_F(EnlaceTest, ThePaymentControlPaysInCashOrByChequeOfABank) {
  {
    Modelo::Evento e(m);
    m.SetTab(Control::SSTab1, 4);  // the debt tab, where it lies
  }
  FormaDePagoGVX* pago = ventana.Vistas().pago;
  // The window has no database here, so the test hands over the banks itself. Their order gives
  // the index: 0 is "11" and 1 is "09".
  pago->SetBancos({{"11", "BBVA"}, {"09", "SCOTIABANK"}});
  // The two options are told apart by the order in which they were made: 0 is cash ("E") and 1 the
  // cheque ("C").
  auto* cheque = pago->findChildren<ui::OptionButton*>().at(1);
  QTest::mouseClick(cheque, Qt::LeftButton);
  EXPECT_EQ(m.formapago, "C");
  auto* banco = pago->findChild<ui::ComboBox*>();
  ASSERT_TRUE(banco->Enabled());
  // The combo opens only after the cheque was chosen, hence the assertion before this line. The
  // model receives the bank's code and not its name.
  banco->SetListIndex(1);
  EXPECT_EQ(m.codigobanco, "09");
  QTest::mouseClick(pago->findChildren<ui::OptionButton*>().at(0), Qt::LeftButton);
  EXPECT_EQ(m.formapago, "E");
  EXPECT_FALSE(banco->Enabled()) << "the bank is a cheque's";
  // The amount to pay comes from the model, never from the user.
  {
    Modelo::Evento e(m);
    // `montopago` is a plain field of the model; written within an `Evento`, it reaches the
    // payment control when the event is over.
    m.montopago = "1,500";
  }
  EXPECT_EQ(pago->montopago(), "1,500");
}

// ---- The window opened ----

class VentanaAbierta : public prueba::BaseDeclaracion {
 protected:
  // Opens the working declaration of the demo taxpayer in `ventana` and shows it; false when
  // the opening failed.
  static bool AbreGuardada(Frm911& ventana) {
    // `iAccion` 1 opens a stored declaration and 0 starts a new one. The members must be set
    // before `Abre`, which reads them to know what to load.
    ventana.SetMiembro("iAccion", std::int16_t{1});
    ventana.SetMiembro("sRuc", std::string(kRuc));
    ventana.SetMiembro("bHistorico", false);
    if (!ventana.Abre()) return false;
    ventana.show();
    return true;
  }
};

TEST_F(VentanaAbierta, ANewDeclarationShowsTheTaxpayersToPick) {
  Cont(kRucOtro, "OTRA EMPRESA S.A.");
  Frm911 ventana(&db());
  ventana.SetMiembro("iAccion", std::int16_t{0});
  ASSERT_TRUE(ventana.Abre());
  const vista911::Vistas& v = ventana.Vistas();
  auto* ruc = v.Como<ui::ComboBox>(Control::CmbRuc, 0);
  EXPECT_FALSE(ruc->isHidden());
  EXPECT_TRUE(v.De(Control::txtNumRUC, 0)->isHidden());
  // Two taxpayers: the one the fixture provides and the one added above.
  EXPECT_EQ(ruc->ListCount(), 2);
  EXPECT_TRUE(v.De(Control::fraNOrden, 0)->isHidden());
  EXPECT_GT(v.pago->findChild<ui::ComboBox*>()->ListCount(), 0) << "the banks of the code table";
  // The user picks a taxpayer who already has a declaration: refused.
  Cab(kRucOtro);
  host_.Expect("La declaración que desea registrar ya existe", ui::vbOK);
  ruc->SetListIndex(1);
  // The "N" is what keeps such a declaration from being registered later, even though the user
  // stays in the window.
  EXPECT_EQ(ventana.Datos().m.sPuedeRegistrar, "N");
  // Then one who has none: its name shows.
  ruc->SetListIndex(0);
  // The name is shown after three spaces, which the comparison includes.
  EXPECT_EQ(v.Como<ui::TextBox>(Control::TxtRazon, 0)->Text(), "   EMPRESA DEMOSTRACION S.A.C.");
  EXPECT_EQ(std::get<std::string>(ventana.Lee("sRuc")), kRuc);
}

TEST_F(VentanaAbierta, AStoredDeclarationShowsItsBoxesAndTypingRipplesThroughThem) {
  Cab(kRuc);
  // The sign is stored as a minus and shown as parentheses: "-1234" becomes "(1,234)".
  Det(kRuc, "101", "-1234");
  Det(kRuc, "871", "10");
  Det(kRuc, "239", "20090630");
  db().Execute("INSERT INTO F909ALQUILER (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_DOC, NRO_DOC) "
               "VALUES (6, ?, '2009', '0917', 6, '1')",
               {kRuc});
  Frm911 ventana(&db());
  ventana.SetMiembro("iAccion", std::int16_t{1});
  ventana.SetMiembro("sRuc", std::string(kRuc));
  ventana.SetMiembro("sRazon", std::string("EMPRESA DEMOSTRACION S.A.C."));
  ventana.SetMiembro("bHistorico", false);
  ASSERT_TRUE(ventana.Abre());
  const vista911::Vistas& v = ventana.Vistas();
  EXPECT_TRUE(v.De(Control::CmbRuc, 0)->isHidden());
  EXPECT_EQ(v.Como<ui::TextBox>(Control::txtNumRUC, 0)->Text(), kRuc);
  EXPECT_EQ(ventana.TxtValor(101)->Text(), "(1,234)");
  EXPECT_TRUE(v.Como<ui::OptionButton>(Control::OptRectifica, 1)->Value());
  EXPECT_EQ(v.Como<ui::CheckBox>(Control::ChkRenta, 0)->Value(), 1);
  EXPECT_EQ(v.Como<ui::CheckBox>(Control::ChkITF, 0)->Value(), 0);
  // The grids show the working rows the opening copied, as their descriptors say.
  auto* balance = v.Como<ui::ListGrid>(Control::grdBalanceAPP, 0);
  EXPECT_EQ(balance->RowCount(), 0) << "no chart of accounts chosen";
  auto* alquileres = v.Como<ui::ListGrid>(Control::grdAlquileres, 0);
  // The row was stored in F909ALQUILER before the opening, so its being here shows that the copy
  // to the working table was made and then read.
  EXPECT_EQ(alquileres->RowCount(), 1);
  QTest::keyClicks(ventana.TxtValor(461), "11000");
  EXPECT_EQ(ventana.TxtValor(463)->Text(), "11,000");
  EXPECT_EQ(ventana.TxtValor(100)->Text(), ventana.Datos().m.Texto(487));
  // The tax follows the typed amount: 30% of 11,000 is 3,300. Box 100 is compared with 487 in the
  // model, from which it takes its amount.
  EXPECT_EQ(ventana.TxtValor(113)->Text(), "3,300");
  EXPECT_TRUE(std::get<bool>(ventana.Lee("AlgunCambio")));
}

TEST_F(VentanaAbierta, GrabarAndValidarAtTheFootSaveAndCheckTheDeclaration) {
  gsRutaSistema = family_.systemFolder().string() + "/";
  Cab(kRuc);
  // The answers stored here get the declaration past the checks that would stop the save before it
  // writes.
  for (const auto& [casilla, valor] : {std::pair{"805", "0"}, {"878", "0"}, {"870", "1"}, {"100", "1000"}})
    Det(kRuc, casilla, valor);
  Frm911 ventana(&db());
  ASSERT_TRUE(AbreGuardada(ventana));
  const vista911::Vistas& v = ventana.Vistas();
  auto* grabar = v.Como<ui::CommandButton>(Control::CmdGrabar, 0);
  auto* validar = v.Como<ui::CommandButton>(Control::CmdValidar, 0);
  ASSERT_NE(grabar, nullptr);
  ASSERT_NE(validar, nullptr);
  EXPECT_EQ(grabar->Caption(), "&Grabar");
  EXPECT_EQ(validar->Caption(), "&Validar");
  EXPECT_TRUE(grabar->isVisible() && grabar->isEnabled());
  EXPECT_TRUE(validar->isVisible() && validar->isEnabled());

  declaracion::Modelo& m = ventana.Datos().m;
  {
    // Only the model is changed: the database still has "1000" for box 100, so the "2500" read
    // after the click can only come from the save.
    Modelo::Evento e(m);
    m.SetTexto(100, "2500");
  }
  // The messages are scripted in the order in which they come. The second one says that the
  // declaration was saved in spite of the first, so an inconsistency does not prevent the writing.
  host_.Expect("El importe a pagar de Renta 3ra es menor");
  host_.Expect("fue grabada con inconsistencias");
  QTest::mouseClick(grabar, Qt::LeftButton);
  EXPECT_EQ(db().Lookup("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = '100'", {std::string(kRuc)})
                .toText(),
            "2500");
  EXPECT_FALSE(std::get<bool>(ventana.Lee("AlgunCambio")));
  EXPECT_TRUE(ventana.isVisible()) << "a saved working declaration stays on screen";

  host_.Expect("El importe a pagar es menor que el saldo definitivo a pagar.");
  // The inconsistencies have a window of their own. The function given here stands for the user's
  // answer in it and leaves it in `gsMarcaConsist`, a global.
  host_.ExpectWindow("FrmConsist", [] { gsMarcaConsist = "A"; });
  QTest::mouseClick(validar, Qt::LeftButton);
  EXPECT_EQ(giEstadoValidacion, 2);
  // Asserted and not merely expected, because the next line dereferences the optional.
  ASSERT_TRUE(ventana.UltimaValidacion().has_value());
  EXPECT_TRUE(ventana.UltimaValidacion()->inconsistencias);

  // Opened again and left untouched, the saved declaration closes without a question.
  Frm911 otra(&db());
  ASSERT_TRUE(AbreGuardada(otra));
  EXPECT_FALSE(std::get<bool>(otra.Lee("AlgunCambio")));
  // No answer is scripted for this key, so a question would have nothing to answer it. The
  // opening's own recalculation must therefore not mark a declaration that was saved a moment ago.
  QTest::keyClick(&otra, Qt::Key_Escape);
  EXPECT_FALSE(otra.isVisible());
}

// Notes the main tab on screen when each message shows, and lets the scripted host answer.
struct HostDePestana final : ui::ModalHost {
  // The host puts itself in place when made and gives the place back to `base` when destroyed.
  // Both referred objects must outlive it, and hosts made one inside another must end in reverse
  // order.
  HostDePestana(ui::ModalHost& base, const ui::TabControl& pestanas) : base(base), pestanas(pestanas) {
    ui::SetModalHost(this);
  }
  ~HostDePestana() override { ui::SetModalHost(&base); }
  int messageBox(const ui::MessageRequest& pedido) override {
    // The tab is noted before the call goes on to the scripted host, which answers at once. Read
    // after the answer, it would not show what the user had in view while the message waited.
    vistas.push_back(pestanas.Tab());
    return base.messageBox(pedido);
  }
  ui::ModalHost& base;
  const ui::TabControl& pestanas;
  std::vector<int> vistas;
};

TEST_F(VentanaAbierta, APreSaveCheckShowsItsTabWhileItsMessageWaits) {
  Cab(kRuc);
  // The first three answers let the save reach the accountant's number in 208, which the check
  // refuses.
  for (const auto& [casilla, valor] : {std::pair{"805", "0"}, {"878", "0"}, {"870", "1"}, {"208", "20100066604"}})
    Det(kRuc, casilla, valor);
  Frm911 ventana(&db());
  ASSERT_TRUE(AbreGuardada(ventana));
  auto* principal = ventana.Vistas().Como<ui::TabControl>(Control::SSTab1, 0);
  // The start on tab 0 is what gives the 5 below its meaning: the check itself must have changed
  // the page.
  ASSERT_EQ(principal->Tab(), 0);
  host_.ExpectExact("El RUC del contador no es Válido.", std::string(declaracion::kTituloFrm911), ui::vbCritical);
  {
    // The inner braces remove this host right after the click, while the scripted one it stands in
    // front of still exists.
    HostDePestana mira(host_, *principal);
    QTest::mouseClick(ventana.Vistas().Como<ui::CommandButton>(Control::CmdGrabar, 0), Qt::LeftButton);
    EXPECT_EQ(mira.vistas, std::vector<int>{5});
  }
  EXPECT_EQ(ventana.focusWidget(), ventana.TxtValor(208));
  // The four rows are the ones stored above; a save that had begun would have changed their
  // number.
  EXPECT_EQ(Cuenta("DET"), 4) << "nothing written";
}

// Each check of Grabar and of Validar that names where the focus goes: after its message the
// focus is there, the command pressed by a click or by its access key, even when the user was
// on that very control before pressing it (the model then named it already). A check that
// names no control leaves the focus on the button.
TEST_F(VentanaAbierta, AfterACheckMessageTheFocusIsWhereTheCheckSaysHoweverTheCommandWasPressed) {
  gsRutaSistema = family_.systemFolder().string() + "/";
  struct Caso {
    const char* nombre;
    bool nueva;                   // a new declaration, else the stored one of the demo taxpayer
    // Brings the window to the state in which the check speaks. It may be empty, and is then not
    // called.
    std::function<void(Frm911&)> prepara;
    Control comando;
    const char* mensaje;
    std::function<QWidget*(Frm911&)> foco;  // where the focus goes; null: stays on the button
  };
  // These take the window as an argument because each run makes a new one; a widget found once
  // would belong to a window already gone.
  const auto ruc = [](Frm911& v) -> QWidget* { return v.Vistas().De(Control::CmbRuc, 0); };
  const auto caja208 = [](Frm911& v) -> QWidget* { return v.TxtValor(208); };
  const auto caja226 = [](Frm911& v) -> QWidget* { return v.TxtValor(226); };
  // What the user typed or chose, written to the window's model as one event.
  const auto enModelo = [](Frm911& v, const std::function<void(Modelo&)>& escribe) {
    Modelo& m = v.Datos().m;
    Modelo::Evento e(m);
    escribe(m);
  };
  // The other taxpayer picked, who has a declaration of this year already.
  const auto eligeOtro = [this](Frm911& v) {
    // The message comes up while the index is being set, so its answer must be scripted first.
    // Index 1 is the other taxpayer, whose declaration is stored before the loop.
    host_.Expect("La declaración que desea registrar ya existe");
    v.Vistas().Como<ui::ComboBox>(Control::CmbRuc, 0)->SetListIndex(1);
  };
  // The preparations build on one another as the checks do. With the taxpayer alone the first
  // question stops the command; with that question answered, the chart of accounts does; with
  // both, the declaration that already exists.
  const auto eligeOtroConItf = [&](Frm911& v) {
    eligeOtro(v);
    enModelo(v, [](Modelo& m) { m.SeleccionaOpcion(Control::OptITF, 0); });
  };
  const auto eligeOtroConTodo = [&](Frm911& v) {
    eligeOtroConItf(v);
    // Choosing a chart asks for confirmation on the spot; that message must be answered before the
    // command's own is scripted.
    host_.Expect("¿Confirma el Plan seleccionado?", ui::vbYes);
    enModelo(v, [](Modelo& m) { m.SeleccionaOpcion(Control::OptPlan, 1); });
  };
  // A number the box itself refuses as it is typed, and the check refuses again.
  const auto contador = [&](Frm911& v) {
    host_.Expect("El RUC no es Válido.");
    enModelo(v, [](Modelo& m) { m.SetTexto(208, "20100066604"); });
  };
  // The legal representative's document: its type picked in the combo, then its number typed.
  const auto representante = [&](const char* tipo, const char* numero, bool habilitada) {
    // What the inner function needs later is copied, except `enModelo`, taken by reference: it is
    // a local of the test and lives through the whole loop.
    return [this, &enModelo, tipo, numero, habilitada](Frm911& v) {
      auto* combo = v.Vistas().Como<ui::ComboBox>(Control::cboTipDocRepLegal, 0);
      const auto& items = v.Datos().m.ComboItems(Control::cboTipDocRepLegal);
      // `rfind(tipo, 0) == 0` is true only when the item begins with the code, so "06" does not
      // match an item that merely contains it. The place in the list then becomes the combo's
      // index.
      const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& i) { return i.rfind(tipo, 0) == 0; });
      ASSERT_NE(it, items.end()) << tipo;
      combo->SetListIndex(static_cast<int>(it - items.begin()));
      // Only the RUC is refused while it is typed. A DNI of seven digits passes in silence there,
      // and is caught only by the command.
      if (std::string_view(tipo) == "06") host_.Expect("El RUC no es válido.");
      enModelo(v, [&](Modelo& m) {
        m.SetTexto(226, numero);
        // The box is closed after the number is in it, so the check still finds a wrong number but
        // has no box that can take the focus.
        if (!habilitada) m.SetEnabled(226, false);
      });
    };
  };
  const auto pagoCheque = [&](const char* banco, const char* cheque) {
    return [&enModelo, banco, cheque](Frm911& v) {
      // The three payment fields are written straight to the model, so a bank code such as "XX",
      // which the combo would not offer, can be tried too.
      enModelo(v, [&](Modelo& m) {
        m.formapago = "C";
        m.codigobanco = banco;
        m.numerocheque = cheque;
      });
    };
  };
  const char* const kRucInvalido = "El RUC no es Válido.";
  const char* const kDni = "El DNI o LE debe ser de 8 dígitos.";
  const Caso casos[] = {
      {"Grabar, no taxpayer", true, {}, Control::CmdGrabar, "Debe seleccionar un Contribuyente.", ruc},
      {"Grabar, the first question unanswered", true, eligeOtro, Control::CmdGrabar,
       "Debe contestar si ha efectuado el pago de mas del 15%", nullptr},
      {"Grabar, no chart of accounts", true, eligeOtroConItf, Control::CmdGrabar,
       "Seleccione el Plan Contable utilizado.", nullptr},
      {"Grabar, a taxpayer whose declaration exists", true, eligeOtroConTodo, Control::CmdGrabar,
       "La declaración que desea registrar ya existe", ruc},
      {"Grabar, the accountant's RUC", false, contador, Control::CmdGrabar, "El RUC del contador no es Válido.",
       caja208},
      {"Grabar, the representative's RUC", false, representante("06", "20100066604", true), Control::CmdGrabar,
       kRucInvalido, caja226},
      {"Grabar, the representative's DNI", false, representante("01", "1234567", true), Control::CmdGrabar, kDni,
       caja226},
      {"Grabar, the representative's DNI in a disabled box", false, representante("01", "1234567", false),
       Control::CmdGrabar, kDni, nullptr},
      {"Grabar, the ITF balance unanswered", false,
       [&](Frm911& v) { enModelo(v, [](Modelo& m) { m.QuitaOpcion(Control::OptITF); }); }, Control::CmdGrabar,
       "Debe indicar si tiene saldo por regularizar del ITF", nullptr},
      {"Grabar, a rectification of no concept", false,
       [&](Frm911& v) {
         // The answer "1" to the rectification brings its own reminder, scripted before the model
         // is written. Both concepts are then taken off, which is the state the command refuses.
         host_.Expect("Recuerde que debe consignar información en todas las casillas");
         enModelo(v, [](Modelo& m) {
           m.SeleccionaOpcion(Control::OptRectifica, 1);
           m.SetCheck(Control::ChkRenta, 0);
           m.SetCheck(Control::ChkITF, 0);
         });
       },
       Control::CmdGrabar, "Ingrese el concepto que está rectificando", nullptr},
      {"Validar, no taxpayer", true, {}, Control::CmdValidar, "Debe seleccionar un Contribuyente.", ruc},
      {"Validar, the first question unanswered", true, eligeOtro, Control::CmdValidar,
       "Debe contestar si ha efectuado el pago de mas del 15%", nullptr},
      {"Validar, no chart of accounts", true, eligeOtroConItf, Control::CmdValidar,
       "Seleccione el Plan Contable utilizado.", nullptr},
      {"Validar, a taxpayer whose declaration exists", true, eligeOtroConTodo, Control::CmdValidar,
       "La declaración que desea registrar ya existe", ruc},
      {"Validar, a cheque of no bank", false, pagoCheque("XX", "123"), Control::CmdValidar, "Ingrese el banco.",
       nullptr},
      {"Validar, a cheque of no number", false, pagoCheque("11", ""), Control::CmdValidar,
       "Debe ingresar el número de cheque.", nullptr},
      {"Validar, a cheque numbered zero", false, pagoCheque("11", "000"), Control::CmdValidar,
       "Número de cheque no es válido.", nullptr},
      {"Validar, the accountant's RUC", false, contador, Control::CmdValidar, "El RUC del Contador no es Válido.",
       caja208},
      {"Validar, the representative's RUC", false, representante("06", "20100066604", true), Control::CmdValidar,
       kRucInvalido, caja226},
      {"Validar, the representative's DNI", false, representante("01", "1234567", true), Control::CmdValidar, kDni,
       caja226},
      {"Validar, the representative's DNI in a disabled box", false, representante("01", "1234567", false),
       Control::CmdValidar, kDni, nullptr},
  };
  // The second taxpayer is needed in the list for the new declarations, and its `Cab` is what
  // makes picking it a duplicate. The answers stored for the first one let its declaration get as
  // far as the check under test.
  Cont(kRucOtro, "OTRA EMPRESA S.A.");
  Cab(kRucOtro);
  Cab(kRuc);
  for (const auto& [casilla, valor] : {std::pair{"805", "0"}, {"878", "0"}, {"870", "1"}})
    Det(kRuc, casilla, valor);
  for (const Caso& c : casos) {
    // Each of the 21 cases runs twice, by click and by key, each time in a new window on the same
    // database. That works because each command here is stopped by its check, so no run leaves
    // anything saved for the next.
    for (const bool teclado : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.nombre << (teclado ? ", access key" : ", click"));
      Frm911 ventana(&db());
      if (c.nueva) {
        ventana.SetMiembro("iAccion", std::int16_t{0});
        ASSERT_TRUE(ventana.Abre());
        ventana.show();
      } else {
        ASSERT_TRUE(AbreGuardada(ventana));
      }
      // Focus is only given in an active window, and the opening's own queued work must be done
      // before the case is prepared, or it could move the focus afterwards.
      QApplication::setActiveWindow(&ventana);
      QApplication::processEvents();
      if (c.prepara) c.prepara(ventana);
      auto* boton = ventana.Vistas().Como<ui::CommandButton>(c.comando, 0);
      // Where a case names no place, the button itself is the goal: it took the focus with the
      // click or the key and must keep it.
      QWidget* destino = c.foco ? c.foco(ventana) : boton;
      // The user is on the control the check names (a new declaration opens on the taxpayers).
      if (destino != boton) {
        destino->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(ventana.focusWidget(), destino);
      }
      // Scripted after the preparation, whose own messages have been answered by now; the order of
      // the script is the order in which the messages come.
      host_.Expect(c.mensaje);
      // The key goes to the window, not to the button, as an access key does: Alt+G for "&Grabar"
      // and Alt+V for "&Validar".
      if (teclado) QTest::keyClick(&ventana, c.comando == Control::CmdGrabar ? Qt::Key_G : Qt::Key_V, Qt::AltModifier);
      else QTest::mouseClick(boton, Qt::LeftButton);
      QApplication::processEvents();
      // Only the last message is compared, since some preparations showed messages of their own
      // before it.
      ASSERT_TRUE(host_.shown().size() > 0 && host_.shown().back().text.find(c.mensaje) != std::string::npos)
          << "the check's message was shown";
      EXPECT_EQ(ventana.focusWidget(), destino) << Nombre(ventana.focusWidget());
      // The model names the same place: a box only where the focus is on that box (a disabled
      // box is named by no check, though it could not show the focus).
      int casilla = 0;
      // Turns the expected widget into a box number; 0 stands for "no box", which covers the
      // taxpayer combo and the buttons.
      for (int n : {208, 226})
        if (destino == ventana.TxtValor(n)) casilla = n;
      EXPECT_EQ(ventana.Datos().m.focoCasilla, casilla);
      // Hidden and not closed: closing leaves through "&Salir", which would ask about the changes
      // made by the preparation.
      ventana.hide();
    }
  }
}

TEST_F(VentanaAbierta, ASentCopyInRecoverModeHasGrabarAndValidarDisabled) {
  Hcab(kRuc, "001", jet::Value(40.0));
  Hdet(kRuc, "001", "100", "5000");
  // The flag is a global, set before `Abre` so that the opening sees it and cleared at the end so
  // that it does not reach the tests that follow.
  gbRecupera = true;
  Frm911 ventana(&db());
  ventana.SetMiembro("iAccion", std::int16_t{1});
  ventana.SetMiembro("sRuc", std::string(kRuc));
  ventana.SetMiembro("bHistorico", true);
  ventana.SetMiembro("sCorrel", std::string("001"));
  ASSERT_TRUE(ventana.Abre());
  EXPECT_FALSE(ventana.Vistas().Como<ui::CommandButton>(Control::CmdGrabar, 0)->isEnabled());
  EXPECT_FALSE(ventana.Vistas().Como<ui::CommandButton>(Control::CmdValidar, 0)->isEnabled());
  gbRecupera = false;
}

TEST_F(VentanaAbierta, TheTrialBalanceTabsButtonsAndGridReachTheirCommands) {
  Frm911 ventana(&db());
  ventana.SetMiembro("iAccion", std::int16_t{0});
  ASSERT_TRUE(ventana.Abre());
  const vista911::Vistas& v = ventana.Vistas();
  auto* grilla = v.Como<ui::ListGrid>(Control::grdBalanceAPP, 0);
  // No chart: "&Detalle" says so; "&Eliminar" on the empty grid asks nothing.
  host_.ExpectExact("Tiene que seleccionar el registro a modificar.", "Error", ui::vbCritical);
  QTest::mouseClick(v.Como<ui::CommandButton>(Control::cmdDetalleBalance, 0), Qt::LeftButton);
  // No answer is scripted for this click: on a grid without rows the command has nothing to delete
  // and must return without its question.
  QTest::mouseClick(v.Como<ui::CommandButton>(Control::CmdEliminar, 0), Qt::LeftButton);
  // The user picks the second chart before the taxpayer: the grid shows its accounts and
  // footers, on the first row; the taxpayer picked then keeps them, as its declaration's.
  host_.Expect("El Plan Contable seleccionado NO podrá ser cambiado", ui::vbYes);
  QTest::mouseClick(v.Como<ui::OptionButton>(Control::OptPlan, 2), Qt::LeftButton);
  // The rows come from choosing the chart alone, with no taxpayer yet. The same number after the
  // next line shows that picking one neither empties the grid nor doubles it.
  EXPECT_EQ(grilla->RowCount(), 1055);
  v.Como<ui::ComboBox>(Control::CmbRuc, 0)->SetListIndex(0);
  EXPECT_EQ(grilla->RowCount(), 1055);
  const std::string ruc = ventana.Datos().m.sRuc;
  // With an empty number the query below would look for rows of nobody and its count would mean
  // nothing.
  ASSERT_FALSE(ruc.empty());
  EXPECT_EQ(db().Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE doc_id_d = ?", {ruc}).toInt(), 1055);
  EXPECT_EQ(grilla->Row(), 0);
  EXPECT_EQ(grilla->Columns("cuenta_bal_a").FooterText(), "0");
  EXPECT_EQ(ventana.TxtValor(240)->Text(), "0");
  // Once a chart is confirmed it can no longer be changed, so the whole frame of its options is
  // closed.
  EXPECT_FALSE(v.De(Control::FraPlan, 0)->isEnabled());
  // An amount the editor would have accepted, then Eliminar: the grid is read again.
  db().Execute("UPDATE TMPF917BALANCE SET saldos_ini_d = '5', cuenta_bal_a = '5' WHERE codigo = ?",
               {grilla->CellValue(3, grilla->Columns("codigo").ColIndex())});
  const int saldo = grilla->Columns("saldos_ini_d").ColIndex();
  // Row 3 is made current so that row 0 after the deletion shows that the grid was read again, and
  // not merely left alone.
  grilla->SetRow(3);
  host_.Expect("¿Confirma que va a eliminar la información ingresada en el balance?", ui::vbYes);
  QTest::mouseClick(v.Como<ui::CommandButton>(Control::CmdEliminar, 0), Qt::LeftButton);
  EXPECT_EQ(grilla->CellText(3, saldo), "");
  EXPECT_EQ(grilla->Row(), 0);
  // A double-click on a row opens the account editor through the shell's opener (none is
  // registered in this test: it says so).
  host_.Expect("no está disponible", ui::vbOK);
  // The answer Si shows the tab.
  {
    Modelo::Evento e(ventana.Datos().m);
    ventana.Datos().m.SeleccionaOpcion(Control::OptActEco, 1);
  }
  EXPECT_TRUE(ventana.Datos().m.TabVisible(Control::SSTab3, 3));
  // The clicks so far were handed straight to buttons and options. The ones on a cell need its
  // real place, so the window is shown and both tabs are brought to the grid first.
  ventana.show();
  v.Como<ui::TabControl>(Control::SSTab1, 0)->SetTab(1);
  v.Como<ui::TabControl>(Control::SSTab3, 0)->SetTab(3);
  ASSERT_TRUE(grilla->isVisible());
  const QRect fila = grilla->visualRect(grilla->model()->index(2, 1));
  // A single click comes before the double one, as with a real mouse, and makes row 2 the current
  // one.
  QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, fila.center());
  QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, fila.center());
  // The four are the missing record, the confirmation of the chart, the confirmation of the
  // deletion and the editor that is not available. A fifth would mean that one of the silent steps
  // had spoken.
  EXPECT_EQ(host_.shown().size(), 4u);
}

// The captions of a grid's shown columns, left to right.
std::vector<std::string> TitulosVisibles(const ui::ListGrid& g) {
  std::vector<std::string> titulos;
  const QHeaderView* cabecera = g.horizontalHeader();
  for (int v = 0; v < cabecera->count(); ++v) {
    // The loop counts places on screen, and the header turns each into the column's own number.
    // The two differ as soon as a column has been moved.
    const int i = cabecera->logicalIndex(v);
    // The cast is needed because `Columns` cannot be called on a const grid; only the caption is
    // read through it.
    if (!g.isColumnHidden(i)) titulos.push_back(const_cast<ui::ListGrid&>(g).Columns(i).Caption());
  }
  return titulos;
}

// Every grid of the window has a descriptor and shows, once its rows are read, the shown
// columns of it in its order with its captions and no other column; the non-domiciled list, read
// when its tab is entered, shows its rows then.
TEST_F(VentanaAbierta, EveryGridShowsItsColumnsInTheirOrderWithTheirCaptions) {
  Cab(kRuc);
  // The country is given as a code, 'ZZ1', in the rows below and as a name here. The grid of the
  // non-domiciled is expected to show both.
  db().Execute("INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('976', 'ZZ1', 'PAIS DE PRUEBA')");
  db().Execute("INSERT INTO F909NODOMIC (tip_doc_d, doc_id_d, Periodo, formulario, Semana, tipo_doc, nro_doc, "
               "Beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido) "
               "VALUES (6, ?, '2009', '0917', 0, '1', 'X1', 'BENEFICIARIO UNO', 'ZZ1', 'CALLE 1', '15000', '0', '0')",
               {kRuc});
  db().Execute("INSERT INTO F909SOCIOS (tip_doc_d, doc_id_d, periodo, formulario, tipo_socio, tipo_doc_socio, "
               "nro_doc_socio, des_nom_razon, cod_pais, porcentaje) VALUES (6, ?, '2009', '0917', '01', 1, "
               "'12345678', 'SOCIO UNO', 'ZZ1', '50')",
               {kRuc});
  Frm911 ventana(&db());
  ASSERT_TRUE(AbreGuardada(ventana));
  const vista911::Vistas& v = ventana.Vistas();
  {
    Modelo::Evento e(ventana.Datos().m);
    // Entering this page is what reads the list of the non-domiciled. Without it that grid would
    // have no source and the loop would pass it over.
    ventana.Datos().m.SetTab(Control::SSTab4, 3);
  }
  QApplication::processEvents();
  std::set<std::string> descritas;
  for (const declaracion::DescriptorGrilla& d : declaracion::GrillasFormulario()) {
    SCOPED_TRACE(std::string(d.grilla));
    descritas.insert(std::string(d.grilla));
    auto* g = v.Como<ui::ListGrid>(declaracion::BuscaControl(d.grilla).id, 0);
    ASSERT_NE(g, nullptr);
    if (!g->Source()) continue;  // rows not read: the trial balance without a chart
    std::vector<std::string> esperados;
    for (const declaracion::ColumnaGrilla& c : d.columnas) {
      if (!c.visible) continue;
      // Some titles have the year in their middle. For these the expected text is the first part,
      // "2009" and the part after it; a title without a second part stands as it is.
      esperados.push_back(c.tituloTrasPeriodo.empty()
                              ? std::string(c.titulo)
                              : std::string(c.titulo) + "2009" + std::string(c.tituloTrasPeriodo));
    }
    EXPECT_TRUE(d.soloListadas) << "a grid shows its listed columns alone";
    EXPECT_EQ(TitulosVisibles(*g), esperados);
  }
  for (const DefControl& d : declaracion::kControles) {
    // Every grid a page shows (the hidden ones show nothing).
    QWidget* w = v.De(d.id, 0);
    // Looks the other way round, from the controls to the descriptors: a grid that shows on a page
    // but has no descriptor would be missed by the first loop.
    if (d.tipo == TipoControl::Grilla && std::ranges::find(v.ocultos, w) == v.ocultos.end()) {
      EXPECT_TRUE(descritas.contains(std::string(d.nombre))) << d.nombre;
    }
  }

  auto* gastos = v.Como<ui::ListGrid>(Control::grdGastos, 0);
  ASSERT_EQ(gastos->RowCount(), 1);
  // "País" appears twice: the second column shows the country's name and the last one its code, as
  // the row read below confirms.
  EXPECT_EQ(TitulosVisibles(*gastos),
            (std::vector<std::string>{"Beneficiario", "País", "Dirección", "Tipo de Doc.", "Nro. Documento",
                                      "Gasto anual (solo mayores a S/. 10,650) No sujeto a retención S/.",
                                      "Gasto anual (solo mayores a S/. 10,650) Sujeto a retención S/.",
                                      "Monto Retenido", "País"}));
  const QHeaderView* cabecera = gastos->horizontalHeader();
  std::vector<std::string> fila;
  // The cells are read in the order of the screen with the hidden columns left out, so that they
  // line up with the captions just compared.
  for (int i = 0; i < cabecera->count(); ++i)
    if (!gastos->isColumnHidden(cabecera->logicalIndex(i)))
      fila.push_back(gastos->CellText(0, cabecera->logicalIndex(i)));
  EXPECT_EQ(fila, (std::vector<std::string>{"BENEFICIARIO UNO", "PAIS DE PRUEBA", "CALLE 1", "1", "X1", "15000", "0",
                                            "0", "ZZ1"}));
  EXPECT_EQ(gastos->Row(), 0);
  // The list has one row, so its total is that row's 15000, now with the thousands comma that the
  // cell does not have.
  EXPECT_EQ(v.Como<ui::TextBox>(Control::txtTotalNoSujeto, 0)->Text(), "15,000");

  auto* socios = v.Como<ui::ListGrid>(Control::grdPricipalesSocios, 0);
  ASSERT_EQ(socios->RowCount(), 1);
  EXPECT_EQ(TitulosVisibles(*socios),
            (std::vector<std::string>{"Tipo de socio, asociado, participacionista, otros",
                                      "Apellidos y Nombres, Denominación o Razón Social  ", "Tipo de Documento",
                                      "Número de Documento", "Fecha de Nacimiento", "País de Residencia",
                                      "% de Participación sobre el capital", "Fecha en que se constituye como socio"}));
  // The type of partner must stand first on screen, whatever its number is among the columns of
  // the query.
  EXPECT_EQ(socios->horizontalHeader()->visualIndex(socios->Columns("tipo_socio").ColIndex()), 0);
  EXPECT_EQ(socios->CellText(0, socios->Columns("des_nom_razon").ColIndex()), "SOCIO UNO");
}

// The debt tab entered with the mouse: the focus goes to the first open box of 137, 141, 144
// and 145, and entering and leaving a blank one there keeps it blank.
TEST_F(VentanaAbierta, TheDebtTabFocusesItsFirstOpenPaymentBox) {
  Cab(kRuc);
  // Answered throughout, so that no tab's entry check speaks, with an income and so a tax to pay.
  for (const char* casilla : {"805", "878", "821", "802", "803", "217", "819", "804", "813", "809", "810", "823", "824"})
    Det(kRuc, casilla, "0");
  for (const char* casilla : {"870", "816", "807"}) Det(kRuc, casilla, "1");
  Det(kRuc, "100", "50000");
  Frm911 ventana(&db());
  ASSERT_TRUE(AbreGuardada(ventana));
  ventana.activateWindow();
  auto* pestanas = ventana.Vistas().Como<ui::TabControl>(Control::SSTab1, 0);
  QTabBar* barra = pestanas->tabBar();
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(4).center());
  QApplication::processEvents();
  const Modelo& m = ventana.Datos().m;
  ASSERT_EQ(m.Tab(Control::SSTab1), 4);
  int primera = 0;
  for (int n : {137, 141, 144, 145})
    if (primera == 0 && m.TxtValor(n).enabled) primera = n;
  // This must hold before the focus is checked: if 137 were open, the focus would rightly be there
  // and the lines below would test the wrong box.
  ASSERT_EQ(primera, 141) << "the tax to pay opens 141; 137 stays shut";
  EXPECT_EQ(ventana.focusWidget(), ventana.TxtValor(141));
  EXPECT_EQ(ventana.TxtValor(141)->Text(), "");
  // Leaving the box runs its formatting. A blank must not become "0", which would read as a
  // payment of nothing that the user never declared.
  QTest::keyClick(ventana.focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(m.Texto(141), "") << "a blank payment box stays blank";
  // Back from the identification tab, where the focus went elsewhere: 141 again.
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
  QApplication::processEvents();
  ASSERT_EQ(m.Tab(Control::SSTab1), 0);
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(4).center());
  QApplication::processEvents();
  EXPECT_EQ(ventana.focusWidget(), ventana.TxtValor(141));
}

// The opener of the program's lists shows the registered window modally; a zero timer looks at
// it once its modal loop runs, and closes it.
class AbreDeclaracionTest : public prueba::BaseDeclaracion {
 protected:
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    ModObjetos::RegistraDeclaracion([] {
      auto form = std::make_unique<Frm911>(goBaseDatos.get());
      // The plain pointer is taken before the move, after which `form` is empty. The returned pair
      // holds the owner and, beside it, the same window under its own type.
      Frm911* frm911 = form.get();
      return ModObjetos::Declaracion{std::move(form), frm911};
    });
  }
  void TearDown() override {
    ModObjetos::QuitaRegistros();
    // A zero timer that has not yet fired refers to local variables of the test, so it is given
    // its turn here, before the next test starts.
    QApplication::processEvents();  // no timer of the test outlives it
  }
};

TEST_F(AbreDeclaracionTest, AStoredDeclarationOpensInTheWindowAndTheOpenerForgetsItWhenClosed) {
  Cab(kRuc);
  Det(kRuc, "101", "-1234");
  bool visible = false;
  std::string caja101, ruc;
  // The timer is set before the opening because `AbreDeclaracion` returns only once the window is
  // closed. It fires inside the window's modal loop, and the variables it writes to are still
  // alive then.
  QTimer::singleShot(0, [&] {
    // Guards the lines after it, which use the pointer. A failed assertion leaves only this
    // function and not the test around it.
    ASSERT_NE(goFrm911, nullptr);
    visible = goFrm911->isVisible();
    caja101 = goFrm911->TxtValor(101)->Text();
    ruc = goFrm911->Vistas().Como<ui::TextBox>(Control::txtNumRUC, 0)->Text();
    goFrm911->close();
  });
  // Closing leaves through "&Salir": the opening's tax recomputation rewrote box 113, so the
  // save question comes; No closes the window.
  host_.Expect("¿La declaración ha sido modificada, desea guardar los cambios?", ui::vbNo);
  ModObjetos::AbreDeclaracion(1, {std::string(kRuc), std::string("EMPRESA DEMOSTRACION S.A.C."), false});
  EXPECT_TRUE(visible);
  EXPECT_EQ(caja101, "(1,234)");
  EXPECT_EQ(ruc, kRuc);
  // The opener must clear the global on closing, since the window it pointed to no longer exists.
  EXPECT_EQ(goFrm911, nullptr);
}

TEST_F(AbreDeclaracionTest, AnOpeningThatFailsShowsItsErrorAndNoWindow) {
  // Without the table the stored declaration cannot be read, so the opening fails in the database
  // and not at some check of the form.
  db().Execute("DROP TABLE DET");
  host_.Expect("Error Número : ", ui::vbOK);
  bool mostrada = false;
  QTimer::singleShot(0, [&] {
    // If a window did come up, its modal loop would wait for a user; closing it here lets the test
    // end and fail with `mostrada` set.
    if (QWidget* w = QApplication::activeModalWidget()) {
      mostrada = true;
      w->close();
    }
  });
  ModObjetos::AbreDeclaracion(1, {std::string(kRuc), std::string("EMPRESA"), false});
  // No modal loop ran when the opening failed, so the timer has not fired yet. It gets its turn
  // here; otherwise `mostrada` would be false only because nobody had looked.
  QApplication::processEvents();
  EXPECT_FALSE(mostrada);
  // One message exactly: the failure is told once, and the size is asserted because the next line
  // reads the first element.
  ASSERT_EQ(host_.shown().size(), 1u);
  EXPECT_EQ(host_.shown()[0].title, "917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF");
}

}  // namespace
