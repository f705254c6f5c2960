/*
 * Classifies accounts and computes their derived worksheet columns in whole numbers. Importe turns
 * texts into amounts, SumasDelMayor combines them by kind, Saldos nets the sums onto one side,
 * Finales applies the transfers to that net, and Texto writes a result back. Each step works on
 * the pair the one before produced, and no state is kept between calls.
 */
#include "reglas_balance.h"

namespace balance {
namespace {

constexpr std::int64_t kTope = 999'999'999'999'999'999;  // 10^18 - 1

}  // namespace

Clase ClaseDe(std::string_view indica) {
  if (indica == "1") return Clase::Balance;
  if (indica == "2") return Clase::Resultados;
  return Clase::Otra;
}

// The references returned are to static tables, so they stay valid for the whole run.
const std::array<Estado, kGrupos>& EstadosDe(Clase clase) {
  using enum Estado;
  //                                             SaldoIni  MovEjer  SumaMayor Saldo     Transfer  CuentasBal Resultados
  static constexpr std::array<Estado, kGrupos> kBalance = {Abierta, Abierta, Derivada, Derivada, Abierta, Derivada, Vaciada};
  static constexpr std::array<Estado, kGrupos> kResultados = {Vaciada, Abierta, Derivada, Derivada, Abierta, Vaciada,
                                                              Derivada};
  static constexpr std::array<Estado, kGrupos> kOtra = {Vaciada, Vaciada, Vaciada, Vaciada, Vaciada, Vaciada, Vaciada};
  switch (clase) {
    case Clase::Balance: return kBalance;
    case Clase::Resultados: return kResultados;
    case Clase::Otra: break;
  }
  return kOtra;
}

// Reading stops without an error: "-12.50" gives -12 and "1,200" gives 1.
std::int64_t Importe(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && texto[i] == ' ') ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
  std::int64_t valor = 0;
  for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
    // Tested before multiplying, so nothing overflows: the largest value let through, seventeen
    // nines, times 10 plus 9 is exactly kTope. Once held there, further digits leave it unchanged.
    valor = valor > kTope / 10 ? kTope : valor * 10 + (texto[i] - '0');
  }
  return negativo ? -valor : valor;
}

std::string Texto(std::int64_t importe) { return std::to_string(importe); }

Par SumasDelMayor(Clase clase, Par saldoInicial, Par movimiento) {
  switch (clase) {
    case Clase::Balance: return {saldoInicial.debe + movimiento.debe, saldoInicial.haber + movimiento.haber};
    case Clase::Resultados: return movimiento;
    case Clase::Otra: break;
  }
  return {};
}

Par Saldos(Par sumas) {
  // Sums of 500 and 300 give {200, 0}; 300 and 500 give {0, 200}.
  if (sumas.haber < sumas.debe) return {sumas.debe - sumas.haber, 0};
  return {0, sumas.haber - sumas.debe};
}

Par Finales(Par saldos, Par transferencias) {
  // Balances {200, 0} with transfers {0, 250} net to -50, returned as {0, 50}.
  const std::int64_t neto = saldos.debe - saldos.haber + transferencias.debe - transferencias.haber;
  if (neto < 0) return {0, -neto};
  return {neto, 0};
}

std::string SoloDigitos(std::string_view ruc) {
  std::string digitos;
  for (const char c : ruc)
    if (c >= '0' && c <= '9') digitos += c;
  return digitos;
}

}  // namespace balance
