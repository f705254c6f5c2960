// Key presses as the original windows received them: a character code of the Windows-1252
// code page (KeyAscii), which the entry rules filter and change before the character goes
// into the text box.
#pragma once

#include <QString>

class QKeyEvent;

namespace ui {

// The code of a key press: 13 for Return and Enter, 8 for Backspace, 27 for Escape, 9 for Tab;
// 1..26 for Ctrl with a letter; else the Windows-1252 code of the one printable character the
// key types. 0 when the key types no character of the code page (arrows, function keys,
// modifiers, Ctrl with other keys, characters outside the code page).
int KeyAsciiOf(const QKeyEvent& e);

// The code of one character that a text box can take: its Windows-1252 code when the code
// page holds it and it is printable; 0 for control characters, 127 and anything the code page
// cannot hold.
int KeyAsciiOfCharacter(char32_t character);

// The character a code stands for, to insert into a text box; empty for 0, the control codes,
// 127, the five codes the code page leaves unassigned, and anything outside 0..255.
QString TextOfKeyAscii(int code);

}  // namespace ui
