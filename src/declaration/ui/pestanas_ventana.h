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
#include "formulario911.h"
#include "validacion.h"

namespace vista911 {

// What the checks read of the form, from its model: texts of controls and combos, the
// payment data, option elements and tabs enabled. The two Amazon frames are not in the
// model's catalogue: they count as enabled.
class VistaModelo final : public declaracion::VistaFormulario {
 public:
  explicit VistaModelo(declaracion::Modelo& m) : m_(m) {}
  std::string Texto(declaracion::TextoForma t) const override;
  bool Habilitado(declaracion::TextoForma t) const override;
  int ChkITF() const override;
  bool OpcionHabilitada(declaracion::Pregunta p, int indice) const override;
  bool MarcoHabilitado(declaracion::MarcoAmazonia) const override { return true; }
  bool PestanaHabilitada(declaracion::Control pestanas, int tab) const override { return m_.Enabled(pestanas, tab); }
  void MuestraMarcoDeuda() override { m_.SetFrameVisible(declaracion::Control::frame1, 4, true); }

 private:
  declaracion::Modelo& m_;
};

class PestanasVentana : public QObject {
 public:
  // `dueno` is the window, which outlives nothing of the form's.
  PestanasVentana(declaracion::Formulario911& form, const Vistas& vistas, QObject* dueno);
  ~PestanasVentana() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Entra(declaracion::Control pestanas);
  void BotonDefecto();

  declaracion::Formulario911& form_;
  const Vistas& vistas_;
  std::map<QObject*, declaracion::Control> filas_;  // each tab control and its tab row
  std::string boton_;  // the default button applied last
  VistaModelo vista_;
  std::unique_ptr<declaracion::DatosValidacion> datos_;
  std::unique_ptr<declaracion::Validador> validador_;
};

}  // namespace vista911
