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

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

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
  // Ctrl with a letter gives its control code; with any other key, no character. Alt alone
  // with a key is an access key, which types no character. Ctrl and Alt together type the
  // character of the key's third level (AltGr), taken from the text.
  const Qt::KeyboardModifiers mods = e.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return e.key() - Qt::Key_A + 1;
    return 0;
  }
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return 0;
  const QList<uint> characters = e.text().toUcs4();
  return characters.size() == 1 ? KeyAsciiOfCharacter(characters.front()) : 0;
}

int KeyAsciiOfCharacter(char32_t character) {
  // Half of a surrogate pair (a key may bring one alone) is no character; converted to UTF-8
  // it would read as '?'.
  if (!IsScalarValue(character)) return 0;
  const int code = vb::Asc(QString::fromUcs4(&character, 1).toStdString());
  return IsPrintableCode(code) ? code : 0;
}

QString TextOfKeyAscii(int code) {
  if (!IsPrintableCode(code)) return {};
  return QString::fromStdString(vb::Chr(code));
}

}  // namespace ui
