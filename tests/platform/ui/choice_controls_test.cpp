// Option buttons, check boxes, combos and tabs: the events the original controls raised,
// by code and by the user.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QProxyStyle>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "check_box.h"
#include "combo_box.h"
#include "option_button.h"
#include "tab_control.h"

namespace {

// Three option buttons with indexes 1 to 3 in a container of their own, and a log of the Click
// events. The window is declared first because the container takes it as parent; through that
// chain Qt deletes the buttons with the window.
struct Options {
  QWidget window;
  QWidget* container = new QWidget(&window);
  ui::OptionArray OptPlan;
  std::vector<int> clicks;
  Options() {
    for (int i = 1; i <= 3; ++i) OptPlan.Add(i, *new ui::OptionButton(container));
    // The check runs inside the handler, at the moment of the event, so a Click raised before the
    // selection has settled fails even if the final state is right.
    OptPlan.Click = [this](int index) {
      EXPECT_EQ(OptPlan.Selected(), index) << "the selection is complete when Click is raised";
      clicks.push_back(index);
    };
  }
  std::vector<bool> Values() const { return {OptPlan(1).Value(), OptPlan(2).Value(), OptPlan(3).Value()}; }
};

TEST(UiOptionButton, ByCodeSelectingRaisesClickEveryTimeAndUnselectingNothing) {
  Options o;
  EXPECT_EQ(o.Values(), (std::vector<bool>{false, false, false})) << "none selected at first";
  EXPECT_EQ(o.OptPlan.Selected(), -1);

  o.OptPlan(2).SetValue(true);
  // Selecting the button that is already selected raises Click again, although its value does not
  // change.
  o.OptPlan(2).SetValue(true);
  EXPECT_EQ(o.clicks, (std::vector<int>{2, 2}));
  o.OptPlan(3).SetValue(true);
  EXPECT_EQ(o.Values(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(o.clicks, (std::vector<int>{2, 2, 3})) << "the button unselected raises nothing";

  o.OptPlan(3).SetValue(false);
  EXPECT_EQ(o.Values(), (std::vector<bool>{false, false, false})) << "the group may be left empty";
  EXPECT_EQ(o.clicks.size(), 3U);
  EXPECT_THROW(o.OptPlan(4), std::out_of_range);
  EXPECT_EQ(o.OptPlan(2).Index(), 2);
}

// Grouping goes by parent widget: the other button hangs from the window and not from the
// container, so the selections inside the container leave it on.
TEST(UiOptionButton, UserClickSelectsWithinItsContainerOnly) {
  Options o;
  auto* other = new ui::OptionButton(&o.window);  // another container
  int otherClicks = 0;
  other->Click = [&] { ++otherClicks; };
  other->SetValue(true);
  o.OptPlan(1).SetValue(true);
  o.OptPlan(3).click();
  o.OptPlan(3).click();
  EXPECT_EQ(o.Values(), (std::vector<bool>{false, false, true})) << "a click never unselects";
  // The 1 comes from the assignment by code; the two 3s are the user's clicks, the second on a
  // button already selected.
  EXPECT_EQ(o.clicks, (std::vector<int>{1, 3, 3}));
  EXPECT_TRUE(other->Value());
  EXPECT_EQ(otherClicks, 1);
}

TEST(UiCheckBox, ClickOnEveryChangeOfValueByCodeOrUser) {
  QWidget window;
  auto* check = new ui::CheckBox(&window);
  std::vector<int> clicks;
  check->Click = [&] { clicks.push_back(check->Value()); };
  check->SetValue(ui::vbChecked);
  // The same value again raises nothing, unlike the option button, so the five events logged are
  // those of two assignments and three clicks.
  check->SetValue(ui::vbChecked);
  check->SetValue(ui::vbGrayed);
  check->click();  // grayed -> checked
  check->click();  // checked -> unchecked
  check->click();  // unchecked -> checked
  EXPECT_EQ(clicks, (std::vector<int>{1, 2, 1, 0, 1}));
  // The values run from 0 to 2; anything else is refused with an exception.
  EXPECT_THROW(check->SetValue(3), std::invalid_argument);
}

struct Combo {
  QWidget window;
  ui::ComboBox* combo = new ui::ComboBox(&window);
  std::vector<int> clicks;
  Combo() {
    for (const char* item : {"uno", "dos", "tres"}) combo->AddItem(item);
    // Set after the items are added, so the log holds just what a test does to the combo.
    combo->Click = [this] { clicks.push_back(combo->ListIndex()); };
  }
};

TEST(UiComboBox, ListIndexByCodeRaisesClickOnEveryAssignmentThatSelects) {
  Combo c;
  // A plain QComboBox selects the first item it is given; this control must stay at -1 until told
  // otherwise.
  EXPECT_EQ(c.combo->ListIndex(), -1) << "adding items selects none";
  EXPECT_EQ(c.combo->Text(), "");
  c.combo->SetListIndex(1);
  EXPECT_EQ(c.combo->Text(), "dos");
  // Qt signals no change when the index stays the same, so the repeated Click has to be raised by
  // the assignment itself.
  c.combo->SetListIndex(1);
  c.combo->SetListIndex(0);
  c.combo->SetListIndex(-1);
  EXPECT_EQ(c.clicks, (std::vector<int>{1, 1, 0})) << "each Click sees its own index; -1 raises nothing";
  EXPECT_EQ(c.combo->Text(), "");
  EXPECT_THROW(c.combo->SetListIndex(3), std::out_of_range);
  // The accepted range is -1, for no selection, up to the last item.
  EXPECT_THROW(c.combo->SetListIndex(-2), std::out_of_range);
}

TEST(UiComboBox, UserSelectionRaisesClick) {
  Combo c;
  c.combo->SetListIndex(0);
  // The key moves the selection with the list closed, and one step raises one Click.
  QTest::keyClick(c.combo, Qt::Key_Down);
  EXPECT_EQ(c.combo->ListIndex(), 1);
  EXPECT_EQ(c.clicks, (std::vector<int>{0, 1}));
}

TEST(UiComboBox, ItemsCarryDataAndRemovingTheSelectedOneLeavesNone) {
  Combo c;
  // Put at position 0, so the three earlier items move down one: "tres" is now at 3. NewIndex
  // follows the place of insertion, not the end of the list.
  c.combo->AddItem("cero", 0);
  EXPECT_EQ(c.combo->NewIndex(), 0);
  c.combo->SetItemData(c.combo->NewIndex(), 976);
  EXPECT_EQ(c.combo->ItemData(0), 976L);
  EXPECT_EQ(c.combo->ItemData(1), 0L);
  EXPECT_EQ(c.combo->List(3), "tres");
  EXPECT_EQ(c.combo->ListCount(), 4);

  c.combo->SetListIndex(2);
  c.combo->RemoveItem(2);
  // QComboBox would move on to a neighbouring item here; the control leaves none selected instead.
  EXPECT_EQ(c.combo->ListIndex(), -1);
  c.combo->SetListIndex(0);
  c.combo->Clear();
  EXPECT_EQ(c.combo->ListIndex(), -1);
  EXPECT_EQ(c.combo->ListCount(), 0);
  c.combo->AddItem("otra vez");
  EXPECT_EQ(c.combo->ListIndex(), -1);
  // The two are the assignments of 2 and 0. Removing, clearing and adding items raise no Click.
  EXPECT_EQ(c.clicks.size(), 2U);
}

TEST(UiComboBox, DroppedWidthIsNeverBelowTheCombo) {
  Combo c;
  c.combo->resize(80, 20);
  c.combo->SetDroppedWidth(228);
  EXPECT_EQ(c.combo->DroppedWidth(), 228);
  // A width under the combo's own 80 is raised to 80, not refused.
  c.combo->SetDroppedWidth(10);
  EXPECT_EQ(c.combo->DroppedWidth(), 80);
}

// The item layouts of the code-table combos: each shows its readable part, and List and Text
// give the whole item for the reads by position.
TEST(UiComboBox, ItemsShowTheirReadablePartAndKeepTheWholeItem) {
  const std::string tipoDoc = "06  -  " + std::string("REG. UNICO DE CONTRIBUYENTES").append(32, ' ') + "11 5 1";
  const std::string pais = std::string("ALEMANIA").append(162, ' ') + "9054";
  const std::string codigoPrimero = std::string("9054").append(11, ' ') + "     ALEMANIA";
  const std::string conMarca = std::string("07").append(10, ' ') + "     " +
                               std::string("COMPRA DE VEHICULOS").append(50, ' ') + "11";
  // A long run of blanks is padding, and what follows it is hidden: 32, 50 or 162 here. Gaps of up
  // to 19 blanks are part of the layout and stay, as in "1" and "UNO". Blanks at the end are
  // dropped, so an item of blanks alone shows nothing.
  const struct {
    std::string item, visto;
  } casos[] = {
      {tipoDoc, "06  -  REG. UNICO DE CONTRIBUYENTES"},
      {pais, "ALEMANIA"},
      {codigoPrimero, codigoPrimero},  // the code and its description apart by 16 blanks
      {std::string("1").append(14, ' ') + "     UNO", std::string("1").append(19, ' ') + "UNO"},
      {conMarca, std::string("07").append(15, ' ') + "COMPRA DE VEHICULOS"},
      {std::string(75, ' '), ""},
      {"20100066603       EMPRESA DEMOSTRACION S.A.C.   ", "20100066603       EMPRESA DEMOSTRACION S.A.C."},
  };
  QWidget window;
  auto* combo = new ui::ComboBox(&window);
  for (const auto& c : casos) combo->AddItem(c.item);
  // Inserted at the front, so that an item placed by position is checked as well; from here on
  // item i matches case i - 1.
  combo->AddItem(tipoDoc, 0);
  for (int i = 0; i < combo->ListCount(); ++i) {
    const auto& c = i == 0 ? casos[0] : casos[i - 1];
    EXPECT_EQ(combo->itemText(i).toStdString(), c.visto) << i;
    EXPECT_EQ(ui::ComboBox::Legible(c.item), c.visto) << i;
    EXPECT_EQ(combo->List(i), c.item) << i;
    combo->SetListIndex(i);
    // Text gives the whole item while Qt's own currentText gives the visible part, so code that
    // reads by position must use Text.
    EXPECT_EQ(combo->Text(), c.item) << i;
    EXPECT_EQ(combo->currentText().toStdString(), c.visto) << i;
  }
  // The code with its separator takes 7 characters, the description 28 and the blanks 32, which
  // puts the length at position 67.
  EXPECT_EQ(combo->List(0).substr(67, 2), "11") << "the document's length where the windows read it";
}

// The drop-down is as wide as the widest readable part (or the width asked for), not as the
// whole items with their padding.
TEST(UiComboBox, DropDownIsAsWideAsTheReadablePart) {
  QWidget window;
  auto* combo = new ui::ComboBox(&window);
  combo->resize(120, 22);
  const QString largo = QStringLiteral("REPUBLICA DEMOCRATICA DEL CONGO");
  for (const char* nombre : {"ALEMANIA", "REPUBLICA DEMOCRATICA DEL CONGO", "PERU"})
    combo->AddItem(std::string(nombre).append(170 - std::string(nombre).size(), ' ') + "9054");
  combo->SetDroppedWidth(150);
  // The list gets its final width when it drops down, so the window and the list are both shown
  // before measuring.
  window.show();
  combo->showPopup();
  const int lista = combo->view()->window()->width();
  const int texto = combo->fontMetrics().horizontalAdvance(largo);
  EXPECT_GE(lista, texto) << "the longest name shows whole";
  // The 80 pixels leave room for frame and margins, far less than the padding of up to 170
  // characters would take.
  EXPECT_LT(lista, texto + 80) << "no room for the padding";
  combo->hidePopup();
}

// A style that shortens tab captions (as some desktops' do) does not cut the control's: the
// strip scrolls instead.
TEST(UiTabControl, CaptionsShowWholeInANarrowStripWhateverTheStyle) {
  class Acorta : public QProxyStyle {
   public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
      if (hint == SH_TabBar_ElideMode) return Qt::ElideMiddle;
      return QProxyStyle::styleHint(hint, option, widget, returned);
    }
  };
  // Declared before the window so that it is destroyed after it: setStyle does not take ownership,
  // and the tab bar uses the style as long as it lives.
  Acorta estilo;
  QWidget window;
  auto* tabs = new ui::TabControl(&window);
  tabs->tabBar()->setStyle(&estilo);
  const QString largo = QStringLiteral("Gastos realizados con no domic. deducibles de 3ra Categoría");
  for (const QString& c : {QStringLiteral("Información General"), largo}) tabs->AddTab(new QWidget, c.toStdString());
  tabs->resize(300, 200);
  window.show();
  // Lets the pending layout of the tab strip happen before its rectangles are measured.
  QApplication::processEvents();
  EXPECT_EQ(tabs->tabBar()->elideMode(), Qt::ElideNone);
  EXPECT_GE(tabs->tabBar()->tabRect(1).width(), tabs->fontMetrics().horizontalAdvance(largo));
  EXPECT_EQ(tabs->TabCaption(1), largo.toStdString());
}

TEST(UiTabControl, TabsKeepTheirIndexWhileHiddenAndClickReportsThePreviousTab) {
  QWidget window;
  auto* tabs = new ui::TabControl(&window);
  std::vector<int> clicks;
  tabs->Click = [&](int previous) { clicks.push_back(previous); };
  for (const char* caption : {"Identificación", "Datos", "Anexos"}) tabs->AddTab(new QWidget, caption);
  // QTabWidget reports a change when its first tab becomes current; the control must hold that
  // back.
  EXPECT_TRUE(clicks.empty()) << "building the tabs is no change of tab";
  EXPECT_EQ(tabs->Tab(), 0);

  tabs->SetTabVisible(1, false);
  EXPECT_FALSE(tabs->TabVisible(1));
  // A hidden tab keeps its place, so "Anexos" is still number 2 and code with fixed indexes goes
  // on working.
  EXPECT_EQ(tabs->TabCaption(2), "Anexos");
  tabs->SetTab(2);
  tabs->SetTabVisible(1, true);
  tabs->SetTab(1);
  EXPECT_EQ(tabs->TabCaption(1), "Datos");
  EXPECT_EQ(tabs->Tab(), 1);
  // Going from 0 to 2 reports 0, and from 2 to 1 reports 2. Hiding and showing a tab that is not
  // current adds nothing.
  EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
  EXPECT_THROW(tabs->SetTab(3), std::out_of_range);
}

}  // namespace
