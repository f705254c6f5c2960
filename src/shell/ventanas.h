// Placement of the program's windows, the width of combo lists and Enter as Tab. Geometry
// arguments are in twips, scaled to the font in use (ui/twips.h); list widths in pixels.
#pragma once

#include <string_view>

class QWidget;

namespace ui {
class ComboBox;
}

namespace ventanas {
// The average width in pixels of a letter of the system's standard variable-pitch font on the
// window's display: the width of the 52 letters A-Z and a-z, divided by 52, remainder dropped.
int AnchoPromedioLetra(QWidget* ventana);
// Puts the window in its normal state (neither minimised nor maximised), then places it at
// left, top with the outer height and width given, in twips; a window larger than the screen's
// available area takes that area.
void UbicaForm(QWidget* ventana, int left, int top, int height, int width);

// Sets the combo's drop-down list to (caracteres - 2) average letters of the window that holds it.
void AnchoListaCombo(QWidget* ventana, ui::ComboBox& combo, int caracteres);
// The same with the average letter width given, in pixels.
void AnchoListaCombo(int anchoLetra, ui::ComboBox& combo, int caracteres);

// Centres the window on the window that owns it (the main window for the program's windows);
// a window without an owner stays where it is.
void CentraForm(QWidget* ventana);

// Centres `ventana` on `principal`: left is the whole number of twips not above half the
// difference of their outer widths, top half the difference of their outer heights, both
// measured from the main window's top-left corner.
void CentraEnMDI(QWidget* principal, QWidget* ventana);
// For the key name "TAB" (exactly), sends one Tab keystroke to the active window without
// waiting, so that the focus moves on to the next control once the current event has ended.
// Any other name does nothing.
void EnterComoTab(std::string_view tecla);

// Opens the program's help file (gsArchivoAyuda) with the desktop's handler for it; when the
// file is missing or nothing takes it, says so under the title "Ayuda".
void MuestraAyuda();

// The hourglass over the whole screen while a piece of work runs, put back when the scope ends
// (also when the work fails).
class RelojDeArena {
 public:
  RelojDeArena();
  ~RelojDeArena();
  RelojDeArena(const RelojDeArena&) = delete;
  RelojDeArena& operator=(const RelojDeArena&) = delete;
};
}  // namespace ventanas
