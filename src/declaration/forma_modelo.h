// The declaration form's controls as the save and the checks read them, over the form's model:
// the save names controls by their names in the form (FormaGrabacion), the checks by their
// own keys (VistaFormulario). Both read and write the model alone, so that the window, the box
// driver and the tests see the same state.
#pragma once

#include <string>
#include <string_view>

#include "grabacion_casillas.h"
#include "modelo.h"
#include "validacion.h"

namespace declaracion {

// The form's caption, the title of the save's and the checks' messages: kTituloFrm911.
class FormaModelo final : public FormaGrabacion {
 public:
  explicit FormaModelo(Modelo& m) : m_(m) {}

  // A name that is no declared control (nor "codigobanco", "numerocheque" or an element of a
  // text-box array with its index after the name) raises std::out_of_range.
  int Opcion(std::string_view arreglo) const override;
  void QuitaOpcion(std::string_view arreglo) override;
  int Check(std::string_view control, int indice = -1) const override;
  std::string Texto(std::string_view control) const override;
  void SetTexto(std::string_view control, std::string texto) override;
  bool TabHabilitada(std::string_view pestanas, int tab) const override;
  bool TabVisible(std::string_view pestanas, int tab) const override;
  bool FrameVisible(std::string_view marco) const override;
  bool OpcionHabilitada(std::string_view arreglo, int indice) const override;
  void SeleccionaTab(std::string_view pestanas, int tab) override;
  void Foco(std::string_view control) override;
  std::string Titulo() const override;

 private:
  Modelo& m_;
};

// The checks' view: the texts of the form's controls (the reorganisation date "__/__/____"
// while empty), the enabled state of controls, option elements, the Amazon frames and the
// tabs; showing the debt frame makes the frame of the debt tab's boxes visible.
class VistaModelo final : public VistaFormulario {
 public:
  explicit VistaModelo(Modelo& m) : m_(m) {}

  std::string Texto(TextoForma t) const override;
  bool Habilitado(TextoForma t) const override;
  int ChkITF() const override;
  bool OpcionHabilitada(Pregunta p, int indice) const override;
  bool MarcoHabilitado(MarcoAmazonia marco) const override;
  bool PestanaHabilitada(Control pestanas, int tab) const override;
  void MuestraMarcoDeuda() override;

 private:
  Modelo& m_;
};

}  // namespace declaracion
