/*
 * Checks the balance sheet totals by writing boxes into a model, running a calculation and
 * comparing the text left in its total box. A table gives the boxes that add to and subtract from
 * a total; one test tries these operands in turn, another works through sample sheets. The last
 * test hooks the calculations to the model's change callback and types boxes, so the totals have
 * to follow by themselves, a sum running after the totals it reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculos.h"

namespace {

using declaracion::Formulario;
using declaracion::Modelo;
using Cajas = std::map<int, std::string>;
using Calculo = void (*)(Formulario&);

std::string Describe(const Cajas& cajas) {
  std::string s;
  for (const auto& [n, texto] : cajas) s += std::to_string(n) + "=\"" + texto + "\" ";
  return s;
}

struct Total {
  Calculo calcula;
  int casilla;
  std::vector<int> suma, resta;
  const char* sinDatos;  // the total with every operand empty
};

// Both ends are included; Rango(331, 341, {334}) gives the ten boxes 331 to 333 and 335 to 341.
std::vector<int> Rango(int desde, int hasta, std::vector<int> excepto = {}) {
  std::vector<int> v;
  for (int n = desde; n <= hasta; ++n)
    if (std::find(excepto.begin(), excepto.end(), n) == excepto.end()) v.push_back(n);
  return v;
}

// The subtracted boxes of 330 and 390 are listed as exceptions too, or they would stand on both
// sides. Totals with an empty sinDatos go blank when nothing is filled in; the others show 0.
const std::vector<Total>& Totales() {
  static const std::vector<Total> totales = {
      {declaracion::Calcular330, 330, Rango(300, 329, {303, 309, 312, 318, 319, 320, 321, 322, 323, 324, 326, 328}),
       {303, 326, 328}, ""},
      {declaracion::Calcular342, 342, Rango(331, 341, {334}), {}, ""},
      {declaracion::Calcular356, 356, {344, 345, 346, 347, 348, 349, 350, 352, 354}, {353, 355}, "0"},
      {declaracion::Calcular358, 358, {342, 356}, {}, "0"},
      {declaracion::Calcular390, 390, Rango(359, 389, {367, 376, 383, 386, 387}), {367, 376, 383, 386, 387}, ""},
      {declaracion::Calcular412, 412, Rango(401, 411), {}, ""},
      {declaracion::Calcular425, 425, {414, 415, 416, 418, 419, 420, 421, 423}, {422, 424}, "0"},
      {declaracion::Calcular426, 426, {412, 425}, {}, "0"},
  };
  return totales;
}

std::string Calcula(const Total& t, const Cajas& entradas) {
  Modelo m;
  for (const auto& [n, texto] : entradas) m.SetTexto(n, texto);
  // Written after the inputs, so a calculation that leaves its box alone is caught by the 999.
  m.SetTexto(t.casilla, "999");  // a stale total
  Formulario f{m};
  t.calcula(f);
  return m.Texto(t.casilla);
}

TEST(calcBalance, EveryOperandCountsOnItsSide) {
  for (const Total& t : Totales()) {
    EXPECT_EQ(Calcula(t, {}), t.sinDatos) << t.casilla;
    for (int n : t.suma) {
      // In the second check the (300) goes into the first added box, or into the last when n is
      // the first, so 1,000 - 300 gives 700. This needs at least two added boxes per total.
      EXPECT_EQ(Calcula(t, {{n, "1,000"}}), "1,000") << t.casilla << " adds " << n;
      // An added box counts with its sign.
      EXPECT_EQ(Calcula(t, {{n, "1,000"}, {t.suma.front() == n ? t.suma.back() : t.suma.front(), "(300)"}}), "700")
          << t.casilla << " adds " << n;
    }
    // A subtracted box counts by its size, typed with parentheses or without.
    for (int n : t.resta) {
      EXPECT_EQ(Calcula(t, {{n, "1,000"}}), "(1,000)") << t.casilla << " subtracts " << n;
      EXPECT_EQ(Calcula(t, {{n, "(1,000)"}}), "(1,000)") << t.casilla << " subtracts " << n;
    }
  }
}

TEST(calcBalance, TotalsByExample) {
  struct Caso {
    int casilla;
    Cajas entradas;
    std::string esperado;
  };
  // In 330 a typed 0 or an unreadable text gives 0 rather than a blank, and 1,000.5 + 0.4 =
  // 1,000.9 shows as 1,001. Negative results of 342 and 412 carry a minus sign, those of the other
  // totals parentheses; 426 reads both forms, so -500 and (100) give (600).
  const std::vector<Caso> casos = {
      {330, {{300, "5,000"}, {303, "1,000"}}, "4,000"},
      {330, {{300, "5,000"}, {303, "(1,000)"}}, "4,000"},
      {330, {{300, "100"}, {328, "500"}}, "(400)"},
      {330, {{303, "0"}}, "0"},
      {330, {{300, "1,000.5"}, {329, "0.4"}}, "1,001"},
      {330, {{301, "abc"}}, "0"},
      {342, {{331, "(500)"}}, "-500"},
      {342, {{331, "500"}, {332, "(800)"}}, "-300"},
      {342, {{341, "1,234,567"}, {335, "3"}}, "1,234,570"},
      {356, {{352, "2,000"}}, "2,000"},
      {356, {{344, "1,000"}, {353, "3,000"}}, "(2,000)"},
      {356, {{344, "1,000"}, {355, "(1,000)"}}, "0"},
      {358, {{342, "1,000"}, {356, "2,000"}}, "3,000"},
      {358, {{342, "1,000"}, {356, "(3,000)"}}, "(2,000)"},
      {358, {{342, "-500"}}, "(500)"},
      {390, {{359, "10,000"}, {367, "2,000"}, {383, "(3,000)"}}, "5,000"},
      {390, {{389, "100"}, {387, "500"}}, "(400)"},
      {412, {{401, "1"}, {411, "2"}}, "3"},
      {412, {{405, "(7)"}}, "-7"},
      {425, {{414, "1,000"}, {422, "300"}, {424, "(200)"}}, "500"},
      {425, {{423, "(100)"}}, "(100)"},
      {426, {{412, "-500"}, {425, "(100)"}}, "(600)"},
  };
  for (const Caso& c : casos) {
    const auto t =
        std::find_if(Totales().begin(), Totales().end(), [&](const Total& x) { return x.casilla == c.casilla; });
    ASSERT_NE(t, Totales().end());
    EXPECT_EQ(Calcula(*t, c.entradas), c.esperado) << c.casilla << ": " << Describe(c.entradas);
  }
}

// The change chain of the balance sheet: a liability runs the liability, equity and grand
// totals in that order; an equity box runs the last two.
void EncadenaBalance(Formulario& f) {
  // The totals lie outside these four ranges, so a change of 342 or 356 runs nothing more. f is
  // captured by reference and has to outlive the typing.
  f.m.Change = [&f](int n) {
    const bool pasivo1 = n >= 331 && n <= 341, patrimonio1 = n >= 344 && n <= 355;
    const bool pasivo2 = n >= 401 && n <= 411, patrimonio2 = n >= 414 && n <= 424;
    if (pasivo1) declaracion::Calcular342(f);
    if (pasivo1 || patrimonio1) {
      declaracion::Calcular356(f);
      declaracion::Calcular358(f);
    }
    if (pasivo2) declaracion::Calcular412(f);
    if (pasivo2 || patrimonio2) {
      declaracion::Calcular425(f);
      declaracion::Calcular426(f);
    }
  };
}

TEST(calcBalance, LiabilitiesAndEquityFollowTheTypedBoxes) {
  struct Caso {
    // A list of pairs keeps the typing order and lets a box be typed twice, as 331 with 5 and then
    // blank; a map could do neither.
    std::vector<std::pair<int, std::string>> tecleado;
    Cajas esperado;
  };
  const std::vector<Caso> casos = {
      {{{331, "1,000"}, {352, "2,000"}}, {{342, "1,000"}, {356, "2,000"}, {358, "3,000"}}},
      // Everything blank again: the liabilities total empties, the equity totals show zero.
      {{{331, "5"}, {331, ""}}, {{342, ""}, {356, "0"}, {358, "0"}}},
      {{{344, "500"}, {355, "800"}}, {{342, ""}, {356, "(300)"}, {358, "(300)"}}},
      {{{401, "1,000"}, {402, "500"}, {414, "2,000"}, {424, "100"}}, {{412, "1,500"}, {425, "1,900"}, {426, "3,400"}}},
      {{{405, "5"}, {405, ""}}, {{412, ""}, {425, "0"}, {426, "0"}}},
  };
  for (const Caso& c : casos) {
    Modelo m;
    Formulario f{m};
    EncadenaBalance(f);
    for (const auto& [n, texto] : c.tecleado) m.SetTexto(n, texto);
    for (const auto& [n, texto] : c.esperado) EXPECT_EQ(m.Texto(n), texto) << "box " << n;
  }
}

}  // namespace
