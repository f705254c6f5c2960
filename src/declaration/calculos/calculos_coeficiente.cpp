// Box 610: the rate of next year's monthly payments on account. A coefficient (the tax over
// the taxed income of the year) when the year shows a tax, else a fixed percentage by the
// tax regime and benefits answered on the identification tab.
#include <cmath>
#include <string>

#include "calculos.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr int kCasillaTasa = 610;

// Code of the chosen tax benefit: the item text ends with its code in its last ten characters.
std::string CodigoBeneficio(const Modelo& m) {
  return vb::Trim(vb::Right(m.ComboTexto(Control::cboBeneficiosTrib), 10));
}

bool Exonerado(const Modelo& m) { return m.OpcionSel(Control::OptTipoCont, 1); }

std::string Porcentaje(const Modelo& m) {
  if (Exonerado(m)) return "0";
  if (m.OpcionSel(Control::OptConvEstab, 1)) return "0";
  const std::string codigo = CodigoBeneficio(m);
  if (m.OpcionSel(Control::OptLeyAmazonia, 0) && codigo.empty()) return "0.020";
  if (codigo == "1" || codigo == "2") return "0.0100";
  if (codigo == "3") return "0.0070";
  if (m.OpcionSel(Control::OptZona, 0)) return "0.0070";
  if (m.OpcionSel(Control::OptZona, 1)) return "0.0040";
  return "0.020";
}

// `distribuido`: the taxed share of box 477 in the income distribution (row 477, box 432).
std::string Coeficiente(const Modelo& m, std::string_view distribuido) {
  if (Exonerado(m)) return "0";
  // Box 477 only decides whether anything was filled; its taxed share is in the distribution.
  bool vacio = true;
  for (int n : {113, 463, 473, 475, 477}) vacio = vacio && m.Texto(n).empty();
  if (vacio) return "";
  const double divisor = std::fabs(m.V(463)) + std::fabs(m.V(473)) + std::fabs(m.V(475)) +
                         std::fabs(Unidades(distribuido));
  if (divisor <= 0) return "0";
  return vb::Format(std::fabs(m.V(113)) / divisor, kPicCoeficiente);
}

}  // namespace

void CalcularPor(Formulario& f) { f.m.SetTexto(kCasillaTasa, Porcentaje(f.m)); }

void CalcularCoef(Formulario& f) {
  f.m.SetTexto(kCasillaTasa, Coeficiente(f.m, f.distribucion ? (*f.distribucion)(477, 432) : std::string_view()));
}

}  // namespace declaracion
