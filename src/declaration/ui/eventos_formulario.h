// The declaration window's text boxes routed to the controller's rules: each box of TxtValor
// prepared on entry and formatted on exit, its keys through its key rule (an assisted box opens
// its assistant through the detail dispatcher), a double click on an assisted box, nothing
// pasted into it; the identification boxes through their filters and lengths; the help line
// at the window's foot following the mouse over the boxes, the frames of the tabs' boxes, the
// rectification frame and the window's background.
#pragma once

#include <QObject>
#include <QPalette>
#include <map>

#include "ayuda_casillas.h"
#include "constructor.h"
#include "formulario911.h"
#include "teclas_casillas.h"

class QLineEdit;
class QWidget;

namespace vista911 {

// A detail window asked for by the form (an assisted box, a section's button), through the
// shell's detail dispatcher.
jet::Value AbreDetalle(const declaracion::PeticionDetalle& p);

class EventosFormulario : public QObject {
 public:
  // `ayuda` and `ayuda1` are the two help lines; `ventana` is the window.
  EventosFormulario(declaracion::Formulario911& form, const Vistas& vistas, QWidget& ventana, QLineEdit& ayuda,
                    QLineEdit& ayuda1);

  const declaracion::LineasAyuda& Ayuda() const { return ayuda_; }
  // Routes to `form` from now on (the window kept for another declaration): the help lines
  // empty, as at the start.
  void Enlaza(declaracion::Formulario911& form);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // A user's event: one batch of the model's changes; a failure is shown, never raised.
  template <class F>
  void DelUsuario(F&& accion);
  void MuestraAyuda();
  void General();

  // The form's side of the routing: the detail dispatcher and the assistants' availability.
  void EnlazaFormulario();

  declaracion::Formulario911* form_;
  QWidget& ventana_;
  QLineEdit& ayuda_0_;
  QLineEdit& ayuda_1_;
  declaracion::ServiciosTeclas servicios_;
  declaracion::LineasAyuda ayuda_;
  QPalette paleta_0_, paleta_1_;  // the help lines' own, before any help was shown
  std::map<QObject*, int> casillas_;  // box widgets and their numbers
  std::map<QObject*, bool> fondos_;   // the frames and the window that show the general text
};

}  // namespace vista911
