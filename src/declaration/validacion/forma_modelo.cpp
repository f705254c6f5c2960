/*
 * Answers each question of the checks from the model at the moment of the call, keeping no copy
 * that could go stale.
 */
#include "forma_modelo.h"

namespace declaracion {

std::string VistaModelo::Texto(Control c) const {
  if (Def(c).tipo == TipoControl::Combo) return m_.ComboTexto(c);
  const std::string& texto = m_.TextoControl(c);
  // Only this date reads as a blank mask; another control's empty text stays empty.
  return c == Control::mkeFechaReorganiza && texto.empty() ? "__/__/____" : texto;
}

bool VistaModelo::Habilitado(Control c) const { return m_.Enabled(c); }

int VistaModelo::ChkITF() const { return m_.Check(Control::ChkITF); }

bool VistaModelo::OpcionHabilitada(Control pregunta, int indice) const { return m_.Enabled(pregunta, indice); }

bool VistaModelo::MarcoHabilitado(MarcoAmazonia marco) const {
  // Any value but LeyAmazonia reads Frame21, so a new MarcoAmazonia needs its own case.
  return m_.Enabled(marco == MarcoAmazonia::LeyAmazonia ? Control::Frame19 : Control::Frame21);
}

bool VistaModelo::PestanaHabilitada(Control pestanas, int tab) const { return m_.Enabled(pestanas, tab); }

// The class's one write to the model; nothing here hides the frame again.
void VistaModelo::MuestraMarcoDeuda() { m_.SetFrameVisible(Control::frame1, 4, true); }

}  // namespace declaracion
