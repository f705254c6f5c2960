#include "forma_modelo.h"


namespace declaracion {
namespace {

// The controls of the checks' texts (TextoForma), in its order.
constexpr Control kTextos[] = {
    Control::CmbRuc,         Control::txtNumRUC,           Control::TxtTelefono,         Control::txtmail,
    Control::TxtUbigeo,      Control::TxtOfReg,            Control::TxtFicha,            Control::TxtFolio,
    Control::TxtAsiento,     Control::TxtActFijAmazonia,   Control::cboBaseLegalExonera, Control::cboBaseLegalInafecta,
    Control::cboTipoReorganizacion, Control::mkeFechaReorganiza,
};
static_assert(std::size(kTextos) == static_cast<std::size_t>(TextoForma::codigobanco));

}  // namespace

// ---- VistaModelo ----

std::string VistaModelo::Texto(TextoForma t) const {
  if (t == TextoForma::codigobanco) return m_.codigobanco;
  if (t == TextoForma::numerocheque) return m_.numerocheque;
  const Control c = kTextos[static_cast<std::size_t>(t)];
  if (Def(c).tipo == TipoControl::Combo) return m_.ComboTexto(c);
  const std::string& texto = m_.TextoControl(c);
  return t == TextoForma::mkeFechaReorganiza && texto.empty() ? "__/__/____" : texto;
}

bool VistaModelo::Habilitado(TextoForma t) const {
  // The bank and the cheque are the payment control's, which the rules never disable.
  if (t == TextoForma::codigobanco || t == TextoForma::numerocheque) return true;
  return m_.Enabled(kTextos[static_cast<std::size_t>(t)]);
}

int VistaModelo::ChkITF() const { return m_.Check(Control::ChkITF); }

bool VistaModelo::OpcionHabilitada(Pregunta p, int indice) const {
  // A question the form keeps in its answer field alone has no element to disable.
  const DefControl* d = ControlDePregunta(p);
  return !d || m_.Enabled(d->id, indice);
}

bool VistaModelo::MarcoHabilitado(MarcoAmazonia marco) const {
  return m_.Enabled(marco == MarcoAmazonia::LeyAmazonia ? Control::Frame19 : Control::Frame21);
}

bool VistaModelo::PestanaHabilitada(Control pestanas, int tab) const { return m_.Enabled(pestanas, tab); }

void VistaModelo::MuestraMarcoDeuda() { m_.SetFrameVisible(Control::frame1, 4, true); }

}  // namespace declaracion
