#include "ventanas.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>
#include <cmath>

#include "combo_box.h"
#include "modal_host.h"
#include "opener.h"
#include "shared_state.h"
#include "send_tab.h"
#include "twips.h"

namespace ventanas {

int AnchoPromedioLetra(QWidget* ventana) {
  static constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static constexpr int kCuantas = 52;
  const QFontMetrics medida(QFontDatabase::systemFont(QFontDatabase::GeneralFont), ventana);
  return medida.horizontalAdvance(QString::fromLatin1(kLetras)) / kCuantas;
}

void UbicaForm(QWidget* ventana, int left, int top, int height, int width) {
  ventana->setWindowState(ventana->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  ventana->move(ui::TwipsToPixelsX(left), ui::TwipsToPixelsY(top));
  const QSize borde = ventana->frameGeometry().size() - ventana->size();
  ventana->resize(ui::OpeningSize(ventana, ui::SizeInTwips(width, height) - borde));
}

void AnchoListaCombo(QWidget* ventana, ui::ComboBox& combo, int caracteres) {
  AnchoListaCombo(ventanas::AnchoPromedioLetra(ventana), combo, caracteres);
}

void AnchoListaCombo(int anchoLetra, ui::ComboBox& combo, int caracteres) {
  combo.SetDroppedWidth(anchoLetra * (caracteres - 2));
}

void CentraForm(QWidget* ventana) {
  QWidget* duenio = ventana->parentWidget();
  if (duenio != nullptr) ventanas::CentraEnMDI(duenio->window(), ventana);
}

void CentraEnMDI(QWidget* principal, QWidget* ventana) {
  const QSize grande = principal->frameGeometry().size();
  const QSize chica = ventana->frameGeometry().size();
  const int izquierda = static_cast<int>(
      std::floor((ui::PixelsToTwipsX(grande.width()) - ui::PixelsToTwipsX(chica.width())) / 2.0));
  const int arriba =
      static_cast<int>(std::lround((ui::PixelsToTwipsY(grande.height()) - ui::PixelsToTwipsY(chica.height())) / 2.0));
  // The corner of the main window in the coordinates `move` takes for this window.
  const QPoint esquinaGlobal =
      principal->isWindow() ? principal->frameGeometry().topLeft() : principal->mapToGlobal(QPoint(0, 0));
  QWidget* padre = ventana->isWindow() ? nullptr : ventana->parentWidget();
  const QPoint esquina = padre != nullptr ? padre->mapFromGlobal(esquinaGlobal) : esquinaGlobal;
  ventana->move(esquina + QPoint(ui::TwipsToPixelsX(izquierda), ui::TwipsToPixelsY(arriba)));
}

void MuestraAyuda() {
  if (!desktop::OpenHelpFile(gsArchivoAyuda))
    ui::MsgBox("No se encuentra el archivo de ayuda " + gsArchivoAyuda + ".", ui::vbExclamation, "Ayuda");
}

void EnterComoTab(std::string_view tecla) {
  if (tecla == "TAB") ui::SendTab();
}

RelojDeArena::RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
RelojDeArena::~RelojDeArena() { QApplication::restoreOverrideCursor(); }

}  // namespace ventanas
