// The key events of the original controls: KeyDown with the key's virtual-key code and the
// shift state, then KeyPress with the character's KeyAscii code. A handler that sets the
// code to 0 cancels the key; a KeyPress handler that changes the code has the control type
// the character of the new code instead.
#pragma once

#include <QKeyEvent>
#include <QString>
#include <functional>

namespace ui {

// Shift state of KeyDown: a sum of these.
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Virtual-key codes of the keys the program's rules name.
enum KeyCode : int {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyShift = 16,
  vbKeyControl = 17,
  vbKeyMenu = 18,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKeyContextMenu = 93,
  vbKeyNumpad0 = 96,
  vbKeyF1 = 112,
};

using KeyDownHandler = std::function<void(int& keyCode, int shift)>;
using KeyPressHandler = std::function<void(int& keyAscii)>;

// The virtual-key code of a key press; 0 for keys the original keyboard did not have.
int KeyCodeOf(const QKeyEvent& e);
// The KeyDown shift state of a set of modifiers.
int ShiftOf(Qt::KeyboardModifiers modifiers);

// Raises KeyDown and KeyPress for a key press and hands the key, as the handlers left it, to
// `standard` (the control's own key handling); a cancelled key never reaches it. With a
// KeyPress handler, a key that types text the code page cannot hold as one character is
// filtered as FilterText filters it (refused when nothing is left); keys that type no text
// (arrows, Home, Delete, function keys, Ctrl shortcuts) reach `standard` as they are.
void RouteKeyPress(QKeyEvent& e, const KeyDownHandler& keyDown, const KeyPressHandler& keyPress,
                   const std::function<void(QKeyEvent&)>& standard);

// What a filtered box takes of a text that arrives at once (pasted, dropped, composed, or a
// key that types more than one character): each character, composed (NFC) first, goes
// through `keyPress` as if typed and is kept as the handler leaves it. Left out: characters
// the code page cannot hold, control characters (line ends, tabs), those the handler cancels
// and those it turns into a key without text. Without a handler the code page alone decides.
QString FilterText(const QString& text, const KeyPressHandler& keyPress);

}  // namespace ui
