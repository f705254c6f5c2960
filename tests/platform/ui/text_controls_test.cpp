// Text box, masked date box and the key events of the keyed controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "masked_date.h"
#include "text_box.h"

namespace {

// A text box in a window, with a record of its Change events and of the text each one saw.
struct Box {
  QWidget window;
  ui::TextBox* box = new ui::TextBox(&window);
  std::vector<std::string> changes;
  Box() {
    // Reads the text inside the event, so the record proves that the new text is already in place
    // when Change is raised.
    box->Change = [this] { changes.push_back(box->Text()); };
  }
};

TEST(UiTextBox, ChangeIsRaisedAtOnceAndOnlyForADifferentText) {
  Box b;
  b.box->SetText("ABC");
  ASSERT_EQ(b.changes, std::vector<std::string>{"ABC"}) << "raised during SetText, seeing the new text";
  b.box->SetText("ABC");
  // Qt's own setter has to follow the same rule as SetText.
  b.box->setText("ABC");
  EXPECT_EQ(b.changes.size(), 1U) << "the same text raises nothing";
  QTest::keyClicks(b.box, "d");
  b.box->SetText("");
  EXPECT_EQ(b.changes, (std::vector<std::string>{"ABC", "ABCd", ""}));
}

TEST(UiTextBox, KeyPressSeesTheCodePageCodeAndMayChangeOrDropIt) {
  Box b;
  std::vector<int> seen;
  // The handler gets the code by reference, and what it leaves there is what gets typed: 'a' is
  // 97, and 97 - 32 = 65 types 'A'. A 0 drops the key.
  b.box->KeyPress = [&](int& key) {
    seen.push_back(key);
    if (key >= '0' && key <= '9') key = 0;       // digits are refused
    else if (key == 241) key = 209;              // ñ becomes Ñ
    else if (key >= 'a' && key <= 'z') key -= 32;  // small letters become capitals
  };
  QTest::keyClicks(b.box, "a1");
  QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
  QApplication::sendEvent(b.box, &enie);
  QTest::keyClicks(b.box, "b");
  EXPECT_EQ(seen, (std::vector<int>{'a', '1', 241, 'b'}));
  EXPECT_EQ(b.box->Text(), "AÑB");
  EXPECT_EQ(b.changes, (std::vector<std::string>{"A", "AÑ", "AÑB"})) << "a dropped key changes nothing";

  // A key turned into Backspace deletes, as Backspace would.
  b.box->KeyPress = [](int& key) { key = 8; };
  // The 'x' never reaches the text; the caret is at the end, so the B goes.
  QTest::keyClicks(b.box, "x");
  EXPECT_EQ(b.box->Text(), "AÑ");
}

TEST(UiTextBox, KeyDownGetsTheKeyCodeAndShiftStateAndCancelsWithZero) {
  Box b;
  b.box->SetText("abc");
  std::vector<std::pair<int, int>> seen;
  b.box->KeyDown = [&](int& code, int shift) {
    seen.emplace_back(code, shift);
    // Drops Delete and Shift+Insert. Ctrl+Home goes through, but it only moves the caret.
    if (code == ui::vbKeyDelete || (code == ui::vbKeyInsert && shift == ui::vbShiftMask)) code = 0;
  };
  bool pressed = false;
  b.box->KeyPress = [&](int&) { pressed = true; };
  // With the caret at the start, a Delete that was not dropped would take the 'a' and show in the
  // text.
  b.box->setCursorPosition(0);
  QTest::keyClick(b.box, Qt::Key_Delete);
  QTest::keyClick(b.box, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(b.box, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(b.box->Text(), "abc");
  EXPECT_FALSE(pressed);
  // The modifier keys raise their own KeyDown.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{ui::vbKeyDelete, 0},
                                                     {ui::vbKeyShift, ui::vbShiftMask},
                                                     {ui::vbKeyInsert, ui::vbShiftMask},
                                                     {ui::vbKeyControl, ui::vbCtrlMask},
                                                     {ui::vbKeyHome, ui::vbCtrlMask}}));
}

TEST(UiTextBox, MaxLengthLimitsTypingOnlyAndZeroMeansNoLimit) {
  Box b;
  b.box->SetMaxLength(3);
  // The fourth letter arrives with three already in the box and is refused.
  QTest::keyClicks(b.box, "abcd");
  EXPECT_EQ(b.box->Text(), "abc");

  b.box->SetText("1,234,567");
  EXPECT_EQ(b.box->Text(), "1,234,567") << "text set by code is not cut";
  // Position 9 is the end of the text, so the 8 would be appended and Backspace takes the 7.
  b.box->setCursorPosition(9);
  QTest::keyClicks(b.box, "8");
  EXPECT_EQ(b.box->Text(), "1,234,567") << "a longer text does not grow by typing";
  QTest::keyClick(b.box, Qt::Key_Backspace);
  EXPECT_EQ(b.box->Text(), "1,234,56") << "but it can be shortened";

  b.box->SetMaxLength(0);
  const std::string longer(40, 'z');
  b.box->SetText("");
  // Forty letters, far above the earlier limit of 3, show that it was lifted.
  QTest::keyClicks(b.box, QString::fromStdString(longer));
  EXPECT_EQ(b.box->Text(), longer);
  EXPECT_EQ(b.box->MaxLength(), 0);
}

TEST(UiTextBox, LockedRefusesEditsButKeepsFocusAndKeyEvents) {
  Box b;
  b.box->SetText("fijo");
  b.box->SetLocked(true);
  int keys = 0;
  b.box->KeyPress = [&](int&) { ++keys; };
  // KeyPress runs for both keys although neither is typed, so handlers must not take the event as
  // a sign that the text will change.
  QTest::keyClicks(b.box, "xy");
  EXPECT_EQ(b.box->Text(), "fijo");
  EXPECT_EQ(keys, 2);
  EXPECT_TRUE(b.box->Locked());
  EXPECT_NE(b.box->focusPolicy(), Qt::NoFocus);
  // The one change is from the SetText made before locking.
  EXPECT_EQ(b.changes.size(), 1U);
}

TEST(UiTextBox, OwnEnabledAndVisibleFlagsReadBackWhatWasSet) {
  struct Case {
    bool parentEnabled, parentShown, enabled, visible;
  };
  // Parent and child differ in some cases, so a getter that returned Qt's effective state would
  // fail there.
  for (const Case c : {Case{true, true, true, true}, Case{false, true, true, true}, Case{true, false, true, true},
                       Case{false, false, false, false}, Case{true, true, false, false}}) {
    Box b;
    b.box->SetEnabled(c.enabled);
    b.box->SetVisible(c.visible);
    // The parent is changed after the box, so the box's own flags must not follow it.
    b.window.setEnabled(c.parentEnabled);
    if (c.parentShown) b.window.show();
    EXPECT_EQ(b.box->Enabled(), c.enabled);
    EXPECT_EQ(b.box->Visible(), c.visible);
    EXPECT_EQ(b.box->isEnabled(), c.enabled && c.parentEnabled) << "Qt's effective state differs";
    EXPECT_EQ(b.box->isVisible(), c.visible && c.parentShown);
  }
}

TEST(UiMaskedDate, DigitsFillTheMaskAndClipTextDropsLiteralsAndPlaceholders) {
  QWidget window;
  auto* date = new ui::MaskedDate(&window);
  int changes = 0;
  date->Change = [&] { ++changes; };
  EXPECT_EQ(date->Text(), "__/__/____");
  EXPECT_EQ(date->ClipText(), "");

  date->setCursorPosition(0);
  // The 'a' and the '/' are refused. 1 and 2 fill the first two positions, and 0 passes over the
  // literal into position 3, which gives "12/0_/____" and three changes, one for each digit
  // accepted.
  QTest::keyClicks(date, "1a2/0");
  EXPECT_EQ(date->Text(), "12/0_/____");
  EXPECT_EQ(date->ClipText(), "120");
  EXPECT_EQ(changes, 3);

  date->SetText("31/12/2009");
  // Replacing the whole text counts as one change, not one for each digit.
  EXPECT_EQ(date->Text(), "31/12/2009");
  EXPECT_EQ(date->ClipText(), "31122009");
  EXPECT_EQ(changes, 4);
  date->SetText("31/12/2009");
  EXPECT_EQ(changes, 4) << "the same text raises nothing";
  // Empty text brings back the bare mask with its placeholders and counts as a change.
  date->SetText("");
  EXPECT_EQ(date->Text(), "__/__/____");
  EXPECT_EQ(changes, 5);
}

// A click beyond the positions typed so far puts the caret at the first free one, so the digits
// typed next fill the mask; a click among the typed digits stays where it was given.
TEST(UiMaskedDate, AClickPastTheTypedDigitsPutsTheCaretAtTheFirstFreePosition) {
  QWidget window;
  auto* date = new ui::MaskedDate(&window);
  date->resize(200, 24);
  window.show();
  // Close to the right edge, so the click lands beyond the typed digits.
  const QPoint end(date->width() - 4, date->height() / 2);
  QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, end);
  EXPECT_EQ(date->cursorPosition(), 0) << "empty mask";
  QTest::keyClicks(date, "310");
  EXPECT_EQ(date->Text(), "31/0_/____");

  QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, end);
  // With "31/0_/____" the first free position is index 4. From there 1 completes the month and
  // 2009 passes over the second slash into positions 6 to 9.
  EXPECT_EQ(date->cursorPosition(), 4);
  QTest::keyClicks(date, "12009");
  EXPECT_EQ(date->Text(), "31/01/2009");

  date->SetText("");
  QTest::keyClicks(date, "1");
  // One typed digit makes index 1 the first free position, so 0 shows that the caret was not moved
  // there.
  QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(1, date->height() / 2));
  EXPECT_EQ(date->cursorPosition(), 0) << "a click before the first free position keeps its place";
}

// Ctrl+A selects the whole text of every keyed box, also of one whose KeyPress refuses every
// key; it raises KeyDown and changes nothing.
TEST(UiTextBox, CtrlASelectsTheWholeTextWhateverTheKeyPressFilter) {
  QWidget window;
  auto* box = new ui::TextBox(&window);
  auto* date = new ui::MaskedDate(&window);
  box->SetText("E.I.R.L.");
  date->SetText("31/12/2009");
  // The casts give both entries the base type, which the braced list needs for its type to be
  // deduced.
  for (ui::KeyedLineEdit* edit : {static_cast<ui::KeyedLineEdit*>(box), static_cast<ui::KeyedLineEdit*>(date)}) {
    std::vector<int> downs;
    int presses = 0;
    // These handlers hold references to variables of this pass, so the box must get no more keys
    // once the pass ends.
    edit->KeyDown = [&](int& code, int) { downs.push_back(code); };
    edit->KeyPress = [&](int& key) {
      ++presses;
      key = 0;
    };
    const QString before = edit->displayText();
    // Puts the caret inside the text with nothing selected, so the selection checked below can
    // only come from Ctrl+A.
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), before);
    EXPECT_EQ(edit->displayText(), before);
    EXPECT_EQ(presses, 0);
    // KeyDown reports a letter by its key code, the capital 'A', even though Shift is not held.
    EXPECT_EQ(downs, (std::vector<int>{ui::vbKeyControl, 'A'}));
  }
  EXPECT_EQ(box->SelText(), "E.I.R.L.");
}

// Another mask: "####" with its prompt takes four digits and nothing else; a literal of the mask
// shows as it stands.
TEST(UiMaskedDate, AMaskGivenTakesItsDigitsAndShowsItsLiterals) {
  QWidget window;
  auto* anio = new ui::MaskedDate(&window, "####", '_');
  int changes = 0;
  anio->Change = [&] { ++changes; };
  EXPECT_EQ(anio->Text(), "____");
  anio->setCursorPosition(0);
  // Only 2, 0, 0 and 9 are taken, hence four changes; x and - leave the text as it was.
  QTest::keyClicks(anio, "2x0-09");
  EXPECT_EQ(anio->Text(), "2009");
  EXPECT_EQ(anio->ClipText(), "2009");
  EXPECT_EQ(changes, 4);
  auto* periodo = new ui::MaskedDate(&window, "##-##", '*');
  EXPECT_EQ(periodo->Text(), "**-**");
  // Digits given without the literal are spread over the mask: "1205" becomes "12-05", and
  // ClipText gives the digits back.
  periodo->SetText("1205");
  EXPECT_EQ(periodo->Text(), "12-05");
  EXPECT_EQ(periodo->ClipText(), "1205");
}

}  // namespace
