// What every assistant window shares: its conduct (no control box; Escape does nothing; the
// window manager's close runs the leaving button) and the amount boxes' input (nothing pasted,
// the focus texts of their pictures, the utility component's key filter, Enter as Tab).
#pragma once

#include <QDialog>
#include <functional>

#include "basic_controls.h"
#include "importes.h"
#include "text_box.h"

class QCloseEvent;

namespace anexos {

class VentanaAsistente : public QDialog {
 public:
  explicit VentanaAsistente(QWidget* parent = nullptr);

 protected:
  // The button the window manager's close clicks.
  void Salida(ui::CommandButton* boton) { salida_ = boton; }
  // Closing by the window's own buttons: accepted or not.
  void Cierra(bool aceptado);

  void reject() override;  // Escape does not close it
  void closeEvent(QCloseEvent* e) override;

 private:
  ui::CommandButton* salida_ = nullptr;
  bool cerrando_ = false;
};

// An amount box: no paste, MaxLength and focus texts as `p` gives them, the key filter and
// Enter moving on. Its Change stays the caller's.
void PreparaImporte(ui::TextBox& caja, const Pictures& p);

// The system's button-face colour as a box's background (gris), or the base colour back.
void FondoBoton(QWidget* w, bool gris = true);

}  // namespace anexos
