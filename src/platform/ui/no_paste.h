// Amount boxes into which nothing may be pasted. The user can still type; only pasting is
// refused, by every way a text box offers it (Ctrl+V, Shift+Insert, the context menu, the
// middle button's selection paste, dropping text). The clipboard is left as it was.
#pragma once

class QLineEdit;

namespace ui {

void BlockPaste(QLineEdit& box);

}  // namespace ui
