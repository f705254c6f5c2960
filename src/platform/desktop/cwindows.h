// Looks at the top-level windows of the desktop: the main program starts only while the
// launcher's window is there.
#pragma once

#include <string_view>

namespace desktop {

class cWindows {
 public:
  // True when a visible top-level window (mapped, or minimized) has exactly the title sApp:
  // the same UTF-8 text, case and length. A window without a title never matches. Without a
  // display there is no such window.
  bool CorreApp(std::string_view sApp) const;
};

}  // namespace desktop
