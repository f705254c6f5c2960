// The location-code window: hosts the location picker restricted to the zone asked for in
// gsZonaSolicitada and hands the chosen code back in gsUbigeo.
//
// Building the window is its loading: the picker is given the zone ("1" or "2"; any other
// value leaves the picker with all locations) and preset with gsUbigeo. The opener then sets
// the caption ("Ubigeo Zona " and the zone) and runs it modally. Aceptar writes the picker's
// code into gsUbigeo, also when it is empty; an empty code is refused with message 39 of table
// ERROR and the window stays open. Cancelar closes it and leaves gsUbigeo as it was. The window
// has no close box: Escape and the window manager's close do nothing. Closing ends the modal
// run; the opener releases the window.
#pragma once

#include <QDialog>
#include <array>

#include "basic_controls.h"
#include "ubigeo_gvx.h"

class FrmUbigeo : public QDialog {
 public:
  explicit FrmUbigeo(QWidget* parent = nullptr);

  UbigeoGVX* UbigeoGVX1;
  std::array<ui::CommandButton*, 2> cmdAccion;  // 0 Aceptar, 1 Cancelar

 protected:
  void reject() override;

 private:
  void cmdAccion_Click(std::size_t index);
};
