// The rules of the financial statements: the balance sheet in the layout of the chosen chart of
// accounts, its two totals, box 348, the counterparties behind some balance-sheet boxes (each
// at least 3 UIT) and the income statement.
#include <algorithm>
#include <initializer_list>

#include "validacion_reglas.h"

namespace declaracion::validacion {
namespace {

using P = Control;

// Box groups of the two charts' balance sheets and the income statement's entry boxes.
constexpr int kActivo1[] = {300, 301, 302, 303, 304, 305, 306, 307, 308, 310, 311,
                            313, 314, 315, 316, 317, 325, 326, 327, 328, 329};
constexpr int kPasivo1[] = {331, 332, 333, 335, 336, 337, 338, 339, 340, 341};
constexpr int kPatrimonio1[] = {344, 345, 346, 347, 348, 349, 350, 352, 353, 354, 355};
constexpr int kPasivo2[] = {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411};
constexpr int kPatrimonio2[] = {414, 415, 416, 418, 419, 420, 421, 422, 423, 424};
constexpr int kResultados[] = {461, 462, 464, 468, 469, 472, 473, 475, 476, 477, 478, 480, 486, 490};

bool TodasVacias(const Corrida& c, std::span<const int> casillas) {
  return std::ranges::all_of(casillas, [&](int n) { return c.Vacia(n); });
}
bool TodasEnBlanco(const Corrida& c, std::span<const int> casillas) {
  return std::ranges::all_of(casillas, [&](int n) { return c.EnBlanco(n); });
}
bool Activo2Vacio(const Corrida& c) {
  for (int n = 359; n <= 389; ++n)
    if (!c.Vacia(n)) return false;
  return true;
}

bool Plan1(Corrida& c) { return c.Sel(P::OptPlan, 1); }
bool Plan2(Corrida& c) { return c.Sel(P::OptPlan, 2); }
bool SinResultados(Corrida& c) { return TodasEnBlanco(c, kResultados); }

// A counterparty below 3 UIT among the detail rows of the chart's boxes. Without a tax unit for
// the year there is no threshold, and a balance that is no number is not compared.
bool ContraparteMenor(Corrida& c) {
  CargaUitEjercicio(c.v);
  if (c.v.sUitEjercicio.empty()) return false;
  const double umbral = vb::Val(c.v.sUitEjercicio) * 3;
  const std::vector<std::string> casillas =
      Plan1(c) ? std::vector<std::string>{"301", "303", "304", "335", "337"}
               : std::vector<std::string>{"361", "362", "364", "365", "367", "404", "405", "407", "408"};
  for (const std::optional<std::string>& saldo : c.v.datos.SaldosContrapartes(c.Clave(), casillas)) {
    if (!saldo) continue;
    const std::optional<double> monto = vb::ToNumber(*saldo);
    if (monto && *monto < umbral) return true;
  }
  return false;
}

const Regla kEstados[] = {
    {"R1", Plan1, [](Corrida& c) { return TodasVacias(c, kActivo1); },
     "Estados Financieros - Activo : Debe registrar valores en el Activo "},
    {"R2", Plan2, [](Corrida& c) { return Activo2Vacio(c); },
     "Estados Financieros - Activo : Debe registrar valores en el Activo "},
    {"R3", Plan1, [](Corrida& c) { return TodasEnBlanco(c, kPasivo1) || TodasEnBlanco(c, kPatrimonio1); },
     "Estados Financieros - Pasivo y Patrimonio : Debe registrar valores en el Pasivo y Patrimonio "},
    {"R4", Plan2, [](Corrida& c) { return TodasEnBlanco(c, kPasivo2) || TodasEnBlanco(c, kPatrimonio2); },
     "Estados Financieros - Pasivo y Patrimonio : Debe registrar valores en el Pasivo y Patrimonio "},
    {"R5", [](Corrida& c) { return Plan1(c) && (!c.EnBlanco(354) || !c.EnBlanco(355)); }, SinResultados,
     "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 354 ó 355 debe existir información en el Estado "
     "de Ganancias y Perdidas"},
    // The second chart's boxes 423 and 424, named as the first chart's 354 and 355.
    {"R6", [](Corrida& c) { return Plan2(c) && (!c.EnBlanco(423) || !c.EnBlanco(424)); }, SinResultados,
     "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 354 ó 355 debe existir información en el Estado "
     "de Ganancias y Perdidas"},
    {"R7", Plan1, [](Corrida& c) { return c.Monto(330) != c.Monto(358); },
     "Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser igual a Total Pasivo + Patrimonio  "
     "(Histórico)"},
    {"R8", Plan2, [](Corrida& c) { return c.Monto(390) != c.Monto(426); },
     "Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser igual a Total Pasivo + Patrimonio  "
     "(Histórico)"},
    {"R9",
     [](Corrida& c) {
       return c.Sel(P::OptTipoCont, 1) || c.Sel(P::OptInafectacion, 1) || c.Sel(P::OptDomiciliado, 0);
     },
     [](Corrida& c) { return c.Texto(348) != "0" && !c.Vacia(348); },
     "Estados Financieros-Pasivo y Patrimonio : No debe existir información en la Casilla 348"},
    {"R10", nullptr, ContraparteMenor, {},
     [](Corrida& c) -> std::string {
       if (Plan1(c))
         return "Estados Financieros - Revisar los asistentes de las casillas 301, 303, 304, 335, 337. Existe "
                "información ingresada que debe ser mayor a 3 UIT.";
       return "Estados Financieros - Revisar los asistentes de las casillas 361, 362, 364, 365, 367, 404, 405, 407, "
              "408. Existe información ingresada que debe ser mayor a 3 UIT.";
     }},
    {"R11", nullptr, SinResultados,
     "Estados Financieros - Debe ingresar algún valor en Estado de Ganancias y Pérdidas"},
};

const Seccion kSecciones[] = {
    {[](Corrida& c) { return c.Renta(); }, kEstados},
};

}  // namespace

std::span<const Seccion> SeccionesEstadosFinancieros() { return kSecciones; }

}  // namespace declaracion::validacion
