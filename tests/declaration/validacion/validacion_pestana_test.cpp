// The identification-tab check that holds the user on that tab, and the small date and box-pair
// checks.
#include <gtest/gtest.h>

#include "scripted_modal_host.h"
#include "validacion_prueba.h"
#include "validaciones.h"

namespace {

using prueba::Declaracion;
using prueba::kTitulo;
using P = declaracion::Control;
using T = declaracion::Control;
using declaracion::Control;


// A consistent declaration, with the mining questions of its sub-tab answered, whose user has
// moved to the income-tax tab.
struct EnPestana : Declaracion {
  EnPestana() {
    Responde(P::OptMineria, 0);
    Responde(P::OptHidrocarburos, 0);
    // The starting tab tells the outcomes apart: a passing check leaves 2, a failing one brings
    // back 0.
    m.SetTab(Control::SSTab1, 2);
  }
};

// Where a failing check leaves the user.
struct Parada {
  // Compared as the whole text of a critical message, so the final full stop counts, and some of
  // these messages have none.
  std::string mensaje;
  int subPestana;  // -1: not changed
  int foco;        // box, 0 for a named control
  // Empty when the focus goes to a numbered box or does not move at all. In the second case foco
  // holds the box that had the focus before, 461 in the table.
  std::string control;
};

struct Caso {
  const char* que;
  // A plain function pointer, so the lambdas in the table cannot capture and receive the
  // declaration they alter as an argument.
  void (*cambia)(Declaracion&);
  std::optional<Parada> parada;  // nullopt: the check passes
};

// Runs a table of cases against the tab check. A case gets a declaration of its own, so a change
// made for one cannot reach the next.
void Corre(const std::vector<Caso>& casos) {
  for (const Caso& c : casos) {
    EnPestana d;
    // Sub-tab 5 and box 461 are marks, not requirements. Finding them unchanged afterwards shows
    // that the check did not move the user.
    d.m.SetTab(Control::SSTab2, 5);
    d.m.focoCasilla = 461;
    // The change comes after the marks, so a case may hide a sub-tab or disable a control without
    // the setup undoing it.
    c.cambia(d);
    testutils::ScriptedModalHost host;
    // For a passing case the host is left without expectations, because success must be silent.
    if (c.parada) host.ExpectExact(c.parada->mensaje, kTitulo, ui::vbCritical);
    EXPECT_EQ(declaracion::ValidaContForm1(d.v), !c.parada) << c.que;
    if (!c.parada) {
      EXPECT_EQ(d.m.Tab(Control::SSTab1), 2) << c.que;
      continue;
    }
    EXPECT_EQ(d.m.Tab(Control::SSTab1), 0) << c.que;
    // A subPestana of -1 stands for the mark set above, so 5 is expected; another value is the
    // sub-tab on which the question is answered.
    EXPECT_EQ(d.m.Tab(Control::SSTab2), c.parada->subPestana < 0 ? 5 : c.parada->subPestana) << c.que;
    // Both focus fields are compared. When a named control takes the focus the box goes to 0, and
    // when a box takes it the name is empty, so a stale value in either would show.
    EXPECT_EQ(d.m.focoCasilla, c.parada->foco) << c.que;
    EXPECT_EQ(d.m.focoControl, c.parada->control) << c.que;
  }
}

TEST(ValidacionPestana, EachUnansweredQuestionStopsTheUserWhereItIsAnswered) {
  Corre({
      {"everything answered", [](Declaracion&) {}, std::nullopt},
      {"a new declaration without taxpayer",
       [](Declaracion& d) {
         // A new declaration needs its taxpayer before the other questions. The next case has the
         // same empty combo on an existing declaration and passes.
         d.m.iAccion = 0;
         d.Texto(T::CmbRuc, "");
       },
       Parada{"Debe seleccionar un Contribuyente.", -1, 0, "CmbRuc"}},
      {"an existing declaration with an empty taxpayer combo, marked as existing",
       [](Declaracion& d) {
         // Neither the empty combo nor the "N" matters here, because both are examined for new
         // declarations.
         d.Texto(T::CmbRuc, "");
         d.m.sPuedeRegistrar = "N";
       },
       std::nullopt},
      {"the ITF question: the focus stays",
       [](Declaracion& d) { d.Responde(P::OptITF, -1); },
       Parada{"Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en "
              "efectivo o Medios de Pago.",
              -1, 461, ""}},
      {"a phone of five characters", [](Declaracion& d) { d.Texto(T::TxtTelefono, "12345"); },
       Parada{"Ingrese su número de teléfono o un número de referencia.", -1, 0, "TxtTelefono"}},
      {"a phone of six characters", [](Declaracion& d) { d.Texto(T::TxtTelefono, "123456"); }, std::nullopt},
      {"the chart", [](Declaracion& d) { d.Responde(P::OptPlan, -1); },
       Parada{"Seleccione el Plan Contable utilizado.", -1, 0, "CmdCancelar"}},
      {"a new declaration for a taxpayer who has one",
       [](Declaracion& d) {
         // A taxpayer has to be filled in, otherwise the check would stop at the missing one. With
         // iAccion at 0 the "N" now blocks, unlike in the existing declaration above.
         d.m.iAccion = 0;
         d.Texto(T::CmbRuc, "20100066603 - Empresa");
         d.m.sPuedeRegistrar = "N";
       },
       Parada{"La declaración que desea registrar ya existe, elija la opción modificar declaración o elija otro "
              "contribuyente.",
              -1, 0, "CmbRuc"}},
      {"the trial-balance question", [](Declaracion& d) { d.Responde(P::OptActEco, -1); },
       Parada{"Indique si ha obtenido ingresos al 31 de diciembre del 2009 iguales o superiores a S/. 1'750,000 (500 "
              "UIT) y se encuentra obligado a declarar el Balance de Comprobación según la Resolución que aprueba el "
              "presente formulario.",
              -1, 0, "CmdCancelar"}},
      {"the domicile", [](Declaracion& d) { d.Responde(P::OptDomiciliado, -1); },
       Parada{"Indique la condición de domicilio.", 1, 0, "CmdCancelar"}},
      {"the exoneration with its Si disabled",
       [](Declaracion& d) {
         // The question has no answer, but its option of value 1 is disabled, and a question that
         // cannot be answered yes is not demanded.
         d.Responde(P::OptTipoCont, -1);
         d.vista.opcionesDeshabilitadas.insert({P::OptTipoCont, 1});
       },
       std::nullopt},
      {"exonerated without legal basis", [](Declaracion& d) { d.Responde(P::OptTipoCont, 1); },
       Parada{"Seleccione la base legal.", 1, 0, "cboBaseLegalExonera"}},
      {"exonerated on other basis without box 216",
       [](Declaracion& d) {
         // The combo text carries a code after its padding, here 9. That choice asks for box 216
         // too, so the focus goes to a numbered box instead of the combo.
         d.Responde(P::OptTipoCont, 1);
         d.Texto(T::cboBaseLegalExonera, "Otros                         9");
       },
       Parada{"Especifique Otros tipos de base legal.", 1, 216, ""}},
      {"the unaffected question", [](Declaracion& d) { d.Responde(P::OptInafectacion, -1); },
       Parada{"Está Inafecto al Impuesto a la Renta por alguna norma legal.", 1, 0, "CmdCancelar"}},
      {"donations without detail", [](Declaracion& d) { d.Responde(P::OptDonaciones, 1); },
       Parada{"Registre información de detalle de Donaciones.", 1, 227, ""}},
      {"the benefits question", [](Declaracion& d) { d.Responde(P::OptBeneficiosTrib, -1); },
       Parada{"Indique si esta acogido o no a Beneficios Tributarios", 1, 0, "CmdCancelar"}},
      {"a benefit without category", [](Declaracion& d) { d.Responde(P::OptBeneficiosTrib, 1); },
       Parada{"Selecciones el rubro del beneficio.", 1, 0, "cboBeneficiosTrib"}},
      {"mining and hydrocarbons unanswered",
       [](Declaracion& d) {
         // Both questions are left open, and a single message covers the two.
         d.Responde(P::OptMineria, -1);
         d.Responde(P::OptHidrocarburos, -1);
       },
       Parada{"Indique si tiene concesiones mineras o hidrocarburos.", 2, 0, "CmdCancelar"}},
      {"mining and hydrocarbons unanswered on a hidden sub-tab",
       [](Declaracion& d) {
         // The same two open answers as before, but sub-tab 2 is hidden. A question that the user
         // cannot see must not hold them on the tab.
         d.Responde(P::OptMineria, -1);
         d.Responde(P::OptHidrocarburos, -1);
         d.m.SetTabVisible(Control::SSTab2, 2, false);
       },
       std::nullopt},
      {"hydrocarbons without box 276",
       [](Declaracion& d) {
         // Box 276 is the one left out, yet the focus goes to 275, the first of the three,
         // although it is filled.
         d.Responde(P::OptHidrocarburos, 1);
         d.Pon({{275, "1"}, {277, "0"}});
       },
       Parada{"Registre información en las casillas 275, 276 y 277.", 2, 275, ""}},
      {"mining without box 228", [](Declaracion& d) { d.Responde(P::OptMineria, 1); },
       Parada{"Registre información en la casillas 228.", 2, 228, ""}},
      {"the reorganisation question", [](Declaracion& d) { d.Responde(P::OptReorganizacion, -1); },
       Parada{"Indicar si ha participado en un proceso de reorganización de sociedades durante el ejercicio 2009.", 4,
              0, "CmdCancelar"}},
      {"a reorganisation without its kind", [](Declaracion& d) { d.Responde(P::OptReorganizacion, 1); },
       Parada{"Debe seleccionar el tipo de Reorganización", 4, 0, "cboTipoReorganizacion"}},
      {"a reorganisation without its kind, the combo closed",
       [](Declaracion& d) {
         // The message and the move to sub-tab 4 are the same as with the combo enabled. The
         // disabled combo cannot take the focus, so it stays on box 461.
         d.Responde(P::OptReorganizacion, 1);
         d.vista.deshabilitados.insert(T::cboTipoReorganizacion);
       },
       Parada{"Debe seleccionar el tipo de Reorganización", 4, 461, ""}},
      {"unaffected: the reorganisation and ITAN are not asked",
       [](Declaracion& d) {
         // The answer 1 lifts the reorganisation and ITAN questions, both open here. The legal
         // basis is filled in and box 222 disabled so that the answer's own details do not stop
         // the check.
         d.Responde(P::OptInafectacion, 1);
         d.Texto(T::cboBaseLegalInafecta, "Ley                          1");
         d.m.SetEnabled(222, false);
         d.Responde(P::OptReorganizacion, -1);
         d.Responde(P::OptItan, -1);
       },
       std::nullopt},
      {"the ITAN annex without the use of its payments",
       [](Declaracion& d) { d.m.SetCheck(Control::chkItanPagos, 0, 0); },
       Parada{"Registre como son utilizados los pagos por concepto de Impuesto Temporal a los Activos Netos - ITAN.", 4,
              0, "CmdCancelar"}},
      {"the Amazon law unanswered", [](Declaracion& d) { d.Responde(P::OptLeyAmazonia, -1); },
       Parada{"Señale si tiene acogimiento a la ley de amazonía.", 3, 0, "CmdCancelar"}},
      {"the Amazon law unanswered, its frame disabled",
       [](Declaracion& d) {
         // A disabled frame lifts the question just as a hidden sub-tab does, even though sub-tab
         // 3 itself is still visible.
         d.Responde(P::OptLeyAmazonia, -1);
         d.vista.marcosDeshabilitados.insert(declaracion::MarcoAmazonia::LeyAmazonia);
       },
       std::nullopt},
      {"the Amazon sub-tab hidden",
       [](Declaracion& d) {
         // Two Amazon answers are open, and hiding sub-tab 3 lifts both.
         d.Responde(P::OptLeyAmazonia, -1);
         d.Responde(P::OptUbicAmazonia, -1);
         d.m.SetTabVisible(Control::SSTab2, 3, false);
       },
       std::nullopt},
      {"the regime without the fiscal domicile", [](Declaracion& d) { d.Responde(P::OptLeyAmazonia, 1); },
       Parada{"Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar donde tiene "
              "su administración y contabilidad.",
              3, 0, "CmdCancelar"}},
      {"the regime with the fiscal domicile elsewhere",
       [](Declaracion& d) {
         // From here the Amazon questions form a chain. An answer of 0 to the fiscal domicile ends
         // it and the check passes; an answer of 1 leads on to the zone, the location code and the
         // amount.
         d.Responde(P::OptLeyAmazonia, 1);
         d.Responde(P::OptDomFiscal, 0);
       },
       std::nullopt},
      {"the fiscal domicile in the Amazon without zone",
       [](Declaracion& d) {
         d.Responde(P::OptLeyAmazonia, 1);
         d.Responde(P::OptDomFiscal, 1);
       },
       Parada{"Señale la zona a la que corresponde su domicilio.", 3, 0, "CmdCancelar"}},
      {"a zone without location code",
       [](Declaracion& d) {
         // One step further along the chain: the zone is chosen, so the location code is the next
         // thing missing. The focus goes to the button CmdZona1, not to a text field.
         d.Responde(P::OptLeyAmazonia, 1);
         d.Responde(P::OptDomFiscal, 1);
         d.Responde(P::OptZona, 1);
       },
       Parada{"Señale el ubigeo al que corresponde su zona.", 3, 0, "CmdZona1"}},
      {"registry fields of blanks pass, the fixed assets empty do not",
       [](Declaracion& d) {
         // The three answers are needed to get past the zone, so that the registry fields and the
         // fixed assets are reached.
         d.Responde(P::OptLeyAmazonia, 1);
         d.Responde(P::OptDomFiscal, 1);
         d.Responde(P::OptZona, 1);
         // A single blank counts as filled for these five fields. The stop therefore falls on the
         // fixed assets, which are left empty.
         for (const T t : {T::TxtUbigeo, T::TxtOfReg, T::TxtFicha, T::TxtFolio, T::TxtAsiento}) d.Texto(t, " ");
       },
       Parada{"Monto de activos fijos al 31/12/2009 ubicados en la Amazonia.", 3, 0, "TxtActFijAmazonia"}},
  });
}

TEST(ValidacionPestana, TheAgreementsOrderNumberAndTheReorganisationDate) {
  // The wrong numbers share this one outcome, so it is declared once. Just its message is read
  // below; the box is compared directly.
  const Parada orden{"Registre correctamente el número de orden del formulario con el que comunicó el Convenio de "
                     "Estabilidad.",
                     1, 224, ""};
  // Eight to ten characters pass, seven and eleven do not. The last text has the right length but
  // consists of blanks, which shows that length alone is not enough.
  for (const auto& [texto, pasa] : std::vector<std::pair<const char*, bool>>{
           {"12345678", true}, {"1234567890", true}, {"1234567", false}, {"12345678901", false}, {"        ", false}}) {
    EnPestana d;
    d.Responde(P::OptConvEstab, 1);
    d.Pon({{224, texto}});
    testutils::ScriptedModalHost host;
    if (!pasa) host.ExpectExact(orden.mensaje, kTitulo, ui::vbCritical);
    EXPECT_EQ(declaracion::ValidaContForm1(d.v), pasa) << '"' << texto << '"';
    // No mark is planted in this test, so the box with the focus is 0 after a pass.
    EXPECT_EQ(d.m.focoCasilla, pasa ? 0 : 224) << '"' << texto << '"';
  }
  // The date must exist in the calendar and fall in 2009: 31/02/2009 fails on the first count,
  // 15/06/2008 on the second, and the untouched mask on both.
  for (const auto& [fecha, pasa] : std::vector<std::pair<const char*, bool>>{
           {"15/06/2009", true}, {"31/02/2009", false}, {"15/06/2008", false}, {"__/__/____", false}}) {
    EnPestana d;
    d.Responde(P::OptReorganizacion, 1);
    // The kind and box 278 are filled so that the date is the one detail left to decide the
    // result.
    d.Texto(T::cboTipoReorganizacion, "Fusión                       01");
    d.Texto(T::mkeFechaReorganiza, fecha);
    d.Pon({{278, "2"}});
    testutils::ScriptedModalHost host;
    if (!pasa) host.ExpectExact("Registre la fecha de reorganización correctamente.", kTitulo, ui::vbCritical);
    EXPECT_EQ(declaracion::ValidaContForm1(d.v), pasa) << fecha;
    EXPECT_EQ(d.m.focoControl, pasa ? "" : "mkeFechaReorganiza") << fecha;
  }
}

TEST(ValidacionPestana, LeavingTheIdentificationTabUnansweredBringsItBack) {
  EnPestana d;
  d.Responde(P::OptITF, -1);
  d.m.focoCasilla = 461;
  testutils::ScriptedModalHost host;
  host.ExpectExact("Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en "
                   "efectivo o Medios de Pago.",
                   kTitulo, ui::vbCritical);
  // The user already stands on tab 2 when the check runs. Refusing means returning false and
  // putting tab 0 back, not preventing the change beforehand.
  EXPECT_FALSE(declaracion::ValidaAlEntrarPestana(d.v));
  EXPECT_EQ(d.m.Tab(Control::SSTab1), 0);
  EXPECT_EQ(d.m.focoCasilla, 461) << "this question leaves the focus where it was";

  d.Responde(P::OptITF, 0);
  // A second attempt to leave, to another tab. With the ITF question answered, the phone is the
  // next thing to stop it.
  d.m.SetTab(Control::SSTab1, 3);
  d.Texto(T::TxtTelefono, "123");
  host.Expect("Ingrese su número de teléfono o un número de referencia.");
  EXPECT_FALSE(declaracion::ValidaAlEntrarPestana(d.v));
  EXPECT_EQ(d.m.Tab(Control::SSTab1), 0);
  EXPECT_EQ(d.m.focoControl, "TxtTelefono");
  // Tab 0 is now selected: entering the tab control again checks nothing.
  EXPECT_TRUE(declaracion::ValidaAlEntrarPestana(d.v));

  // Outside the income tax the user may go anywhere.
  d.m.SetTab(Control::SSTab1, 4);
  // The phone is still "123", so a pass here cannot come from a corrected declaration. It comes
  // from this pair of values, which also silences the debt notice of the validate command.
  d.Responde(P::OptRectifica, 1);
  d.vista.chkITF = 1;
  EXPECT_TRUE(declaracion::ValidaAlEntrarPestana(d.v));
  EXPECT_EQ(d.m.Tab(Control::SSTab1), 4);
}

TEST(ValidacionFechas, ADateInsideTheYear) {
  // The year bounds are included. Impossible dates are judged by where they fall, not rejected as
  // such: 31/02 and 32/01 lie between 01/01 and 31/12 and count as inside, while 00/01 comes
  // before the start and 32/12 and 15/13 come after the end. Code that needs a real date must
  // check that separately.
  for (const auto& [fecha, dentro] : std::vector<std::pair<const char*, bool>>{{"15/06/2009", true},
                                                                             {"01/01/2009", true},
                                                                             {"31/12/2009", true},
                                                                             {"31/12/2008", false},
                                                                             {"01/01/2010", false},
                                                                             {"__/__/____", false},
                                                                             {"15/06/2___", false},
                                                                             {"31/02/2009", true},
                                                                             {"32/01/2009", true},
                                                                             {"00/01/2009", false},
                                                                             {"32/12/2009", false},
                                                                             {"15/13/2009", false}})
    EXPECT_EQ(declaracion::ValidaPer_Ann(fecha, "2009"), dentro) << fecha;
}

TEST(ValidacionFechas, ADateBetween1850AndToday) {
  ResetSharedState();
  // The upper bound is the current day, so the clock is fixed at 15 March 2010 to make the result
  // independent of the day on which the test runs.
  validaciones::FijaReloj([] { return vb::Date{2010, 3, 15}; });
  // Both ends are included: 1 January 1850 and the fixed today pass, and the day beyond either end
  // fails.
  for (const auto& [fecha, dentro] : std::vector<std::pair<const char*, bool>>{
           {"01/01/1850", true}, {"15/03/2010", true}, {"31/12/1849", false}, {"16/03/2010", false}})
    EXPECT_EQ(declaracion::ValidaPer(fecha), dentro) << fecha;
  // The fixed clock is shared by the whole process and is taken away here so that later tests do
  // not run in 2010. The expectations above do not end the test, so this line is reached even when
  // one fails.
  validaciones::FijaReloj(nullptr);
}

TEST(ValidacionFechas, TheInflationAdjustmentIsConfirmedWhenTheAmountsDiffer) {
  Declaracion d;
  testutils::ScriptedModalHost host;
  // The call names box 301 and the check compares it with 401. "1,000" and "1000" are the same
  // amount in different writing, so no question is asked.
  d.Pon({{301, "1,000"}, {401, "1000"}});
  EXPECT_TRUE(declaracion::ConfirmaAjuste(d.m, 301, kTitulo));
  d.Pon({{401, "1,200"}});
  const std::string pregunta =
      "Recuerde que sólo son materias de ajuste por inflación las partidas no monetarias. ¿Está seguro de ajustar en "
      "esta casilla?";
  // Now 1,000 stands against 1,200 and the user has to confirm. Yes returns true and leaves the
  // adjusted amount as typed.
  host.ExpectExact(pregunta, kTitulo, ui::vbQuestion | ui::vbYesNo, ui::vbYes);
  EXPECT_TRUE(declaracion::ConfirmaAjuste(d.m, 301, kTitulo));
  EXPECT_EQ(d.m.Texto(401), "1,200");
  // No is more than a refusal: it empties box 401 and puts the focus there so that the amount can
  // be entered again.
  host.ExpectExact(pregunta, kTitulo, ui::vbQuestion | ui::vbYesNo, ui::vbNo);
  EXPECT_FALSE(declaracion::ConfirmaAjuste(d.m, 301, kTitulo));
  EXPECT_EQ(d.m.Texto(401), "");
  EXPECT_EQ(d.m.focoCasilla, 401);
  EXPECT_TRUE(declaracion::ConfirmaAjuste(d.m, 301, kTitulo)) << "an empty box asks nothing";
}

TEST(ValidacionFechas, BoxPairsFilledTogetherAndAlternatives) {
  Declaracion d;
  d.Pon({{301, "5"}});
  // With 0 as the last argument the failure is reported without a text. The message is then
  // absent, not an empty string, so a caller must test for it before using it.
  const declaracion::ResultadoValidacion sinMensaje = declaracion::ValidaParCasillas(d.m, 301, 302, 0);
  EXPECT_FALSE(sinMensaje.valida);
  EXPECT_TRUE(sinMensaje.inconsistencias);
  EXPECT_EQ(sinMensaje.mensaje, std::nullopt);
  // The same half-filled pair with 1 as the last argument. The verdict does not change, but the
  // message naming both boxes is now supplied.
  const declaracion::ResultadoValidacion conMensaje = declaracion::ValidaParCasillas(d.m, 301, 302, 1);
  EXPECT_FALSE(conMensaje.valida);
  EXPECT_EQ(conMensaje.mensaje, "Estados Financieros : Ingrese valor en las casillas 301 y 302");
  d.Pon({{302, "7"}});
  const declaracion::ResultadoValidacion llenas = declaracion::ValidaParCasillas(d.m, 301, 302, 1);
  EXPECT_TRUE(llenas.valida);
  EXPECT_FALSE(llenas.inconsistencias);

  // Box 401 is empty, so its alternatives are not examined, and having both 402 and 403 filled
  // passes.
  d.Pon({{401, ""}, {402, "1"}, {403, "1"}});
  EXPECT_TRUE(declaracion::ValidaCasillaAlterna(d.m, 401, 402, 1, 403).valida);
  // Once 401 has a value, exactly one of 402 and 403 must have one. Both are still filled, so the
  // same boxes that passed a moment ago now fail.
  d.Pon({{401, "9"}});
  const declaracion::ResultadoValidacion ambas = declaracion::ValidaCasillaAlterna(d.m, 401, 402, 1, 403);
  EXPECT_FALSE(ambas.valida);
  EXPECT_TRUE(ambas.inconsistencias);
  EXPECT_EQ(ambas.mensaje, "Solo debe Ingresar valor en una de las dos casillas (403 o 402)");
  // The opposite failure: 401 keeps its 9 but neither alternative is filled, and the message asks
  // for the missing value instead of complaining of two.
  d.Pon({{402, ""}, {403, ""}});
  const declaracion::ResultadoValidacion ninguna = declaracion::ValidaCasillaAlterna(d.m, 401, 402, 1, 403);
  EXPECT_FALSE(ninguna.valida);
  EXPECT_EQ(ninguna.mensaje,
            "Estados Financieros-Pasivo y Patrimonio : Ingrese valor en las casillas 401 y (403 o 402)");
  // One alternative beside 401 satisfies the rule, which completes the combinations tried with 401
  // filled: both, neither, one.
  d.Pon({{403, "2"}});
  EXPECT_TRUE(declaracion::ValidaCasillaAlterna(d.m, 401, 402, 1, 403).valida);
}

}  // namespace
