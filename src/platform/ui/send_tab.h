// Enter as Tab: the key handlers of the windows move the focus on as if Tab had been pressed.
#pragma once

namespace ui {

// Sends one Tab keystroke to the active window without waiting for it: the focus moves to the
// next control in tab order once the event being handled has ended (the application's event
// loop delivers it), to whichever control has the focus then. A key that reaches the
// application before that (typed ahead while the handler ran) first delivers the Tab and then
// goes to the control the Tab moved the focus to.
void SendTab();

}  // namespace ui
