/*
 * Checks the calculations that turn payments and debts into the final balance boxes, first one at
 * a time and then chained. The table tests write input texts into a bare Modelo, wrap it in a
 * Formulario, call one calculation and read the result back from the same model, so nothing else
 * is recomputed. The chain tests use prueba::Formulario instead, where setting a text is enough to
 * bring the dependent boxes up to date. Results are compared as displayed text, which covers
 * thousands separators, rounding and the difference between blank and "0".
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calculos.h"
#include "formulario_prueba.h"

namespace {

using declaracion::Formulario;
using declaracion::Modelo;

using Casillas = std::map<int, std::string>;

// Boxes are written in ascending number order because the map sorts them. That matters on a form
// with a live chain, where box 155 is recomputed from before box 156 arrives.
void Escribe(Modelo& m, const Casillas& casillas) {
  for (const auto& [n, texto] : casillas) m.SetTexto(n, texto);
}

// Boxes 146 and 165: the debt less credits and payments plus interest, by magnitude, floored
// at 0; empty when the four operands are; 146 waits while the form loads, 165 does not.
TEST(CalcDeuda, SaldosDeLaDeuda) {
  // The function pointer lets rows for both balances share one body; casilla names the box that
  // this function writes.
  struct Caso {
    void (*calcular)(Formulario&);
    int casilla;
    Casillas entrada;
    bool cargando;
    std::string esperado;
  };
  // The first row gives 10,000 - 2,000 - 9,000 + 500 = -500, hence "0". In the third, the
  // parentheses on 141 and 145 do not flip their effect: 10,000 - 2,000 + 500 = 8,500. Box 505
  // does keep its sign, as "(1,000)" alone ends at "0".
  for (const Caso& c : std::vector<Caso>{
           {declaracion::Calcular146, 146, {{505, "10,000"}, {141, "2,000"}, {144, "9,000"}, {145, "500"}}, false, "0"},
           {declaracion::Calcular146, 146, {}, false, ""},
           {declaracion::Calcular146, 146, {{505, "10,000"}, {141, "(2,000)"}, {145, "(500)"}}, false, "8,500"},
           {declaracion::Calcular146, 146, {{505, "(1,000)"}}, false, "0"},
           {declaracion::Calcular146, 146, {{145, "300"}}, false, "300"},
           {declaracion::Calcular146, 146, {{505, "1,234,567"}, {144, "7"}}, false, "1,234,560"},
           {declaracion::Calcular146, 146, {{505, "10,000"}}, true, "previo"},
           {declaracion::Calcular146, 146, {}, true, "previo"},
           {declaracion::Calcular165, 165, {{565, "1,000"}, {143, "200"}, {163, "(900)"}, {164, "50"}}, false, "0"},
           {declaracion::Calcular165, 165, {{565, "1,000"}, {143, "(200)"}, {163, "300"}, {164, "(50)"}}, false, "550"},
           {declaracion::Calcular165, 165, {}, false, ""},
           {declaracion::Calcular165, 165, {{164, "40"}}, false, "40"},
           {declaracion::Calcular165, 165, {{565, "6"}}, true, "6"},
           {declaracion::Calcular165, 165, {}, true, ""},
       }) {
    Modelo m;
    // The seed separates a box that was left alone from one that was blanked: under bCargando box
    // 146 must still read "previo", while box 165 must have replaced it even when the result is
    // blank.
    m.SetTexto(c.casilla, "previo");
    Escribe(m, c.entrada);
    m.bCargando = c.cargando;
    Formulario f{m};
    c.calcular(f);
    EXPECT_EQ(m.Texto(c.casilla), c.esperado) << c.casilla << " " << ::testing::PrintToString(c.entrada);
  }
}

// Each calculation runs alone on hand-written inputs, so a wrong result points at that step and
// not at an earlier one. The keys of esperado are also the list of boxes the step has to write.
TEST(CalcDeuda, CasillasDelITF) {
  struct Caso {
    void (*calcular)(Formulario&);
    Casillas entrada;
    Casillas esperado;
  };
  // Box 158 is 15 % of box 155, so 10 gives 1.5 and shows "2". Box 160 is box 159 times 0.0012:
  // 5,000 gives 6 and 416 gives 0.4992, shown as "0". A negative base blanks box 160 instead of
  // flooring it, and a negative box 160 in turn blanks both 161 and 565.
  for (const Caso& c : std::vector<Caso>{
           {declaracion::Calcular157, {{155, "100,000"}, {156, "80,000"}}, {{157, "20,000"}}},
           {declaracion::Calcular157, {{155, "100,000"}, {156, "120,000"}}, {{157, "0"}}},
           {declaracion::Calcular157, {{155, "100,000"}}, {{157, "100,000"}}},
           {declaracion::Calcular157, {{156, "5"}}, {{157, "0"}}},
           {declaracion::Calcular157, {}, {{157, ""}}},
           {declaracion::Calcular158, {{155, "100,000"}}, {{158, "15,000"}}},
           {declaracion::Calcular158, {{155, "10"}}, {{158, "2"}}},  // 1.5
           {declaracion::Calcular158, {{155, "-100"}}, {{158, "-15"}}},
           {declaracion::Calcular158, {{156, "100"}}, {{158, ""}}},
           {declaracion::Calcular159, {{157, "20,000"}, {158, "15,000"}}, {{159, "5,000"}}},
           {declaracion::Calcular159, {{157, "0"}, {158, "15,000"}}, {{159, "0"}}},
           {declaracion::Calcular159, {{157, "7"}}, {{159, "7"}}},
           {declaracion::Calcular159, {}, {{159, ""}}},
           {declaracion::Calcular160, {{159, "5,000"}}, {{160, "6"}}},
           {declaracion::Calcular160, {{159, "1,250"}}, {{160, "2"}}},  // 1.5
           {declaracion::Calcular160, {{159, "416"}}, {{160, "0"}}},    // 0.4992
           {declaracion::Calcular160, {{159, "0"}}, {{160, "0"}}},
           {declaracion::Calcular160, {{159, "-5"}}, {{160, ""}}},
           {declaracion::Calcular160, {{159, "(5)"}}, {{160, ""}}},
           {declaracion::Calcular160, {}, {{160, ""}}},
           {declaracion::Calcular161, {{160, "6"}}, {{161, "6"}, {565, "6"}}},
           {declaracion::Calcular161, {{160, "1,234"}}, {{161, "1,234"}, {565, "1,234"}}},
           {declaracion::Calcular161, {{160, "0"}}, {{161, "0"}, {565, "0"}}},
           {declaracion::Calcular161, {{160, "-1"}}, {{161, ""}, {565, ""}}},
           {declaracion::Calcular161, {}, {{161, ""}, {565, ""}}},
       }) {
    Modelo m;
    // Seeding the result boxes makes an expected blank meaningful: the step has to erase "previo",
    // not merely find the box empty.
    for (const auto& [n, texto] : c.esperado) m.SetTexto(n, "previo");
    Escribe(m, c.entrada);
    Formulario f{m};
    c.calcular(f);
    for (const auto& [n, texto] : c.esperado)
      EXPECT_EQ(m.Texto(n), texto) << n << " " << ::testing::PrintToString(c.entrada);
  }
}

// Through the form's chain: filling, raising and clearing the payments of the year.
TEST(CalcDeuda, CadenaDelITF) {
  // No calculation is called by hand below; the texts move only because this form reacts to
  // changes of the model.
  prueba::Formulario form;
  Modelo& m = form.m;
  const std::vector<int> resultados = {157, 158, 159, 160, 161, 565, 165};
  const auto textos = [&] {
    Casillas t;
    for (int n : resultados) t[n] = m.Texto(n);
    return t;
  };

  // 100,000 - 80,000 = 20,000, less 15 % of 100,000 leaves 5,000, and 5,000 x 0.0012 = 6. That 6
  // passes through 161 and 565 to 165, whose other operands are blank.
  Escribe(m, {{155, "100,000"}, {156, "80,000"}});
  EXPECT_EQ(textos(), (Casillas{{157, "20,000"}, {158, "15,000"}, {159, "5,000"}, {160, "6"}, {161, "6"},
                               {565, "6"}, {165, "6"}}));

  // Payments above the total floor box 157 at 0, and the zero has to replace every later result,
  // while box 158 stays because it depends on box 155 alone.
  m.SetTexto(156, "120,000");
  EXPECT_EQ(textos(),
            (Casillas{{157, "0"}, {158, "15,000"}, {159, "0"}, {160, "0"}, {161, "0"}, {565, "0"}, {165, "0"}}));

  // Clearing must travel as blanks, not zeros: a "0" left in any of these boxes would read as an
  // amount that was declared.
  Escribe(m, {{155, ""}, {156, ""}});
  EXPECT_EQ(textos(), (Casillas{{157, ""}, {158, ""}, {159, ""}, {160, ""}, {161, ""}, {565, ""}, {165, ""}}));
}

// A change of box 155 computes box 157 before box 158, so box 159 is first computed against
// the old box 158 and then again; the final texts are those of the last run.
TEST(CalcDeuda, Casilla159SeCalculaDosVeces) {
  prueba::Formulario form;
  Modelo& m = form.m;
  m.SetTexto(156, "80,000");
  std::vector<std::string> textos159;
  // The observer is attached after box 156 is set, so the list holds just the writes caused by box
  // 155.
  form.AntesDeCadaCambio([&](int n) {
    if (n == 159) textos159.push_back(m.Texto(159));
  });
  // Box 157 becomes 20,000 while 158 is still blank, so 159 first shows 20,000; once 158 becomes
  // 15,000 it drops to 5,000.
  m.SetTexto(155, "100,000");
  EXPECT_EQ(textos159, (std::vector<std::string>{"20,000", "5,000"}));
  EXPECT_EQ(m.Texto(165), "6");
}

// SaldoDeudaTrib returns its text and is given no box to write. It is blank only while both boxes
// are blank; a single "0" already makes the amount "0".
TEST(CalcDeuda, ImporteAPagar) {
  struct Caso {
    Casillas entrada;  // boxes 180 and 181
    std::string esperado;
  };
  for (const Caso& c : std::vector<Caso>{
           {{}, ""},
           {{{180, "0"}}, "0"},
           {{{181, "0"}}, "0"},
           {{{180, "1,200"}, {181, "35"}}, "1,235"},
           {{{180, "1,234,567"}, {181, "1"}}, "1,234,568"},
       }) {
    Modelo m;
    Escribe(m, c.entrada);
    Formulario f{m};
    EXPECT_EQ(declaracion::SaldoDeudaTrib(f), c.esperado) << ::testing::PrintToString(c.entrada);
  }
}

}  // namespace
