// The prior-year loss dialog: a year (1950 to the fiscal year) and the whole amount of the tax
// loss that year's annual declaration carried. It stores nothing and hands nothing back; its
// "&Aceptar" has no action; "&Salir" and the window manager's close close it.
#pragma once

#include "basic_controls.h"
#include "entorno.h"
#include "masked_date.h"
#include "text_box.h"
#include "ventana_asistente.h"

namespace anexos {

class FrmPerdidaEjercAnt : public VentanaAsistente {
 public:
  explicit FrmPerdidaEjercAnt(Entorno entorno = {}, QWidget* parent = nullptr);

  // Centred over the main window, shown modally.
  void Muestra();

  ui::MaskedDate* MkeAnho = nullptr;
  ui::TextBox* txtImporte = nullptr;
  ui::CommandButton* aceptar = nullptr;  // cmdAccion(0)
  ui::CommandButton* salir = nullptr;    // cmdAccion(1)

 protected:
  void changeEvent(QEvent* e) override;  // activated: the focus to the year

 private:
  Entorno entorno_;
};

}  // namespace anexos
