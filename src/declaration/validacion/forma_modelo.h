// The declaration form's controls as the checks read them (VistaFormulario), over the form's
// model alone, so that the window, the box driver and the tests see the same state.
#pragma once

#include <string>
#include <string_view>

#include "modelo.h"
#include "validacion.h"

namespace declaracion {

// The checks' view: the texts of the form's controls (the reorganisation date "__/__/____"
// while empty), the enabled state of controls, option elements, the Amazon frames and the
// tabs; showing the debt frame makes the frame of the debt tab's boxes visible.
class VistaModelo final : public VistaFormulario {
 public:
  explicit VistaModelo(Modelo& m) : m_(m) {}

  std::string Texto(Control c) const override;
  bool Habilitado(Control c) const override;
  int ChkITF() const override;
  bool OpcionHabilitada(Control pregunta, int indice) const override;
  bool MarcoHabilitado(MarcoAmazonia marco) const override;
  bool PestanaHabilitada(Control pestanas, int tab) const override;
  void MuestraMarcoDeuda() override;

 private:
  Modelo& m_;
};

}  // namespace declaracion
