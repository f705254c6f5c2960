// Balance-sheet totals of both charts of accounts: total assets, liabilities, equity and
// liabilities plus equity. Added boxes count with their sign; subtracted boxes (valuation
// allowances, losses) count by magnitude, whether typed with parentheses or not.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "calculos.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {

// Reads operands from the box texts and does not compute totals that feed other totals: 358 needs
// 342 and 356 up to date, and 426 needs 412 and 425. The final SetTexto dispatches the total's own
// box before returning.
void CalcularTotal(Formulario& f, int casilla) {
  Modelo& m = f.m;
  const auto& totales = TotalesBalance();
  const auto t =
      std::find_if(totales.begin(), totales.end(), [casilla](const TotalBalance& x) { return x.casilla == casilla; });
  if (t == totales.end()) throw std::logic_error("box " + std::to_string(casilla) + " is no balance-sheet total");
  // One operand holding "0" is enough for a figure to be written; only when all operands are
  // blank, subtracted ones included, is the total emptied.
  if (t->vacioSinDatos) {
    bool vacio = true;
    for (int n : t->suma) vacio = vacio && m.Texto(n).empty();
    for (int n : t->resta) vacio = vacio && m.Texto(n).empty();
    if (vacio) {
      m.SetTexto(t->casilla, "");
      return;
    }
  }
  // With box 344 at 1,000 and box 353 at 200 or (200), box 356 comes to 800 either way.
  double total = 0;
  for (int n : t->suma) total += m.V(n);
  for (int n : t->resta) total -= std::fabs(m.V(n));
  m.SetTexto(t->casilla, vb::Format(total, t->formato));
}

// The table is built on the first call and lives until the program ends, so the row held by
// CalcularTotal stays valid while its writes trigger further totals. A box listed twice in one row
// would be counted twice.
const std::vector<TotalBalance>& TotalesBalance() {
  static const std::vector<TotalBalance> kTotales = {
      // ---- Plan 1 ----
      {330,
       {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316, 317, 325, 327, 329},
       {303, 326, 328},
       true,
       kPicConSigno},
      {342, {331, 332, 333, 335, 336, 337, 338, 339, 340, 341}, {}, true, kPicImporte},
      {356, {344, 345, 346, 347, 348, 349, 350, 352, 354}, {353, 355}, false, kPicConSigno},
      {358, {342, 356}, {}, false, kPicConSigno},
      // ---- Plan 2 ----
      {390,
       {359, 360, 361, 362, 363, 364, 365, 366, 368, 369, 370, 371, 372, 373, 374, 375, 377, 378, 379,
        380, 381, 382, 384, 385, 388, 389},
       {367, 376, 383, 386, 387},
       true,
       kPicConSigno},
      {412, {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411}, {}, true, kPicImporte},
      {425, {414, 415, 416, 418, 419, 420, 421, 423}, {422, 424}, false, kPicConSigno},
      {426, {412, 425}, {}, false, kPicConSigno},
  };
  return kTotales;
}

// Each wrapper names a box that has a row in TotalesBalance(), so the lookup cannot throw here;
// removing a row means removing its wrapper too.
void Calcular330(Formulario& f) { CalcularTotal(f, 330); }
void Calcular342(Formulario& f) { CalcularTotal(f, 342); }
void Calcular356(Formulario& f) { CalcularTotal(f, 356); }
void Calcular358(Formulario& f) { CalcularTotal(f, 358); }
void Calcular390(Formulario& f) { CalcularTotal(f, 390); }
void Calcular412(Formulario& f) { CalcularTotal(f, 412); }
void Calcular425(Formulario& f) { CalcularTotal(f, 425); }
void Calcular426(Formulario& f) { CalcularTotal(f, 426); }

}  // namespace declaracion
