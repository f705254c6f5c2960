// The extraordinary-loss, financial-operation and disuse entry windows, and the list of box 150,
// offscreen: each window's checks in order with their message and focus, the answers that open
// and clear the court's ruling, the term that opens the end date, the numbering per declaration
// and per kind, the stored columns, duplicates, the modified rules, changing a row, a failing
// statement; the list's total and handed-back text, its refusals, deletes, the current row kept
// after a change, the round trip to the entry window and a sent copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"
#include "validaciones.h"

namespace anexos {
namespace {

using prueba::Con;
using prueba::kRuc;
using prueba::Pasos;
using prueba::Pon;
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC, not the declarant's
constexpr const char* kPerdidas = "Detalle de Pérdidas Extraordinarias";
// The trailing space belongs to the caption, and the exact comparisons below need it.
constexpr const char* kDesuso = "Registro de Detalle de Desuso u Obsolescencia ";
constexpr const char* kLista = "Detalle Casilla 150 - Inversión en la Amazonía";
constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

// Fixture for three entry windows and one list. In these entry windows action 1 is a new entry and
// 2 a change, unlike the non-domiciled window, where they are 0 and 1. The helpers either open a
// window, join the stored rows into one line of text, or insert rows directly without passing the
// checks.
class Perdidas : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
    // Today is fixed at 15 June 2010, after the fiscal year 2009 has ended. That lets the cases
    // tell a date after today, 16/06/2010, from one that is past but outside the fiscal year,
    // 01/01/2010.
    validaciones::FijaReloj([] { return vb::Date{2010, 6, 15}; });
  }
  void TearDown() override {
    // Takes the fixed clock away again so that later tests in the same process do not run with
    // this date.
    validaciones::FijaReloj(nullptr);
    BaseAnexos::TearDown();
  }
  // An entry window loaded as the dispatcher leaves it.
  static std::unique_ptr<FrmEntradaDetalle> Entrada(const DescriptorEntrada& d, int accion = 1,
                                                    const std::map<std::string, std::string>& claves = {}) {
    return prueba::AbreEntrada(d, accion, claves);
  }
  // The contracts window also needs the kind of operation, so it is added to the keys here. The
  // map is taken by value for that reason, and a kind already present in it would be replaced.
  static std::unique_ptr<FrmEntradaDetalle> Operacion(const std::string& tipo = "1", int accion = 1,
                                                      std::map<std::string, std::string> claves = {}) {
    claves["sIndTipo"] = tipo;
    return Entrada(EntradaOperacFinancieras(), accion, claves);
  }
  // The query passed in must name its single text column x and do its own ordering, since the
  // joined text is compared as a whole. With no rows the result reads as an empty string.
  static std::string Filas(const std::string& sql) {
    return Db().Lookup("SELECT group_concat(x, ' | ') FROM (" + sql + ")").toText();
  }
  static std::string PerdidasGrabadas() {
    // In SQL, joining text with a NULL gives NULL, and group_concat skips NULLs, so a loss without
    // a ruling date would vanish from the result. COALESCE turns that date into the word null to
    // keep the row visible.
    return Filas(
        "SELECT num_corr_perd || '/' || fec_perd_extra || '/' || ind_perd_cub || '/' || ind_hech_inut || '/' || "
        "ind_hech_delic || '/' || COALESCE(fec_res_judic, 'null') || '/' || ind_ident_juz || '/' || mto_caso_fort "
        "|| '/' || mto_del_comet || '/' || cnumero AS x FROM TMPF909PEREXTRA WHERE DOC_ID_D = '" +
        std::string(kRuc) + "' ORDER BY num_corr_perd");
  }
  // Reads the contracts of both kinds, so a test sees at once whether storing one kind touched the
  // other. An indefinite contract has no end date, hence the COALESCE.
  static std::string Operaciones() {
    return Filas(
        "SELECT ind_tipo_oper || '/' || correl_cont || '/' || tip_documento || '/' || num_documento || '/' || "
        "des_nom_razon || '/' || fec_ini_contrato || '/' || COALESCE(fec_fin_contrato, 'null') || '/' || ind_plazo "
        "|| '/' || cnumero AS x FROM TMPF915OPERFIN ORDER BY ind_tipo_oper, correl_cont");
  }
  static std::string Desusos() {
    return Filas(
        "SELECT cod_activo || '/' || num_inf_tecnico || '/' || fec_inf_tecnico || '/' || tip_documento || '/' || "
        "num_documento || '/' || des_nom_razon || '/' || num_colegiatura || '/' || mto_bien || '/' || fec_desuso || "
        "'/' || cnumero AS x FROM TMPF915DESUSO ORDER BY x");
  }
  // With delic at 1 the loss has a ruling date and court 3; with another value the date is NULL
  // and the court empty, as the window itself would store it. The control code ABCDEF is a marker:
  // a row the window rewrites gets 000000, so an untouched row can be recognised.
  static void Perdida(int numero, const std::string& delic = "1") {
    Db().Execute("INSERT INTO TMPF909PEREXTRA (tip_doc_d, doc_id_d, periodo, formulario, num_corr_perd, "
                 "fec_perd_extra, ind_perd_cub, ind_hech_inut, ind_hech_delic, fec_res_judic, ind_ident_juz, "
                 "mto_caso_fort, mto_del_comet, cnumero) VALUES (6, ?, '2009', '0917', ?, ?, '1', '0', ?, ?, ?, '300', "
                 "'', 'ABCDEF')",
                 {kRuc, numero, vb::Date{2009, 3, 2}, delic, delic == "1" ? jet::Value(vb::Date{2009, 4, 5}) : jet::Value(),
                  std::string(delic == "1" ? "3" : "")});
  }
  // A contract with a fixed term, so it has an end date: 10 January 2009 to 9 January 2011. The
  // numbers are given by the caller, and the same number may be used once for each kind.
  static void Contrato(int tipo, int correl, const std::string& numero = kEmpresa) {
    Db().Execute("INSERT INTO TMPF915OPERFIN (tip_doc_d, doc_id_d, periodo, formulario, ind_tipo_oper, correl_cont, "
                 "ind_plazo, tip_documento, num_documento, des_nom_razon, fec_ini_contrato, fec_fin_contrato, "
                 "cnumero) VALUES (6, ?, '2009', '0917', ?, ?, '0', 6, ?, 'BANCO', ?, ?, '000000')",
                 {kRuc, tipo, correl, numero, vb::Date{2009, 1, 10}, vb::Date{2011, 1, 9}});
  }
  // Makes the list's row of that company current.
  static void Elige(FrmListaDetalle& l, const std::string& ruc) {
    // The column is found by name, so its position in the grid does not matter. If no row has that
    // company, the current row is left where it was.
    const int c = l.grdDetalleCasilla->Columns("nro_ruc").ColIndex();
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) {
      if (l.grdDetalleCasilla->CellText(i, c) == ruc) l.grdDetalleCasilla->SetRow(i);
    }
  }
  // The defaults give a row the list of box 150 must show for this declarant. Passing another box
  // or another declarant gives a row the list has to leave out of its rows, its total and its
  // deletes.
  static void Inversion(const std::string& ruc, const std::string& monto, const std::string& casilla = "150",
                        const std::string& declarante = kRuc) {
    Db().Execute("INSERT INTO TMPF909DETVAR (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, Casilla, nro_ruc, des_razon, "
                 "monto, cNumero) VALUES (6, ?, '2009', '0917', ?, ?, 'EMPRESA', ?, '000000')",
                 {declarante, casilla, ruc, monto});
  }
};

// The order of the steps matters, because one answer opens the next control: No to the useless
// action opens the proof question, and Yes to that opens the ruling date and the court. A ruling
// of 20/06/2009 is valid because it falls after the loss of 10/05/2009, within the fiscal year and
// before today.
const Pasos kPerdida = {{"mkePerdidaExtraord", "10/05/2009"}, {"OptPerdidaExtraorIndem", "0"},
                        {"OptPerdExtraorHInutil", "0"},      {"OptPerdidaExtraorHecho", "1"},
                        {"mkeFecResolJudic", "20/06/2009"},   {"cboIdentifJuzgado", "2"},
                        {"TxtValor_0", "1500"}};
// The document type goes before the number, because changing the type empties the number, and the
// term goes before the end date, because a fixed term is what opens that box.
const Pasos kOper = {{"cboTipoDoc", "6"},           {"txtNumDoc", kEmpresa},        {"txtDesNomRazon", "BANCO X"},
                     {"mkeFecContrato", "01/02/2009"}, {"optPlazoDuracion", "0"}, {"mkeFecFinContrato", "31/12/2010"}};
// The value is typed with leading zeros on purpose: 00150 must be stored as 150.
const Pasos kDes = {{"cboInformeElabPor", "3"},    {"txtNumInforme", "INF-9"},    {"mkeFecInfTecnico", "10/05/2009"},
                    {"cboTipoDoc", "6"},           {"txtNumDoc", kEmpresa},       {"txtDesNomRazon", "PEREZ"},
                    {"txtNumColegiatura", "CIP-1"}, {"txtBien", "00150"},          {"mkeFecDesuso", "01/06/2009"}};

using prueba::Hasta;

using Caso = prueba::CasoRegla;

// These functions let the case tables hold a pointer to a function in place of the descriptor,
// which is then fetched when a case runs. The paste test also tells the windows apart by comparing
// these pointers.
const DescriptorEntrada& Perd() { return EntradaPerdidasExtraord(); }
const DescriptorEntrada& Oper() { return EntradaOperacFinancieras(); }
const DescriptorEntrada& Des() { return EntradaDesuso(); }

// Each case gives a name, the window, the steps, the message and the box that gets the focus,
// which is left out for unanswered option groups. A last list holds messages that already appear
// while typing: an impossible contract date, 30/02/2009, is refused once on entry and again on
// storing. Cutting the steps at a box shows the check for that box when it is empty. A wrong end
// date puts the focus on the start date, not on the end date.
const Caso kCasos[] = {
    {"perdida sin nada", Perd, {}, "Registre correctamente la fecha de pérdida extraordinaria.", "mkePerdidaExtraord"},
    {"perdida sin mes", Perd, Con(kPerdida, {{"mkePerdidaExtraord", "10"}}),
     "Registre correctamente la fecha de pérdida extraordinaria.", "mkePerdidaExtraord"},
    {"perdida del año anterior", Perd, Con(kPerdida, {{"mkePerdidaExtraord", "31/12/2008"}}),
     "La Fecha de pérdida extraordinaria registrada no es Válida.", "mkePerdidaExtraord"},
    // No message while typing: the loss's date boxes have no handler.
    {"perdida imposible", Perd, Con(kPerdida, {{"mkePerdidaExtraord", "30/02/2009"}}),
     "La Fecha de pérdida extraordinaria registrada no es Válida.", "mkePerdidaExtraord"},
    {"sin indemnizacion", Perd, Hasta(kPerdida, "OptPerdidaExtraorIndem"),
     "Debe seleccionar si la Pérdida está cubierta por indemnizaciones o seguros."},
    {"sin accion inutil", Perd, Hasta(kPerdida, "OptPerdExtraorHInutil"),
     "Debe seleccionar si es un hecho delictuoso inútil de ejercitar acción judicial."},
    {"sin probado", Perd, Hasta(kPerdida, "OptPerdidaExtraorHecho"),
     "Debe seleccionar si el hecho delictuoso ha sido probado judicialmente."},
    {"resolucion vacia", Perd, Hasta(kPerdida, "mkeFecResolJudic"), "La fecha de resolución judicial no es válida.",
     "mkeFecResolJudic"},
    {"resolucion a medias", Perd, Con(kPerdida, {{"mkeFecResolJudic", "2006"}}),
     "La fecha de resolución judicial no es válida.", "mkeFecResolJudic"},
    {"resolucion antes de la perdida", Perd, Con(kPerdida, {{"mkeFecResolJudic", "09/05/2009"}}),
     "La fecha de resolución judicial no es válida.", "mkeFecResolJudic"},
    {"resolucion mañana", Perd, Con(kPerdida, {{"mkeFecResolJudic", "16/06/2010"}}),
     "La fecha de resolución judicial no es válida.", "mkeFecResolJudic"},
    {"resolucion de 2010", Perd, Con(kPerdida, {{"mkeFecResolJudic", "01/01/2010"}}),
     "La Fecha de resolución judicial registrada no es Válida.", "mkeFecResolJudic"},
    {"sin juzgado", Perd, Con(kPerdida, {{"cboIdentifJuzgado", ""}}), "Debe seleccionar la identificación del juzgado.",
     "cboIdentifJuzgado"},
    {"sin importes", Perd, Con(kPerdida, {{"TxtValor_0", ""}}), "Registre uno de los dos importes.", "TxtValor_0"},
    {"dos importes", Perd, Con(kPerdida, {{"TxtValor_1", "5"}}), "Registre solo uno de los dos importes.",
     "TxtValor_0"},
    {"importe cero", Perd, Con(kPerdida, {{"TxtValor_0", "0"}}), "El importe debe ser mayor a 0 .", "TxtValor_0"},
    {"importe de ceros", Perd, Con(kPerdida, {{"TxtValor_0", ""}, {"TxtValor_1", "000"}}),
     "El importe debe ser mayor a 0 .", "TxtValor_1"},
    {"operacion sin nada", Oper, {}, "Debe seleccionar el tipo de documento.", "cboTipoDoc"},
    {"operacion sin numero", Oper, Hasta(kOper, "txtNumDoc"), "Registre el número de documento.", "txtNumDoc"},
    {"operacion DNI de 7", Oper, Con(kOper, {{"cboTipoDoc", "1"}, {"txtNumDoc", "1234567"}}),
     "El número de documento es incorrecto.", "txtNumDoc"},
    {"operacion RUC invalido", Oper, Con(kOper, {{"txtNumDoc", "20130000012"}}), "El número de RUC es incorrecto.",
     "txtNumDoc"},
    {"operacion RUC del declarante", Oper, Con(kOper, {{"txtNumDoc", kRuc}}),
     "El número de RUC no debe ser igual al RUC del declarante.", "txtNumDoc"},
    {"operacion sin nombre", Oper, Con(kOper, {{"txtDesNomRazon", "  "}}), "Registre los nombres o razón social .",
     "txtDesNomRazon"},
    {"inicio vacio", Oper, Hasta(kOper, "mkeFecContrato"), "Registre correctamente la fecha .", "mkeFecContrato"},
    {"inicio 1949", Oper, Con(kOper, {{"mkeFecContrato", "31/12/1949"}}), "La Fecha no es Válida.", "mkeFecContrato"},
    {"inicio 2010", Oper, Con(kOper, {{"mkeFecContrato", "01/01/2010"}}), "La Fecha no es Válida.", "mkeFecContrato"},
    {"inicio imposible", Oper, Con(kOper, {{"mkeFecContrato", "30/02/2009"}}), "La Fecha no es Válida.",
     "mkeFecContrato", {"La Fecha no es Válida."}},
    {"sin plazo", Oper, Hasta(kOper, "optPlazoDuracion"), "Seleccione si el plazo de duración es o no indefinido ."},
    {"fin vacio", Oper, Hasta(kOper, "mkeFecFinContrato"), "Registre correctamente la fecha de fin del contrato.",
     "mkeFecFinContrato"},
    {"fin antes del inicio", Oper, Con(kOper, {{"mkeFecFinContrato", "31/01/2009"}}),
     "La fecha de fin del contrato no es válida.", "mkeFecContrato"},
    {"fin en 2100", Oper, Con(kOper, {{"mkeFecFinContrato", "01/01/2100"}}), "La fecha de fin del contrato no es válida.",
     "mkeFecContrato"},
    {"desuso sin nada", Des, {}, "Debe seleccionar el tipo de activo.", "cboInformeElabPor"},
    {"sin informe", Des, Hasta(kDes, "txtNumInforme"), "Registre el número del informe técnico.", "txtNumInforme"},
    {"informe de un guion", Des, Con(kDes, {{"txtNumInforme", "-"}}), "El número del informe técnico es inválido.",
     "txtNumInforme"},
    {"informe de guiones", Des, Con(kDes, {{"txtNumInforme", "---"}}), "El número del informe técnico es inválido.",
     "txtNumInforme"},
    {"informe sin año", Des, Con(kDes, {{"mkeFecInfTecnico", "1005"}}), "Registre correctamente la fecha .",
     "mkeFecInfTecnico"},
    {"informe imposible", Des, Con(kDes, {{"mkeFecInfTecnico", "31/02/2009"}}), "La Fecha registrada no es Válida.",
     "mkeFecInfTecnico", {"La Fecha no es Válida."}},
    {"informe 1949", Des, Con(kDes, {{"mkeFecInfTecnico", "31/12/1949"}}), "La fecha registrada no es Válida.",
     "mkeFecInfTecnico"},
    {"informe mañana", Des, Con(kDes, {{"mkeFecInfTecnico", "16/06/2010"}}),
     "La fecha del informe técnico  no puede ser mayor a la fecha actual", "mkeFecInfTecnico"},
    {"desuso sin tipo", Des, Hasta(kDes, "cboTipoDoc"), "Debe seleccionar el tipo de documento.", "cboTipoDoc"},
    {"desuso RUC corto", Des, Con(kDes, {{"txtNumDoc", "2013000001"}}), "El número de documento es incorrecto.",
     "txtNumDoc"},
    {"desuso RUC del declarante", Des, Con(kDes, {{"txtNumDoc", kRuc}}),
     "El número de RUC no debe ser igual al RUC del declarante.", "txtNumDoc"},
    {"desuso sin nombre", Des, Con(kDes, {{"txtDesNomRazon", ""}}), "Registre los nombres o razón social .",
     "txtDesNomRazon"},
    {"sin colegiatura", Des, Con(kDes, {{"txtNumColegiatura", " "}}), "Debe registrar el número de colegiatura.",
     "txtNumColegiatura"},
    {"desuso vacio", Des, Hasta(kDes, "mkeFecDesuso"), "Registre correctamente la fecha .", "mkeFecDesuso"},
    {"desuso imposible", Des, Con(kDes, {{"mkeFecDesuso", "30/02/2009"}}), "La registrada Fecha no es Válida.",
     "mkeFecDesuso", {"La Fecha no es Válida."}},
    {"desuso 2008", Des, Con(kDes, {{"mkeFecDesuso", "31/12/2008"}}), "La fecha registrada no es Válida.",
     "mkeFecDesuso"},
    {"desuso 2010", Des, Con(kDes, {{"mkeFecDesuso", "01/01/2010"}}), "La fecha registrada no es Válida.",
     "mkeFecDesuso"},
    {"sin valor", Des, Con(kDes, {{"txtBien", ""}}), "Registre el valor del bien a la fecha de retiro.", "txtBien"},
    {"valor cero", Des, Con(kDes, {{"txtBien", "0"}}), "El valor del bien a la fecha de retiro debe ser mayor a 0.",
     "txtBien"},
    {"valor de ceros", Des, Con(kDes, {{"txtBien", "000"}}),
     "El valor del bien a la fecha de retiro debe ser mayor a 0.", "txtBien"},
};


TEST_F(Perdidas, EachEntryStopsAtItsFirstFailingCheckAndWritesNothing) {
  // The contracts window cannot be opened like the others because it needs its kind. Comparing
  // addresses works because EntradaOperacFinancieras returns a reference to one and the same
  // descriptor.
  const auto abre = [](const DescriptorEntrada& d) {
    return &d == &EntradaOperacFinancieras() ? Operacion() : Entrada(d);
  };
  prueba::CompruebaReglas(host_, kCasos, abre);
  // What only a clock inside the fiscal year shows: a ruling and a disuse after today.
  validaciones::FijaReloj([] { return vb::Date{2009, 8, 15}; });
  // With today at 15/08/2009, the date 16/08/2009 lies inside the fiscal year and fails only for
  // being one day ahead. Under the 2010 clock a disuse date after today is already refused by the
  // check on the year, so its own message could not be reached.
  const Caso hoy[] = {
      {"resolucion tras hoy", Perd, Con(kPerdida, {{"mkeFecResolJudic", "16/08/2009"}}),
       "La fecha de resolución judicial no es válida.", "mkeFecResolJudic"},
      {"desuso tras hoy", Des, Con(kDes, {{"mkeFecDesuso", "16/08/2009"}}),
       "La fecha del desuso u obsolescencia no puede ser mayor a la fecha actual", "mkeFecDesuso"},
  };
  prueba::CompruebaReglas(host_, hoy, abre);
  // Checked once after both runs: a single refused entry that had still been written would leave a
  // row in one of the three tables.
  for (const char* t : {"TMPF909PEREXTRA", "TMPF915OPERFIN", "TMPF915DESUSO"})
    EXPECT_EQ(Db().Lookup(std::string("SELECT COUNT(*) FROM ") + t).toText(), "0") << t;
}

// ---- Extraordinary losses ----

// The answers' controls as the rules leave them: E enabled or D disabled, the ruling date's
// text, the court's code and each caption.
std::string Estado(FrmEntradaDetalle& f) {
  const auto e = [](bool b) { return b ? "E" : "D"; };
  ui::OptionArray& h = *f.Opciones("OptPerdidaExtraorHecho");
  // Reads as one line, for example "probado EE[1]E fecha E01/07/2009E juzgado E[4]E": both proof
  // buttons enabled, answer 1, caption enabled; the date box enabled with its text and caption;
  // the court enabled with code 4 and its caption. A single comparison thus catches a control left
  // open or a value left behind.
  return std::string("probado ") + e(h(0).Enabled()) + e(h(1).Enabled()) + "[" + f.Texto("OptPerdidaExtraorHecho") +
         "]" + e(f.Etiqueta("OptPerdidaExtraorHecho")->isEnabled()) + " fecha " + e(f.Habilitado("mkeFecResolJudic")) +
         f.Texto("mkeFecResolJudic") + e(f.Etiqueta("mkeFecResolJudic")->isEnabled()) + " juzgado " +
         e(f.Habilitado("cboIdentifJuzgado")) + "[" + f.Texto("cboIdentifJuzgado") + "]" +
         e(f.Etiqueta("cboIdentifJuzgado")->isEnabled());
}

TEST_F(Perdidas, TheAnswersOpenAndClearTheRulingAndItsCourt) {
  // The state on opening, and also the state to which Yes on the useless action must return:
  // nothing enabled, no answer, the empty date mask and no court.
  const std::string cerrado = "probado DD[]D fecha D__/__/____D juzgado D[]D";
  // Each case replays answers in order. No to the useless action opens the proof question alone;
  // Yes to that opens date and court. Changing the proof to No empties and closes both, and
  // disables the question's own caption while its buttons stay enabled. Yes to the useless action
  // clears the proof answer too, and the last case shows that going back to No does not restore
  // it.
  const struct {
    const char* nombre;
    Pasos pasos;
    std::string estado;
  } casos[] = {
      {"al abrir", {}, cerrado},
      {"inutil No", {{"OptPerdExtraorHInutil", "0"}}, "probado EE[]E fecha D__/__/____D juzgado D[]D"},
      {"probado Si", {{"OptPerdExtraorHInutil", "0"}, {"OptPerdidaExtraorHecho", "1"}, {"mkeFecResolJudic", "01/07/2009"},
                      {"cboIdentifJuzgado", "4"}},
       "probado EE[1]E fecha E01/07/2009E juzgado E[4]E"},
      {"probado No tras Si",
       {{"OptPerdExtraorHInutil", "0"}, {"OptPerdidaExtraorHecho", "1"}, {"mkeFecResolJudic", "01/07/2009"},
        {"cboIdentifJuzgado", "4"}, {"OptPerdidaExtraorHecho", "0"}},
       "probado EE[0]D fecha D__/__/____D juzgado D[]D"},
      {"inutil Si tras todo",
       {{"OptPerdExtraorHInutil", "0"}, {"OptPerdidaExtraorHecho", "1"}, {"mkeFecResolJudic", "01/07/2009"},
        {"cboIdentifJuzgado", "4"}, {"OptPerdExtraorHInutil", "1"}},
       cerrado},
      {"inutil No otra vez",
       {{"OptPerdExtraorHInutil", "0"}, {"OptPerdidaExtraorHecho", "1"}, {"OptPerdExtraorHInutil", "1"},
        {"OptPerdExtraorHInutil", "0"}},
       "probado EE[]E fecha D__/__/____D juzgado D[]D"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Every case gets a fresh window, since the state left by earlier answers is what is being
    // tested.
    auto f = Entrada(Perd());
    Pon(*f, c.pasos);
    EXPECT_EQ(Estado(*f), c.estado);
  }
  // The court list: a blank first item, then the four courts by code, the code after the name.
  auto f = Entrada(Perd());
  ui::ComboBox& l = *f->Combo("cboIdentifJuzgado");
  ASSERT_EQ(l.ListCount(), 5);
  // The blank item is 75 spaces wide and not an empty string. In the other items the name is at
  // the left and the code within the last ten characters.
  EXPECT_EQ(l.List(0), std::string(75, ' '));
  EXPECT_EQ(vb::Trim(vb::Left(l.List(1), 20)), "Juzgado Civil");
  EXPECT_EQ(vb::Trim(vb::Right(l.List(4), 10)), "4");
}

TEST_F(Perdidas, LossesAreNumberedHighestPlusOneAndStoreWhatTheAnswersAllow) {
  auto f = Entrada(Perd());
  prueba::Activa(*f);
  // Leading zeros are typed so that the stored row can show they are dropped: 0001500 becomes
  // 1500.
  Pon(*f, Con(kPerdida, {{"TxtValor_0", "0001500"}}));
  f->grabar->click();
  QApplication::processEvents();
  EXPECT_EQ(f->Texto("mkePerdidaExtraord"), "__/__/____") << "cleared for the next loss";
  EXPECT_EQ(f->Texto("OptPerdidaExtraorIndem"), "");
  EXPECT_EQ(f->Texto("OptPerdExtraorHInutil"), "");
  EXPECT_EQ(Estado(*f), "probado DD[]D fecha D__/__/____D juzgado D[]D");
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "mkePerdidaExtraord");
  // Clearing the boxes after storing must not itself count as a change, or leaving would ask about
  // an entry that has already been saved.
  EXPECT_FALSE(f->Modificado());
  // A ruling and a court typed, then "Si" to the useless action: none of them is stored.
  Pasos inutil = Con(kPerdida, {{"OptPerdidaExtraorIndem", "1"}, {"TxtValor_0", ""}, {"TxtValor_1", "0250"}});
  // Added at the end so that the answer comes after the ruling and the court have been filled in.
  // It must empty both of them again before the row is stored.
  inutil.emplace_back("OptPerdExtraorHInutil", "1");
  Pon(*f, inutil);
  EXPECT_EQ(Estado(*f), "probado DD[]D fecha D__/__/____D juzgado D[]D");
  f->grabar->click();
  // "No" proved in court: no ruling and no court.
  Pon(*f, Con(kPerdida, {{"OptPerdidaExtraorHecho", "0"}, {"mkeFecResolJudic", ""}, {"cboIdentifJuzgado", ""}}));
  f->grabar->click();
  // The fields are number, loss date, covered, useless action, proved, ruling date, court and the
  // two amounts, then the control code. Loss 2 has 1 for the useless action, so its proof answer
  // and court are empty and its ruling is null; its 0250 is stored as 250 in the second amount.
  // Loss 3 keeps the answer 0 for the proof but has no ruling or court.
  EXPECT_EQ(PerdidasGrabadas(),
            "1/2009-05-10 00:00:00/0/0/1/2009-06-20 00:00:00/2/1500//000000 | "
            "2/2009-05-10 00:00:00/1/1//null///250/000000 | "
            "3/2009-05-10 00:00:00/0/0/0/null//1500//000000");
  // The highest deleted, the next loss takes its number again; a gap below it stays.
  Db().Execute("DELETE FROM TMPF909PEREXTRA WHERE num_corr_perd IN (1, 3)");
  Pon(*f, kPerdida);
  f->grabar->click();
  // Loss 2 was the only one left, so the next number is 2 + 1 = 3, and the free number 1 is not
  // used again.
  EXPECT_EQ(Db().Lookup("SELECT group_concat(num_corr_perd) FROM TMPF909PEREXTRA").toText(), "2,3");
  // Salir's Yes on a new entry stores one more loss under the next number.
  Pon(*f, kPerdida);
  host_.Expect(std::string(kPregunta), ui::vbYes);
  f->salir->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Db().Lookup("SELECT group_concat(num_corr_perd) FROM TMPF909PEREXTRA").toText(), "2,3,4");
}

TEST_F(Perdidas, OnlyTheActionAnswersAndTheAmountsCountAsChangesOfANewLoss) {
  // A new loss is judged as changed by part of its boxes only. The loss date and the insurance
  // answer together still let the window close without a question, while the useless-action answer
  // or an amount alone is enough to ask.
  const struct {
    const char* nombre;
    Pasos pasos;
    bool pregunta;
  } casos[] = {
      {"fecha e indemnizacion", {{"mkePerdidaExtraord", "10/05/2009"}, {"OptPerdidaExtraorIndem", "1"}}, false},
      {"accion inutil", {{"OptPerdExtraorHInutil", "1"}}, true},
      {"importe", {{"TxtValor_1", "7"}}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = Entrada(Perd());
    f->show();
    Pon(*f, c.pasos);
    // The answer is queued only where a question is due; in the first case the window has to close
    // without one.
    if (c.pregunta) host_.Expect(std::string(kPregunta), ui::vbNo);
    f->salir->click();
    EXPECT_FALSE(f->isVisible());
  }
  EXPECT_EQ(PerdidasGrabadas(), "");
}

TEST_F(Perdidas, ALossOpenedToChangeShowsItsAnswersAsksOnSalirAndKeepsItsNumber) {
  // Two losses, one with a ruling and one without, so that loading is seen in both states and the
  // second row can show that changing the first leaves it alone.
  Perdida(3);
  Perdida(5, "0");
  auto f = Entrada(Perd(), 2, {{"sNumPerdida", "3"}});
  f->show();
  EXPECT_EQ(f->Texto("mkePerdidaExtraord"), "02/03/2009");
  EXPECT_EQ(f->Texto("OptPerdidaExtraorIndem"), "1");
  EXPECT_EQ(Estado(*f), "probado EE[1]E fecha E05/04/2009E juzgado E[3]E");
  EXPECT_EQ(f->Texto("TxtValor_0"), "300");
  EXPECT_TRUE(f->Modificado()) << "loading counts as a change";
  // Cancel must leave the window open with its entry, so the same window can go on to be changed
  // and stored below.
  host_.Expect(std::string(kPregunta), ui::vbCancel);
  f->salir->click();
  EXPECT_TRUE(f->isVisible());
  // Answering No to the proof empties the ruling and the court that were loaded, and the amount
  // moves from the first box to the second, because just one of the two may be filled.
  Pon(*f, {{"OptPerdidaExtraorHecho", "0"}, {"TxtValor_0", ""}, {"TxtValor_1", "45"}});
  f->grabar->click();
  EXPECT_FALSE(f->isVisible()) << "a changed loss closes";
  auto g = Entrada(Perd(), 2, {{"sNumPerdida", "5"}});
  EXPECT_EQ(Estado(*g), "probado EE[0]D fecha D__/__/____D juzgado D[]D");
  // Loss 3 keeps its number and now has no ruling, the amount 45 and a new control code. Loss 5
  // still has ABCDEF, so it was opened but never rewritten.
  EXPECT_EQ(PerdidasGrabadas(),
            "3/2009-03-02 00:00:00/1/0/0/null///45/000000 | 5/2009-03-02 00:00:00/1/0/0/null//300//ABCDEF");
  // A loss that is not there: the window opens empty, and storing adds it under that number.
  auto h = Entrada(Perd(), 2, {{"sNumPerdida", "9"}});
  EXPECT_EQ(h->Texto("mkePerdidaExtraord"), "__/__/____");
  EXPECT_FALSE(h->Modificado());
  Pon(*h, Con(kPerdida, {{"OptPerdExtraorHInutil", "1"}}));
  h->grabar->click();
  // The new row takes the 9 it was opened with. Numbering it as a new loss would have given 5 + 1
  // = 6.
  EXPECT_EQ(Db().Lookup("SELECT group_concat(num_corr_perd) FROM TMPF909PEREXTRA").toText(), "3,5,9");
}

TEST_F(Perdidas, AFailingStatementIsReportedUnderTheCaptionAndNothingIsWritten) {
  // The trigger makes each insert into the losses table fail, while reading it still works, so the
  // window loads and numbers the loss as usual and fails at the write.
  Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON TMPF909PEREXTRA BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  auto f = Entrada(Perd());
  f->show();
  Pon(*f, kPerdida);
  // The trigger's own text, disco lleno, does not appear; the window shows the error number and
  // the general message for a broken table rule, under its own caption.
  host_.ExpectExact("Error Número : 3000\nLos cambios solicitados no se realizaron porque no cumplen una regla de "
                    "integridad de la tabla.",
                    kPerdidas, ui::vbCritical);
  f->grabar->click();
  EXPECT_EQ(PerdidasGrabadas(), "");
  EXPECT_TRUE(f->isVisible());
  // The entry must survive a failed write, so that the user can try again without typing it anew.
  EXPECT_EQ(f->Texto("TxtValor_0"), "1500");
  EXPECT_EQ(f->Texto("cboIdentifJuzgado"), "2");
  // The disuse window's duplicate test failing: reported under its caption, the window stays.
  auto g = Entrada(Des());
  g->show();
  Pon(*g, kDes);
  // The table is dropped after the window has been opened and filled, so the first statement to
  // fail is the one run by the store button.
  Db().Execute("DROP TABLE TMPF915DESUSO");
  host_.Expect("Error Número : ");
  g->grabar->click();
  EXPECT_EQ(host_.shown().back().title, kDesuso);
  EXPECT_TRUE(g->isVisible());
}

TEST_F(Perdidas, PastingIsRefusedAndTheClipboardLeftAlone) {
  // The text is made of digits because these three boxes accept digits when typed. An empty box
  // afterwards therefore means that the paste was refused, not that its characters were filtered
  // out.
  QApplication::clipboard()->setText("999");
  for (const auto& [d, caja] : {std::pair{&Perd, "TxtValor_0"}, std::pair{&Oper, "txtDesNomRazon"},
                                std::pair{&Des, "txtNumInforme"}}) {
    SCOPED_TRACE(caja);
    auto f = d == &Oper ? Operacion() : Entrada(d());
    prueba::Activa(*f);
    f->Caja(caja)->setFocus();
    // Both keyboard ways of pasting are tried, Shift+Insert here and Ctrl+V on the next line,
    // since blocking one does not block the other.
    QTest::keyClick(f->Caja(caja), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(f->Caja(caja), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Texto(caja), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "999");
  }
}

// ---- Financial-operation contracts ----

TEST_F(Perdidas, ContractsAreNumberedPerKindAndStoreTheirTerm) {
  // Two contracts of kind 2 exist before any of kind 1. A numbering shared by the kinds would give
  // the first contract of kind 1 the number 3; it must get 1, and the next of kind 2 must get 3.
  Contrato(2, 1);
  Contrato(2, 2);
  auto f = Operacion("1");
  prueba::Activa(*f);
  // The steps stop before the term, and then an end date comes ahead of the answer 1, indefinite.
  // That answer must empty the date and close its box, so the row is stored with a null end date.
  // The name has quotes, a semicolon and a percent sign that must be stored unchanged.
  Pon(*f, Con(Hasta(kOper, "optPlazoDuracion"),
              {{"txtDesNomRazon", "O'HARA; 50% \"SA\""}, {"mkeFecFinContrato", "01/03/2009"}, {"optPlazoDuracion", "1"}}));
  EXPECT_EQ(f->Texto("mkeFecFinContrato"), "__/__/____");
  EXPECT_FALSE(f->Habilitado("mkeFecFinContrato"));
  f->grabar->click();
  QApplication::processEvents();
  EXPECT_EQ(f->Texto("cboTipoDoc"), "") << "cleared for the next contract";
  EXPECT_EQ(f->Texto("txtNumDoc"), "");
  EXPECT_FALSE(f->Habilitado("mkeFecFinContrato")) << "the end date keeps its state";
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "cboTipoDoc");
  EXPECT_FALSE(f->Modificado());
  // The fixed term, answer 0, opens the end date again. After this contract is stored the box
  // stays open, just as it stayed closed after the indefinite one, so clearing the window does not
  // reset it.
  Pon(*f, Con(kOper, {{"cboTipoDoc", "1"}, {"txtNumDoc", "12345678"}}));
  EXPECT_TRUE(f->Habilitado("mkeFecFinContrato"));
  f->grabar->click();
  EXPECT_TRUE(f->Habilitado("mkeFecFinContrato"));
  auto g = Operacion("2");
  Pon(*g, kOper);
  g->grabar->click();
  // The part shared by the two contracts inserted at the start, which must come through unchanged.
  const std::string fijo = std::string("/6/") + kEmpresa + "/BANCO/2009-01-10 00:00:00/2011-01-09 00:00:00/0/000000";
  EXPECT_EQ(Operaciones(), std::string("1/1/6/") + kEmpresa +
                               "/O'HARA; 50% \"SA\"/2009-02-01 00:00:00/null/1/000000 | "
                               "1/2/1/12345678/BANCO X/2009-02-01 00:00:00/2010-12-31 00:00:00/0/000000 | 2/1" +
                               fijo + " | 2/2" + fijo + " | 2/3/6/" + kEmpresa +
                               "/BANCO X/2009-02-01 00:00:00/2010-12-31 00:00:00/0/000000");
  // After storing, Salir closes without a question; a type and a number alone are no change.
  f->show();
  Pon(*f, {{"cboTipoDoc", "6"}, {"txtNumDoc", kEmpresa}});
  f->salir->click();
  EXPECT_FALSE(f->isVisible());
}

TEST_F(Perdidas, TheDocumentTypeSetsTheNumbersLengthAndKeys) {
  auto f = Operacion();
  // A passport number with letters is typed first. Switching to type 1 must discard it, since that
  // type takes 8 characters and the old number would not follow its rules.
  Pon(*f, {{"cboTipoDoc", "7"}, {"txtNumDoc", "AB12"}, {"cboTipoDoc", "1"}});
  EXPECT_EQ(f->Texto("txtNumDoc"), "") << "another type empties the number";
  EXPECT_EQ(f->Caja("txtNumDoc")->MaxLength(), 8);
  EXPECT_EQ(f->Trim("txtDescDoc"), "DOC. NACIONAL DE IDENTIDAD");
  // The first case types twelve digits mixed with other characters: 2013a0000-0119 gives
  // 201300000119, cut to the eleven of a RUC, 20130000011. The passport number loses its hyphen
  // and stops at twelve characters, so the final gh is dropped. In the value box 1a5.0 gives 150,
  // because the point is not accepted.
  const prueba::CasoTeclas casos[] = {
      {"RUC solo digitos", Oper, {{"cboTipoDoc", "6"}}, "txtNumDoc", "2013a0000-0119", "20130000011"},
      {"pasaporte", Oper, {{"cboTipoDoc", "7"}}, "txtNumDoc", "ab-12cd34ef56gh", "AB12CD34EF56"},
      {"nombre", Oper, {}, "txtDesNomRazon", "banco 1 s.a.a.!", "BANCO 1 S.A.A."},
      {"informe", Des, {}, "txtNumInforme", "inf-7'", "INF-7"},
      {"valor", Des, {}, "txtBien", "1a5.0", "150"},
  };
  prueba::CompruebaTeclas(casos, [](const DescriptorEntrada& d) {
    return &d == &EntradaOperacFinancieras() ? Operacion() : Entrada(d);
  });
}

TEST_F(Perdidas, AContractOpenedToChangeLocksItsDocumentAndRewritesItsRowOnly) {
  Contrato(1, 4);
  Contrato(2, 4);  // the other kind's contract with the same number stays
  // The contract is found by its kind and number; its document is passed as well. The type goes in
  // as 6 and the list shows it as 06.
  auto f = Operacion("1", 2, {{"sCorrContrato", "4"}, {"sTipDocumento", "6"}, {"sNumDocumento", kEmpresa}});
  f->show();
  EXPECT_EQ(f->Texto("cboTipoDoc"), "06");
  EXPECT_EQ(f->Texto("txtNumDoc"), kEmpresa);
  EXPECT_FALSE(f->Habilitado("cboTipoDoc"));
  EXPECT_FALSE(f->Habilitado("txtNumDoc"));
  EXPECT_EQ(f->Texto("mkeFecFinContrato"), "09/01/2011");
  EXPECT_TRUE(f->Habilitado("mkeFecFinContrato"));
  EXPECT_EQ(f->Texto("optPlazoDuracion"), "0");
  // As with the losses, a contract loaded for a change already counts as modified, so leaving at
  // once would ask.
  EXPECT_TRUE(f->Modificado());
  // Changing the term to indefinite must remove the end date that was loaded, which the stored row
  // shows as null.
  Pon(*f, {{"txtDesNomRazon", "OTRO BANCO"}, {"optPlazoDuracion", "1"}});
  f->grabar->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Operaciones(), std::string("1/4/6/") + kEmpresa +
                               "/OTRO BANCO/2009-01-10 00:00:00/null/1/000000 | 2/4/6/" + kEmpresa +
                               "/BANCO/2009-01-10 00:00:00/2011-01-09 00:00:00/0/000000");
  // Not there: empty, the document locked; nothing can be stored.
  auto g = Operacion("1", 2, {{"sCorrContrato", "7"}, {"sTipDocumento", "6"}, {"sNumDocumento", kEmpresa}});
  EXPECT_EQ(g->Texto("txtNumDoc"), "");
  EXPECT_FALSE(g->Habilitado("cboTipoDoc"));
  // The first check fails on the empty document type, and because that list is locked the user
  // cannot fill it. Storing therefore cannot add a contract under the number 7.
  host_.Expect("Debe seleccionar el tipo de documento.");
  g->grabar->click();
}

// ---- Assets out of use ----

TEST_F(Perdidas, DisuseRowsAreKeyedByAssetReportAndIssuerWhicheverButtonStores) {
  auto f = Entrada(Des());
  prueba::Activa(*f);
  // The report number is part of the key and is stored without its outer spaces, as INF-9, while
  // the registration number keeps its trailing space, as the text below shows. The apostrophe,
  // semicolon and percent sign in the name must be stored as typed.
  Pon(*f, Con(kDes, {{"txtNumInforme", " INF-9 "}, {"txtDesNomRazon", "D'ONOFRIO; 10%"}, {"txtNumColegiatura", "C 1 "}}));
  f->grabar->click();
  QApplication::processEvents();
  EXPECT_EQ(f->Texto("cboInformeElabPor"), "") << "cleared";
  EXPECT_EQ(f->Texto("mkeFecDesuso"), "__/__/____");
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "cboInformeElabPor");
  const std::string primera = std::string("3/INF-9/2009-05-10 00:00:00/6/") + kEmpresa +
                              "/D'ONOFRIO; 10%/C 1 /150/2009-06-01 00:00:00/000000";
  EXPECT_EQ(Desusos(), primera);
  // The same key by Grabar (the entry kept) and by Salir's Yes: refused, nothing rewritten.
  Pon(*f, Con(kDes, {{"txtBien", "999"}}));
  host_.ExpectExact("Ya se registró el dato.", kDesuso, ui::vbCritical);
  f->grabar->click();
  EXPECT_EQ(f->Texto("txtBien"), "999");
  host_.Expect(std::string(kPregunta), ui::vbYes).ExpectExact("Ya se registró el dato.", kDesuso, ui::vbCritical);
  f->salir->click();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(Desusos(), primera);
  // Another asset type is another row.
  Pon(*f, Con(kDes, {{"cboInformeElabPor", "6"}}));
  f->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT group_concat(cod_activo) FROM TMPF915DESUSO").toText(), "3,6");
  // Only the report number, the document and the registration typed: no question.
  f->show();
  Pon(*f, {{"txtNumInforme", "X"}, {"cboTipoDoc", "1"}, {"txtNumDoc", "12345678"}, {"txtNumColegiatura", "1"}});
  f->salir->click();
  EXPECT_FALSE(f->isVisible());

  // Changed: its key locked and kept, asked on Salir at once, its data rewritten.
  auto g = Entrada(Des(), 2,
                   {{"stipActivo", "3"}, {"sNumInfTecnico", "INF-9"}, {"sTipDocumento", "6"}, {"sNumDocumento", kEmpresa}});
  g->show();
  for (const char* c : {"cboInformeElabPor", "txtNumInforme", "cboTipoDoc", "txtNumDoc"})
    EXPECT_FALSE(g->Habilitado(c)) << c;
  EXPECT_EQ(g->Texto("mkeFecInfTecnico"), "10/05/2009");
  EXPECT_EQ(g->Texto("txtBien"), "150");
  EXPECT_TRUE(g->Modificado());
  Pon(*g, {{"txtBien", "0200"}, {"mkeFecDesuso", "02/06/2009"}});
  host_.Expect(std::string(kPregunta), ui::vbYes);
  g->salir->click();
  EXPECT_FALSE(g->isVisible());
  // The row of asset type 3 has the new value, with 0200 stored as 200, and the new date. The row
  // of type 6, which shares the report and the issuer, keeps its 150 and its date.
  EXPECT_EQ(Filas("SELECT cod_activo || '/' || mto_bien || '/' || fec_desuso AS x FROM TMPF915DESUSO ORDER BY x"),
            "3/200/2009-06-02 00:00:00 | 6/150/2009-06-01 00:00:00");
}

// ---- The list of box 150 ----

TEST_F(Perdidas, TheAmazoniaListTotalsDeletesAndHandsTheTotalBackInParentheses) {
  // These three rows belong to the list and give its first total, 1500 + 2500 + 7 = 4007. The two
  // after them differ in the box or the declarant and must be neither counted nor deleted.
  Inversion(kEmpresa, "1500");
  Inversion("20100113610", "2500");
  Inversion("2013'000001", "7");
  Inversion("20100113610", "900", "151");       // another box
  Inversion(kEmpresa, "800", "150", "20100113610");  // another declarant
  // The script runs while AbreDetalle has the list open. In cmdAccion, button 0 is new, 1 modify,
  // 2 delete and 3 leave.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    EXPECT_EQ(l.windowTitle().toStdString(), kLista);
    EXPECT_EQ(l.HelpContextID, 1045);
    EXPECT_EQ(l.grdDetalleCasilla->RowCount(), 3);
    EXPECT_FALSE(l.grdDetalleCasilla->Columns("casilla").Visible());
    EXPECT_EQ(l.total->Text(), "4,007");
    // No: nothing deleted, the first row current again.
    Elige(l, "20100113610");
    host_.ExpectExact("¿ Esta seguro de eliminar el registro ? ", kLista, ui::vbQuestion | ui::vbYesNo, ui::vbNo);
    l.cmdAccion[2]->click();
    // Even when the answer is No the first row becomes current again, so the selection made before
    // is lost.
    EXPECT_EQ(l.grdDetalleCasilla->Row(), 0);
    EXPECT_EQ(l.total->Text(), "4,007");
    // A number with a quote is deleted as it stands.
    Elige(l, "2013'000001");
    host_.Expect("¿ Esta seguro de eliminar el registro ? ", ui::vbYes);
    l.cmdAccion[2]->click();
    // 4007 - 7 = 4000, recomputed after the delete.
    EXPECT_EQ(l.total->Text(), "4,000");
    // No row current: both buttons refuse, the total is not recomputed.
    l.grdDetalleCasilla->SetRow(-1);
    // The two refusals are queued in the order the buttons are pressed, modify and then delete.
    // Their caption is Error, not the title of the list.
    host_.ExpectExact("Tiene que seleccionar el registro a modificar.", "Error", ui::vbCritical)
        .ExpectExact("Tiene que seleccionar registro a eliminar.", "Error", ui::vbCritical);
    l.cmdAccion[1]->click();
    l.cmdAccion[2]->click();
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo150", "", "", false, "", {}).toText(), "(4,000)");
  // Five rows were inserted and one deleted. The four left are two of this list, one of box 151
  // and one of the other declarant.
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909DETVAR").toText(), "4");

  // Every row deleted: an empty total, the refusals of an empty list, an empty result.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    // Two rows are left in this list. No row is selected before pressing delete, because the list
    // opens with a current row and has one again after the first delete.
    for (int i = 0; i < 2; ++i) {
      host_.Expect("¿ Esta seguro de eliminar el registro ? ", ui::vbYes);
      l.cmdAccion[2]->click();
    }
    EXPECT_EQ(l.total->Text(), "");
    host_.ExpectExact("No existen datos para modificar.", "Error", ui::vbCritical)
        .ExpectExact("No existen datos para eliminar.", "Error", ui::vbCritical);
    l.cmdAccion[1]->click();
    l.cmdAccion[2]->click();
    l.cmdAccion[3]->click();
  }));
  // With no rows the result is empty: there are no parentheses around nothing and no zero. The two
  // rows left in the table belong to the other box and the other declarant.
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo150", "", "", false, "", {}).toText(), "");
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909DETVAR").toText(), "2");
}

TEST_F(Perdidas, NewAndModifyOpenTheInvestmentEntryAndASentCopyKeepsOnlySalir) {
  Inversion(kEmpresa, "1500");
  Inversion("20100113610", "2500");
  // The same script receives the list and the entry windows opened from it. The cast tells them
  // apart: for an entry window the script fills it and returns, and otherwise it goes on as the
  // list.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    if (auto* e = dynamic_cast<FrmEntradaDetalle*>(&d)) {
      // An empty company number means that the window was opened for a new investment; for a
      // change it opens with the number of the current row.
      if (e->Caja("TxtNumDoc")->Text().empty()) {  // new: one company more
        Pon(*e, {{"TxtNumDoc", "20100070988"}, {"TxtRazon", "SELVA SAC"}, {"txtMontoInv", "1000"}});
        e->grabar->click();
        // A new entry stays open after storing, ready for another company, so it has to be closed
        // here. The change below closes by itself once stored.
        e->salir->click();
      } else {  // modify: the company passed, its amount changed
        EXPECT_EQ(e->Texto("TxtNumDoc"), "20100113610");
        Pon(*e, {{"txtMontoInv", "3000"}});
        e->grabar->click();
      }
      return;
    }
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    l.cmdAccion[0]->click();
    // 1500 + 2500 + 1000 = 5000: the list has read its rows again after the entry window closed.
    EXPECT_EQ(l.total->Text(), "5,000");
    Elige(l, "20100113610");
    const int fila = l.grdDetalleCasilla->Row();
    // The row must not be the first one. If it were, a list that simply went back to its first row
    // after the change would pass the check below.
    ASSERT_GT(fila, 0);
    l.cmdAccion[1]->click();
    EXPECT_EQ(l.grdDetalleCasilla->Row(), fila) << "the changed row stays current";
    // 5000 - 2500 + 3000 = 5500.
    EXPECT_EQ(l.total->Text(), "5,500");
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo150", "", "", false, "", {}).toText(), "(5,500)");
  EXPECT_EQ(Filas("SELECT nro_ruc || '/' || monto AS x FROM TMPF909DETVAR ORDER BY x"),
            std::string("20100070988/1000 | 20100113610/3000 | ") + kEmpresa + "/1500");

  CopiaEnviada("TMPF909DETVAR", "1");
  // Only the row under correl 1 is altered, so the sent copy and the current rows give different
  // totals: 100 + 3000 + 1500 = 4600 against 5500.
  Db().Execute("UPDATE TMPF909DETVAR SET monto = 100 WHERE correl = '1' AND nro_ruc = '20100070988'");
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    // New, modify and delete are disabled in a sent copy; the leave button is the one still used,
    // and it hands the total back as usual.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.cmdAccion[i]->Enabled());
    l.grdDetalleCasilla->DblClick();  // opens nothing: an unexpected window would fail
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo150", "", "", true, "1", {}).toText(), "(4,600)")
      << "the sent copy's own rows";
}

}  // namespace
}  // namespace anexos
