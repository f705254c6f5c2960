#include "key_ascii.h"

#include <QKeyEvent>

#include "vb.h"

namespace ui {
namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kDelete = 127;

bool IsPrintableCode(int code) { return code >= 32 && code != kDelete && code <= 255; }

// The code of a printable character of the code page, else 0.
int CodeOfCharacter(const QString& character) {
  const int code = vb::Asc(character.toStdString());
  return IsPrintableCode(code) ? code : 0;
}

}  // namespace

int KeyAsciiOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Escape: return kEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kTab;
    default: break;
  }
  // Ctrl with a letter gives its control code; with any other key, no character. Ctrl and
  // Alt together type the character of the key's third level (AltGr), taken from the text.
  const Qt::KeyboardModifiers mods = e.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return e.key() - Qt::Key_A + 1;
    return 0;
  }
  return e.text().toUcs4().size() == 1 ? CodeOfCharacter(e.text()) : 0;
}

QString TextOfKeyAscii(int code) {
  if (!IsPrintableCode(code)) return {};
  return QString::fromStdString(vb::Chr(code));
}

}  // namespace ui
