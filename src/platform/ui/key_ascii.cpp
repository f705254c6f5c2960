#include "key_ascii.h"

#include <QKeyEvent>
#include <array>

namespace ui {
namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kDelete = 127;

// Characters of the codes 0x80..0x9F; 0 marks the five codes the code page leaves unassigned.
// Every other code from 32 up stands for the Unicode character of the same number.
constexpr std::array<char16_t, 32> kCodes80To9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

bool IsPrintableCode(int code) { return code >= 32 && code != kDelete && code <= 255; }

// The code of a printable character of the code page, else 0.
int CodeOfCharacter(char32_t c) {
  if ((c >= 32 && c < kDelete) || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t i = 0; i < kCodes80To9F.size(); ++i)
    if (kCodes80To9F[i] != 0 && kCodes80To9F[i] == c) return static_cast<int>(0x80 + i);
  return 0;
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
  const QList<uint> chars = e.text().toUcs4();
  return chars.size() == 1 ? CodeOfCharacter(chars.front()) : 0;
}

QString TextOfKeyAscii(int code) {
  if (!IsPrintableCode(code)) return {};
  if (code >= 0x80 && code <= 0x9F) {
    const char16_t c = kCodes80To9F[static_cast<std::size_t>(code - 0x80)];
    return c != 0 ? QString(QChar(c)) : QString();
  }
  return QString(QChar(static_cast<char16_t>(code)));
}

}  // namespace ui
