// Balance-sheet totals of both charts of accounts: total assets, liabilities, equity and
// liabilities plus equity. Added boxes count with their sign; subtracted boxes (valuation
// allowances, losses) count by magnitude, whether typed with parentheses or not.
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "calculos.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr std::string_view kImporte = "###,###,###,##0";
constexpr std::string_view kConSigno = "###,###,###,##0;(###,###,###,##0)";

enum class SinDatos { Vacio, Cero };

struct Total {
  int casilla;
  std::initializer_list<int> suma;
  std::initializer_list<int> resta;
  SinDatos sinDatos;  // what the total shows when every operand is empty
  std::string_view formato;
};

void Calcula(Modelo& m, const Total& t) {
  if (t.sinDatos == SinDatos::Vacio) {
    bool vacio = true;
    for (int n : t.suma) vacio = vacio && m.Texto(n).empty();
    for (int n : t.resta) vacio = vacio && m.Texto(n).empty();
    if (vacio) {
      m.SetTexto(t.casilla, "");
      return;
    }
  }
  double total = 0;
  for (int n : t.suma) total += m.V(n);
  for (int n : t.resta) total -= std::fabs(m.V(n));
  m.SetTexto(t.casilla, vb::Format(total, t.formato));
}

}  // namespace

// ---- Plan 1 ----
void Calcular330(Formulario& f) {
  Calcula(f.m, {330,
                {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316, 317, 325, 327, 329},
                {303, 326, 328},
                SinDatos::Vacio,
                kConSigno});
}

void Calcular342(Formulario& f) {
  Calcula(f.m, {342, {331, 332, 333, 335, 336, 337, 338, 339, 340, 341}, {}, SinDatos::Vacio, kImporte});
}

void Calcular356(Formulario& f) {
  Calcula(f.m, {356, {344, 345, 346, 347, 348, 349, 350, 352, 354}, {353, 355}, SinDatos::Cero, kConSigno});
}

void Calcular358(Formulario& f) { Calcula(f.m, {358, {342, 356}, {}, SinDatos::Cero, kConSigno}); }

// ---- Plan 2 ----
void Calcular390(Formulario& f) {
  Calcula(f.m, {390,
                {359, 360, 361, 362, 363, 364, 365, 366, 368, 369, 370, 371, 372, 373, 374, 375, 377, 378, 379,
                 380, 381, 382, 384, 385, 388, 389},
                {367, 376, 383, 386, 387},
                SinDatos::Vacio,
                kConSigno});
}

void Calcular412(Formulario& f) {
  Calcula(f.m, {412, {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411}, {}, SinDatos::Vacio, kImporte});
}

void Calcular425(Formulario& f) {
  Calcula(f.m, {425, {414, 415, 416, 418, 419, 420, 421, 423}, {422, 424}, SinDatos::Cero, kConSigno});
}

void Calcular426(Formulario& f) { Calcula(f.m, {426, {412, 425}, {}, SinDatos::Cero, kConSigno}); }

}  // namespace declaracion
