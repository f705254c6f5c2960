// The single-line boxes of the program's windows (the text box and the masked date box): keyed
// controls whose text holds only characters of the code page, Windows-1252, in which every
// file the program exchanges is written.
//  - A key goes through RouteKeyPress (key_events.h).
//  - Text that arrives at once (pasted with Ctrl+V, Shift+Insert, the context menu's paste or
//    the middle button, dropped, or composed by an input method) goes through the KeyPress
//    handler character by character, as if typed (FilterText): characters the handler cancels
//    or the code page cannot hold are left out, a character it changes goes in changed. The
//    box's own limits (MaxLength, the mask) then apply as to any edit.
//  - A box without a KeyPress handler refuses only the characters the code page cannot hold.
//  - Ctrl+A selects the whole text; it raises KeyDown but never reaches KeyPress.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "control.h"

namespace ui {

class KeyedLineEdit : public KeyedControl<QLineEdit> {
 public:
  using KeyedControl<QLineEdit>::KeyedControl;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  // KeyPress, or for a box without one a handler that keeps every key.
  const KeyPressHandler& Filter() const;
  void Paste(QClipboard::Mode mode);
};

}  // namespace ui
