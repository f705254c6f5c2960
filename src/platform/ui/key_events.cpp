#include "key_events.h"

#include "key_ascii.h"

namespace ui {
namespace {

constexpr int kCtrlLetterFirst = 1;
constexpr int kCtrlLetterLast = 26;

int KeypadCode(int key) {
  switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: break;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return vbKeyNumpad0 + (key - Qt::Key_0);
  return 0;
}

// The key event that types the character of a KeyAscii code.
QKeyEvent EventOfKeyAscii(int code) {
  switch (code) {
    case vbKeyBack: return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case vbKeyTab: return QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    case vbKeyReturn: return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case vbKeyEscape: return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    default: break;
  }
  if (code >= kCtrlLetterFirst && code <= kCtrlLetterLast) {
    return QKeyEvent(QEvent::KeyPress, Qt::Key_A + (code - kCtrlLetterFirst), Qt::ControlModifier,
                     QString(QChar(code)));
  }
  return QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, TextOfKeyAscii(code));
}

// Whether a KeyAscii code stands for a key or character the control can be given.
bool CanType(int code) {
  switch (code) {
    case vbKeyBack:
    case vbKeyTab:
    case vbKeyReturn:
    case vbKeyEscape: return true;
    default: break;
  }
  return (code >= kCtrlLetterFirst && code <= kCtrlLetterLast) || !TextOfKeyAscii(code).isEmpty();
}

// Whether a key whose KeyAscii is 0 still types text the filter must see: a character the
// code page cannot hold, or several characters at once. Control characters do not count, nor
// does a Ctrl shortcut that brings only code-page characters (Ctrl+1); Ctrl with Alt is AltGr.
bool TypesTextToFilter(const QKeyEvent& e) {
  bool printable = false;
  for (const char32_t c : e.text().toUcs4()) {
    if (QChar::category(c) == QChar::Other_Control) continue;
    if (KeyAsciiOfCharacter(c) == 0) return true;
    printable = true;
  }
  const Qt::KeyboardModifiers mods = e.modifiers();
  const bool shortcut = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
  return printable && !shortcut;
}

}  // namespace

int KeyCodeOf(const QKeyEvent& e) {
  const int key = e.key();
  if (e.modifiers() & Qt::KeypadModifier) {
    if (const int code = KeypadCode(key)) return code;
  }
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Menu: return vbKeyContextMenu;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
  }
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= vbAltMask;
  return shift;
}

void RouteKeyPress(QKeyEvent& e, const KeyDownHandler& keyDown, const KeyPressHandler& keyPress,
                   const std::function<void(QKeyEvent&)>& standard) {
  if (keyDown) {
    int code = KeyCodeOf(e);
    if (code != 0) {
      keyDown(code, ShiftOf(e.modifiers()));
      if (code == 0) {
        e.accept();
        return;
      }
    }
  }
  // The control types `replacement` instead of the key; the key is accepted as it is.
  const auto typeInstead = [&](QKeyEvent replacement) {
    standard(replacement);
    e.setAccepted(replacement.isAccepted());
  };
  // Alt alone with a key is an access key: one that no access key of the window took types
  // nothing in the control (it goes on to the control's parents).
  const Qt::KeyboardModifiers mods = e.modifiers();
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !e.text().isEmpty()) {
    e.ignore();
    return;
  }
  const int ascii = KeyAsciiOf(e);
  if (!keyPress || (ascii == 0 && !TypesTextToFilter(e))) {
    standard(e);
    return;
  }
  if (ascii == 0) {
    // Text that is not one character of the code page: the control gets what FilterText keeps.
    const QString kept = FilterText(e.text(), keyPress);
    if (kept.isEmpty()) {
      e.accept();
      return;
    }
    typeInstead(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, kept));
    return;
  }
  int changed = ascii;
  keyPress(changed);
  if (changed == 0 || !CanType(changed)) {
    e.accept();
    return;
  }
  if (changed == ascii) {
    standard(e);
    return;
  }
  typeInstead(EventOfKeyAscii(changed));
}

QString FilterText(const QString& text, const KeyPressHandler& keyPress) {
  QString kept;
  for (const char32_t character : text.normalized(QString::NormalizationForm_C).toUcs4()) {
    int code = KeyAsciiOfCharacter(character);
    if (code == 0) continue;
    if (keyPress) keyPress(code);
    kept += TextOfKeyAscii(code);  // nothing for 0 and for keys without text
  }
  return kept;
}

}  // namespace ui
