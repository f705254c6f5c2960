// The rules of box 113, the debt, the complementary information, the ITF payments and the limits
// of the amounts to pay; the document checks that end the listing mode.
#include <gtest/gtest.h>

#include "scripted_modal_host.h"
#include "validacion_prueba.h"

namespace {

using prueba::Caso;
using prueba::CorreCasos;
using prueba::Declaracion;
using P = declaracion::Control;

using declaracion::Control;

// Messages that several cases expect are kept here, so that the cases differ only in what sets
// them off.
const std::string kFormaPago = "Determinación de la Deuda : Indique la forma de pago.";
const std::string k180 = "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)";
const std::string kZona = "Información Complementaria : Debe ingresar el código de la zona de colegiatura del contador";
const std::string kColegiatura =
    "Información Complementaria : Debe Ingresar el Nro. C.P.C. o el Nro. C.M.A. del contador";

// Turns the declaration into a rectification of the ITF alone. The income tax boxes are then left
// out of the check, but the payment form is still asked for.
void SoloItf(Declaracion& d) {
  d.Responde(P::OptRectifica, 1);
  d.vista.chkITF = 1;
}

// Each case gives a name, a change to a declaration that lists nothing by itself, and the complete
// list expected after it, so {} means that no line may appear. The amount cases go in pairs around
// a limit: 200 against a balance of 150 is listed, 150 against 150 is not. A balance in favour
// written as "(50)" counts as one just like "50" does.
TEST(ValidacionDeuda, TaxPaymentFormAndAmountsToPay) {
  CorreCasos({
      {"box 113 blank", [](Declaracion& d) { d.Pon({{113, " "}}); },
       {"Impuesto a la Renta : Debe ingresar valor en la casilla 113"}},
      {"box 113 blank but locked",
       [](Declaracion& d) {
         // Box 113 is empty here and in the mining case, yet neither lists a line: a locked box is
         // not asked for, and neither is this one when the mining option is on.
         d.Pon({{113, ""}});
         d.m.SetLocked(113, true);
       },
       {}},
      {"box 113 blank under mining",
       [](Declaracion& d) {
         d.Pon({{113, ""}});
         d.Responde(P::OptMineria, 1);
       },
       {}},
      {"no payment form", [](Declaracion& d) { d.m.formapago = "X"; }, {kFormaPago}},
      {"no payment form when only the ITF is rectified",
       [](Declaracion& d) {
         // The same invalid form is reported with the whole declaration and with the ITF alone.
         SoloItf(d);
         d.m.formapago = "X";
       },
       {kFormaPago}},
      {"no payment form of an unaffected taxpayer",
       [](Declaracion& d) {
         // With the declaration marked as unaffected and box 222 disabled, neither the invalid
         // payment form nor the blank box 180 is reported. Both would be listed otherwise, as the
         // neighbouring cases show.
         d.Responde(P::OptInafectacion, 1);
         d.Texto(declaracion::Control::cboBaseLegalInafecta, "Ley                          1");
         d.m.SetEnabled(222, false);
         d.m.formapago = "X";
         d.Pon({{180, ""}});
       },
       {}},
      {"box 180 blank", [](Declaracion& d) { d.Pon({{180, ""}}); }, {k180}},
      {"box 181 blank", [](Declaracion& d) { d.Pon({{181, ""}}); },
       {"Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)"}},
      {"box 181 blank and closed",
       [](Declaracion& d) {
         // A disabled box cannot be filled in, so its blank is not an inconsistency.
         d.Pon({{181, ""}});
         d.m.SetEnabled(181, false);
       },
       {}},
      {"a balance in favour in parentheses without its option", [](Declaracion& d) { d.Pon({{138, "(50)"}}); },
       {"Determinación de la Deuda : Tiene saldo a favor, indique la opción en la casilla 137"}},
      {"a balance in favour with its option", [](Declaracion& d) { d.Pon({{138, "50"}, {137, "1"}}); }, {}},
      {"the amount to pay above the balance of the debt", [](Declaracion& d) { d.Pon({{180, "200"}, {146, "150"}}); },
       {"Determinación de la deuda: El  importe a pagar (casilla 180) , no puede ser mayor al saldo de la deuda "
        "tributaria (casilla 146)."}},
      {"the amount to pay equal to the balance", [](Declaracion& d) { d.Pon({{180, "150"}, {146, "150"}}); }, {}},
      {"the ITF amount to pay above its balance", [](Declaracion& d) { d.Pon({{181, "20"}, {165, "10"}}); },
       {"Determinación de la deuda: El  importe a pagar (casilla 181) , no puede ser mayor al saldo de la deuda "
        "tributaria (casilla 165)."}},
  });
}

// The accountant's fields are judged together: zone 26 needs no registration number while zone 15
// does, and two registration numbers need a zone while a single one does not. For box 477 a blank
// character is enough to count as filled in, unlike box 113 above, where " " is listed as missing.
TEST(ValidacionDeuda, LegalRepresentativeAccountantAndBoxes477And478) {
  CorreCasos({
      {"no document type of the legal representative", [](Declaracion& d) { d.Pon({{225, " "}}); },
       {"Información Complementaria : Ingrese los datos del Representante Legal"}},
      {"only the zone code 26", [](Declaracion& d) { d.Pon({{209, "26"}}); }, {}},
      {"another zone code alone", [](Declaracion& d) { d.Pon({{209, "15"}}); }, {kColegiatura}},
      {"both registration numbers without zone", [](Declaracion& d) { d.Pon({{211, "123"}, {212, "456"}}); },
       {kZona}},
      {"one registration number alone", [](Declaracion& d) { d.Pon({{211, "123"}}); }, {}},
      {"box 478 without box 477", [](Declaracion& d) { d.Pon({{478, "5"}}); },
       {"Estados Financieros-Estado de Ganancias y Pérdidas : Si ingresa información en las casilla 478 debe "
        "ingresar también la casilla 477."}},
      {"box 478 with box 477 holding a blank", [](Declaracion& d) { d.Pon({{478, "5"}, {477, " "}}); }, {}},
  });
}

// Each question of the complementary information: on its sub-tab, unanswered, then "Si" without
// rows in its register.
struct Pregunta {
  // The option that holds the answer: -1 for unanswered and 1 for "Si".
  P pregunta;
  // The name under which the test data port keeps the number of rows of this register.
  std::string_view registro;
  // The SSTab4 page that silences the question when disabled. It need not be the page that shows
  // it: the rentals depend on page 1.
  int subPestana;
  // The exact line expected while there is no answer.
  std::string sinRespuesta;
  // The exact line expected when the answer is "Si" and the register is empty.
  std::string sinFilas;
};

// Built once on the first call and returned by reference. The order matters, because the test
// picks the rentals by position 5. The texts are compared exactly, so the doubled blanks and the
// uneven wording between pairs have to stay.
const std::vector<Pregunta>& Preguntas() {
  static const std::vector<Pregunta> kPreguntas{
      {P::OptMermas, "dtaMermas", 7,
       "Información complementaria - Mermas : Indicar si ha deducido gastos por mermas en el ejercicio gravable 2009.",
       "Información complementaria - Mermas : Sí ha deducido gastos por mermas en el ejercicio gravable 2009 debe "
       "registrarlos."},
      {P::OptDesmedros, "dtaDesmedros", 7,
       "Información complementaria - Desmedros : Indicar si ha deducido gastos por desmedros en el ejercicio gravable "
       "2009.",
       "Información complementaria - Desmedros : Sí ha deducido gastos por desmedros en el ejercicio gravable 2009 "
       "debe registrarlos."},
      {P::OptRegalias, "dtaRegalias", 9,
       "Información complementaria - Regalías : Indicar si ha devengado Regalías a Beneficiarios domiciliados durante "
       "el ejercicio 2009",
       "Información complementaria - Regalías : Si ha devengado Regalías a Beneficiarios domiciliados durante el "
       "ejercicio 2009 debe registrarlas."},
      {P::optDesuso, "dtaDesuso", 1,
       "Información complementaria - desuso u obsolescencia : Indique si ha realizado deducciones por desuso u "
       "obsolescencia durante el ejercicio gravable 2009.",
       "Información complementaria - desuso u obsolescencia  : Si ha realizado deducciones por desuso u obsolescencia "
       "durante el ejercicio gravable 2009 debe registrarlas."},
      {P::OptPerdidaExtraord, "dtaPerdidasExtraord", 2,
       "Información complementaria - Pérdidas Extraordinarias : Indique si ha sufrido pérdidas extraordinarias por "
       "caso fortuito, fuerza mayor o delitos cometidos en su perjuicio durante el ejercicio 2009.",
       "Información complementaria - Pérdidas Extraordinarias : Si ha sufrido pérdidas extraordinarias por caso "
       "fortuito, fuerza mayor o delitos cometidos en su perjuicio durante el ejercicio 2009 debe registrarlas."},
      {P::OptAlquileres, "dtaAlquileres", 1,
       "Información complementaria - Alquileres pagados : Indique si ha pagado alquiler por algún bien mueble o "
       "inmueble durante el ejercicio 2009.",
       "Información complementaria - Alquileres pagados : Si ha pagado alquiler por algún bien mueble o inmueble "
       "durante el ejercicio 2009 debe registrarlos."},
      {P::OptOperAdminFin, "dtaAdministradorOper", 8,
       "Información complementaria - Operaciones Financieras :  Indique si durante el 2009 ha administrado operaciones "
       "financieras que correspondan a terceros.",
       "Información complementaria - Operaciones Financieras :  Si durante el 2009 ha administrado operaciones "
       "financieras que correspondan a terceros debe registrarlas."},
      {P::OptOperFinAdmin, "dtaOperAdministradas", 8,
       "Información complementaria - Operaciones Financieras :  Indique si durante el 2009 le han administrado sus "
       "operaciones financieras.",
       "Información complementaria - Operaciones Financieras :  Si durante el 2009 le han administrado sus operaciones "
       "financieras debe registrarlas."},
  };
  return kPreguntas;
}

TEST(ValidacionDeuda, QuestionsOfTheComplementaryInformationAndTheirRegisters) {
  for (const Pregunta& p : Preguntas()) {
    // The start of the message serves only to tell which question failed.
    const std::string que = p.sinRespuesta.substr(0, 60);
    {
      Declaracion d;
      // Every block starts from a new declaration, so one question's answer does not leak into the
      // next and the list holds a single line.
      d.Responde(p.pregunta, -1);
      EXPECT_EQ(d.Lista(), std::vector<std::string>{p.sinRespuesta}) << que;
    }
    {
      Declaracion d;
      d.Responde(p.pregunta, 1);
      EXPECT_EQ(d.Lista(), std::vector<std::string>{p.sinFilas}) << que;
      // The second run uses the same declaration with only the row count changed, which shows that
      // one row is enough to clear the line.
      d.datos.registros[std::string(p.registro)] = 1;
      EXPECT_EQ(d.Lista(), std::vector<std::string>{}) << que << " with a row";
    }
    {
      Declaracion d;
      d.Responde(p.pregunta, -1);
      // The question is still unanswered, but a disabled page means the user cannot reach it, so
      // it is not asked.
      d.vista.pestanasDeshabilitadas.insert({Control::SSTab4, p.subPestana});
      EXPECT_EQ(d.Lista(), std::vector<std::string>{}) << que << " on a disabled sub-tab";
    }
  }
  // The rentals hang on sub-tab 1, not on their own sub-tab 6; without tab 5 nothing is asked.
  Declaracion d;
  // Disabling page 6 leaves the rentals question in the list. After that all the questions are
  // left unanswered at once, and disabling tab 5 of the main control removes every one of them.
  d.Responde(P::OptAlquileres, -1);
  d.vista.pestanasDeshabilitadas.insert({Control::SSTab4, 6});
  EXPECT_EQ(d.Lista(), std::vector<std::string>{Preguntas()[5].sinRespuesta});
  for (const Pregunta& p : Preguntas()) d.Responde(p.pregunta, -1);
  d.vista.pestanasDeshabilitadas.insert({Control::SSTab1, 5});
  EXPECT_EQ(d.Lista(), std::vector<std::string>{});
}

// Each limit is tested on both sides. For the staff, 100.00 passes and 100.5 does not, so the
// fraction is not cut off. For the partners, 100 rows pass and 101 are listed with the count
// appended. For the shares, 99.999 passes and 99.99 fails, as rounding to two decimals gives
// 100.00 and 99.99.
TEST(ValidacionDeuda, DisabledStaffDerivativesAndPartners) {
  const std::string kDiscapacidad =
      "Información complementaria - Información General : El porcentaje del personal con discapacidad no debe ser "
      "mayor a 100%. ";
  const std::string kSocios100 =
      "Información complementaria - Socios :  Solo deben registrarse los 100 principales socios. Estan registrados  ";
  const std::string kPorcentaje =
      "Información Complementaria : El Porcentaje de participación sobre el capital debe ser 100% en información de "
      "los principales socios, asociados, participacionistas y otros.";
  CorreCasos({
      {"100 % of disabled staff", [](Declaracion& d) { d.Pon({{291, "100.00"}}); }, {}},
      {"100.5 % of disabled staff", [](Declaracion& d) { d.Pon({{291, "100.5"}}); }, {kDiscapacidad}},
      {"a derivatives loss without carry-forward system",
       [](Declaracion& d) { d.Responde(P::optIns, 1); },
       {"Información complementaria - Información General : Si ha  marcado que ha obtenido Pérdida del ejercicio por "
        "instrumentos financieros derivados con fines distintos a los de cobertura debe seleccionar el arrastre de "
        "pérdidas del ejercicio 2009."}},
      {"a derivatives loss with system B",
       [](Declaracion& d) {
         d.Responde(P::optIns, 1);
         d.Responde(P::optSistema, 1);
       },
       {}},
      {"100 partners", [](Declaracion& d) { d.datos.registros["dtaSocios"] = 100; }, {}},
      {"101 partners", [](Declaracion& d) { d.datos.registros["dtaSocios"] = 101; }, {kSocios100 + "101"}},
      {"a company without partners: the sum is not tested",
       [](Declaracion& d) {
         // With no rows there is no sum either, so only the missing partners are reported and not
         // the percentage.
         d.datos.registros["dtaSocios"] = 0;
         d.datos.sumaPorcentajes.reset();
       },
       {"Información Complementaria : Debe consignar información de los principales socios, asociados, "
        "participacionistas y otros."}},
      {"a person without partners", [](Declaracion& d) {
         // A number starting with 10 is that of a person, who may have no partners. The company
         // case above, with the same empty register, is listed.
         d.Texto(declaracion::Control::txtNumRUC, "10200066603");
         d.datos.registros["dtaSocios"] = 0;
         d.datos.sumaPorcentajes.reset();
       },
       {}},
      {"partners adding up to 90 % of a person",
       [](Declaracion& d) {
         // Being a person lifts only the duty to have partners. Once there are shares, they must
         // add up to 100 as for a company.
         d.Texto(declaracion::Control::txtNumRUC, "10200066603");
         d.datos.sumaPorcentajes = 90;
       },
       {kPorcentaje}},
      {"99.999 % rounds to 100", [](Declaracion& d) { d.datos.sumaPorcentajes = 99.999; }, {}},
      {"99.99 % does not", [](Declaracion& d) { d.datos.sumaPorcentajes = 99.99; }, {kPorcentaje}},
  });
}

// Answers the vehicle question with yes and sets the three figures it is judged by: last year's
// net income in box 876, the rows in the register, and the assigned total in box 877. The amounts
// are given as typed, so they may hold commas or be blank.
void ConVehiculos(Declaracion& d, const char* ingresos, long filas, const char* asignados) {
  d.Responde(P::optAutos, 1);
  d.Pon({{876, ingresos}, {877, asignados}});
  d.datos.registros["dtaVehiculos"] = filas;
}

// The limit message is split in two because the number of vehicles allowed goes between the
// halves.
const std::string kLimite =
    "Información Complementaria - Identificación de Vehículos: Debe ingresar como máximo el detalle de  ";
const std::string kLimiteFin =
    " vehículos A2,A3 y A4 asignados a actividades de dirección, representación y administración ";

// The limit depends on the income measured in units of the previous year, and each step includes
// its upper end. Box 877 must also equal the number of rows: two against three is listed, zero
// against zero is not, and one against zero lists both the mismatch and the missing detail. At the
// upper step, 113,050,000 / 3,500 = 32,300 units still allows four vehicles, and one more in
// income allows five.
TEST(ValidacionDeuda, VehiclesWithinTheLimitOfThePreviousYearsIncome) {
  const std::string kAsignados =
      "Información Complementaria - Identificación de Vehículos : El total de vehículos asignados a actividades de "
      "dirección, representación y administración debe ser igual al total de registros ingresados.";
  const std::string kDetalle =
      "Información Complementaria - Identificación de Vehículos : Debe ingresar detalle de vehículos.";
  CorreCasos({
      {"the question unanswered",
       [](Declaracion& d) { d.Responde(P::optAutos, -1); },
       {"Información Complementaria - Identificación de Vehículos : Indique si realizará nueva identificación de "
        "vehículos."}},
      {"the question unanswered on a disabled sub-tab",
       [](Declaracion& d) {
         // The question is unanswered as in the case before, but its page, number 4 of SSTab4, is
         // disabled.
         d.Responde(P::optAutos, -1);
         d.vista.pestanasDeshabilitadas.insert({Control::SSTab4, 4});
       },
       {}},
      {"vehicles without income nor total",
       [](Declaracion& d) { ConVehiculos(d, "", 0, ""); },
       {"Información Complementaria - Identificación de Vehículos : Debe ingresar los Ingresos Netos Anuales del "
        "ejercicio anterior.",
        "Información Complementaria - Identificación de Vehículos: Debe ingresar el total de vehículos asignados a "
        "actividades de dirección, representación y administración."}},
      // With the 2008 unit of 3,500, 3,200 units are 11,200,000.
      {"3200 units allow one vehicle", [](Declaracion& d) { ConVehiculos(d, "11,200,000", 1, "1"); }, {}},
      {"two vehicles at 3200 units", [](Declaracion& d) { ConVehiculos(d, "11,200,000", 2, "2"); },
       {kLimite + "1" + kLimiteFin}},
      {"one unit more allows two", [](Declaracion& d) { ConVehiculos(d, "11,200,001", 2, "2"); }, {}},
      {"no income allows one", [](Declaracion& d) { ConVehiculos(d, "0", 2, "2"); }, {kLimite + "1" + kLimiteFin}},
      {"32300 units allow four", [](Declaracion& d) { ConVehiculos(d, "113,050,000", 5, "5"); },
       {kLimite + "4" + kLimiteFin}},
      {"above 32300 units, five", [](Declaracion& d) { ConVehiculos(d, "113,050,001", 5, "5"); }, {}},
      {"without a unit for the previous year any income allows five",
       [](Declaracion& d) {
         // Only the 2009 unit is left, so there is nothing to measure last year's income with. An
         // income of 1 then allows five vehicles instead of one, and the sixth is what gets
         // listed.
         d.datos.uit = {{"2009", "3550"}};
         ConVehiculos(d, "1", 6, "6");
       },
       {kLimite + "5" + kLimiteFin}},
      {"two assigned, three registered", [](Declaracion& d) { ConVehiculos(d, "99,999,999", 3, "2"); }, {kAsignados}},
      {"none assigned, none registered", [](Declaracion& d) { ConVehiculos(d, "5", 0, "0"); }, {}},
      {"one assigned, none registered", [](Declaracion& d) { ConVehiculos(d, "5", 0, "1"); }, {kAsignados, kDetalle}},
  });
  // The unit used stays in the validator after the run. It is the 3500 of 2008, not the 3550 of
  // the declaration's own year.
  Declaracion d;
  ConVehiculos(d, "11,200,000", 1, "1");
  d.Lista();
  EXPECT_EQ(d.v.sUitPeriodo, "3500");
}

// The ITF payment rules are tried in turn and the first that fails ends the chain: box 155 blank,
// then box 156 blank, then box 156 above box 155.
TEST(ValidacionDeuda, TheItfPaymentsChainRecordsItsFirstFailureOnly) {
  const std::string k155 = "ITF: Debe ingresar Monto total de pagos realizados en el ejercicio gravable (Cas 155).";
  CorreCasos({
      {"box 155 blank and box 156 above it",
       [](Declaracion& d) {
         // Box 156 holds 500 against an empty box 155, but only the missing box 155 is listed.
         d.Responde(P::OptITF, 1);
         d.Pon({{156, "500"}});
       },
       {k155}},
      {"box 156 blank",
       [](Declaracion& d) {
         d.Responde(P::OptITF, 1);
         d.Pon({{155, "500"}});
       },
       {"ITF: Debe Ingresar Monto de pagos realiz. en el ejercicio gravable - utilizando dinero en efectivo o Medios "
        "de Pago (Cas 156)."}},
      {"box 156 above box 155",
       [](Declaracion& d) {
         d.Responde(P::OptITF, 1);
         // The parentheses do not make the amount smaller: "(501)" is compared as 501 and exceeds
         // 500. Equal amounts, in the next case, are accepted.
         d.Pon({{155, "500"}, {156, "(501)"}});
       },
       {"ITF: El monto ingresado en la casilla 156 no puede ser mayor que la casilla 155."}},
      {"equal amounts",
       [](Declaracion& d) {
         d.Responde(P::OptITF, 1);
         d.Pon({{155, "500"}, {156, "500"}});
       },
       {}},
      {"the ITF not rectified",
       [](Declaracion& d) {
         // In a rectification that ticks only the income tax, the ITF payments are not asked for,
         // although the ITF option is on and boxes 155 and 156 have not been filled in.
         d.Responde(P::OptRectifica, 1);
         d.m.SetCheck(Control::ChkRenta, 1);
         d.Responde(P::OptITF, 1);
       },
       {}},
  });
}

// The check of the representative's document comes after the list and speaks through a message
// box, so one run can both write lines and return false.
TEST(ValidacionDeuda, TheDocumentChecksEndTheListingModeInAMessageBox) {
  Declaracion d;
  testutils::ScriptedModalHost host;
  // The expected dialog has to be queued before the run, since the host answers while the check is
  // still going on.
  host.ExpectExact("El DNI o LE debe ser de 8 dígitos.", prueba::kTitulo, ui::vbCritical);
  // Seven digits are one short of the length of a DNI. The blank box 180 adds an ordinary line, to
  // show that the failing document check does not erase what was already listed.
  d.Pon({{226, "1234567"}, {180, ""}});
  const auto listado = d.Corre();
  EXPECT_FALSE(listado.resultado);
  EXPECT_EQ(listado.lineas, std::vector<std::string>{k180}) << "the lines written stay";
  EXPECT_TRUE(listado.inconsistencias);
  // The form is left where the user can correct the number: main tab 5, its first sub-tab, with
  // the focus on box 226.
  EXPECT_EQ(d.m.Tab(Control::SSTab1), 5);
  EXPECT_EQ(d.m.Tab(Control::SSTab4), 0);
  EXPECT_EQ(d.m.focoCasilla, 226);

  // A closed box 226 does not take the focus; the empty text fails as well.
  Declaracion cerrada;
  host.ExpectExact("El DNI o LE debe ser de 8 dígitos.", prueba::kTitulo, ui::vbCritical);
  cerrada.Pon({{226, ""}});
  cerrada.m.SetEnabled(226, false);
  // The focus is placed on another box first. If it is still 461 after the failed check, the
  // disabled box 226 was not given it.
  cerrada.m.focoCasilla = 461;
  EXPECT_FALSE(cerrada.Corre().resultado);
  EXPECT_EQ(cerrada.m.focoCasilla, 461);

  // The stop-at-first mode never runs them; nor does the listing mode outside the income tax.
  Declaracion alPrimero;
  // The same seven-digit number that failed above returns valid in mode 2, and no dialog is queued
  // for it.
  alPrimero.Pon({{226, "1234567"}});
  EXPECT_TRUE(declaracion::ValidaDeclaracion(alPrimero.v, "2").valida);
  Declaracion itf;
  // With the ITF alone the listing mode also ends with a true result and shows no dialog for the
  // short number.
  SoloItf(itf);
  itf.Pon({{226, "1234567"}});
  EXPECT_TRUE(itf.Corre().resultado);
}

}  // namespace
