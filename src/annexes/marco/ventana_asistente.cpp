/*
 * Routes the closing of an assistant window through its buttons and reformats amount boxes as the
 * focus comes and goes. Cierra raises the flag that lets closeEvent through; without it, a visible
 * window with a leaving button ignores the close event and clicks that button instead.
 */
#include "ventana_asistente.h"

#include <QApplication>
#include <QCloseEvent>

#include "cutilitario.h"
#include "no_paste.h"
#include "shared_state.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos {

VentanaAsistente::VentanaAsistente(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void VentanaAsistente::Cierra(bool aceptado) {
  cerrando_ = true;
  // The base class is named because the override below does nothing: a plain reject() would leave
  // the window open.
  if (aceptado) accept();
  else QDialog::reject();
}

void VentanaAsistente::reject() {}

void VentanaAsistente::closeEvent(QCloseEvent* e) {
  if (!cerrando_ && salida_ && isVisible()) {
    // The window manager's close leaves as the leaving button does.
    e->ignore();
    salida_->click();
    return;
  }
  QDialog::closeEvent(e);
}

void PreparaImporte(ui::TextBox& caja, const Pictures& p) {
  ui::BlockPaste(caja);  // nothing pasted; the clipboard is left alone
  caja.SetMaxLength(p.largoMuestra);
  caja.KeyPress = [](int& keyAscii) {
    if (keyAscii == 13) ventanas::EnterComoTab("TAB");
    keyAscii = goUtil->FiltraNumerico(keyAscii, false, false, false);
  };
  if (p.edicion.empty()) return;
  // The box is captured by reference and must outlive its handlers; the pictures are copied.
  caja.GotFocus = [&caja, p] {
    caja.SetMaxLength(p.largoEdicion);
    caja.SetText(vb::Format(caja.Text(), p.edicion));
  };
  caja.LostFocus = [&caja, p] {
    caja.SetMaxLength(p.largoMuestra);
    caja.SetText(vb::Format(caja.Text(), p.muestra));
  };
}

void FondoBoton(QWidget* w, bool gris) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, gris ? p.color(QPalette::Button) : QApplication::palette().color(QPalette::Base));
  w->setPalette(p);
}

}  // namespace anexos
