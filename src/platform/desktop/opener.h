// Opens files and web addresses with the programs the desktop has for them.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

class QUrl;

namespace desktop {

// Hands an address to a handler; true when the handler took it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Installs the opener that OpenHelpFile and OpenUrl use (tests); an empty one goes back to the
// desktop's handler (QDesktopServices, which needs a QGuiApplication). Returns the opener it
// replaces.
UrlOpener SetUrlOpener(UrlOpener opener);

// Opens the help file with the desktop's program for its type. A relative path is taken from
// the current folder. False when the file is missing (nothing is opened; the caller tells the
// user) or the handler refuses it.
bool OpenHelpFile(const std::filesystem::path& path);

// Opens a web address (absolute, with its scheme) in the default browser. False when the text
// is not such an address (nothing is opened) or the handler refuses it.
bool OpenUrl(std::string_view url);

}  // namespace desktop
