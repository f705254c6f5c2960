// What the declaration window tells its tab controls' handlers that the model cannot see: a
// tab control entered (a tab the user chose, or the keyboard moving into the tab row) raises
// its GotFocus; the button the form makes the default (Enter presses it) follows the model.
// A tab chosen reaches its Click through the model (the binder sets the current tab). The
// main tab control's check of the identification tab reads the window's state from the model
// (VistaModelo) and the working tables from the shared database.
#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <string>

#include "constructor.h"
#include "forma_modelo.h"
#include "formulario911.h"
#include "validacion.h"

namespace vista911 {

class PestanasVentana : public QObject {
 public:
  // `dueno` is the window, which outlives nothing of the form's.
  PestanasVentana(declaracion::Formulario911& form, const Vistas& vistas, QObject* dueno);
  ~PestanasVentana() override;
  // Serves `form` from now on (the window kept for another declaration); the default button
  // follows its model at once.
  void Enlaza(declaracion::Formulario911& form);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The form's side: the controller's hooks, the checks over the model, the subscription.
  void EnlazaFormulario();
  void Entra(declaracion::Control pestanas);
  void BotonDefecto();

  declaracion::Formulario911* form_;
  const Vistas& vistas_;
  std::map<QObject*, declaracion::Control> filas_;  // each tab control and its tab row
  std::string boton_;  // the default button applied last
  std::unique_ptr<declaracion::VistaModelo> vista_;  // what the checks read of the form, from its model
  std::unique_ptr<declaracion::DatosValidacion> datos_;
  std::unique_ptr<declaracion::Validador> validador_;
};

}  // namespace vista911
