// The box calculations of the declaration form. Each reads box texts of the model, computes
// and writes its result boxes; every write of a different text runs the change dispatch of
// that box at once (the recalculation chain). Calculations that need stored rows read them
// through the data port; without one (no database) they read no rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "modelo.h"

class Distribucion;

namespace declaracion {

class PuertoDatos;

// What a calculation works on: the form's model and, where it reads stored rows, the port;
// what the form knows beside its boxes, filled in by whoever drives the form; and what a
// calculation hands back beside its boxes.
struct Formulario {
  Modelo& m;
  PuertoDatos* datos = nullptr;
  // The declaration shown (its fiscal year dates the payment periods).
  esquema::ClaveDeclaracion clave{};
  // The income-distribution values the window of that name keeps; none: all empty.
  const Distribucion* distribucion = nullptr;
  // Some working mining or hydrocarbon annex row carries REI: box 142 is then left open.
  bool reiAnexos = false;
  // Out: the income-tax rate text of box 113 ("30", "15", "10", "5", "0"), set by Calcular113.
  std::string tasaRenta{};
};

// Income statement and result boxes.
void Calcular463(Formulario& f);
void Calcular466y467(Formulario& f);
void Calcular470y471(Formulario& f);
void Calcular484y485(Formulario& f);
void Calcular487y489(Formulario& f);
void Calcular492y493(Formulario& f);
void Calcular106y107(Formulario& f);
// Opens box 120 in a loss year and closes it otherwise (the opening of the form runs it once).
void Activar120(Formulario& f);
void RefrescarPor(Formulario& f);

// Credits, the final balance and the payments on account.
void Calcular504(Formulario& f);
void Calcular506(Formulario& f);
void Calcular505_138y139(Formulario& f);
void Calcular126(Formulario& f, int casilla);
void Calcular128(Formulario& f, int casilla);
void Calcular130(Formulario& f, int casilla);
void Calcular131(Formulario& f, int casilla);

// Additions, deductions, loss compensation and asset movements.
void Calcular103105(Formulario& f, std::string_view casilla);
void Calcular108(Formulario& f, std::string_view casilla);
void Calcular317417(Formulario& f, std::string_view casilla);
void Calcular328428(Formulario& f, std::string_view casilla);

// Advance-payment percentage and coefficient.
void CalcularPor(Formulario& f);
void CalcularCoef(Formulario& f);

// Taxable income and the tax by regime.
void Calcular110y111(Formulario& f);
void Calcular113(Formulario& f);

// Balance due and ITF.
void Calcular146(Formulario& f);
void Calcular157(Formulario& f);
void Calcular158(Formulario& f);
void Calcular159(Formulario& f);
void Calcular160(Formulario& f);
void Calcular161(Formulario& f);
void Calcular165(Formulario& f);
std::string SaldoDeudaTrib(Formulario& f);

// Balance-sheet totals. Each is its box's row of TotalesBalance().
struct TotalBalance {
  int casilla;
  std::vector<int> suma;   // added with their sign
  std::vector<int> resta;  // subtracted by magnitude
  bool vacioSinDatos;      // empty when every operand is empty (else the sum of nothing, "0")
  std::string_view formato;
};
const std::vector<TotalBalance>& TotalesBalance();
// Computes the total of TotalesBalance() whose box is `casilla` (std::logic_error for another box).
void CalcularTotal(Formulario& f, int casilla);
void Calcular330(Formulario& f);
void Calcular342(Formulario& f);
void Calcular356(Formulario& f);
void Calcular358(Formulario& f);
void Calcular390(Formulario& f);
void Calcular412(Formulario& f);
void Calcular425(Formulario& f);
void Calcular426(Formulario& f);

}  // namespace declaracion
