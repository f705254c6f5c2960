// The start of the main program.
#pragma once

namespace ModGen00 {

// Creates the utility component, requires the launcher's window, refuses a second instance (its
// message in a box and on the error output too), shows and loads the main window and runs the
// program until it ends. Returns the exit code.
int Main();

// Title of the launcher's window that must be present.
inline constexpr const char* kVentanaLanzador = "Programa GVX";

}  // namespace ModGen00
