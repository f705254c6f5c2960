#include "forma_modelo.h"

#include <cctype>
#include <stdexcept>

#include "cadena.h"

namespace declaracion {
namespace {

// A declared control named as the save names it: the control alone, or an element of an array
// with its index after the name ("TxtNumOrdenE1").
struct Nombrado {
  const DefControl* d;
  int indice;  // -1: the control itself
};

Nombrado Busca(std::string_view nombre) {
  std::size_t corte = nombre.size();
  while (corte > 0 && std::isdigit(static_cast<unsigned char>(nombre[corte - 1]))) --corte;
  if (corte == nombre.size() || corte == 0) return {&BuscaControl(nombre), -1};
  try {
    return {&BuscaControl(nombre), -1};
  } catch (const std::out_of_range&) {
    const DefControl& d = BuscaControl(nombre.substr(0, corte));
    const int indice = std::stoi(std::string(nombre.substr(corte)));
    if (!d.Arreglo() || !d.Indice(indice)) throw std::out_of_range(std::string(nombre) + " is not declared");
    return {&d, indice};
  }
}

const std::string& TextoDe(const Modelo& m, const Nombrado& n) {
  if (n.d->tipo == TipoControl::Combo) return m.ComboTexto(n.d->id);
  return n.indice >= 0 ? m.TextoControl(n.d->id, n.indice) : m.TextoControl(n.d->id);
}

// The controls of the checks' texts (TextoForma), in its order.
constexpr Control kTextos[] = {
    Control::CmbRuc,         Control::txtNumRUC,           Control::TxtTelefono,         Control::txtmail,
    Control::TxtUbigeo,      Control::TxtOfReg,            Control::TxtFicha,            Control::TxtFolio,
    Control::TxtAsiento,     Control::TxtActFijAmazonia,   Control::cboBaseLegalExonera, Control::cboBaseLegalInafecta,
    Control::cboTipoReorganizacion, Control::mkeFechaReorganiza,
};
static_assert(std::size(kTextos) == static_cast<std::size_t>(TextoForma::codigobanco));

}  // namespace

// ---- FormaModelo ----

int FormaModelo::Opcion(std::string_view arreglo) const { return m_.Opcion(BuscaControl(arreglo).id); }

void FormaModelo::QuitaOpcion(std::string_view arreglo) { m_.QuitaOpcion(BuscaControl(arreglo).id); }

int FormaModelo::Check(std::string_view control, int indice) const {
  const Control c = BuscaControl(control).id;
  return indice < 0 ? m_.Check(c) : m_.Check(c, indice);
}

std::string FormaModelo::Texto(std::string_view control) const {
  if (control == "codigobanco") return m_.codigobanco;
  if (control == "numerocheque") return m_.numerocheque;
  return TextoDe(m_, Busca(control));
}

void FormaModelo::SetTexto(std::string_view control, std::string texto) {
  if (control == "codigobanco") m_.codigobanco = std::move(texto);
  else if (control == "numerocheque") m_.numerocheque = std::move(texto);
  else if (const Nombrado n = Busca(control); n.d->tipo == TipoControl::Combo) m_.SetComboTexto(n.d->id, std::move(texto));
  else if (n.indice >= 0) m_.SetTextoControl(n.d->id, n.indice, std::move(texto));
  else m_.SetTextoControl(n.d->id, std::move(texto));
}

bool FormaModelo::TabHabilitada(std::string_view pestanas, int tab) const {
  return m_.Enabled(BuscaControl(pestanas).id, tab);
}

bool FormaModelo::TabVisible(std::string_view pestanas, int tab) const {
  return m_.TabVisible(BuscaControl(pestanas).id, tab);
}

bool FormaModelo::FrameVisible(std::string_view marco) const {
  const Nombrado n = Busca(marco);
  return n.indice >= 0 ? m_.FrameVisible(n.d->id, n.indice) : m_.FrameVisible(n.d->id);
}

bool FormaModelo::OpcionHabilitada(std::string_view arreglo, int indice) const {
  return m_.Enabled(BuscaControl(arreglo).id, indice);
}

void FormaModelo::SeleccionaTab(std::string_view pestanas, int tab) { m_.SetTab(BuscaControl(pestanas).id, tab); }

void FormaModelo::Foco(std::string_view control) {
  m_.focoCasilla = 0;
  m_.focoControl = std::string(control);
}

std::string FormaModelo::Titulo() const { return std::string(kTituloFrm911); }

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
