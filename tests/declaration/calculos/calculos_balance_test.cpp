#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calculos.h"
#include "formulario_prueba.h"

namespace {

using declaracion::Formulario;
using declaracion::Modelo;
using declaracion::TotalBalance;
using declaracion::TotalesBalance;
using Cajas = std::map<int, std::string>;

std::string Describe(const Cajas& cajas) {
  std::string s;
  for (const auto& [n, texto] : cajas) s += std::to_string(n) + "=\"" + texto + "\" ";
  return s;
}

// The total `casilla` computed alone over the given boxes, from a stale text.
std::string Calcula(int casilla, const Cajas& entradas) {
  Modelo m;
  for (const auto& [n, texto] : entradas) m.SetTexto(n, texto);
  m.SetTexto(casilla, "999");
  Formulario f{m};
  declaracion::CalcularTotal(f, casilla);
  return m.Texto(casilla);
}

// The dispatch row of box n, if it has one.
const declaracion::FilaDespacho* Fila(int n) {
  for (const auto& fila : declaracion::TablaDespacho())
    for (const auto& r : fila.casillas)
      if (n >= r.desde && n <= r.hasta) return &fila;
  return nullptr;
}

TEST(CalcBalance, EveryTotalNamesBoxesOfTheFormOnceAndNeverItself) {
  std::set<int> totales;
  for (const TotalBalance& t : TotalesBalance()) {
    EXPECT_TRUE(Modelo::EsTxtValor(t.casilla)) << t.casilla;
    EXPECT_TRUE(totales.insert(t.casilla).second) << "total " << t.casilla << " listed twice";
    EXPECT_FALSE(t.suma.empty()) << t.casilla;
    std::set<int> miembros;
    for (const auto* lista : {&t.suma, &t.resta}) {
      for (int n : *lista) {
        EXPECT_TRUE(Modelo::EsTxtValor(n)) << t.casilla << " names " << n;
        EXPECT_NE(n, t.casilla) << t.casilla;
        EXPECT_TRUE(miembros.insert(n).second) << t.casilla << " names " << n << " twice";
      }
    }
  }
  EXPECT_THROW(Calcula(100, {}), std::logic_error);
}

// A total adds boxes of one chart of accounts only, and every member has a row of the dispatch
// table under that chart or is itself a total.
TEST(CalcBalance, EachTotalBelongsToOneChartOfAccounts) {
  for (const TotalBalance& t : TotalesBalance()) {
    std::set<declaracion::Plan> planes;
    for (const auto* lista : {&t.suma, &t.resta}) {
      for (int n : *lista) {
        const auto* fila = Fila(n);
        const bool esTotal = std::any_of(TotalesBalance().begin(), TotalesBalance().end(),
                                         [n](const TotalBalance& x) { return x.casilla == n; });
        EXPECT_TRUE(fila || esTotal) << t.casilla << " names " << n << ", which nothing writes";
        if (fila) planes.insert(fila->plan);
      }
    }
    EXPECT_LE(planes.size(), 1u) << t.casilla;
    EXPECT_EQ(planes.count(declaracion::Plan::Cualquiera), 0u) << t.casilla;
  }
}

TEST(CalcBalance, EveryOperandCountsOnItsSide) {
  for (const TotalBalance& t : TotalesBalance()) {
    EXPECT_EQ(Calcula(t.casilla, {}), t.vacioSinDatos ? "" : "0") << t.casilla;
    for (int n : t.suma) {
      EXPECT_EQ(Calcula(t.casilla, {{n, "1,000"}}), "1,000") << t.casilla << " adds " << n;
      // An added box counts with its sign.
      const int otro = t.suma.front() == n ? t.suma.back() : t.suma.front();
      EXPECT_EQ(Calcula(t.casilla, {{n, "1,000"}, {otro, "(300)"}}), "700") << t.casilla << " adds " << n;
    }
    // A subtracted box counts by its size, typed with parentheses or without.
    for (int n : t.resta) {
      EXPECT_EQ(Calcula(t.casilla, {{n, "1,000"}}), "(1,000)") << t.casilla << " subtracts " << n;
      EXPECT_EQ(Calcula(t.casilla, {{n, "(1,000)"}}), "(1,000)") << t.casilla << " subtracts " << n;
    }
  }
}

TEST(CalcBalance, TotalsByExample) {
  struct Caso {
    int casilla;
    Cajas entradas;
    std::string esperado;
  };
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
  for (const Caso& c : casos)
    EXPECT_EQ(Calcula(c.casilla, c.entradas), c.esperado) << c.casilla << ": " << Describe(c.entradas);
}

// Through the form's chain, under the total's chart of accounts: a change of any of its boxes
// moves the total. A box fed by the asset movements takes their balance (here the same 1,000).
TEST(CalcBalance, AChangeOfAnOperandMovesItsTotal) {
  using declaracion::Movimiento;
  for (const TotalBalance& t : TotalesBalance()) {
    for (const auto* lista : {&t.suma, &t.resta}) {
      for (int n : *lista) {
        const auto* fila = Fila(n);
        if (!fila) continue;  // a total of totals: it follows the totals it adds
        prueba::Formulario form;
        for (Movimiento tabla : {Movimiento::Activos, Movimiento::Depreciacion})
          form.datos.movimientos[{tabla, std::to_string(n)}] = {{"1", "1,000"}};
        form.m.SeleccionaOpcion(declaracion::Control::OptPlan, fila->plan == declaracion::Plan::Plan1 ? 1 : 2);
        form.m.SetTexto(n, "1,000");
        EXPECT_EQ(form.m.Texto(t.casilla), lista == &t.suma ? "1,000" : "(1,000)") << t.casilla << " after " << n;
      }
    }
  }
}

TEST(CalcBalance, LiabilitiesAndEquityFollowTheTypedBoxes) {
  struct Caso {
    int plan;
    std::vector<std::pair<int, std::string>> tecleado;
    Cajas esperado;
  };
  const std::vector<Caso> casos = {
      {1, {{331, "1,000"}, {352, "2,000"}}, {{342, "1,000"}, {356, "2,000"}, {358, "3,000"}}},
      // Everything blank again: the liabilities total empties, the equity totals show zero.
      {1, {{331, "5"}, {331, ""}}, {{342, ""}, {356, "0"}, {358, "0"}}},
      {1, {{344, "500"}, {355, "800"}}, {{342, ""}, {356, "(300)"}, {358, "(300)"}}},
      {2,
       {{401, "1,000"}, {402, "500"}, {414, "2,000"}, {424, "100"}},
       {{412, "1,500"}, {425, "1,900"}, {426, "3,400"}}},
      {2, {{405, "5"}, {405, ""}}, {{412, ""}, {425, "0"}, {426, "0"}}},
  };
  for (const Caso& c : casos) {
    prueba::Formulario form;
    form.m.SeleccionaOpcion(declaracion::Control::OptPlan, c.plan);
    for (const auto& [n, texto] : c.tecleado) form.m.SetTexto(n, texto);
    for (const auto& [n, texto] : c.esperado) EXPECT_EQ(form.m.Texto(n), texto) << "box " << n;
  }
}

}  // namespace
