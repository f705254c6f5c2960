/*
 * Checks the chain that turns the tax into a final balance: box 504 takes off the credits without
 * refund, 506 those with refund, and the balance run fills 138, 139 and 505 and opens, closes or
 * empties the boxes that depend on them. The answers about unaffected status, mining,
 * hydrocarbons, agreement and rectification select the rules. Most cases call one calculator on a
 * bare Modelo; one test goes through the form's change dispatch, where the runs nest, and the last
 * checks that loading blocks the balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calculos.h"
#include "formulario_prueba.h"

namespace {

using declaracion::Fondo;
using declaracion::Formulario;
using declaracion::Modelo;

// The identification answers the credits read.
struct Respuestas {
  bool inafecto = false, mineria = false, hidrocarburos = false, convenio = false;
  int rectifica = 0;  // index of OptRectifica: 0 No, 1 Si, -1 unanswered
  bool chkRenta = false;
};

// Writes every answer, so a case that names none gets an explicit index 0 in each group. Only the
// rectification can be left unanswered.
void Responde(Modelo& m, const Respuestas& r) {
  m.SeleccionaOpcion(declaracion::Control::OptInafectacion, r.inafecto ? 1 : 0);
  m.SeleccionaOpcion(declaracion::Control::OptMineria, r.mineria ? 1 : 0);
  m.SeleccionaOpcion(declaracion::Control::OptHidrocarburos, r.hidrocarburos ? 1 : 0);
  m.SeleccionaOpcion(declaracion::Control::OptConvEstab, r.convenio ? 1 : 0);
  if (r.rectifica < 0) m.QuitaOpcion(declaracion::Control::OptRectifica);
  else m.SeleccionaOpcion(declaracion::Control::OptRectifica, r.rectifica);
  m.SetCheck(declaracion::Control::ChkRenta, r.chkRenta ? 1 : 0);
}

void Escribe(Modelo& m, const std::map<int, std::string>& cajas) {
  for (const auto& [n, texto] : cajas) m.SetTexto(n, texto);
}

// Besides returning the state, this checks that background and enabled flag agree: white when
// open, button colour when closed.
bool Abierta(const Modelo& m, int n) {
  const auto& c = m.TxtValor(n);
  EXPECT_EQ(c.fondo, c.enabled ? Fondo::Blanco : Fondo::Boton) << "box " << n;
  return c.enabled;
}

// The base is box 113, or the lots' total under hydrocarbons, where 113 is ignored. Credits are
// subtracted by size whatever their sign: 10,000 less five credits of 1,000 gives 5,000. The
// result stops at 0, and it is empty only when the base and the credits are all empty.
TEST(CalcCreditos, Box504TakesTheCreditsWithoutRefundOffTheTax) {
  struct Caso {
    const char* nombre;
    Respuestas r;
    std::map<int, std::string> cajas;
    const char* totalHidrocar;
    const char* c504;
  };
  const std::vector<Caso> casos{
      {"every operand empty", {}, {}, "", ""},
      {"tax less credits", {}, {{113, "10,000"}, {123, "2,000"}}, "", "8,000"},
      {"never negative", {}, {{113, "10,000"}, {123, "2,000"}, {125, "10,000"}}, "", "0"},
      {"credits count by magnitude",
       {},
       {{113, "10,000"}, {123, "(1,000)"}, {125, "1,000"}, {136, "1,000"}, {134, "1,000"}, {126, "(1,000)"}},
       "",
       "5,000"},
      {"a credit alone fills the box", {}, {{126, "(300)"}}, "", "0"},
      {"hydrocarbons: the lots' total is the base", {.hidrocarburos = true}, {{113, "10,000"}, {123, "1,000"}}, "5,000",
       "4,000"},
      {"hydrocarbons without a lots' total nor credits", {.hidrocarburos = true}, {{113, "10,000"}}, "", ""},
      {"mining alone keeps the box", {.mineria = true}, {{113, "10,000"}, {504, "777"}}, "", "777"},
      {"mining and hydrocarbons", {.mineria = true, .hidrocarburos = true}, {{504, "777"}}, "2,000", "2,000"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    Responde(m, c.r);
    Escribe(m, c.cajas);
    m.SetTextoControl(declaracion::Control::txtTotalHidrocar, c.totalHidrocar);
    Formulario f{m, nullptr};
    declaracion::Calcular504(f);
    EXPECT_EQ(m.Texto(504), c.c504) << c.nombre;
  }
}

// Credits again count by size, so 8,000 - 1,000 - 2,000 - 500 = 4,500. Unlike box 504 there is no
// floor, since 1,000 - 2,000 - 1,000 gives "(2,000)", and empty operands give "0" instead of an
// empty text.
TEST(CalcCreditos, Box506TakesTheCreditsWithRefundOff) {
  struct Caso {
    const char* nombre;
    Respuestas r;
    std::map<int, std::string> cajas;
    const char* c506;
  };
  const std::vector<Caso> casos{
      {"every operand empty", {}, {}, "0"},
      {"subtotal less credits", {}, {{504, "8,000"}, {127, "1,000"}, {128, "(2,000)"}, {129, "500"}}, "4,500"},
      {"negative in parentheses", {}, {{504, "1,000"}, {130, "(2,000)"}, {124, "1,000"}}, "(2,000)"},
      {"mining alone keeps the box", {.mineria = true}, {{504, "1,000"}, {506, "777"}}, "777"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    Responde(m, c.r);
    Escribe(m, c.cajas);
    Formulario f{m, nullptr};
    declaracion::Calcular506(f);
    EXPECT_EQ(m.Texto(506), c.c506) << c.nombre;
  }
}

// One run of the balance from a known state: boxes 137, 141, 144 and 145 start open only when
// listed in `abiertasAntes`, and 141, 144 and 145 start holding "10".
struct Saldo {
  const char* nombre;
  Respuestas r;
  std::map<int, std::string> cajas;
  std::map<std::string, std::string> controles;  // annex totals and stored answers ("sCasilla137")
  const char* abiertasAntes;
  // Expected.
  const char* c138;
  // Boxes 138 and 139 hold the two sides of the balance, in favour and to pay; 505 is the debt,
  // which is 139 plus box 142.
  const char* c139;
  const char* c505;
  const char* c137;
  const char* abiertas;  // which of 137, 141, 144, 145 end open
  const char* vacias;    // which of 141, 144, 145 end empty
};

// A plain substring search, which is enough because the box numbers listed all have three digits
// and are separated by blanks. A shorter number such as 14 would be found inside 141.
bool Lista(const char* lista, int n) { return std::string(lista).find(std::to_string(n)) != std::string::npos; }

// Sets the whole starting state before the single run: answers first, then the enabled state and
// the filler texts, then the case's own boxes, which may overwrite the fillers, and last the
// controls and stored answers.
void Comprueba(const Saldo& c) {
  Modelo m;
  Responde(m, c.r);
  for (int n : {137, 141, 144, 145}) {
    // Enabled flag and background start in agreement, so the check in Abierta also holds for a box
    // that the run leaves alone.
    m.SetEnabled(n, Lista(c.abiertasAntes, n));
    m.SetFondo(n, Lista(c.abiertasAntes, n) ? Fondo::Blanco : Fondo::Boton);
  }
  // The filler text shows whether the run emptied a box; without it an untouched box would look
  // the same as an emptied one.
  for (int n : {141, 144, 145}) m.SetTexto(n, "10");
  Escribe(m, c.cajas);
  for (const auto& [nombre, texto] : c.controles) {
    // The number follows the eight characters of the prefix, so "sCasilla137" stores the answer of
    // box 137. Other names are looked up as controls.
    if (nombre.starts_with("sCasilla")) m.SetRespuesta(std::stoi(nombre.substr(8)), texto);
    else m.SetTextoControl(declaracion::BuscaControl(nombre).id, texto);
  }
  Formulario f{m, nullptr};
  declaracion::Calcular505_138y139(f);
  EXPECT_EQ(m.Texto(138), c.c138) << c.nombre;
  EXPECT_EQ(m.Texto(139), c.c139) << c.nombre;
  EXPECT_EQ(m.Texto(505), c.c505) << c.nombre;
  EXPECT_EQ(m.Texto(137), c.c137) << c.nombre;
  for (int n : {137, 141, 144, 145}) EXPECT_EQ(Abierta(m, n), Lista(c.abiertas, n)) << c.nombre << " box " << n;
  for (int n : {141, 144, 145}) EXPECT_EQ(m.Texto(n).empty(), Lista(c.vacias, n)) << c.nombre << " box " << n;
}

// A tax of 8,000 less 3,000 in box 131 leaves 5,000 to pay, and 100 in box 142 makes the debt
// 5,100. With a subtotal of (2,000), refund (137 = 1) adds box 131 and gives (5,000), while
// applying it (137 = 2) leaves it out and gives (2,000). Tax to pay opens 141, 144 and 145; a
// balance in favour opens 137 and 144 and empties 141 and 145. Rectifying without the income tax
// checked closes all four boxes, but the amounts are still computed.
TEST(CalcCreditos, GeneralRegimeBalance) {
  const Respuestas p{.rectifica = 0};
  const std::vector<Saldo> casos{
      {"every operand empty, nothing answered", {.rectifica = -1}, {{137, "1"}}, {}, "137 141 145",
       "0", "0", "0", "", "144", "141 145"},
      {"tax to pay", p, {{506, "8,000"}, {131, "(3,000)"}, {142, "100"}, {137, "1"}}, {}, "137",
       "0", "5,000", "5,100", "", "141 144 145", ""},
      {"balance in favour, no option", p, {{506, "(2,000)"}, {131, "(3,000)"}}, {}, "141 145",
       "(5,000)", "0", "0", "", "137 144", "141 145"},
      {"balance in favour, refund", p, {{506, "(2,000)"}, {131, "(3,000)"}, {137, "1"}}, {}, "",
       "(5,000)", "0", "0", "1", "137 144", "141 145"},
      {"balance in favour, applied", p, {{506, "(2,000)"}, {131, "(3,000)"}, {137, "2"}}, {}, "",
       "(2,000)", "0", "0", "2", "137 144", "141 145"},
      {"ITAN above a positive subtotal, refund", p, {{506, "1,000"}, {131, "(3,000)"}, {137, "1"}}, {}, "",
       "(2,000)", "0", "0", "1", "137 144", "141 145"},
      {"ITAN above a positive subtotal, applied", p, {{506, "1,000"}, {131, "(3,000)"}, {137, "2"}}, {}, "",
       "(0)", "0", "0", "2", "137 144", "141 145"},
      {"nothing either way empties box 137", p, {{506, "0"}, {131, "(0)"}, {137, "2"}}, {}, "137",
       "0", "0", "0", "", "144", "141 145"},
      {"debt adds box 142", p, {{506, "(500)"}, {142, "(200)"}}, {}, "",
       "(500)", "0", "(200)", "", "137 144", "141 145"},
      {"rectifying without the income tax opens nothing", {.rectifica = 1}, {{506, "8,000"}}, {}, "",
       "0", "8,000", "8,000", "", "", ""},
      {"rectifying without the income tax, balance in favour", {.rectifica = 1}, {{506, "(8,000)"}}, {}, "",
       "(8,000)", "0", "0", "", "", "141 145"},
      {"rectifying the income tax", {.rectifica = 1, .chkRenta = true}, {{506, "8,000"}}, {}, "",
       "0", "8,000", "8,000", "", "141 144 145", ""},
  };
  for (const Saldo& c : casos) Comprueba(c);
}

// Unaffected taxpayers get empty 138 and 139, and their debt is box 142 alone. Under the
// agreement, with 506 at 1,000 and 131 at (3,000), refund gives (4,000), applying gives 1,000 and
// no option gives (2,000). The stored answers 217 and 804 must act like the matching options.
TEST(CalcCreditos, UnaffectedAgreementMiningAndHydrocarbons) {
  // Mining alone takes its amounts from the annex totals: 139 is 1,500, the debt is 1,500 + 100 =
  // 1,600, and 138 is 2,000 + 500, written without a separator. Its option comes from the stored
  // answer, which is copied to box 137. Hydrocarbons start from the lots' total, so 4,000 - 1,000
  // - 500 leaves 2,500 to pay. With both, the mining totals replace that result, so 139 is 700 and
  // not 4,000.
  const std::vector<Saldo> casos{
      {"unaffected", {.inafecto = true, .rectifica = 0}, {{506, "8,000"}, {138, "1"}, {139, "1"}}, {}, "141 144 145",
       "", "", "0", "", "", "141 144 145"},
      {"unaffected by the stored answer", {.rectifica = 0}, {{506, "8,000"}, {142, "300"}}, {{"sCasilla217", "1"}}, "",
       "", "", "300", "", "", "141 144 145"},
      {"agreement by the stored answer", {.rectifica = 0}, {{506, "1,000"}, {131, "(3,000)"}, {137, "1"}},
       {{"sCasilla804", "1"}}, "", "(4,000)", "0", "0", "1", "144", "141 145"},
      {"agreement, refund", {.convenio = true, .rectifica = 0}, {{506, "1,000"}, {131, "(3,000)"}, {137, "1"}}, {},
       "141 145", "(4,000)", "0", "0", "1", "144", "141 145"},
      {"agreement, applied", {.convenio = true, .rectifica = 0}, {{506, "1,000"}, {131, "(3,000)"}, {137, "2"}}, {},
       "137", "1,000", "0", "0", "2", "137 144", "141 145"},
      {"agreement, no option", {.convenio = true, .rectifica = 0}, {{506, "1,000"}, {131, "(3,000)"}}, {}, "",
       "(2,000)", "0", "0", "", "144", "141 145"},
      {"agreement, nothing either way", {.convenio = true, .rectifica = 0}, {{506, "0"}}, {}, "",
       "0", "0", "0", "", "144", "141 145"},
      {"agreement, tax to pay", {.convenio = true, .rectifica = 0}, {{506, "9,000"}, {131, "(1,000)"}}, {}, "",
       "0", "8,000", "8,000", "", "141 144 145", ""},
      {"mining alone", {.mineria = true, .rectifica = 0},
       {{504, "5"}, {506, "6"}, {138, "(9)"}, {142, "100"}},
       {{"txtSaldoFavorFisco", "1,500"}, {"txtSaldoFavorContrib", "2,000"}, {"txtTotalSaldoItanNoAplicado", "500"},
        {"sCasilla137", "2"}},
       "", "2500", "1,500", "1,600", "2", "137 141", ""},
      {"mining, refund of a zero balance empties box 138", {.mineria = true, .rectifica = 0}, {{138, "0"}},
       {{"txtSaldoFavorFisco", "0"}, {"txtSaldoFavorContrib", "0"}, {"sCasilla137", "1"}}, "",
       "", "0", "0", "1", "141", ""},
      {"mining, no option and no total keep box 138", {.mineria = true, .rectifica = 1}, {{138, "(9)"}},
       {{"txtSaldoFavorFisco", ""}}, "", "(9)", "", "0", "", "141", ""},
      {"hydrocarbons, balance in favour", {.hidrocarburos = true, .rectifica = 1},
       {{113, "1,000"}, {128, "(3,000)"}}, {{"txtTotalHidrocar", "2,000"}}, "145",
       "(1,000)", "0", "0", "", "141", "145"},
      {"hydrocarbons, tax to pay", {.hidrocarburos = true, .rectifica = 0},
       {{113, "1"}, {123, "1,000"}, {131, "(500)"}}, {{"txtTotalHidrocar", "4,000"}}, "",
       "0", "2,500", "2,500", "", "141 144 145", ""},
      {"hydrocarbons and mining: the mining totals have the last word",
       {.mineria = true, .hidrocarburos = true, .rectifica = 0}, {},
       {{"txtTotalHidrocar", "4,000"}, {"txtSaldoFavorFisco", "700"}, {"txtSaldoFavorContrib", "300"}}, "",
       "300", "700", "700", "", "141 144 145", ""},
  };
  for (const Saldo& c : casos) Comprueba(c);
}

// Boxes 504 and 506 start at a stale 1. Had the balance used them as they stood, 139 would not
// reach 10,000 - 1,000 - 2,000 = 7,000.
TEST(CalcCreditos, HydrocarbonsRecomputeTheSubtotalsFirst) {
  Modelo m;
  Responde(m, {.hidrocarburos = true, .rectifica = 0});
  m.SetTextoControl(declaracion::Control::txtTotalHidrocar, "10,000");
  Escribe(m, {{123, "1,000"}, {127, "2,000"}, {504, "1"}, {506, "1"}});
  Formulario f{m, nullptr};
  declaracion::Calcular505_138y139(f);
  EXPECT_EQ(m.Texto(504), "9,000");
  EXPECT_EQ(m.Texto(506), "7,000");
  EXPECT_EQ(m.Texto(139), "7,000");
}

// The nested runs must not subtract anything twice: 10,000 - 1,000 - 2,000 = 7,000, less 9,000 in
// box 131, gives (2,000) with the refund option, however often the balance runs.
TEST(CalcCreditos, TheNestedRunsOfTheChangeDispatchEndInTheSameBalance) {
  prueba::Formulario form;
  Modelo& m = form.m;
  Responde(m, {.hidrocarburos = true, .rectifica = 0});
  m.SetTextoControl(declaracion::Control::txtTotalHidrocar, "10,000");
  form.Pon({{123, "1,000"}, {127, "2,000"}, {131, "(9,000)"}, {137, "1"}});
  // Box 504 runs 506 and the balance again, nested inside the outer run, through the form's chain.
  std::vector<int> cambios;
  // Registered after the boxes are filled, so that the list is not fed by the setup.
  form.AntesDeCadaCambio([&](int n) { cambios.push_back(n); });
  declaracion::Calcular505_138y139(form.f);
  EXPECT_EQ(m.Texto(504), "9,000");
  EXPECT_EQ(m.Texto(506), "7,000");
  EXPECT_EQ(m.Texto(138), "(2,000)");
  EXPECT_EQ(m.Texto(139), "0");
  EXPECT_EQ(m.Texto(505), "0");
  // Proves that the change of box 504 was really dispatched; without it the test would pass
  // without any nesting.
  EXPECT_NE(std::find(cambios.begin(), cambios.end(), 504), cambios.end());
}

// With 506 at 8,000 a normal run would put "0" in 138 and 8,000 in 139. While loading, both must
// keep their texts and no change may be announced.
TEST(CalcCreditos, WhileLoadingTheBalanceChangesNothing) {
  Modelo m;
  Responde(m, {.rectifica = 0});
  Escribe(m, {{506, "8,000"}, {138, "(500)"}});
  // Set after the boxes are written, so the flag is up only for the run under test.
  m.bCargando = true;
  std::vector<int> cambios;
  m.Change = [&](int n) { cambios.push_back(n); };
  Formulario f{m, nullptr};
  declaracion::Calcular505_138y139(f);
  EXPECT_EQ(m.Texto(138), "(500)");
  EXPECT_EQ(m.Texto(139), "");
  EXPECT_TRUE(cambios.empty());
}

}  // namespace
