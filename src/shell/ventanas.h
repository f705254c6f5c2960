// Placement of the program's windows, the width of combo lists and Enter as Tab. Geometry
// arguments are in twips, scaled to the font in use (ui/twips.h); list widths in pixels.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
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

// Remembers where the user put each window: the size, place and maximized state a window had
// when it was hidden come back the next time a window of that name shows, in this session or
// after a restart, kept in a settings file of the program's own. Every window (a top-level
// widget with a name, message boxes aside) also opens within the available area of the screen
// it opens on: a window placed or restored beyond it is moved in, and one larger than it is
// made as large as it; one narrower than its title needs (a window manager would cut the title)
// is widened to it, within the screen (a message box too, about its centre). A window whose
// content is held in a `ui::ScrollToFit` (it scrolls only where the screen lacks room) and that
// showed all of it when it was left comes back no smaller than that content now needs (another
// layout, a taller panel), where the screen has room; one the user made smaller than its
// content keeps that size. A window with
// nothing remembered opens where it places itself, but the main window opens maximized and the
// windows named in `llenan` fill its work area (the area below its menu and above its status
// bar). Installed once, on the application; one at a time.
class LugarDeVentanas : public QObject {
 public:
  LugarDeVentanas(std::filesystem::path archivo, QString principal, QStringList llenan);
  ~LugarDeVentanas() override;
  LugarDeVentanas(const LugarDeVentanas&) = delete;
  LugarDeVentanas& operator=(const LugarDeVentanas&) = delete;

  // The user's file: beside the shared settings file (its folder, the program's XDG settings
  // folder), a file of this program alone.
  static std::filesystem::path ArchivoDelUsuario();
  // The places of dc917's windows, kept in the user's file: the main window (MDIFrm) opens
  // maximized and the declaration window (Frm911) fills its work area. Whatever opens the
  // program's windows installs these, so that they open as a user meets them.
  static std::unique_ptr<LugarDeVentanas> DelPrograma();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Restaura(QWidget* ventana);
  void Guarda(QWidget* ventana);

  std::filesystem::path archivo_;
  QString principal_;
  QStringList llenan_;
};

// Moves and sizes the window so that its frame lies within the available area of the screen
// it is on (the screen under its centre, else the primary screen). A window made shorter than
// it is (its content then scrolls) is made wider by a vertical scroll bar's width, the screen
// allowing.
void AjustaAPantalla(QWidget* ventana);

// `parte` of a shown window was just shown (a taller panel in place of another): the window
// grows to the size its layout now asks for, within the available area of its screen, never
// smaller than it is, and moved only as far as its frame must to stay on the screen. A window
// not shown, maximized or full screen stays as it is.
void CreceASuContenido(QWidget* parte);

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
