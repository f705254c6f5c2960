/*
 * Checks the income statement from net sales down to the result of the year, and the way a loss
 * opens box 120. Each result is a pair of boxes, one for profit and one for loss, where the side
 * that does not apply shows "0" or "(0)". Single steps run on a bare Modelo; the flow and ordering
 * tests use the wired form, where a typed amount travels through the whole statement. The table of
 * net results is shared by two tests, so that calculating the result and merely refreshing box 120
 * are held to the same rule.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculos.h"
#include "formulario_prueba.h"

namespace {

using declaracion::Formulario;
using declaracion::Modelo;
using Cajas = std::map<int, std::string>;

// Successive calls add to the model without clearing it, so tests use a second call to put old
// results next to the inputs.
void Escribe(Modelo& m, const Cajas& cajas) {
  for (const auto& [n, texto] : cajas) m.SetTexto(n, texto);
}

// Makes the inputs of a failing row readable; the quotes let a box holding a space be told from an
// empty one.
std::string Describe(const Cajas& cajas) {
  std::string s;
  for (const auto& [n, texto] : cajas) s += std::to_string(n) + "=\"" + texto + "\" ";
  return s;
}

TEST(CalcResultados, NetSalesAreNeverNegative) {
  struct Caso {
    Cajas entradas;
    std::string v463;
  };
  // Both boxes count by magnitude, so "(1,000)" less 200 is still 800. Blank inputs give "0" and
  // not a blank, and 1,000.5 rounds up to 1,001.
  const std::vector<Caso> casos = {
      {{}, "0"},
      {{{461, "1,000"}, {462, "200"}}, "800"},
      {{{461, "(1,000)"}, {462, "200"}}, "800"},
      {{{461, "200"}, {462, "1,000"}}, "0"},
      {{{461, "500"}, {462, "500"}}, "0"},
      {{{461, "1,234,567"}}, "1,234,567"},
      {{{461, "1,000.5"}}, "1,001"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    Escribe(m, c.entradas);
    Formulario f{m};
    declaracion::Calcular463(f);
    EXPECT_EQ(m.Texto(463), c.v463) << Describe(c.entradas);
  }
}

// Every step writes both boxes of its pair. A result of exactly zero shows as "0" and "(0)", never
// as a blank.
TEST(CalcResultados, ProfitAndLossPairs) {
  struct Caso {
    void (*calcula)(Formulario&);
    Cajas entradas;
    int utilidad, perdida;
    std::string esperadaUtilidad, esperadaPerdida;
  };
  // The long row of 484 and 485 settles the signs: 472, 478 and 480 subtract while 473, 475, 476
  // and 477 add, so -1,000 - 100 + 50 + 25 + 10 + 5 - 1 - 2 = -1,013. Parentheses on a deduction
  // do not turn it into an addition: 700 less "(700)" is 0.
  const std::vector<Caso> casos = {
      {declaracion::Calcular466y467, {}, 466, 467, "0", "(0)"},
      {declaracion::Calcular466y467, {{463, "1,000"}, {464, "1,500"}}, 466, 467, "0", "(500)"},
      {declaracion::Calcular466y467, {{463, "1,500"}, {464, "(1,000)"}}, 466, 467, "500", "(0)"},
      {declaracion::Calcular466y467, {{463, "1,000"}, {464, "1,000"}}, 466, 467, "0", "(0)"},
      {declaracion::Calcular466y467, {{463, "1,234,567"}, {464, "4,567"}}, 466, 467, "1,230,000", "(0)"},
      {declaracion::Calcular470y471, {{466, "5,000"}, {467, "(0)"}, {468, "1,000"}, {469, "(500)"}}, 470, 471,
       "3,500", "(0)"},
      {declaracion::Calcular470y471, {{466, "0"}, {467, "(2,000)"}, {468, "100"}}, 470, 471, "0", "(2,100)"},
      // REI counts by magnitude: the positive one adds, the negative one subtracts.
      {declaracion::Calcular484y485, {{470, "1,000"}, {481, "(200)"}}, 484, 485, "1,200", "(0)"},
      {declaracion::Calcular484y485, {{470, "1,000"}, {483, "200"}}, 484, 485, "800", "(0)"},
      {declaracion::Calcular484y485,
       {{471, "(1,000)"}, {472, "100"}, {473, "50"}, {475, "25"}, {476, "10"}, {477, "5"}, {478, "1"}, {480, "2"}},
       484, 485, "0", "(1,013)"},
      {declaracion::Calcular484y485, {{470, "700"}, {480, "(700)"}}, 484, 485, "0", "(0)"},
      {declaracion::Calcular487y489, {{484, "1,000"}, {485, "(0)"}, {486, "1,000"}}, 487, 489, "0", "(0)"},
      {declaracion::Calcular487y489, {{484, "0"}, {485, "(300)"}, {486, "200"}}, 487, 489, "0", "(500)"},
      {declaracion::Calcular487y489, {{484, "2,500"}, {486, "(500)"}}, 487, 489, "2,000", "(0)"},
      {declaracion::Calcular492y493, {{487, "1,000"}, {489, "(0)"}, {490, "300"}}, 492, 493, "700", "(0)"},
      {declaracion::Calcular492y493, {{487, "0"}, {489, "(400)"}, {490, "100"}}, 492, 493, "0", "(500)"},
      {declaracion::Calcular492y493, {}, 492, 493, "0", "(0)"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    Escribe(m, c.entradas);
    // A stale result of the other sign must be overwritten.
    m.SetTexto(c.utilidad, "9,999");
    // These seeds go in after the inputs, which works because no row uses its own result boxes as
    // inputs.
    m.SetTexto(c.perdida, "(9,999)");
    Formulario f{m};
    c.calcula(f);
    EXPECT_EQ(m.Texto(c.utilidad), c.esperadaUtilidad) << c.utilidad << ": " << Describe(c.entradas);
    EXPECT_EQ(m.Texto(c.perdida), c.esperadaPerdida) << c.perdida << ": " << Describe(c.entradas);
  }
}

// Boxes 100 and 101 are filled by the same call that computes 487 and 489, so they must agree with
// that pair, zeros included.
TEST(CalcResultados, PreTaxResultIsCopiedToBoxes100And101) {
  struct Caso {
    Cajas entradas;
    std::string v100, v101;
  };
  const std::vector<Caso> casos = {
      {{{484, "1,234"}}, "1,234", "(0)"},
      {{{485, "(1,234)"}}, "0", "(1,234)"},
      {{{484, "1,000"}, {485, "(0)"}, {486, "1,000"}}, "0", "(0)"},
      {{}, "0", "(0)"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    Escribe(m, c.entradas);
    Formulario f{m};
    declaracion::Calcular487y489(f);
    EXPECT_EQ(m.Texto(100), c.v100) << Describe(c.entradas);
    EXPECT_EQ(m.Texto(101), c.v101) << Describe(c.entradas);
  }
}

// Through the form's chain. Box 103 (additions) is the sum of its detail rows.
TEST(CalcResultados, TypedAmountsFlowFromSalesToTheNetResult) {
  struct Caso {
    const char* nombre;
    // The detail rows are data of the form, not boxes; they reach the statement only as the total
    // in box 103.
    std::vector<declaracion::FilaDetalle> adiciones;
    std::vector<std::pair<int, std::string>> tecleado;
    Cajas esperado;
    bool abre120;
  };
  // A list of pairs and not a map, so the amounts are typed in the order written here.
  const std::vector<std::pair<int, std::string>> ventas = {
      {461, "100,000"}, {462, "5,000"}, {468, "10,000"}, {469, "8,000"}, {472, "2,000"},
      {473, "1,000"},   {481, "500"},   {486, "1,500"},  {490, "4,500"}};
  const auto con = [&ventas](std::pair<int, std::string> costo) {
    auto v = ventas;
    // Puts the cost right after the two sales boxes, in a copy, so the profit and loss cases
    // differ in this one amount.
    v.insert(v.begin() + 2, costo);
    return v;
  };
  // In the profit case 95,000 - 60,000 = 35,000, less 18,000 is 17,000, then -2,000 + 1,000 + 500
  // gives 16,500, less 1,500 is 15,000, less 4,500 is 10,500. Box 106 starts from the 15,000 in
  // box 100 and adds 2,000 of box 103. In the loss case the additions shrink the loss instead:
  // 45,000 - 2,000 = 43,000.
  const std::vector<Caso> casos = {
      {"nothing typed but a zero discount",
       {},
       {{462, "0"}},
       {{463, "0"}, {466, "0"}, {467, "(0)"}, {470, "0"}, {471, "(0)"}, {484, "0"}, {485, "(0)"}, {487, "0"},
        {489, "(0)"}, {492, "0"}, {493, "(0)"}, {100, "0"}, {101, "(0)"}, {103, ""}, {106, "0"}, {107, "(0)"}},
       false},
      {"profit",
       {{520, "1,500"}, {590, "500"}},
       con({464, "60,000"}),
       {{463, "95,000"}, {466, "35,000"}, {467, "(0)"}, {470, "17,000"}, {471, "(0)"}, {484, "16,500"},
        {485, "(0)"}, {487, "15,000"}, {489, "(0)"}, {492, "10,500"}, {493, "(0)"}, {100, "15,000"},
        {101, "(0)"}, {103, "2,000"}, {106, "17,000"}, {107, "(0)"}},
       false},
      {"loss",
       {{520, "1,500"}, {590, "500"}},
       con({464, "120,000"}),
       {{463, "95,000"}, {466, "0"}, {467, "(25,000)"}, {470, "0"}, {471, "(43,000)"}, {484, "0"},
        {485, "(43,500)"}, {487, "0"}, {489, "(45,000)"}, {492, "0"}, {493, "(49,500)"}, {100, "0"},
        {101, "(45,000)"}, {103, "2,000"}, {106, "0"}, {107, "(43,000)"}},
       true},
  };
  for (const Caso& c : casos) {
    prueba::Formulario form;
    Modelo& m = form.m;
    // Loaded before anything is typed, because box 103 is computed along the chain and no later
    // call would pick the rows up.
    form.datos.detalle = c.adiciones;
    // Closed beforehand, so finding it open can only come from the loss.
    m.SetEnabled(120, false);
    for (const auto& [n, texto] : c.tecleado) m.SetTexto(n, texto);
    for (const auto& [n, texto] : c.esperado) EXPECT_EQ(m.Texto(n), texto) << c.nombre << ", box " << n;
    EXPECT_EQ(m.TxtValor(120).enabled, c.abre120) << c.nombre;

    // Results already in place are written with the same texts, which raises nothing more.
    std::vector<int> cambios;
    form.AntesDeCadaCambio([&cambios](int n) { cambios.push_back(n); });
    // Running every step again proves that the chain had settled: a step that still had something
    // to correct would record a change here.
    for (auto calcula : {declaracion::Calcular463, declaracion::Calcular466y467, declaracion::Calcular470y471,
                         declaracion::Calcular484y485, declaracion::Calcular487y489, declaracion::Calcular492y493,
                         declaracion::Calcular106y107})
      calcula(form.f);
    EXPECT_EQ(cambios, std::vector<int>{}) << c.nombre;
  }
}

// Fixes the order of writes within one step. Swapping 487 and 489, or copying to 100 and 101
// earlier, would change which intermediate results the rest of the form sees.
TEST(CalcResultados, Box487IsWrittenBefore489SoTheYearResultRunsTwice) {
  prueba::Formulario form;
  Modelo& m = form.m;
  // The starting point is last year-end's opposite: a loss of 500 in place while the inputs
  // already call for a profit of 1,000.
  form.Pon({{484, "1,000"}, {485, "(0)"}, {487, "0"}, {489, "(500)"}, {492, "0"}, {493, "(500)"}});
  std::vector<std::pair<int, std::string>> escrituras;
  form.AntesDeCadaCambio([&](int n) {
    if (n == 487 || n == 489 || n == 492 || n == 493 || n == 100 || n == 101) escrituras.emplace_back(n, m.Texto(n));
  });
  declaracion::Calcular487y489(form.f);
  // The first run still sees the old loss in 489; the run after 489 is written wins.
  const std::vector<std::pair<int, std::string>> esperado = {
      {487, "1,000"}, {492, "500"}, {493, "(0)"}, {489, "(0)"}, {492, "1,000"}, {100, "1,000"}, {101, "(0)"}};
  EXPECT_EQ(escrituras, esperado);
  EXPECT_EQ(m.Texto(492), "1,000");
  EXPECT_EQ(m.Texto(493), "(0)");
}

// The three outcomes a calculation may have on box 120: opened for typing, closed and emptied, or
// not touched at all.
enum class Casilla120 { Abierta, Cerrada, SinTocar };

struct CasoNeto {
  Cajas entradas;
  std::string v106, v107;
  Casilla120 estado;
};

// The net result is 100 less 101, plus 103, less the magnitude of 105: 1,000 + 250 - 100 = 1,150,
// and -2,000 + 500 = -1,500. Only a loss opens box 120; zero or a profit closes it, and four blank
// inputs leave it alone. Box 101 counts as a loss even without parentheses. The static table is
// built once, so the returned reference stays valid for both tests.
const std::vector<CasoNeto>& CasosNeto() {
  static const std::vector<CasoNeto> casos = {
      {{}, "", "", Casilla120::SinTocar},
      {{{100, "1,000"}, {101, "(0)"}, {105, "(1,500)"}}, "0", "(500)", Casilla120::Abierta},
      {{{100, "1,000"}, {101, "(0)"}, {105, "1,000"}}, "0", "(0)", Casilla120::Cerrada},
      {{{100, "1,000"}, {101, "(0)"}, {103, "250"}, {105, "(100)"}}, "1,150", "(0)", Casilla120::Cerrada},
      {{{100, "0"}, {101, "(2,000)"}, {103, "500"}}, "0", "(1,500)", Casilla120::Abierta},
      {{{101, "2,000"}}, "0", "(2,000)", Casilla120::Abierta},
      // Box 103 counts with its sign.
      {{{103, "-300"}}, "0", "(300)", Casilla120::Abierta},
      {{{103, "0"}}, "0", "(0)", Casilla120::Cerrada},
      // A blank is a filled box.
      {{{105, " "}}, "0", "(0)", Casilla120::Cerrada},
  };
  return casos;
}

// Box 120 starts closed-looking but holding a text, so that opening, closing and leaving it
// alone can each be told apart.
void Prepara120(Modelo& m) {
  m.SetTexto(120, "700");
  m.SetEnabled(120, false);
  m.SetLocked(120, true);
  m.SetFondo(120, declaracion::Fondo::Boton);
}

// Looks at the state and the text together, since neither is enough alone: opening must keep the
// "700" and closing must erase it.
void Verifica120(const Modelo& m, Casilla120 estado, const std::string& caso) {
  const declaracion::Caja& c = m.TxtValor(120);
  switch (estado) {
    case Casilla120::Abierta:
      EXPECT_TRUE(c.enabled && !c.locked && c.fondo == declaracion::Fondo::Blanco) << caso;
      EXPECT_EQ(c.texto, "700") << caso;
      break;
    case Casilla120::Cerrada:
      EXPECT_TRUE(!c.enabled && c.locked && c.fondo == declaracion::Fondo::Boton) << caso;
      EXPECT_EQ(c.texto, "") << caso;
      break;
    // Looks the same as Cerrada; only the surviving text shows that nobody closed the box.
    case Casilla120::SinTocar:
      EXPECT_TRUE(!c.enabled && c.locked && c.fondo == declaracion::Fondo::Boton) << caso;
      EXPECT_EQ(c.texto, "700") << caso;
      break;
  }
}

TEST(CalcResultados, NetIncomeOrLossOfTheYearOpensOrClosesBox120) {
  for (const CasoNeto& c : CasosNeto()) {
    Modelo m;
    Escribe(m, c.entradas);
    // Old results on both sides, so the row without inputs has to blank the pair and the others
    // have to replace it.
    Escribe(m, {{106, "9,999"}, {107, "(9,999)"}});
    Prepara120(m);
    Formulario f{m};
    declaracion::Calcular106y107(f);
    EXPECT_EQ(m.Texto(106), c.v106) << Describe(c.entradas);
    EXPECT_EQ(m.Texto(107), c.v107) << Describe(c.entradas);
    Verifica120(m, c.estado, Describe(c.entradas));
  }
}

// Activar120 applies the rule without writing the net result. It has to work from the inputs,
// because 106 and 107 hold contradictory old values here and must come out unchanged.
TEST(CalcResultados, AfterOpeningBox120FollowsTheNetResultAlone) {
  for (const CasoNeto& c : CasosNeto()) {
    Modelo m;
    Escribe(m, c.entradas);
    Escribe(m, {{106, "9,999"}, {107, "(9,999)"}});
    Prepara120(m);
    Formulario f{m};
    declaracion::Activar120(f);
    EXPECT_EQ(m.Texto(106), "9,999") << Describe(c.entradas);
    EXPECT_EQ(m.Texto(107), "(9,999)") << Describe(c.entradas);
    Verifica120(m, c.estado, Describe(c.entradas));
  }
}

// RefrescarPor blanks the pair when boxes 100, 101, 103 and 105 are all blank, and otherwise
// leaves it as it was; it does not recompute.
TEST(CalcResultados, RegimeAnswersEmptyTheNetResultOnlyWithoutInputs) {
  struct Caso {
    Cajas entradas;
    std::string v106, v107;
  };
  // One row per input box, each enough to keep the pair. With 103 at "5" a recalculation would
  // give 5, so the surviving "1,000" shows that none took place. A single space counts as filled.
  const std::vector<Caso> casos = {
      {{}, "", ""},
      {{{100, "0"}}, "1,000", "(0)"},
      {{{101, "(0)"}}, "1,000", "(0)"},
      {{{103, "5"}}, "1,000", "(0)"},
      {{{105, " "}}, "1,000", "(0)"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    Escribe(m, c.entradas);
    Escribe(m, {{106, "1,000"}, {107, "(0)"}});
    Prepara120(m);
    Formulario f{m};
    declaracion::RefrescarPor(f);
    EXPECT_EQ(m.Texto(106), c.v106) << Describe(c.entradas);
    EXPECT_EQ(m.Texto(107), c.v107) << Describe(c.entradas);
    // Box 120 keeps its state and its "700" even in the row where the net result is blanked.
    Verifica120(m, Casilla120::SinTocar, Describe(c.entradas));
  }
}

}  // namespace
