// Enter as Tab: the key handlers of the windows move the focus on as if Tab had been pressed.
#pragma once

namespace ui {

// Sends one Tab keystroke to the active window without waiting for it: the focus moves to the
// next control in tab order once the event being handled has ended (the application's event
// loop delivers it), to whichever control has the focus then.
void SendTab();

}  // namespace ui
