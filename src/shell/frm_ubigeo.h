// The location-code window: hosts the location picker restricted to the zone it is given and
// hands the chosen code back as its result.
//
// Building the window is its loading: the picker is given the zone ("1" or "2"; any other
// value leaves the picker with all locations) and preset with the code it is given. The opener
// then sets the caption ("Ubigeo Zona " and the zone) and runs it modally. Aceptar takes the
// picker's code as the result, also when it is empty; an empty code is refused with message 39
// of table ERROR and the window stays open. Cancelar closes it and takes nothing more. The
// window has no close box: Escape and the window manager's close do nothing. Closing ends the
// modal run; the opener releases the window and copies the result where it keeps the code.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "basic_controls.h"
#include "ubigeo_gvx.h"

class FrmUbigeo : public QDialog {
 public:
  explicit FrmUbigeo(const std::string& zona = {}, const std::string& codigo = {}, QWidget* parent = nullptr);

  // The code the last Aceptar took (empty when the picker had none); nullopt while Aceptar has
  // taken none.
  const std::optional<std::string>& Elegido() const { return elegido_; }

  UbigeoGVX* UbigeoGVX1;
  std::array<ui::CommandButton*, 2> cmdAccion;  // 0 Aceptar, 1 Cancelar

 protected:
  void reject() override;

 private:
  void cmdAccion_Click(std::size_t index);

  std::optional<std::string> elegido_;
};
