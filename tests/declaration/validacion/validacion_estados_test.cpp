// The financial-statement rules: the balance sheet of each chart, its totals, box 348, the
// counterparties of 3 UIT and more, the income statement.
#include <gtest/gtest.h>

#include "validacion_prueba.h"

namespace {

using prueba::Caso;
using prueba::CorreCasos;
using prueba::Declaracion;
using P = declaracion::Control;
using declaracion::Control;

// The trailing blank belongs to the expected text, as does the one in kPasivo; trimming either
// makes the comparison fail.
const std::string kActivo = "Estados Financieros - Activo : Debe registrar valores en el Activo ";
const std::string kPasivo =
    "Estados Financieros - Pasivo y Patrimonio : Debe registrar valores en el Pasivo y Patrimonio ";
// Expected for both charts: box 424 of the second chart gives this same text, although it names
// 354 and 355.
const std::string k354 =
    "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 354 ó 355 debe existir información en el Estado de "
    "Ganancias y Perdidas";
const std::string kTotales =
    "Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)";
const std::string k348 = "Estados Financieros-Pasivo y Patrimonio : No debe existir información en la Casilla 348";
const std::string kResultados = "Estados Financieros - Debe ingresar algún valor en Estado de Ganancias y Pérdidas";
const std::string kUit1 =
    "Estados Financieros - Revisar los asistentes de las casillas 301, 303, 304, 335, 337. Existe información "
    "ingresada que debe ser mayor a 3 UIT.";
const std::string kUit2 =
    "Estados Financieros - Revisar los asistentes de las casillas 361, 362, 364, 365, 367, 404, 405, 407, 408. Existe "
    "información ingresada que debe ser mayor a 3 UIT.";

// The second chart's balance sheet, filled and equal, in place of the first's.
void SegundoPlan(Declaracion& d) {
  // The first chart's boxes are emptied as well, so nothing left in them can stand in for a
  // missing box of the second.
  d.Responde(P::OptPlan, 2);
  d.Pon({{301, ""}, {331, ""}, {344, ""}, {330, ""}, {358, ""}});
  // Total assets 390 equals total liabilities and equity 426. One is written "1,000" and the other
  // "1000", so the totals have to be compared as amounts, not as text.
  d.Pon({{359, "1,000"}, {401, "400"}, {414, "600"}, {390, "1,000"}, {426, "1000"}});
}

// The totals 330 and 358 are emptied together wherever the detail boxes are, so that the totals
// rule adds no line of its own. Blanks count differently on each side: two blanks in asset box 329
// pass as filled, while one blank in equity box 344 is enough to bring the liabilities line.
TEST(ValidacionEstados, TheBalanceSheetOfEachChart) {
  CorreCasos({
      {"first chart without assets, liabilities nor equity",
       [](Declaracion& d) { d.Pon({{301, ""}, {331, ""}, {344, ""}, {330, ""}, {358, ""}}); },
       {kActivo, kPasivo}},
      {"an asset box holding blanks counts as filled",
       [](Declaracion& d) { d.Pon({{301, ""}, {329, "  "}, {330, ""}, {358, ""}, {331, ""}, {344, ""}}); },
       {kPasivo}},
      {"first chart without equity", [](Declaracion& d) { d.Pon({{344, " "}}); }, {kPasivo}},
      {"second chart, filled", SegundoPlan, {}},
      {"second chart without assets nor liabilities",
       [](Declaracion& d) {
         SegundoPlan(d);
         // Box 414 keeps its 600 from SegundoPlan, and the liabilities line is still expected:
         // equity alone does not satisfy the rule.
         d.Pon({{359, ""}, {401, ""}, {390, ""}, {426, ""}});
       },
       {kActivo, kPasivo}},
      {"no chart chosen: neither layout is tested",
       [](Declaracion& d) {
         d.Responde(P::OptPlan, -1);
         d.Pon({{301, ""}, {331, ""}, {344, ""}, {330, "5"}});
       },
       {}},
      {"first chart, box 354 without income statement",
       [](Declaracion& d) { d.Pon({{354, "1"}, {461, ""}}); },
       {k354, kResultados}},
      {"second chart, box 424 without income statement: named 354 and 355",
       [](Declaracion& d) {
         SegundoPlan(d);
         // Emptying 461 leaves no income statement, which breaks two rules at once: the one
         // triggered by box 424 and the general one that asks for some value.
         d.Pon({{424, "1"}, {461, ""}});
       },
       {k354, kResultados}},
      {"a computed income-statement box does not count", [](Declaracion& d) { d.Pon({{461, ""}, {463, "10"}, {466, "5"}}); },
       {kResultados}},
  });
}

// Parentheses mean a negative amount, so "(1,000)" equals "-1000". There is no tolerance: 1,000
// against 999 already fails.
TEST(ValidacionEstados, TotalAssetsAgainstLiabilitiesAndEquity) {
  CorreCasos({
      {"the same amount, in parentheses both", [](Declaracion& d) { d.Pon({{330, "(1,000)"}, {358, "-1000"}}); }, {}},
      {"one unit apart", [](Declaracion& d) { d.Pon({{330, "1,000"}, {358, "999"}}); }, {kTotales}},
      {"second chart, one unit apart",
       [](Declaracion& d) {
         SegundoPlan(d);
         d.Pon({{426, "1,001"}});
       },
       {kTotales}},
  });
}

TEST(ValidacionEstados, Box348UnderAnExemptUnaffectedOrNonDomiciledTaxpayer) {
  for (const auto& [quien, cambia] : std::vector<std::pair<const char*, void (*)(Declaracion&)>>{
           {"exempt",
            [](Declaracion& d) {
              // An exempt taxpayer is also asked for a legal basis and for another basis. Choosing
              // the first and closing box 216 silences both, leaving box 348 as the only possible
              // source of a line.
              d.Responde(P::OptTipoCont, 1);
              d.Texto(declaracion::Control::cboBaseLegalExonera, "Ley                          1");
              d.m.SetEnabled(216, false);
            }},
           {"non-domiciled", [](Declaracion& d) { d.Responde(P::OptDomiciliado, 0); }}}) {
    // The box is judged by its text, not its amount: only "0" and the empty text pass, while " 0"
    // and plain blanks fail although they hold no value.
    for (const auto& [texto, falla] :
         std::vector<std::pair<const char*, bool>>{{"0", false}, {"", false}, {"  ", true}, {"5", true}, {" 0", true}}) {
      Declaracion d;
      cambia(d);
      d.Pon({{348, texto}});
      EXPECT_EQ(d.Lista(), falla ? std::vector<std::string>{k348} : std::vector<std::string>{})
          << quien << " \"" << texto << '"';
    }
  }
  Declaracion d;
  d.Pon({{348, "5"}});
  EXPECT_EQ(d.Lista(), std::vector<std::string>{}) << "any other taxpayer";
}

// The threshold is three times the tax unit: 3 x 3550 = 10650. A balance of 10650 passes and 10649
// fails, and several short rows still give a single line.
TEST(ValidacionEstados, CounterpartiesOfAtLeastThreeTaxUnits) {
  CorreCasos({
      {"one unit below 3 UIT", [](Declaracion& d) { d.datos.saldos = {"10650", "10649"}; }, {kUit1}},
      {"exactly 3 UIT", [](Declaracion& d) { d.datos.saldos = {"10650"}; }, {}},
      {"two short rows give one line", [](Declaracion& d) { d.datos.saldos = {"1", "2"}; }, {kUit1}},
      {"a balance that is no number, or none, is not compared",
       [](Declaracion& d) { d.datos.saldos = {std::nullopt, "abc", ""}; }, {}},
      {"a balance with groups reads as its amount", [](Declaracion& d) { d.datos.saldos = {"10,649"}; }, {kUit1}},
      {"no tax unit for the year: no threshold",
       [](Declaracion& d) {
         d.datos.uit.clear();
         d.datos.saldos = {"1"};
       },
       {}},
      {"the tax unit of an earlier year stands",
       [](Declaracion& d) {
         // With no value for 2009 the 2007 one is used: 3 x 3450 = 10350, so 10349 is one unit
         // short.
         d.datos.uit = {{"2007", "3450"}};
         d.datos.saldos = {"10349"};
       },
       {kUit1}},
      {"second chart", [](Declaracion& d) {
         SegundoPlan(d);
         d.datos.saldos = {"5"};
       },
       {kUit2}},
      {"no chart chosen: the second chart's boxes and message", [](Declaracion& d) {
         // Only an explicit first chart selects the first set of boxes; an unanswered chart
         // question falls to the second.
         d.Responde(P::OptPlan, -1);
         d.datos.saldos = {"5"};
       },
       {kUit2}},
  });

  Declaracion d;
  // The run has to come first: it is what fills the boxes asked for, the tax unit and the keys
  // checked below.
  d.Lista();
  EXPECT_EQ(d.datos.casillasContrapartes, (std::vector<std::string>{"301", "303", "304", "335", "337"}));
  EXPECT_EQ(d.v.sUitEjercicio, "3550");
  // Stops the test here if no key was recorded, since front() on an empty container is undefined.
  ASSERT_FALSE(d.datos.claves.empty());
  EXPECT_EQ(d.datos.claves.front(), esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917"));
  // The same declaration is run again, so the second list of boxes must replace the first, not be
  // appended to it.
  SegundoPlan(d);
  d.Lista();
  EXPECT_EQ(d.datos.casillasContrapartes,
            (std::vector<std::string>{"361", "362", "364", "365", "367", "404", "405", "407", "408"}));
}

TEST(ValidacionEstados, NothingOfTheStatementsOutsideTheIncomeTax) {
  Declaracion d;
  // Rectifying with only the ITF marked takes the income tax out of the check. Each change below
  // would otherwise give lines: empty balance sheet and income statement, box 348 filled for an
  // exempt taxpayer, a balance under 3 UIT.
  d.Responde(P::OptRectifica, 1);
  d.vista.chkITF = 1;
  d.Pon({{301, ""}, {331, ""}, {344, ""}, {330, "5"}, {461, ""}, {348, "9"}});
  d.Responde(P::OptTipoCont, 1);
  d.datos.saldos = {"1"};
  EXPECT_EQ(d.Lista(), std::vector<std::string>{});
}

}  // namespace
