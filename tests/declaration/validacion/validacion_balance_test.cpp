// The trial-balance rules, the limit of box 150 and the compensation of losses, and the exact
// sums they compare.
#include <gtest/gtest.h>

#include "validacion_prueba.h"

namespace {

using declaracion::MontoExacto;
using declaracion::SumasBalance;
using prueba::Caso;
using prueba::CorreCasos;
using prueba::Declaracion;
using P = declaracion::Control;
using declaracion::Control;

// The fourteen totals from their texts, in column order; the ones not given are 0.
SumasBalance Sumas(std::initializer_list<const char*> textos) {
  // Value-initialisation zeroes every total first, so a short list sets only the leading columns.
  // The list may hold at most fourteen texts, because the loop writes one slot per text without
  // checking the index.
  SumasBalance s{};
  std::size_t i = 0;
  for (const char* t : textos) s[i++] = MontoExacto::DeTexto(t);
  return s;
}

// Cases on the trial-balance rules call this first: while the tab is hidden those rules stay
// silent, and a case expecting no message would pass without testing anything.
void ConBalance(Declaracion& d) { d.m.SetTabVisible(Control::SSTab3, 3, true); }

// The data would give a message if the tab were shown, since a balance without data is itself
// reported, so the empty list proves that visibility alone holds the rules back.
TEST(ValidacionBalance, RunsOnlyWhileTheTrialBalanceTabIsShown) {
  Declaracion d;
  d.datos.balanceConDatos = false;
  d.datos.sumas = Sumas({"1", "2"});
  EXPECT_EQ(d.Lista(), std::vector<std::string>{});
}

// The totals go in pairs, debit side first: opening balances, movements, ledger sums, closing
// balances, transfers, balance accounts and results by nature. The last two pairs are compared
// only after the boxes with the result of the year are added to them.
TEST(ValidacionBalance, TotalsAgainstOneAnotherAndTheResultOfTheYear) {
  CorreCasos({
      {"an empty trial balance: only the first rule",
       [](Declaracion& d) {
         ConBalance(d);
         d.datos.balanceConDatos = false;
       },
       {"Balance de comprobación: Debe ingresar información en el balance de comprobación histórico"}},
      {"opening balances that differ by 0.50",
       [](Declaracion& d) {
         ConBalance(d);
         // The message drops the trailing zero: 1000.50 is shown as 1000.5.
         d.datos.sumas = Sumas({"1000.50", "1000"});
       },
       {"Balance de comprobación: El total saldos iniciales no son iguales. Debe = 1000.5 y Haber = 1000"}},
      {"each pair of totals differing",
       [](Declaracion& d) {
         ConBalance(d);
         // The four columns not given stay 0, so both sub-total rules balance and only the pairs
         // in the middle are reported.
         d.datos.sumas = Sumas({"0", "0", "1", "2", "3", "4", "5", "6", "-7.25", "8"});
       },
       {"Balance de comprobación: Los totales de movimientos del ejercicio . Debe = 1 y Haber = 2",
        "Balance de comprobación: Los totales de sumas del mayor no son iguales. Debe = 3 y Haber = 4",
        "Balance de comprobación: Los totales de Saldos al 31/12/2009 no son iguales. Deudor = 5 y Acreedor = 6",
        "Balance de comprobación: El total transferencias y cancelaciones no son iguales. Debe = -7.25 Haber = 8"}},
      {"balance accounts plus the result of the year differing",
       [](Declaracion& d) {
         ConBalance(d);
         d.datos.sumas = Sumas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "500", "400", "10", "10"});
         // Box 240 adds to the assets and 241 to the liabilities: 500 + 100 = 600 against 400 +
         // 100 = 500. By nature, 242 and 243 bring both sides to 110, and the boxes agree with one
         // another, which leaves a single message.
         d.Pon({{241, "100"}, {242, "100"}, {492, "100"}, {243, "100"}, {240, "100"}, {493, "(100)"}});
       },
       {"Balance de comprobación: El sub-total cuentas de balance+ Resultados del ejercicio no son iguales. Activo = "
        "600 Pasivo = 500"}},
      {"results by nature with the result of the year",
       [](Declaracion& d) {
         ConBalance(d);
         d.datos.sumas = Sumas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2500.75", "3000"});
         // Box 242 raises the losses to 2500.75 + 500 = 3000.75, while the blank 243 leaves the
         // gains at 3000. The 500 in box 240 then matches neither 243 nor 493, hence the other two
         // messages; 241, 242 and 492 agree.
         d.Pon({{241, "500"}, {242, "500"}, {492, "500"}, {240, "500"}});
       },
       {"Balance de comprobación: El sub-total Resultados por Naturaleza + Resultados del ejercicio no son iguales. "
        "Pérdidas = 3000.75 Ganancias = 3000",
        "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Activo debe ser igual a  Resultados "
        "por Naturaleza-Ganancias.",
        "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Activo debe ser igual a la Casilla "
        "493 (Resultado del ejercicio pérdida del Estado de Ganancias y de Pérdidas)"}},
  });
}

// A profit: the liabilities side, the losses by nature and box 492 hold it. A loss: the assets
// side, the gains by nature and box 493 (in parentheses).
TEST(ValidacionBalance, TheResultOfTheYearInItsFourBoxes) {
  const std::string t9 =
      "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Pasivo debe ser igual a  Resultados por "
      "Naturaleza-Pérdidas.";
  const std::string t10 =
      "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Pasivo debe ser igual a la Casilla 492 "
      "(Resultado del ejercicio utilidad del Estado de Ganancias y de Pérdidas.)";
  CorreCasos({
      {"a profit of 1,000 in its three boxes",
       [](Declaracion& d) {
         ConBalance(d);
         // Both sub-totals close with the profit: 1000 + 1,000 = 2000 for the balance accounts and
         // 5000 + 1,000 = 6000 by nature.
         d.datos.sumas = Sumas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2000", "1000", "5000", "6000"});
         d.Pon({{241, "1,000"}, {242, "1,000"}, {492, "1,000"}});
       },
       {}},
      {"a loss of 300 shown in parentheses",
       [](Declaracion& d) {
         ConBalance(d);
         // The loss closes the opposite sides: 700 + 300 = 1000 and 500 + 300 = 800. Box 493 holds
         // (300) and still matches the plain 300 of box 240.
         d.datos.sumas = Sumas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "700", "1000", "800", "500"});
         d.Pon({{240, "300"}, {243, "300"}, {493, "(300)"}});
       },
       {}},
      {"a profit missing from the income statement and the losses by nature",
       [](Declaracion& d) {
         ConBalance(d);
         // Both sub-totals balance at 1000, so the messages come only from box 241 holding 1,000
         // while 242 and 492 are blank.
         d.datos.sumas = Sumas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1000", "0", "1000", "1000"});
         d.Pon({{241, "1,000"}});
       },
       {t9, t10}},
  });
}

// Each case appends the computed limit, written without thousands commas.
const std::string kLimite150 =
    "Impuesto a la Renta : El valor de la casilla 150 no podrá ser mayor al 20% de la casilla 106 - casilla 108 : "
    "monto = ";
const std::string kCompensacion =
    "Impuesto a la Renta :  El total de compensación de pérdidas no puede ser mayor que la Renta Neta del ejercicio "
    "(Casilla 106)";

// The limit is 20% of box 106 less the loss in box 108, with decimals cut off; reaching it exactly
// is accepted. The compensation rule compares the loss with box 106 and stays silent when that box
// holds 0, even with a loss of 1,500.
TEST(ValidacionBalance, TheAmazonInvestmentOfBox150AndTheLossesCompensated) {
  CorreCasos({
      {"a fifth of 10,000 less 2,000 allows 1,600",
       [](Declaracion& d) { d.Pon({{106, "10,000"}, {108, "(2,000)"}, {150, "1,600"}}); }, {}},
      {"1,601 is one too many",
       [](Declaracion& d) { d.Pon({{106, "10,000"}, {108, "(2,000)"}, {150, "1,601"}}); },
       {kLimite150 + "1600"}},
      {"a fifth of 10,004 is 2,000.8: the limit goes down to 2,000",
       [](Declaracion& d) { d.Pon({{106, "10,004"}, {150, "2,001"}}); },
       {kLimite150 + "2000"}},
      {"no income: only an empty or zero box 150", [](Declaracion& d) { d.Pon({{150, "1"}}); }, {kLimite150 + "0"}},
      {"losses compensated above the income",
       [](Declaracion& d) { d.Pon({{106, "1,000"}, {108, "(1,500)"}}); },
       {kCompensacion}},
      {"box 106 holding 0", [](Declaracion& d) { d.Pon({{106, "0"}, {108, "(1,500)"}}); }, {}},
      {"mining: neither limit is tested",
       [](Declaracion& d) {
         // These amounts break both limits, so the empty result shows that this answer alone
         // switches them off.
         d.Responde(P::OptMineria, 1);
         d.Pon({{106, "1,000"}, {108, "(1,500)"}, {150, "9,999"}});
       },
       {}},
      {"hydrocarbons: neither limit is tested",
       [](Declaracion& d) {
         d.Responde(P::OptHidrocarburos, 1);
         d.Pon({{106, "1,000"}, {108, "(1,500)"}, {150, "9,999"}});
       },
       {}},
  });
}

TEST(ValidacionBalance, ExactSumsOfStoredAmounts) {
  MontoExacto suma;
  // Ten thousand times 0.1 is exactly 1000, which a binary fraction would miss.
  for (int i = 0; i < 10000; ++i) suma += MontoExacto::DeTexto("0.1");
  EXPECT_EQ(suma.Texto(), "1000");

  struct Lectura {
    const char* texto;
    const char* valor;
  };
  // Reading skips spaces and stops at the first character that cannot continue the number; with
  // nothing read the value is 0. A comma stops it too, so grouped amounts must lose their commas
  // beforehand or 1,234 would count as 1. E and D both introduce an exponent, and &H a hexadecimal
  // number.
  for (const Lectura& l : std::vector<Lectura>{{"", "0"},
                                             {"abc", "0"},
                                             {" 12 34.50x", "1234.5"},
                                             {"-0.5", "-0.5"},
                                             {"1,234", "1"},
                                             {"99999999999999999999", "99999999999999999999"},
                                             {"1.5E3", "1500"},
                                             {"25D-2", "0.25"},
                                             {"&H10", "16"},
                                             {"-", "0"}})
    EXPECT_EQ(MontoExacto::DeTexto(l.texto).Texto(), l.valor) << l.texto;

  // Opposite amounts cancel to a plain 0, with no sign or decimals left over.
  EXPECT_EQ((MontoExacto::DeTexto("-1000.25") + MontoExacto::DeTexto("1000.25")).Texto(), "0");
  EXPECT_EQ((MontoExacto::DeTexto("-0.75") + MontoExacto::DeTexto("0.5")).Texto(), "-0.25");
  // The operands already exceed a 64-bit integer, so the sum shows that no digit is lost at that
  // size.
  EXPECT_EQ((MontoExacto::DeTexto("99999999999999999999") + MontoExacto::DeTexto("99999999999999999999")).Texto(),
            "199999999999999999998");
  // DeUnidades takes whole units, not hundredths: 100.50 - 100 = 0.5. Equality goes by value,
  // however many decimals the text had.
  EXPECT_EQ(MontoExacto::DeTexto("100.50") + MontoExacto::DeUnidades(-100), MontoExacto::DeTexto("0.5"));
  // An amount too large to hold raises an exception instead of wrapping or being rounded.
  EXPECT_THROW(MontoExacto::DeTexto("1E31"), std::overflow_error);
}

}  // namespace
