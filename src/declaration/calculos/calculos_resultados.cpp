// Income statement (boxes 461 to 493), the pre-tax result handed to boxes 100 and 101, and
// the net income or loss of the year (boxes 106 and 107) with the opening of box 120.
//
// Every write of a different text runs the change dispatch of that box before the write
// returns, so a pair's second box is written after the dispatch of the first has run.
#include <cmath>
#include <string>

#include "calculos.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

double Abs(const Modelo& m, int casilla) { return std::fabs(m.V(casilla)); }

// A profit and loss pair: a profit in the first box, a loss in parentheses in the second;
// the first box is always written before the second.
void EscribePar(Modelo& m, int utilidad, int perdida, double r) {
  if (r > 0) {
    m.SetTexto(utilidad, vb::Format(r, kPicImporte));
    m.SetTexto(perdida, "(0)");
  } else if (r < 0) {
    m.SetTexto(utilidad, "0");
    m.SetTexto(perdida, vb::Format(std::fabs(r), kPicDeduccion));
  } else {
    m.SetTexto(utilidad, "0");
    m.SetTexto(perdida, "(0)");
  }
}

bool SinResultadoAntesDeAdiciones(const Modelo& m) {
  return m.Texto(100).empty() && m.Texto(101).empty() && m.Texto(103).empty() && m.Texto(105).empty();
}

// Net result of the year before loss compensation: 100 and 103 with their sign, 101 and
// 105 by magnitude.
double ResultadoNeto(const Modelo& m) { return m.V(100) + m.V(103) - Abs(m, 101) - Abs(m, 105); }

}  // namespace

void Calcular463(Formulario& f) {
  const double r = Abs(f.m, 461) - Abs(f.m, 462);
  f.m.SetTexto(463, r >= 0 ? vb::Format(r, kPicImporte) : std::string("0"));
}

void Calcular466y467(Formulario& f) { EscribePar(f.m, 466, 467, Abs(f.m, 463) - Abs(f.m, 464)); }

void Calcular470y471(Formulario& f) {
  const Modelo& m = f.m;
  EscribePar(f.m, 470, 471, Abs(m, 466) - Abs(m, 467) - Abs(m, 468) - Abs(m, 469));
}

void Calcular484y485(Formulario& f) {
  const Modelo& m = f.m;
  const double r = Abs(m, 470) - Abs(m, 471) - Abs(m, 472) + Abs(m, 473) + Abs(m, 475) + Abs(m, 476) +
                   Abs(m, 477) - Abs(m, 478) - Abs(m, 480) + Abs(m, 481) - Abs(m, 483);
  EscribePar(f.m, 484, 485, r);
}

void Calcular487y489(Formulario& f) {
  Modelo& m = f.m;
  EscribePar(m, 487, 489, Abs(m, 484) - Abs(m, 485) - Abs(m, 486));
  // The texts are read again: the dispatch of 487 and 489 may have run in between.
  m.SetTexto(100, m.Texto(487));
  m.SetTexto(101, m.Texto(489));
}

void Calcular492y493(Formulario& f) {
  const Modelo& m = f.m;
  EscribePar(f.m, 492, 493, Abs(m, 487) - Abs(m, 489) - Abs(m, 490));
}

void Calcular106y107(Formulario& f) {
  Modelo& m = f.m;
  if (SinResultadoAntesDeAdiciones(m)) {
    m.SetTexto(106, "");
    m.SetTexto(107, "");
    return;
  }
  const double r = ResultadoNeto(m);
  if (r >= 0) {
    m.SetTexto(106, vb::Format(r, kPicConSigno));
    m.SetTexto(107, "(0)");
    m.Descasilla(120);
  } else {
    m.SetTexto(106, "0");
    m.SetTexto(107, vb::Format(std::fabs(r), kPicDeduccion));
    m.Habcasilla(120);
  }
}

void Activar120(Formulario& f) {
  Modelo& m = f.m;
  if (SinResultadoAntesDeAdiciones(m)) return;
  if (ResultadoNeto(m) >= 0)
    m.Descasilla(120);
  else
    m.Habcasilla(120);
}

void RefrescarPor(Formulario& f) {
  Modelo& m = f.m;
  if (!SinResultadoAntesDeAdiciones(m)) return;
  m.SetTexto(106, "");
  m.SetTexto(107, "");
}

}  // namespace declaracion
