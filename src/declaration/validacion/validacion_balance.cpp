// The rules of the historical trial balance (its totals against one another and against the
// result of the year) and the two limits of the income-tax tab: the Amazon investment of box
// 150 and the compensation of losses.
#include <cmath>

#include "validacion_reglas.h"

namespace declaracion::validacion {
namespace {

using P = Control;

// The trial balance's totals, summed once per run, when the first rule that needs them asks.
const SumasBalance& Sumas(Corrida& c) {
  // The query behind SumaBalance runs on the first call only. Later calls in the same Corrida
  // reuse the stored sums, so T2 to T8 and the texts they build all read one set of figures.
  if (!c.sumas) c.sumas = c.v.datos.SumaBalance(c.Clave());
  // Total hands out references into this stored value, so c.sumas must not be reset while a rule
  // still uses one.
  return *c.sumas;
}
// Total k (1 to 14, in the order of the columns).
const MontoExacto& Total(Corrida& c, int k) { return Sumas(c)[static_cast<std::size_t>(k - 1)]; }

// One picture serves every box read for the balance rules, so the two sides of T7 to T12 are read
// in the same way.
constexpr std::string_view kPicBalance = "###############";
double MontoBalance(Corrida& c, int n) { return c.Monto(n, kPicBalance); }
// The box is turned into a MontoExacto before the addition, so T7 and T8 add and compare in that
// type and not in double. With total 11 at 900, box 240 at 100, total 12 at 1000 and box 241 at 0,
// both sides come to 1000 and T7 holds.
MontoExacto ConCasilla(Corrida& c, int total, int casilla) {
  return Total(c, total) + MontoExacto::DeUnidades(MontoBalance(c, casilla));
}

// Totals A and B differ.
template <int A, int B>
bool Difieren(Corrida& c) {
  // The pair of columns is fixed at compile time, which gives T2 to T6 each a predicate with the
  // plain Corrida& signature the table takes.
  return !(Total(c, A) == Total(c, B));
}

// Gate of the trial balance section: an income-tax declaration whose tab 3 of SSTab3 is visible.
bool Balance(Corrida& c) { return c.Renta() && c.m.TabVisible(Control::SSTab3, 3); }

// A predicate returns true when its rule is broken. A null second field means the rule has no
// condition beyond its section's, and an empty text is followed by a function that builds the
// message. T9 to T11 compare signed boxes, while T12 compares magnitudes: box 240 at 500 and box
// 493 at -500 satisfy it.
const Regla kBalance[] = {
    {"T1", nullptr, [](Corrida& c) { return !c.v.datos.BalanceConDatos(c.Clave()); },
     "Balance de comprobación: Debe ingresar información en el balance de comprobación histórico"},
    {"T2", nullptr, Difieren<1, 2>, {},
     [](Corrida& c) {
       return "Balance de comprobación: El total saldos iniciales no son iguales. Debe = " + Total(c, 1).Texto() +
              " y Haber = " + Total(c, 2).Texto();
     }},
    {"T3", nullptr, Difieren<3, 4>, {},
     [](Corrida& c) {
       return "Balance de comprobación: Los totales de movimientos del ejercicio . Debe = " + Total(c, 3).Texto() +
              " y Haber = " + Total(c, 4).Texto();
     }},
    {"T4", nullptr, Difieren<5, 6>, {},
     [](Corrida& c) {
       return "Balance de comprobación: Los totales de sumas del mayor no son iguales. Debe = " + Total(c, 5).Texto() +
              " y Haber = " + Total(c, 6).Texto();
     }},
    {"T5", nullptr, Difieren<7, 8>, {},
     [](Corrida& c) {
       return "Balance de comprobación: Los totales de Saldos al 31/12/" + c.Periodo() +
              " no son iguales. Deudor = " + Total(c, 7).Texto() + " y Acreedor = " + Total(c, 8).Texto();
     }},
    {"T6", nullptr, Difieren<9, 10>, {},
     [](Corrida& c) {
       return "Balance de comprobación: El total transferencias y cancelaciones no son iguales. Debe = " +
              Total(c, 9).Texto() + " Haber = " + Total(c, 10).Texto();
     }},
    {"T7", nullptr, [](Corrida& c) { return !(ConCasilla(c, 11, 240) == ConCasilla(c, 12, 241)); }, {},
     [](Corrida& c) {
       // The figures shown include boxes 240 and 241, as in the comparison, and so can differ from
       // the totals of the columns.
       return "Balance de comprobación: El sub-total cuentas de balance+ Resultados del ejercicio no son iguales. "
              "Activo = " +
              ConCasilla(c, 11, 240).Texto() + " Pasivo = " + ConCasilla(c, 12, 241).Texto();
     }},
    {"T8", nullptr, [](Corrida& c) { return !(ConCasilla(c, 13, 242) == ConCasilla(c, 14, 243)); }, {},
     [](Corrida& c) {
       return "Balance de comprobación: El sub-total Resultados por Naturaleza + Resultados del ejercicio no son "
              "iguales. Pérdidas = " +
              ConCasilla(c, 13, 242).Texto() + " Ganancias = " + ConCasilla(c, 14, 243).Texto();
     }},
    {"T9", nullptr, [](Corrida& c) { return MontoBalance(c, 241) != MontoBalance(c, 242); },
     "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Pasivo debe ser igual a  Resultados "
     "por Naturaleza-Pérdidas."},
    {"T10", nullptr, [](Corrida& c) { return MontoBalance(c, 241) != MontoBalance(c, 492); },
     "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Pasivo debe ser igual a la Casilla 492 "
     "(Resultado del ejercicio utilidad del Estado de Ganancias y de Pérdidas.)"},
    {"T11", nullptr, [](Corrida& c) { return MontoBalance(c, 240) != MontoBalance(c, 243); },
     "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Activo debe ser igual a  Resultados "
     "por Naturaleza-Ganancias."},
    {"T12", nullptr,
     [](Corrida& c) { return std::fabs(MontoBalance(c, 240)) != std::fabs(MontoBalance(c, 493)); },
     "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Activo debe ser igual a la Casilla 493 "
     "(Resultado del ejercicio pérdida del Estado de Ganancias y de Pérdidas)"},
};

// ---- Income tax ----

constexpr std::string_view kPicRenta = "##########";

// The limit of box 150: a fifth of box 106 less the losses compensated in box 108, down to a
// whole unit, never below 0.
double LimiteAmazonia(Corrida& c) {
  // Magnitudes are subtracted, so a loss in box 108 lowers the base whichever sign it carries.
  // With 1000 in box 106 and -203 in box 108, d is 797, a fifth is 159.4 and the limit is 159.
  const double d = std::fabs(c.Monto(106, kPicRenta)) - std::fabs(c.Monto(108, kPicRenta));
  const double limite = std::floor(d / 5);
  // Losses above the income make the fifth negative: 100 less 400 gives -60, returned as 0, and I1
  // then fails for any nonzero box 150.
  return limite < 0 ? 0 : limite;
}

// Both rules of the tab are skipped when either the mining or the hydrocarbons option is 1.
bool RentaSinMineria(Corrida& c) { return !c.Sel(P::OptMineria, 1) && !c.Sel(P::OptHidrocarburos, 1); }

const Regla kRenta[] = {
    {"I1", RentaSinMineria,
     [](Corrida& c) { return std::fabs(c.Monto(150, kPicRenta)) > LimiteAmazonia(c); }, {},
     [](Corrida& c) {
       return "Impuesto a la Renta : El valor de la casilla 150 no podrá ser mayor al 20% de la casilla 106 - "
              "casilla 108 : monto = " +
              vb::NumberText(LimiteAmazonia(c));
     }},
    {"I2", RentaSinMineria,
     [](Corrida& c) {
       // Box 106 keeps its sign here, unlike in LimiteAmazonia, so a zero or negative income never
       // breaks I2. With 1000 in box 106 and -1200 in box 108 the rule fails, unless box 107 holds
       // a positive amount.
       const double n = c.Monto(106, kPicRenta);
       return !vb::Format(c.Texto(106), kPicRenta).empty() && n > 0 && n < std::fabs(c.Monto(108, kPicRenta)) &&
              c.Monto(107, kPicRenta) <= 0;
     },
     "Impuesto a la Renta :  El total de compensación de pérdidas no puede ser mayor que la Renta Neta del ejercicio "
     "(Casilla 106)"},
};

// The income-tax rules need only Renta, so they apply even when the balance tab is hidden.
const Seccion kSecciones[] = {
    {Balance, kBalance},
    {[](Corrida& c) { return c.Renta(); }, kRenta},
};

}  // namespace

std::span<const Seccion> SeccionesBalance() { return kSecciones; }

}  // namespace declaracion::validacion
