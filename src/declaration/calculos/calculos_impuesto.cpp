// Net taxable income (box 110), the balance of losses not yet compensated (box 111) and the
// income tax of box 113 at the rate of the taxpayer's regime, handed back as the form's rate; then box
// 610 through the advance-payment coefficient or percentage.
//
// Every write of a different text runs the change dispatch of that box before the write
// returns: writing box 110 runs the tax, and writing box 113 runs its own chain (credits and
// balance) before box 610 is computed.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "calculos.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

// MontoCasilla: 0 for a box whose text is only blanks, else its whole amount.
double MontoCasilla(const Modelo& m, int casilla) { return vb::Trim(m.Texto(casilla)).empty() ? 0 : m.V(casilla); }

// Code of the chosen tax benefit: the last ten characters of the item, trimmed.
std::string CodigoBeneficio(const Modelo& m) {
  return vb::Trim(vb::Right(m.ComboTexto(Control::cboBeneficiosTrib), 10));
}

void BloqueaCalculada(Modelo& m, int casilla) {
  m.SetEnabled(casilla, true);
  m.SetLocked(casilla, true);
  m.SetFondo(casilla, Fondo::Boton);
}

void Calcular110(Modelo& m) {
  if (m.Texto(150).empty() && m.Texto(108).empty() && m.Texto(106).empty()) {
    m.SetTexto(110, "");
    return;
  }
  const double renta = m.V(106) - std::fabs(m.V(108)) - std::fabs(m.V(150));
  m.SetTexto(110, renta < 0 ? std::string("0") : vb::Format(renta, kPicImporte));
}

void Calcular111(Modelo& m) {
  if (m.Texto(108).empty() && m.Texto(107).empty() && m.Texto(106).empty()) {
    m.SetTexto(111, "");
    return;
  }
  m.SetTexto(111, "");

  const double renta = MontoCasilla(m, 106);
  const double perdida = MontoCasilla(m, 107);
  const double compensada = MontoCasilla(m, 108);
  const double exonerada = MontoCasilla(m, 120);
  const double saldo = Unidades(m.TextoControl(Control::TxtTotalSaldo));
  const double h = !m.Texto(108).empty() && !m.Texto(106).empty() ? std::fabs(compensada) - std::fabs(renta) : 0;
  if (h < 0) {
    m.SetTexto(111, vb::Format(std::fabs(saldo - std::fabs(compensada)), kPicDeduccion));
    return;
  }
  // The part of the loss of the year that the exempt income absorbs.
  const double absorbida = std::min(std::fabs(perdida), std::fabs(exonerada));
  if (!m.Texto(106).empty() && std::fabs(renta) > 0)
    m.SetTexto(111, vb::Format(std::fabs(absorbida + renta - std::fabs(saldo)), kPicDeduccion));
  if (!m.Texto(107).empty() && std::fabs(perdida) > 0)
    m.SetTexto(111, vb::Format(std::fabs(absorbida + perdida - std::fabs(saldo)), kPicDeduccion));
}

bool Exonerado(const Modelo& m) { return m.Respuesta(803) == "1" || m.OpcionSel(Control::OptTipoCont, 1); }
bool Inafecto(const Modelo& m) { return m.Respuesta(217) == "1" || m.OpcionSel(Control::OptInafectacion, 1); }
bool ConvenioEstabilidad(const Modelo& m) { return m.Respuesta(804) == "1" || m.OpcionSel(Control::OptConvEstab, 1); }
bool NoDomiciliado(const Modelo& m) { return m.Respuesta(807) == "0" || m.OpcionSel(Control::OptDomiciliado, 0); }
bool ConBeneficio(const Modelo& m) { return m.OpcionSel(Control::OptBeneficiosTrib, 1); }
bool EnAmazonia(const Modelo& m) {
  return m.OpcionSel(Control::OptUbicAmazonia, 1) || m.OpcionSel(Control::OptLeyAmazonia, 1);
}

}  // namespace

void Calcular110y111(Formulario& f) {
  Calcular110(f.m);
  Calcular111(f.m);
  Calcular113(f);
}

void Calcular113(Formulario& f) {
  Modelo& m = f.m;
  const double base = m.V(110);
  f.tasaRenta = "30";
  double impuesto = base * 0.30;

  // Sets the rate and the tax, and leaves box 113 computed: locked on the button face.
  const auto regimen = [&](const char* tasa, double factor) {
    f.tasaRenta = tasa;
    impuesto = base * factor;
    BloqueaCalculada(m, 113);
  };

  if (Exonerado(m) || Inafecto(m)) {
    f.tasaRenta = "0";
    impuesto = 0;
    m.SetTexto(113, "0");
    BloqueaCalculada(m, 113);
  } else if (ConvenioEstabilidad(m) || (ConBeneficio(m) && m.TxtValor(201).enabled) || NoDomiciliado(m)) {
    // The user types the tax; a sent declaration keeps box 113 as it was stored.
    if (!m.bHistorico) m.Habcasilla(113);
    return;
  } else if (ConBeneficio(m) && (CodigoBeneficio(m) == "1" || CodigoBeneficio(m) == "2")) {
    regimen("15", 0.15);
  } else if (ConBeneficio(m) && CodigoBeneficio(m) == "3") {
    regimen("10", 0.10);
  } else if (!m.TabVisible(Control::SSTab2, 3)) {
    // The Amazon tab is hidden: general rate, box 113 keeps its editing state.
  } else if (m.OpcionSel(Control::OptUbicAmazonia, 0) && m.OpcionSel(Control::OptLeyAmazonia, 0)) {
    regimen("30", 0.30);
  } else if (EnAmazonia(m) && m.OpcionSel(Control::OptDomFiscal, 1) && m.OpcionSel(Control::OptZona, 0)) {
    regimen("10", 0.10);
  } else if (EnAmazonia(m) && m.OpcionSel(Control::OptDomFiscal, 1) && m.OpcionSel(Control::OptZona, 1)) {
    regimen("5", 0.05);
  } else if (EnAmazonia(m) && m.OpcionSel(Control::OptDomFiscal, 0)) {
    regimen("30", 0.30);
  }
  // Otherwise the Amazon answers are incomplete: general rate, editing state unchanged.

  m.SetTexto(113, vb::Format(impuesto, kPicImporte));
  if (impuesto > 0)
    CalcularCoef(f);
  else if (impuesto == 0)
    CalcularPor(f);
}

}  // namespace declaracion
