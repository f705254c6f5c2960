/*
 * Checks the mapping between Qt key presses and Windows-1252 character codes, in both directions.
 * The first tests hold tables of cases; one helper builds a key press from each case and compares
 * the code it gives, where 0 means that the key types no character. The last test walks the code
 * range the other way, from code to text, and sends each text back as a key press to prove that
 * the two directions agree.
 */
#include "key_ascii.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <vector>

#include "vb.h"

namespace {

struct KeyCase {
  int key;
  Qt::KeyboardModifiers modifiers;
  // The text the event reports. It may be empty or disagree with the key, so the tables show which
  // of the two decides.
  QString text;
  int expected;
  const char* what;
};

void ExpectCodes(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    // EXPECT lets the remaining cases run after a failure, and the label tells which one failed.
    EXPECT_EQ(ui::KeyAsciiOf(event), c.expected) << c.what;
  }
}

// Return and Shift+Tab must give 13 and 9 even with empty text, so here the key itself has to
// decide.
TEST(UiKeyAscii, EditingKeysHaveTheirControlCodes) {
  ExpectCodes({
      {Qt::Key_Return, Qt::NoModifier, "\r", 13, "Return"},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, "keypad Enter"},
      {Qt::Key_Return, Qt::NoModifier, "", 13, "Return without text"},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, "Backspace"},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, "Escape"},
      {Qt::Key_Tab, Qt::NoModifier, "\t", 9, "Tab"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", 9, "Shift+Tab"},
  });
}

// Ctrl+Alt together counts as typing, not as Ctrl: E with the euro as its text gives 128, where
// Ctrl+E alone would be 5.
TEST(UiKeyAscii, CharactersGiveTheirCodePageCode) {
  ExpectCodes({
      {Qt::Key_A, Qt::NoModifier, "a", 97, "a"},
      {Qt::Key_A, Qt::ShiftModifier, "A", 65, "A"},
      {Qt::Key_Space, Qt::NoModifier, " ", 32, "blank"},
      {Qt::Key_5, Qt::KeypadModifier, "5", 53, "keypad 5"},
      {Qt::Key_AsciiTilde, Qt::NoModifier, "~", 126, "~"},
      {Qt::Key_Ntilde, Qt::NoModifier, "ñ", 241, "ñ"},
      {Qt::Key_Ntilde, Qt::ShiftModifier, "Ñ", 209, "Ñ"},
      {Qt::Key_Aacute, Qt::NoModifier, "á", 225, "á"},
      {Qt::Key_questiondown, Qt::NoModifier, "¿", 191, "¿"},
      {Qt::Key_ydiaeresis, Qt::NoModifier, "ÿ", 255, "ÿ"},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x00A0)), 160, "no-break space"},
      {Qt::Key_unknown, Qt::NoModifier, "–", 150, "en dash"},
      {Qt::Key_unknown, Qt::NoModifier, "€", 128, "euro"},
      {Qt::Key_unknown, Qt::NoModifier, "Ÿ", 159, "Y with diaeresis"},
      {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "€", 128, "Ctrl+Alt+E typing the euro"},
      {Qt::Key_2, Qt::GroupSwitchModifier, "@", 64, "AltGr+2"},
  });
}

// The code is the letter's place in the alphabet: V is 86, and 86 - 64 = 22. It must come out the
// same whether the event's text is the control character, the plain letter or empty.
TEST(UiKeyAscii, CtrlWithALetterGivesItsControlCode) {
  ExpectCodes({
      {Qt::Key_A, Qt::ControlModifier, "\x01", 1, "Ctrl+A"},
      {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "\x03", 3, "Ctrl+Shift+C"},
      {Qt::Key_V, Qt::ControlModifier, "v", 22, "Ctrl+V reported with its letter"},
      {Qt::Key_Z, Qt::ControlModifier, "", 26, "Ctrl+Z without text"},
      {Qt::Key_1, Qt::ControlModifier, "1", 0, "Ctrl+1"},
      {Qt::Key_Space, Qt::ControlModifier, " ", 0, "Ctrl+Space"},
  });
}

TEST(UiKeyAscii, KeysWithoutACodePageCharacterGiveZero) {
  ExpectCodes({
      {Qt::Key_Left, Qt::NoModifier, "", 0, "Left"},
      {Qt::Key_F1, Qt::NoModifier, "", 0, "F1"},
      {Qt::Key_Shift, Qt::ShiftModifier, "", 0, "Shift alone"},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", 0, "Delete"},
      {Qt::Key_unknown, Qt::NoModifier, "\x05", 0, "control character as text"},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0081)), 0, "C1 control"},
      {Qt::Key_unknown, Qt::NoModifier, "ő", 0, "letter outside the code page"},
      {Qt::Key_unknown, Qt::NoModifier, "😀", 0, "character outside the BMP"},
      {Qt::Key_unknown, Qt::NoModifier, "ab", 0, "two characters"},
      {Qt::Key_L, Qt::AltModifier, "l", 0, "Alt+L, an access key"},
  });
}

TEST(UiKeyAscii, TextOfEveryCodeAgreesWithTheCodePage) {
  // Starts one below and ends one above the byte range, so codes that fit no byte are covered too.
  for (int code = -1; code <= 256; ++code) {
    // Also keeps vb::Chr from being called with -1 or 256.
    const bool control = code < 32 || code == 127 || code > 255;
    const QString expected = control ? QString() : QString::fromStdString(vb::Chr(code));
    const QString text = ui::TextOfKeyAscii(code);
    EXPECT_EQ(text, expected) << code;
    // A code without text has no key press to send back.
    if (text.isEmpty()) continue;
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    EXPECT_EQ(ui::KeyAsciiOf(event), code) << "round trip of " << code;
  }
  // Fixed values that do not depend on vb::Chr, which gives the expected text in the loop.
  EXPECT_EQ(ui::TextOfKeyAscii(209), "Ñ");
  EXPECT_EQ(ui::TextOfKeyAscii(150), "–");
  EXPECT_TRUE(ui::TextOfKeyAscii(0x81).isEmpty());
  EXPECT_TRUE(ui::TextOfKeyAscii(13).isEmpty());
}

}  // namespace
