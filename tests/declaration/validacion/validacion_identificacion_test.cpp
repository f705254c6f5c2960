// The identification rules of the whole-declaration check, case by case on a consistent
// declaration: each case changes what it is about and reads the lines of the listing mode.
#include <gtest/gtest.h>

#include "validacion_prueba.h"

namespace {

using prueba::Caso;
using prueba::CorreCasos;
using prueba::Declaracion;
using P = declaracion::Control;
using T = declaracion::Control;
using declaracion::Control;
using declaracion::MarcoAmazonia;

const std::string kTelefono =
    "Identificación-Datos Generales : Ingrese su número de teléfono o un número de referencia";
const std::string kTelefonoCero = "Identificación-Datos Generales : El teléfono no puede ser cero";
const std::string kCorreo = "Identificación-Datos Generales : Ingrese correctamente el correo electrónico ";
// The same unanswered question is reported by two separate rules with different wording, so both
// texts are expected together, this one first.
const std::string kBeneficiosR6 =
    "Identificación-Exoneración, Convenios, Otros : Indique si esta acogido o no a Beneficios Tributarios ";
const std::string kBeneficiosR20 =
    "Identificación - Exoneraciones y convenios : Indique si esta acogido o no a Beneficios Tributarios.";
const std::string kOrdenConvenio =
    "Identificación - Exoneraciones y convenios : Registre correctamente el número de orden del formulario con el "
    "que comunicó el Convenio de Estabilidad.";
const std::string kDonaciones50 =
    "Identificación - Exoneraciones, convenios y otros : Solamente debe registrar las 50 principales donaciones.";

// The other tests rest on this one: because the starting declaration gives no lines, a line in
// another case can be put down to what that case changed. The result, the lines and the
// inconsistency flag are checked separately, as each is reported on its own.
TEST(ValidacionIdentificacion, AConsistentDeclarationGivesAnEmptyList) {
  Declaracion d;
  const auto listado = d.Corre();
  EXPECT_TRUE(listado.resultado);
  EXPECT_TRUE(listado.lineas.empty());
  EXPECT_FALSE(listado.inconsistencias);
}

// An empty phone is accepted, but anything typed needs six characters, so three blanks fail by
// length. Six zeros pass the length and fail the separate zero rule. In the address, the dot has
// to come after the at sign and not at the end: "ana.p@empresa" has a dot, but before the sign,
// and fails.
TEST(ValidacionIdentificacion, PhoneAndEmail) {
  CorreCasos({
      {"a phone of five characters", [](Declaracion& d) { d.Texto(T::TxtTelefono, "44212"); }, {kTelefono}},
      {"a phone of six characters", [](Declaracion& d) { d.Texto(T::TxtTelefono, "442123"); }, {}},
      {"no phone", [](Declaracion& d) { d.Texto(T::TxtTelefono, ""); }, {}},
      {"a phone of six zeros", [](Declaracion& d) { d.Texto(T::TxtTelefono, "000000"); }, {kTelefonoCero}},
      {"a phone of blanks", [](Declaracion& d) { d.Texto(T::TxtTelefono, "   "); }, {kTelefono}},
      {"a valid address", [](Declaracion& d) { d.Texto(T::txtmail, "ana.perez@empresa.com.pe"); }, {}},
      {"the only dot is the last character", [](Declaracion& d) { d.Texto(T::txtmail, "ana@empresa."); }, {kCorreo}},
      {"the at sign first", [](Declaracion& d) { d.Texto(T::txtmail, "@empresa.com"); }, {kCorreo}},
      {"no at sign", [](Declaracion& d) { d.Texto(T::txtmail, "empresa.com"); }, {kCorreo}},
      {"no dot after the at sign", [](Declaracion& d) { d.Texto(T::txtmail, "ana.p@empresa"); }, {kCorreo}},
      {"a blank inside", [](Declaracion& d) { d.Texto(T::txtmail, "ana p@empresa.com"); }, {kCorreo}},
  });
}

// A rectification must say what it rectifies, and that choice decides which rules run. The last
// two cases leave the same benefits question unanswered: it gives nothing with the ITF alone and
// both benefits lines with the income tax.
TEST(ValidacionIdentificacion, TheRectifiedConceptAndWhatARectificationLeavesOut) {
  CorreCasos({
      {"rectifying nothing",
       [](Declaracion& d) { d.Responde(P::OptRectifica, 1); },
       {"Identificación-Rectificatoria : Indique el concepto que está rectificando. "}},
      // Only the ITF rectified: the income-tax rules are out, the benefits question unanswered
      // gives nothing.
      {"rectifying the ITF alone",
       [](Declaracion& d) {
         d.Responde(P::OptRectifica, 1);
         d.vista.chkITF = 1;
         d.Responde(P::OptBeneficiosTrib, -1);
         // Boxes emptied on purpose, to show that income-tax rules stay silent and not just the
         // benefits question.
         d.Pon({{113, ""}, {301, ""}});
       },
       {}},
      {"rectifying the income tax",
       [](Declaracion& d) {
         d.Responde(P::OptRectifica, 1);
         // Marking the income tax is enough to satisfy the concept question, so the line asking
         // for the concept is not expected here.
         d.m.SetCheck(Control::ChkRenta, 1);
         d.Responde(P::OptBeneficiosTrib, -1);
       },
       {kBeneficiosR6, kBeneficiosR20}},
  });
}

// In these questions -1 is unanswered, 0 is No and 1 is Si. Where several lines are expected,
// their order is part of the expectation, so moving a rule within the check changes the result of
// these cases.
TEST(ValidacionIdentificacion, QuestionsOfExonerationsAgreementsAndBenefits) {
  CorreCasos({
      {"trial-balance question unanswered",
       [](Declaracion& d) { d.Responde(P::OptActEco, -1); },
       {"Indique si ha obtenido ingresos al 31 de diciembre del 2009 iguales o superiores a S/. 1'750,000 (500 UIT) y "
        "se encuentra obligado a declarar el Balance de Comprobación según la Resolución que aprueba el presente "
        "formulario."}},
      {"benefits unanswered: two lines, five rules apart",
       [](Declaracion& d) { d.Responde(P::OptBeneficiosTrib, -1); },
       {kBeneficiosR6, kBeneficiosR20}},
      {"benefits unanswered with its No disabled",
       [](Declaracion& d) {
         d.Responde(P::OptBeneficiosTrib, -1);
         // The pair names the question and the option. A question whose No cannot be chosen is not
         // demanded, which removes both benefits lines.
         d.vista.opcionesDeshabilitadas.insert({P::OptBeneficiosTrib, 0});
       },
       {}},
      {"exoneration unanswered",
       [](Declaracion& d) { d.Responde(P::OptTipoCont, -1); },
       {"Identificación - Exoneraciones y convenios : Indique si está exonerado totalmente del Impuesto a la Renta "
        "por alguna norma legal."}},
      {"exoneration unanswered with its Si disabled",
       [](Declaracion& d) {
         d.Responde(P::OptTipoCont, -1);
         // Here the disabled option is Si, index 1, unlike the benefits question, where it is No.
         d.vista.opcionesDeshabilitadas.insert({P::OptTipoCont, 1});
       },
       {}},
      {"exonerated without legal basis nor other basis",
       [](Declaracion& d) { d.Responde(P::OptTipoCont, 1); },
       {"Identificación - Exoneraciones y convenios : Seleccione la base legal de la Exoneración.",
        "Identificación - Exoneraciones y convenios : Especifique Otros tipos de base legal."}},
      {"exonerated, other basis closed",
       [](Declaracion& d) {
         d.Responde(P::OptTipoCont, 1);
         d.Texto(T::cboBaseLegalExonera, "Ley 27037            0000000001");
         // Box 216 carries the other legal basis. Once closed it is no longer required, so the
         // chosen legal basis is enough; in the case above, with neither given, both lines appear.
         d.m.SetEnabled(216, false);
       },
       {}},
      {"unaffected question unanswered",
       [](Declaracion& d) { d.Responde(P::OptInafectacion, -1); },
       {"Identificación - Exoneraciones y convenios : Indicar si está Inafecto al Impuesto a la Renta por alguna "
        "norma legal."}},
      {"unaffected without bases: the reorganisation and ITAN rules are out",
       [](Declaracion& d) {
         d.Responde(P::OptInafectacion, 1);
         // Left unanswered together with the ITAN question to prove that being unaffected suspends
         // both: neither adds a line, and only the two missing legal bases are reported.
         d.Responde(P::OptReorganizacion, -1);
         d.Responde(P::OptItan, -1);
         // "0" is one of the two texts that the box 348 rule accepts, so that rule stays out of
         // the result.
         d.Pon({{348, "0"}});
       },
       {"Identificación - Exoneraciones y convenios : Seleccione la base legal de inafectación.",
        "Identificación - Exoneraciones y convenios : Especifique Otros tipos de base legal de inafectación."}},
      {"donations unanswered",
       [](Declaracion& d) { d.Responde(P::OptDonaciones, -1); },
       {"Identificación - Exoneraciones y convenios : Indicar si está deduciendo gastos por concepto de donaciones "
        "según lo dispuesto en el literal x) del artículo 37° del TUO del Impuesto a la Renta."}},
      {"donations without box 227",
       [](Declaracion& d) { d.Responde(P::OptDonaciones, 1); },
       {"Identificación - Exoneraciones y convenios : Registre información de detalle de Donaciones."}},
      {"exactly 50 donations",
       [](Declaracion& d) {
         d.Responde(P::OptDonaciones, 1);
         d.Pon({{227, "9,000"}});
         // The limit is inclusive: 50 donations pass and 51, in the next case, fail. Box 227 has
         // to be filled in both, or the line asking for the donation detail would appear.
         d.datos.donaciones = 50;
       },
       {}},
      {"51 donations",
       [](Declaracion& d) {
         d.Responde(P::OptDonaciones, 1);
         d.Pon({{227, "9,000"}});
         d.datos.donaciones = 51;
       },
       {kDonaciones50}},
      {"51 donations with box 227 closed",
       [](Declaracion& d) {
         d.Responde(P::OptDonaciones, 1);
         d.Pon({{227, "9,000"}});
         // With box 227 closed the count is not looked at, so the same 51 donations give nothing.
         d.m.SetEnabled(227, false);
         d.datos.donaciones = 51;
       },
       {}},
      {"agreement unanswered",
       [](Declaracion& d) { d.Responde(P::OptConvEstab, -1); },
       {"Identificación - Exoneraciones y convenios : Indique si tiene o no convenio de estabilidad."}},
      {"currency questions unanswered",
       [](Declaracion& d) {
         // The two currency questions are independent: each gives its own line, bookkeeping before
         // returns.
         d.Responde(P::OptContMonExt, -1);
         d.Responde(P::OptDecPagMonExt, -1);
       },
       {"Identificación - Exoneraciones y convenios : Indique si está autorizado a llevar Contabilidad en Moneda "
        "Extranjera.",
        "Identificación - Exoneraciones y convenios : Indique si está autorizado a presentar sus Declaraciones de "
        "Tributos en Moneda Extranjera."}},
      {"benefits without category",
       [](Declaracion& d) { d.Responde(P::OptBeneficiosTrib, 1); },
       {"Identificación - Exoneraciones y convenios : Selecciones el rubro del beneficio."}},
      {"benefit of the other category without box 201",
       [](Declaracion& d) {
         d.Responde(P::OptBeneficiosTrib, 1);
         // The category decides whether box 201 is needed. This one, ending in 9, requires it; the
         // one ending in 1 in the next case does not.
         d.m.SetComboTexto(Control::cboBeneficiosTrib, "Otros                        9");
       },
       {"Identificación - Exoneraciones y convenios : Especifique Otros rubros del beneficio."}},
      {"benefit of another category",
       [](Declaracion& d) {
         d.Responde(P::OptBeneficiosTrib, 1);
         d.m.SetComboTexto(Control::cboBeneficiosTrib, "Agrario                      1");
       },
       {}},
  });
}

// Lengths on both sides of each limit: 7 fails, 8 passes, 10 passes, 11 fails. Ten blanks have a
// valid length and still fail, so the number must also have content.
TEST(ValidacionIdentificacion, TheAgreementsOrderNumberHasEightToTenCharacters) {
  for (const auto& [texto, falla] : std::vector<std::pair<const char*, bool>>{
           {"1234567", true}, {"12345678", false}, {"123456789", false}, {"1234567890", false},
           {"12345678901", true}, {"          ", true}, {"", true}}) {
    Declaracion d;
    // Declaring an agreement opens the mining and hydrocarbons questions. Both are answered No
    // below so that the order number is the only thing that can fail.
    d.Responde(P::OptConvEstab, 1);
    d.Responde(P::OptMineria, 0);
    d.Responde(P::OptHidrocarburos, 0);
    d.Pon({{224, texto}});
    EXPECT_EQ(d.Lista(), falla ? std::vector<std::string>{kOrdenConvenio} : std::vector<std::string>{})
        << '"' << texto << '"';
  }
}

// Declares the agreement with an order number of eight characters, the shortest accepted, so only
// mining and hydrocarbons lines can appear. It leaves those two questions unanswered; a case must
// answer them after the call if it does not want them reported.
void ConConvenio(Declaracion& d) {
  d.Responde(P::OptConvEstab, 1);
  d.Pon({{224, "12345678"}});
}

// The questions depend on each other. With neither answered a single joint line appears; with one
// answered No the other is asked by name. When mining is Si, hydrocarbons left unanswered is not
// reported, as the cases with boxes 228 and 238 show.
TEST(ValidacionIdentificacion, MiningAndHydrocarbonsUnderAnAgreement) {
  const std::string prefijo = "Identificación - Minería e Hidrocarburos : ";
  CorreCasos({
      {"no agreement: mining and hydrocarbons unanswered give nothing",
       [](Declaracion& d) {
         d.Responde(P::OptConvEstab, 0);
         // Without an agreement this whole group of rules is skipped, so an open question is
         // harmless.
         d.Responde(P::OptMineria, -1);
       },
       {}},
      {"both unanswered",
       [](Declaracion& d) { ConConvenio(d); },
       {prefijo + "Indique si tiene concesiones mineras o hidrocarburos."}},
      {"hydrocarbons No, mining unanswered",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptHidrocarburos, 0);
       },
       {prefijo + "Indique si tiene concesiones mineras. "}},
      {"mining No, hydrocarbons unanswered",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 0);
       },
       {prefijo + "Indique si tiene concesiones de hidrocarburos. "}},
      {"mining without boxes 228 and 238",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 1);
       },
       {prefijo + "Registre información en la casilla 228 .", prefijo + "Registre información en la casilla 238 ."}},
      {"three concessions without agreement declared, none registered; 238 differs",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 1);
         // Each box is compared with its own count of registered concessions. Box 228 says 3 and
         // none are registered without agreement; box 238 says 2 and one is registered with
         // agreement. Both lines end with the number declared in the box, not with the registered
         // one.
         d.Pon({{228, "3"}, {238, "2"}});
         d.datos.minerasConConvenio = 1;
       },
       {prefijo + "Debe registrar las concesiones sin convenio  3",
        prefijo + "Debe registrar el mismo número de concesiones con convenio señaladas en la casilla 238 : 2"}},
      {"box 228 zero with concessions registered",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 1);
         // The reverse mismatch: a declared zero against two registered concessions has its own
         // wording. Box 238 is also zero and matches its count, so it adds nothing.
         d.Pon({{228, "0"}, {238, "0"}});
         d.datos.minerasSinConvenio = 2;
       },
       {prefijo + "La casilla 228 es cero y tiene registradas concesiones de mineria sin convenio.  "}},
      {"hydrocarbons with box 276 empty",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 0);
         d.Responde(P::OptHidrocarburos, 1);
         // Box 276 is left out. One empty box among the three is enough for the joint line, and an
         // empty box is not taken as zero.
         d.Pon({{275, "1"}, {277, "1"}});
       },
       {prefijo + "Registre información en las casillas 275, 276 y 277."}},
      {"hydrocarbons with three zeros and no contract rows",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 0);
         d.Responde(P::OptHidrocarburos, 1);
         // Three zeros count as filled in, so the missing-data line is gone, but their sum is 0
         // and has to be greater. With no contract rows the count agrees with that sum, and no
         // second line follows.
         d.Pon({{275, "0"}, {276, "0"}, {277, "0"}});
       },
       {prefijo + "El valor de la suma de las casillas 275, 276 y 277  debe ser mayor a 0."}},
      {"hydrocarbons with three zeros and two contract rows",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 0);
         d.Responde(P::OptHidrocarburos, 1);
         d.Pon({{275, "0"}, {276, "0"}, {277, "0"}});
         // The sum of 0 now also disagrees with two contract rows. Both rules report, and the
         // second line ends with the declared sum, 0.
         d.datos.registros["dtaHidrocarburos"] = 2;
       },
       {prefijo + "El valor de la suma de las casillas 275, 276 y 277  debe ser mayor a 0.",
        prefijo + "Debe registrar el mismo número de contratos señalados en las casillas 275, 276 y 277 :  0"}},
      {"three contracts declared and registered",
       [](Declaracion& d) {
         ConConvenio(d);
         d.Responde(P::OptMineria, 0);
         d.Responde(P::OptHidrocarburos, 1);
         // A zero in one box is fine as long as the sum is positive: 1 + 2 + 0 = 3, which equals
         // the three contract rows registered below.
         d.Pon({{275, "1"}, {276, "2"}, {277, "0"}});
         d.datos.registros["dtaHidrocarburos"] = 3;
       },
       {}},
  });
}

// In the box 279 cases, box 131 holds 2,000. With 506 at 500, the rest is 2,000 - 500 = 1,500.
// With 506 at (1,500) the expected value is the whole 2,000, not 3,500: a negative 506 adds
// nothing. With 506 at 3,000 the payments are used up and 279 must be 0.
TEST(ValidacionIdentificacion, ReorganisationItanAndBox279) {
  const std::string prefijo = "Identificación - Reorganización de Sociedades / ITAN : ";
  // One text covers a missing date, a date outside 2009 and a day that does not exist, so the line
  // alone does not tell which of them happened.
  const std::string fecha = prefijo + "Registre la fecha de reorganización correctamente.";
  CorreCasos({
      {"reorganisation unanswered",
       [](Declaracion& d) { d.Responde(P::OptReorganizacion, -1); },
       {prefijo + "Indicar si ha participado en un proceso de reorganización de sociedades durante el ejercicio 2009"}},
      {"reorganised, nothing else given",
       [](Declaracion& d) { d.Responde(P::OptReorganizacion, 1); },
       {prefijo + "Debe seleccionar el tipo de Reorganización.", fecha,
        prefijo + "Registre las empresas participantes en la reorganización."}},
      {"reorganised on a day of 2009",
       [](Declaracion& d) {
         d.Responde(P::OptReorganizacion, 1);
         d.Texto(T::cboTipoReorganizacion, "Fusión                       01");
         d.Texto(T::mkeFechaReorganiza, "15/06/2009");
         // Together with the type and a date within 2009, a positive number in box 278 completes
         // the reorganisation and no line is left.
         d.Pon({{278, "2"}});
       },
       {}},
      {"reorganised on a date of another year",
       [](Declaracion& d) {
         d.Responde(P::OptReorganizacion, 1);
         d.Texto(T::cboTipoReorganizacion, "Fusión                       01");
         // Only the year differs from the case above, which isolates the year as the reason for
         // the line.
         d.Texto(T::mkeFechaReorganiza, "15/06/2008");
         d.Pon({{278, "2"}});
       },
       {fecha}},
      {"reorganised on a day that does not exist",
       [](Declaracion& d) {
         d.Responde(P::OptReorganizacion, 1);
         d.Texto(T::cboTipoReorganizacion, "Fusión                       01");
         // The year is right but February has no day 31, so the date has to be checked against the
         // calendar and not only by its year.
         d.Texto(T::mkeFechaReorganiza, "31/02/2009");
         // A zero counts as no participating companies, the same as leaving the box empty.
         d.Pon({{278, "0"}});
       },
       {fecha, prefijo + "Registre las empresas participantes en la reorganización."}},
      {"ITAN questions unanswered",
       [](Declaracion& d) {
         d.Responde(P::OptItan, -1);
         d.Responde(P::OptItanAnexo, -1);
       },
       {prefijo + "Indicar si presentado el Formulario Virtual - GVX 903 del Impuesto Temporal a los Activos Netos - "
                  "ITAN.",
        prefijo + "Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos Netos - ITAN ( "
                  "D.S.N° 025-2005 EF)."}},
      {"no annex and box 279 empty",
       [](Declaracion& d) { d.Responde(P::OptItanAnexo, 0); },
       {"Créditos contra el Imp. a la Renta - Casilla 279 : Registre el Saldo de Itan NO aplicado como Crédito."}},
      {"annex without the use of the payments",
       [](Declaracion& d) { d.m.SetCheck(Control::chkItanPagos, 0, 0); },
       {prefijo + "Registre como son utilizados los pagos por concepto de Impuesto Temporal a los Activos Netos - "
                  "ITAN."}},
      {"mining: box 279 is not compared, the use of the payments still is",
       [](Declaracion& d) {
         d.Responde(P::OptMineria, 1);
         d.m.SetCheck(Control::chkItanPagos, 0, 0);
         // With mining answered Si, an amount in box 131 brings no demand on box 279, which is not
         // filled in here.
         d.Pon({{131, "2,000"}});
       },
       {prefijo + "Registre como son utilizados los pagos por concepto de Impuesto Temporal a los Activos Netos - "
                  "ITAN."}},
      // Box 279 holds what box 131 leaves unapplied against the tax after credits, box 506.
      {"506 negative: 279 must equal 131", [](Declaracion& d) { d.Pon({{506, "(1,500)"}, {131, "2,000"}}); },
       {"El valor de la casilla 279 debe ser igual a la casilla 131."}},
      {"506 negative, 279 equal to 131", [](Declaracion& d) { d.Pon({{506, "(1,500)"}, {131, "2,000"}, {279, "2000"}}); },
       {}},
      {"506 below 131: 279 must be the difference", [](Declaracion& d) { d.Pon({{506, "500"}, {131, "2,000"}}); },
       {"El valor de la casilla 279 debe ser igual a la casilla 506 - 131 :  1500"}},
      {"506 below 131, 279 the difference",
       [](Declaracion& d) { d.Pon({{506, "500"}, {131, "2,000"}, {279, "1,500"}}); }, {}},
      {"506 above 131: 279 must be 0", [](Declaracion& d) { d.Pon({{506, "3,000"}, {131, "2,000"}, {279, "5"}}); },
       {"El valor de la casilla 279 debe ser 0 ."}},
  });
}

// Puts the taxpayer in the Amazon and leaves the law question open. That question is reported only
// for a taxpayer who is not located there, so the lines that follow come from the regime's own
// data.
void RegimenAmazonia(Declaracion& d) {
  d.Responde(P::OptUbicAmazonia, 1);
  d.Responde(P::OptLeyAmazonia, -1);
}

TEST(ValidacionIdentificacion, DomicileAndTheAmazonRegime) {
  const std::string prefijo = "Identificación-Régimen de la Amazonía y Frontera : ";
  // The registry lines in the order in which the check gives them. They are appended after the
  // line about the domicile or the zone, and the comparison covers the whole sequence.
  const std::vector<std::string> registro = {
      prefijo + "Ingrese la oficina registral de registros publicos",
      prefijo + "Ingrese el tomo o ficha de registros publicos",
      prefijo + "Ingrese el folio de registros publicos",
      prefijo + "Ingrese el asiento de registros publicos",
      prefijo + "Ingrese el monto de activos fijos ubicados en la amazonía",
  };
  CorreCasos({
      {"domicile unanswered",
       [](Declaracion& d) { d.Responde(P::OptDomiciliado, -1); },
       {"Identificación- Datos generales : Indique la condición de domicilio."}},
      {"location in the Amazon unanswered",
       [](Declaracion& d) { d.Responde(P::OptUbicAmazonia, -1); },
       {prefijo + "Señale si esta ubicado en la amazonía"}},
      {"location unanswered with its frame disabled",
       [](Declaracion& d) {
         d.Responde(P::OptUbicAmazonia, -1);
         // A question inside a disabled frame cannot be answered, so leaving it open gives no
         // line.
         d.vista.marcosDeshabilitados.insert(MarcoAmazonia::UbicAmazonia);
       },
       {}},
      {"not located, the Amazon law unanswered",
       [](Declaracion& d) { d.Responde(P::OptLeyAmazonia, -1); },
       {prefijo + "Señale si esta ubicado en la amazonia"}},
      {"the Amazon sub-tab hidden",
       [](Declaracion& d) {
         RegimenAmazonia(d);
         d.Responde(P::OptZona, 1);
         // The regime is switched on and a zone is chosen without its location code, which would
         // give lines; hiding the sub-tab silences them all.
         d.m.SetTabVisible(Control::SSTab2, 3, false);
       },
       {}},
  });

  {
    Declaracion d;
    // The fiscal domicile stays unanswered. The registry data is demanded even so: only an
    // explicit No, tested further down, lifts it.
    RegimenAmazonia(d);
    std::vector<std::string> esperadas = {prefijo +
                                          "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y "
                                          "coincide con el lugar donde tiene su administración y contabilidad."};
    esperadas.insert(esperadas.end(), registro.begin(), registro.end());
    EXPECT_EQ(d.Lista(), esperadas) << "the regime with its fiscal domicile unanswered";
  }
  {
    Declaracion d;
    RegimenAmazonia(d);
    // Answering Si moves the check on to the zone. The location code is not requested yet, since
    // that line appears only once a zone has been chosen.
    d.Responde(P::OptDomFiscal, 1);
    std::vector<std::string> esperadas = {
        prefijo + "Indique la zona a la que corresponde la ubicación de su domicilio."};
    esperadas.insert(esperadas.end(), registro.begin(), registro.end());
    EXPECT_EQ(d.Lista(), esperadas) << "the fiscal domicile in the Amazon without a zone";
  }
  {
    Declaracion d;
    RegimenAmazonia(d);
    d.Responde(P::OptDomFiscal, 0);
    // Index 0 is a chosen zone, not a missing answer, which would be -1. Choosing it replaces the
    // zone line with the one asking for the location code.
    d.Responde(P::OptZona, 0);
    EXPECT_EQ(d.Lista(), std::vector<std::string>{prefijo + "Registre el Ubigeo"})
        << "a zone without location code; the fiscal domicile elsewhere needs no registry data";
  }
  {
    Declaracion d;
    RegimenAmazonia(d);
    d.Responde(P::OptDomFiscal, 1);
    d.Responde(P::OptZona, 0);
    // One field for the location code and one for each of the five registry lines. Any content is
    // enough for these rules, so a plain "1" serves in all six, the fixed-asset amount included.
    for (const T t : {T::TxtUbigeo, T::TxtOfReg, T::TxtFicha, T::TxtFolio, T::TxtAsiento, T::TxtActFijAmazonia})
      d.Texto(t, "1");
    EXPECT_EQ(d.Lista(), std::vector<std::string>{}) << "the whole regime given";
  }
}

}  // namespace
