// The tax-debt section: the balance of the income-tax debt (box 146), the financial
// transactions tax (boxes 157 to 161 and 565), the balance of that debt (box 165) and the
// total amount to pay (boxes 180 and 181).
//
// Each write of a different text runs the change dispatch of that box, so the ITF boxes
// form a chain: 155 -> 157 and 158 -> 159 -> 160 -> 161 and 565 -> 165.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "calculos.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

double Abs(const Modelo& m, int casilla) { return std::fabs(m.V(casilla)); }

bool Vacias(const Modelo& m, std::initializer_list<int> casillas) {
  for (int c : casillas)
    if (!m.Texto(c).empty()) return false;
  return true;
}

// A debt balance: the debt less the credits and payments, plus the interest, floored at 0.
void EscribeSaldo(Modelo& m, int casilla, int deuda, int credito, int pagos, int intereses) {
  if (Vacias(m, {intereses, pagos, credito, deuda})) {
    m.SetTexto(casilla, "");
    return;
  }
  const double saldo = m.V(deuda) - Abs(m, credito) - Abs(m, pagos) + Abs(m, intereses);
  m.SetTexto(casilla, vb::Format(std::max(saldo, 0.0), kPicConSigno));
}

// A difference that shows "0" in place of a negative value.
std::string NoNegativo(double valor) { return valor < 0 ? std::string("0") : vb::Format(valor, kPicImporte); }

}  // namespace

void Calcular146(Formulario& f) {
  if (f.m.bCargando) return;
  EscribeSaldo(f.m, 146, 505, 141, 144, 145);
}

void Calcular165(Formulario& f) { EscribeSaldo(f.m, 165, 565, 143, 163, 164); }

void Calcular157(Formulario& f) {
  Modelo& m = f.m;
  m.SetTexto(157, Vacias(m, {155, 156}) ? std::string() : NoNegativo(m.V(155) - m.V(156)));
}

void Calcular158(Formulario& f) {
  Modelo& m = f.m;
  m.SetTexto(158, m.Texto(155).empty() ? std::string() : vb::Format(m.V(155) * 0.15, kPicImporte));
}

void Calcular159(Formulario& f) {
  Modelo& m = f.m;
  m.SetTexto(159, Vacias(m, {157, 158}) ? std::string() : NoNegativo(m.V(157) - m.V(158)));
}

void Calcular160(Formulario& f) {
  Modelo& m = f.m;
  const bool sinBase = m.Texto(159).empty() || m.V(159) < 0;
  m.SetTexto(160, sinBase ? std::string() : vb::Format(m.V(159) * 0.06 / 100 * 2, kPicImporte));
}

void Calcular161(Formulario& f) {
  Modelo& m = f.m;
  const bool sinImpuesto = m.Texto(160).empty() || m.V(160) < 0;
  m.SetTexto(161, sinImpuesto ? std::string() : vb::Format(m.V(160), kPicImporte));
  // Read again: the dispatch of box 161 has run in between.
  m.SetTexto(565, m.Texto(161));
}

std::string SaldoDeudaTrib(Formulario& f) {
  const Modelo& m = f.m;
  if (Vacias(m, {180, 181})) return {};
  return vb::Format(m.V(180) + m.V(181), kPicImporte);
}

}  // namespace declaracion
