// Boxes fed by detail rows: additions (103) and deductions (105), the loss compensation (108)
// with the loss balances still to compensate, and the asset balances of the balance sheet.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "calculos.h"
#include "puerto_datos.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

// Loss years 2002 to 2008: the box of the balance still to compensate and the box of the
// amount compensated in this declaration.
struct AnioPerdida {
  int saldo;
  int compensado;
};
constexpr std::array<AnioPerdida, 7> kPerdidas{{
    {881, 885}, {882, 886}, {883, 887}, {884, 888}, {889, 890}, {891, 892}, {893, 894}}};

std::vector<FilaDetalle> Filas(Formulario& f, int desde, int hasta) {
  return f.datos ? f.datos->FilasDetalle(desde, hasta) : std::vector<FilaDetalle>{};
}

// Sum of the closing balances of classes 1 to 9 of the box's movement rows; empty when the box
// has no row.
void CalcularSaldoActivos(Formulario& f, std::string_view casilla, Movimiento tabla, std::string_view patron) {
  std::array<double, 9> clases{};
  bool hayFilas = false;
  std::vector<FilaMovimiento> filas;
  if (f.datos) filas = f.datos->FilasMovimiento(tabla, casilla);
  for (const auto& fila : filas) {
    const double clase = vb::Val(fila.claseAct);
    // Only the classes the assistants write count; a row of any other class is no asset row.
    if (clase < 1 || clase > 9 || clase != static_cast<int>(clase)) continue;
    clases[static_cast<std::size_t>(clase) - 1] = Unidades(fila.saldoFin);
    hayFilas = true;
  }
  double total = 0;
  for (double importe : clases) total += importe;
  f.m.SetTexto(static_cast<int>(vb::Val(casilla)), hayFilas ? vb::Format(total, patron) : std::string());
}

}  // namespace

void Calcular103105(Formulario& f, std::string_view casilla) {
  // The detail boxes of each total: a range and one box of its own.
  int desde = 0, hasta = 0, suelta = 0;
  if (casilla == "103") {
    desde = 520, hasta = 546, suelta = 590;
  } else if (casilla == "105") {
    desde = 547, hasta = 554, suelta = 600;
  } else {
    return;
  }
  std::map<int, double> importes;  // by detail box; a box without a row is blank
  for (const auto& [d, h] : {std::pair{desde, hasta}, std::pair{suelta, suelta}})
    for (const auto& fila : Filas(f, d, h)) importes[fila.casilla] = Unidades(fila.valor);

  double total = 0;
  for (const auto& [detalle, importe] : importes) total += importe;
  f.m.SetTexto(casilla == "103" ? 103 : 105, importes.empty() ? std::string() : vb::Format(total, kPicImporte));
}

void Calcular108(Formulario& f, std::string_view casilla) {
  std::map<int, double> importes;
  for (const auto& anio : kPerdidas) f.m.bCasilla[anio.saldo] = false;
  if (casilla == "108") {
    for (const auto& fila : Filas(f, 881, 894)) {
      importes[fila.casilla] = Unidades(fila.valor);
      for (const auto& anio : kPerdidas)
        if (fila.casilla == anio.saldo && vb::Val(fila.valor) != 0) f.m.bCasilla[anio.saldo] = true;
    }
  }
  double compensado = 0, saldo = 0;
  for (const auto& anio : kPerdidas) {
    compensado += importes[anio.compensado];
    saldo += importes[anio.saldo];
  }
  f.m.SetTexto(108, vb::Format(compensado, kPicDeduccion));
  f.m.SetTextoControl(Control::TxtTotalSaldo, vb::Format(saldo, kPicEntero));
}

void Calcular317417(Formulario& f, std::string_view casilla) {
  CalcularSaldoActivos(f, casilla, Movimiento::Activos, kPicActivos);
}

void Calcular328428(Formulario& f, std::string_view casilla) {
  CalcularSaldoActivos(f, casilla, Movimiento::Depreciacion, kPicDeduccion);
}

}  // namespace declaracion
