/*
 * Holds the annex registers of the declaration as data, one row for each question with its list,
 * and finds a row from a control or from a data control's name. Both lookups and the span accessor
 * pass through a checked accessor, which looks for repeated controls and data names the first time
 * it runs and then hands back the same static table. The list query is built from a row's fields,
 * so two registers can share one working table and be told apart by the kind of operation. Rows
 * are constant and live as long as the program, so callers may keep the pointers they are given.
 */
#include "registros_anexo.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "modal_host.h"

namespace declaracion {

using C = Control;
using E = ElementoParametro;
using B = Bloqueo;

namespace {

// The default button matters because these boxes confirm a delete: with the second button as
// default, pressing Enter at once answers No and the record stays. Six of the registers ask with
// exactly this style, and the operations administered for third parties make it seven.
constexpr int kPreguntaNoPorDefecto = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
// Without vbDefaultButton2 the first button, Yes, is the default, so Enter confirms the delete.
// Only the vehicles ask this way; merging this constant with the one above would change what Enter
// does there.
constexpr int kPreguntaSiPorDefecto = ui::vbYesNo | ui::vbQuestion;
// Also Yes by default, but with the information icon instead of the question mark. Only the
// obsolescence register uses it.
constexpr int kInformacionSiPorDefecto = ui::vbYesNo | ui::vbInformation;

// The refusal shared by eight of the nine registers when "&Eliminar" finds no row chosen. The
// operations administered for third parties carry their own text ("seleccionar el registro"), so a
// change here does not reach them.
constexpr std::string_view kFilaVacia = "Tiene que seleccionar registro a eliminar.";

// The financial operations: administered by another party (the administrator's data) or
// administered for third parties (the administered party's).
std::vector<ColumnaGrilla> OperacionesFinancieras(std::string_view tipoDoc, std::string_view numeroDoc,
                                                  std::string_view nombres, std::string_view plazo) {
  // Both kinds of operation read the same fields, so only the headings are parameters; even the
  // term's heading is one, since the two registers spell it differently ("Duracion", "Duración").
  // The two hidden columns are not decoration: correl_cont feeds the "&Modificar" array and the
  // delete key of both registers, and ind_tipo_oper holds the kind that separates their rows in
  // the shared table. Pass string literals, as both callers do, because the resulting columns stay
  // in a static table and a view of a temporary string would not outlive the call.
  return UneColumnas(ColumnasClaveDeclaracion(),
                     {ColumnaOculta("ind_tipo_oper", "ind_tipo_oper"), ColumnaOculta("correl_cont", "correl_cont"),
                      {.campo = "tip_documento", .titulo = tipoDoc, .codigos = kTiposDocumento},
                      {.campo = "num_documento", .titulo = numeroDoc},
                      {.campo = "des_nom_razon", .titulo = nombres},
                      {.campo = "fec_ini_contrato", .titulo = "Fecha de Inicio del Contrato"},
                      {.campo = "ind_plazo", .titulo = plazo, .items = ItemsSiNo()},
                      {.campo = "fec_fin_contrato", .titulo = "Fecha de Fin del Contrato"}});
}

// One register a row: its name; its page (caption, tab control, index, question, own boxes);
// question, answer box and coding, the answer it is loaded after; buttons, grid, data control, working table, kind of
// operation; columns; the question's confirmation and whether its answer marks the declaration
// modified; the detail window's key and the first layout column; "&Nuevo"'s array; how
// "&Modificar" is refused and its array; the positioning; "&Eliminar"'s refusals, question and
// style, key columns, and whether a declined delete places the row; the checks; the sent
// copy's lock of the question and of the buttons.
const std::vector<RegistroAnexo>& Tabla() {
  // Built once, on the first call, and positional: a value left out or swapped shifts into the
  // neighbouring field, so keep empty ones as {}. Row order is not loading order. Following the
  // answers each one is loaded after, 828 leads to shrinkage (874), then 873, 875 and 827;
  // likewise 870 leads to 218 and then 219, although the row of 219 stands before that of 218. In
  // the parameter arrays E{"2"} carries a fixed value, E{{}, "correl_cont"} names a column to take
  // it from, and E{} stays blank.
  static const std::vector<RegistroAnexo> kRegistros = {
      {"mermas", "Mermas", C::SSTab6, 0, "¿ Ha deducido gastos por mermas en el ejercicio gravable 2009 ?", {},
       C::OptMermas, 874, Codificacion::SiNo, 828, C::cmdMermas, C::grdMermas, "dtaMermas", "TMPF909MERMAS", 0,
       UneColumnas(ColumnasClaveDeclaracion(),
                   {{.campo = "ind_inf_tecnico",
                     .titulo = "Informe Técnico Elaborado por ",
                     .codigos = ListaCodigos{"838", 1, 45, true}},
                    {.campo = "num_inf_tecnico", .titulo = "Número de Informe Técnico"},
                    {.campo = "fec_inf_tecnico", .titulo = "Fecha de Informe Técnico"},
                    {.campo = "tip_documento", .titulo = "Tipo de Documento", .codigos = kTiposDocumento},
                    {.campo = "num_documento", .titulo = "Número de Documento"},
                    {.campo = "des_nom_razon", .titulo = "Apellidos y Nombres o Razón Social"},
                    {.campo = "num_colegiatura", .titulo = "N° Coleg. Profesional"},
                    {.campo = "mto_merma", .titulo = "Importe de la Merma en S/. ", .formato = kFormatoMonto}}),
       "Usted tiene registrado detalle de Mermas. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetalleMermas", "tip_doc_d", {E{}, E{}, E{}, E{}}, RehusoModificar::SinValor, "tip_documento",
       {E{{}, "ind_inf_tecnico"}, E{{}, "num_inf_tecnico"}, E{{}, "tip_documento"}, E{{}, "num_documento"}},
       Colocacion::Primera, {}, kFilaVacia, "Desea eliminar los datos de la merma ?", kPreguntaNoPorDefecto,
       {"ind_inf_tecnico", "num_inf_tecnico", "tip_documento", "num_documento"}, false,
       {7, 10,
        {"Información complementaria - Mermas : Indicar si ha deducido gastos por mermas en el ejercicio gravable ",
         "."},
        {"Información complementaria - Mermas : Sí ha deducido gastos por mermas en el ejercicio gravable ",
         " debe registrarlos."}},
       B::Segundo, B::Segundo},
      {"desmedros", "Desmedros", C::SSTab6, 1,
       "¿ Ha deducido gastos por desmedros en el ejercicio gravable 2009 ?", {},
       C::OptDesmedros, 873, Codificacion::SiNo, 874, C::cmdDesmedros, C::grdDesmedros, "dtaDesmedros",
       "TMPF909DESMEDROS", 0,
       UneColumnas(ColumnasClaveDeclaracion(),
                   {ColumnaOculta("num_corr_desm", "num_corr_desm"),
                    {.campo = "ind_destruccion",
                     .titulo = "Destrucción efectuada ante",
                     .codigos = ListaCodigos{"839", 1, 20, true}},
                    {.campo = "tip_documento", .titulo = "Tipo Documento", .codigos = kTiposDocumento},
                    {.campo = "num_documento", .titulo = "Número Documento"},
                    {.campo = "des_ape_nom", .titulo = "Apellidos y nombres"},
                    {.campo = "id_juzg_paz", .titulo = "Identificación Juzgado de Paz"},
                    {.campo = "fec_com_kobal", .titulo = "Fecha de comunicación previa a KOBAL "},
                    {.campo = "fec_destruccion", .titulo = "Fecha de destrucción"},
                    {.campo = "mto_desmedro", .titulo = "Importe del Desmedro en S/. ", .formato = kFormatoMonto}}),
       "Usted tiene registrado detalle de Desmedros. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetalleDesmedros", "tip_doc_d", {E{}, E{}, E{}, E{}, E{}}, RehusoModificar::SinValor,
       "tip_documento",
       {E{{}, "ind_destruccion"}, E{{}, "tip_documento"}, E{{}, "num_documento"}, E{{}, "id_juzg_paz"},
        E{{}, "num_corr_desm"}},
       Colocacion::Primera, {}, kFilaVacia, "Desea eliminar los datos del desmedro ?", kPreguntaNoPorDefecto,
       {"ind_destruccion", "tip_documento", "num_documento", "id_juzg_paz", "num_corr_desm"}, false,
       {7, 12,
        {"Información complementaria - Desmedros : Indicar si ha deducido gastos por desmedros en el ejercicio "
         "gravable ",
         "."},
        {"Información complementaria - Desmedros : Sí ha deducido gastos por desmedros en el ejercicio gravable ",
         " debe registrarlos."}},
       B::Segundo, B::Segundo},
      {"regalías", "Regalías a Beneficiarios Domiciliados", C::SSTab4, 9,
       "¿ Ha devengado Regalías a Beneficiarios Domiciliados durante el ejercicio 2009?", {}, C::OptRegalias, 875,
       Codificacion::SiNo, 873, C::cmdRegalias, C::grdRegalias, "dtaRegalias", "TMPF909REGALIAS", 0,
       UneColumnas(ColumnasClaveDeclaracion(),
                   {{.campo = "fec_contrato", .titulo = "Fecha de Contrato"},
                    {.campo = "tip_documento", .titulo = "Tipo Doc.", .codigos = kTiposDocumento},
                    {.campo = "num_documento", .titulo = "Número Documento"},
                    {.campo = "des_ape_nom", .titulo = "Nombre del Beneficiario Domiciliado"},
                    {.campo = "mto_regalia", .titulo = "Monto Devengado (S/.)", .formato = kFormatoMonto}}),
       "Usted tiene registrado detalle de Regalías. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetalleRegalias", "tip_doc_d", {E{}, E{}, E{}}, RehusoModificar::SinValor, "tip_documento",
       {E{{}, "tip_documento"}, E{{}, "num_documento"}, E{{}, "fec_contrato"}}, Colocacion::Primera, {}, kFilaVacia,
       "Desea eliminar los datos de la regalía ?", kPreguntaNoPorDefecto,
       {"tip_documento", "num_documento", "fec_contrato"}, false,
       {9, 14,
        {"Información complementaria - Regalías : Indicar si ha devengado Regalías a Beneficiarios domiciliados "
         "durante el ejercicio ",
         ""},
        {"Información complementaria - Regalías : Si ha devengado Regalías a Beneficiarios domiciliados durante el "
         "ejercicio ",
         " debe registrarlas."}},
       B::Segundo, B::Segundo},
      {"desuso u obsolescencia", "Desuso u Obsolescencia", C::SSTab4, 1,
       "¿Ha realizado deducciones por desuso u obsolescencia en el ejercicio gravable 2009? ", {}, C::optDesuso, 830,
       Codificacion::SiNo, 662, C::cmdDistribucion, C::grdDesuso, "dtaDesuso", "TMPF915DESUSO", 0,
       UneColumnas(ColumnasClaveDeclaracion(),
                   {{.campo = "cod_activo", .titulo = "Tipo de Activo", .codigos = ListaCodigos{"848", 1, 45, true}},
                    {.campo = "num_inf_tecnico", .titulo = "Número de Informe Técnico"},
                    {.campo = "fec_inf_tecnico", .titulo = "Fecha de Informe Técnico"},
                    {.campo = "tip_documento", .titulo = "Tipo de Documento", .codigos = kTiposDocumento},
                    {.campo = "num_documento", .titulo = "Número de Documento"},
                    {.campo = "des_nom_razon", .titulo = "Apellidos y Nombres o Razón Social"},
                    {.campo = "mto_bien", .titulo = "Valor del Bien a la fecha de retiro"},
                    {.campo = "fec_desuso", .titulo = "Fecha de desuso"},
                    {.campo = "num_colegiatura", .titulo = "Nro. de Colegiatura"}}),
       "Usted tiene registrado detalle de deducciones por desuso u obsolescencia . Si selecciona NO se eliminarán "
       "los registros. ¿Desea continuar?",
       true, "frmDetalleDesuso", "tip_doc_d", {E{}, E{}, E{}, E{}}, RehusoModificar::Mensajes, {},
       {E{{}, "cod_activo"}, E{{}, "num_inf_tecnico"}, E{{}, "tip_documento"}, E{{}, "num_documento"}},
       Colocacion::SobreCero, "No existen datos para eliminar.", kFilaVacia, "¿Esta seguro de eliminar el registro?",
       kInformacionSiPorDefecto, {"tip_documento", "num_documento", "num_inf_tecnico", "cod_activo"}, true,
       {1, 16,
        {"Información complementaria - desuso u obsolescencia : Indique si ha realizado deducciones por desuso u "
         "obsolescencia durante el ejercicio gravable ",
         "."},
        {"Información complementaria - desuso u obsolescencia  : Si ha realizado deducciones por desuso u "
         "obsolescencia durante el ejercicio gravable ",
         " debe registrarlas."}},
       B::Segundo, B::Primero},
      {"pérdidas extraordinarias", "Pérdidas Extraordinarias", C::SSTab4, 2,
       "¿ Ha sufrido pérdidas extraordinarias por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio "
       "durante el 2009 ?",
       {}, C::OptPerdidaExtraord, 827, Codificacion::SiNo, 875, C::cmdPerdidasExtraord, C::grdPerdidasExtraord,
       "dtaPerdidasExtraord", "TMPF909PEREXTRA", 0,
       UneColumnas(
           ColumnasClaveDeclaracion(),
           {ColumnaOculta("num_corr_perd", "num_corr_perd"),
            {.campo = "fec_perd_extra", .titulo = "Fecha de la Pérdida Extraordinaria"},
            {.campo = "ind_perd_cub",
             .titulo = "¿La Pérdida está cubierta por indemnizaciones o seguros?",
             .items = ItemsSiNo()},
            {.campo = "ind_hech_inut",
             .titulo = "¿Es inútil ejercitar acción judicial por el hecho delictuoso?",
             .items = ItemsSiNo()},
            {.campo = "ind_hech_delic",
             .titulo = "¿El hecho delictuoso ha sido probado judicialmente?",
             .items = ItemsSiNo()},
            {.campo = "fec_res_judic", .titulo = "Fecha de Resolución Judicial"},
            {.campo = "ind_ident_juz",
             .titulo = "Identificación del Juzgado",
             .codigos = ListaCodigos{"836", 1, 20, true}},
            {.campo = "mto_caso_fort",
             .titulo = "Monto Pérdida por Caso Fortuito o Fuerza Mayor",
             .formato = kFormatoMonto},
            {.campo = "mto_del_comet",
             .titulo = "Monto por Delitos Cometidos por Dependientes o Terceros",
             .formato = kFormatoMonto}}),
       "Usted tiene registrado detalle de Pérdidas Extraordinarias. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?",
       true, "frmPerdidasExtraord", "tip_doc_d", {E{}}, RehusoModificar::SinValor, "num_corr_perd",
       {E{{}, "num_corr_perd"}}, Colocacion::Primera, {}, kFilaVacia,
       "Desea eliminar los datos de la pérdida extraordinaria ?", kPreguntaNoPorDefecto, {"num_corr_perd"}, false,
       {2, 18,
        {"Información complementaria - Pérdidas Extraordinarias : Indique si ha sufrido pérdidas extraordinarias "
         "por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio durante el ejercicio ",
         "."},
        {"Información complementaria - Pérdidas Extraordinarias : Si ha sufrido pérdidas extraordinarias por caso "
         "fortuito, fuerza mayor o delitos cometidos en su perjuicio durante el ejercicio ",
         " debe registrarlas."}},
       B::Segundo, B::Segundo},
      // The rentals' checks hang on sub-tab 1, which an unaffected taxpayer has disabled; their
      // own sub-tab 6 never is. A sent copy leaves their question as it is.
      {"alquileres", "Alquileres Pagados", C::SSTab4, 6,
       "¿Ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio ?", {}, C::OptAlquileres,
       829, Codificacion::SiNo, 811, C::cmdAlquileres, C::grdAlquileres, "dtaAlquileres", "TMPF909ALQUILER", 0,
       {ColumnaOculta("tip_doc_d", "tip_doc_d"), ColumnaOculta("doc_id_d", "doc_id_d"),
        ColumnaOculta("periodo", "periodo"),
        {.campo = "des_nom_razon",
         .titulo = "Apellidos y nombres, denominación o razón social del que le alquila  o sub-alquila los bienes"},
        {.campo = "tipo_doc", .titulo = "Tipo de Documento", .codigos = kTiposDocumento},
        {.campo = "nro_doc", .titulo = "Número de Documento"},
        {.campo = "mto_alquiler", .titulo = "Monto  anual del alquiler (S/.)", .formato = kFormatoMonto}},
       "Usted tiene registrado detalle de gastos por alquileres. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?",
       true, "frmDetalleAlquileres", "tip_doc_d", {E{}, E{}, E{}, E{}}, RehusoModificar::Mensajes, {},
       {E{{}, "tipo_doc"}, E{{}, "nro_doc"}}, Colocacion::SobreCero, "No existen registros para eliminar.", kFilaVacia,
       "Desea eliminar los datos del alquiler ?", kPreguntaNoPorDefecto, {"tipo_doc", "nro_doc"}, false,
       {1, 20,
        {"Información complementaria - Alquileres pagados : Indique si ha pagado alquiler por algún bien mueble o "
         "inmueble durante el ejercicio ",
         "."},
        {"Información complementaria - Alquileres pagados : Si ha pagado alquiler por algún bien mueble o inmueble "
         "durante el ejercicio ",
         " debe registrarlos."}},
       B::Nunca, B::Segundo},
      {"operaciones administradas a terceros", "Operaciones Financieras Administradas a Terceros", C::SSTab7, 1,
       "¿Durante el 2009 han administrado operaciones financieras que correspondan a terceros?", {},
       C::OptOperAdminFin, 219, Codificacion::SiNo, 218, C::cmdAdministradorOper, C::grdAdmistOperaciones,
       "dtaAdministradorOper", "TMPF915OPERFIN", 2,
       OperacionesFinancieras("Tipo de Documento del Administrado", "Número de Documento del Administrado",
                              "Apellidos y Nombres o Razón Social  del Administrado", "Plazo de Duracion Indefinido"),
       "Usted tiene registrado detalle de operaciones administradas. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?",
       false, "frmOperacFinancieras", "tip_doc_d", {E{"2"}, E{}, E{}, E{}}, RehusoModificar::AlFinal, {},
       {E{"2"}, E{{}, "correl_cont"}, E{{}, "tip_documento"}, E{{}, "num_documento"}}, Colocacion::Primera, {},
       "Tiene que seleccionar el registro a eliminar.", "Desea eliminar los datos de la operacion ?",
       kPreguntaNoPorDefecto, {"correl_cont", "tip_documento", "num_documento"}, false,
       {8, 22,
        {"Información complementaria - Operaciones Financieras :  Indique si durante el ",
         " ha administrado operaciones financieras que correspondan a terceros."},
        {"Información complementaria - Operaciones Financieras :  Si durante el ",
         " ha administrado operaciones financieras que correspondan a terceros debe registrarlas."}},
       B::Segundo, B::Segundo},
      {"operaciones que le han administrado", "Operaciones Financieras que le han Administrado", C::SSTab7, 0,
       "¿Durante el 2009 le han administrado sus operaciones financieras?", {}, C::OptOperFinAdmin, 218,
       Codificacion::SiNo, 870, C::cmdOperAdminis, C::grdOperAdministradas, "dtaOperAdministradas", "TMPF915OPERFIN",
       1,
       OperacionesFinancieras("Tipo de Documento del Administrador", "Número de Documento del Administrador",
                              "Apellidos y Nombres o Razón Social del Administrador", "Plazo de Duración Indefinido"),
       "Usted tiene registrado detalle de operaciones. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?",
       false, "frmOperacFinancieras", "tip_doc_d", {E{"1"}, E{}, E{}, E{}}, RehusoModificar::SinValor, "correl_cont",
       {E{"1"}, E{{}, "correl_cont"}, E{{}, "tip_documento"}, E{{}, "num_documento"}}, Colocacion::Primera, {},
       kFilaVacia, "Desea eliminar los datos de la operacion ?", kPreguntaNoPorDefecto,
       {"correl_cont", "tip_documento", "num_documento"}, false,
       {8, 24,
        {"Información complementaria - Operaciones Financieras :  Indique si durante el ",
         " le han administrado sus operaciones financieras."},
        {"Información complementaria - Operaciones Financieras :  Si durante el ",
         " le han administrado sus operaciones financieras debe registrarlas."}},
       B::Segundo, B::Segundo},
      // The vehicles: the previous year's net income and the number of vehicles assigned stand
      // between the question and the list; their checks are rules of their own.
      {"vehículos", "Identificación Vehículos cat. A2, A3, A4", C::SSTab4, 4,
       "¿Realizará nueva identificación de vehículos?",
       {{876, "Renta neta anual del ejercicio anterior"},
        {877, "Número de vehículos asignados a actividades de dirección, representación y administración"}},
       C::optAutos, 895, Codificacion::Autos, 805, C::cmdVehiculos, C::grdVehiculos, "dtaVehiculos", "TMPF909VEHIC", 0,
       {{.campo = "cod_categ", .titulo = "Categoría de Vehículo"},
        {.campo = "cilindrada",
         .titulo = "Centímetros Cúbicos (cc)",
         .items = {{"A2", "De 1,051 a 1,500 cc."}, {"A3", "De 1,501 a 2,000 cc."}, {"A4", "Mas de 2,000 cc."}}},
        {.campo = "des_placa", .titulo = "Placa de Rodaje"},
        {.campo = "des_marca", .titulo = "Marca"},
        {.campo = "anho_adquisic", .titulo = "Año de Adquisición"},
        {.campo = "por_deprec", .titulo = "Porcentaje de Depreciación Acumulado"}},
       "Usted tiene registrado detalle de Vehiculos. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetVehiculos", "cod_categ", {E{}, E{}}, RehusoModificar::Mensajes, {},
       {E{{}, "cod_categ"}, E{{}, "des_placa"}}, Colocacion::Recordada, "No existen datos para eliminar.", kFilaVacia,
       "¿ Esta seguro de eliminar el registro ? ", kPreguntaSiPorDefecto, {"cod_categ", "des_placa"}, true, {},
       B::Primero, B::Primero, "cod_categ AS cilindrada"},
  };
  // Some fields go together in the rows above. RehusoModificar::SinValor is followed by the column
  // it tests, while Mensajes and AlFinal take {}. Registers placed with Colocacion::Primera have
  // no text for an empty list; those with SobreCero or Recordada do. The kind of operation must
  // agree in three places: the row's number and the first element of both arrays (2 with E{"2"}, 1
  // with E{"1"}). The check texts come in two pieces with the year's place between them, so the
  // blanks at the cut belong to the sentence, whereas the questions carry 2009 written out.
  return kRegistros;
}

// Each question, button array, grid and data control belongs to one register at most.
const std::vector<RegistroAnexo>& TablaRevisada() {
  // The initializer of a function-local static runs once, even with several threads, so later
  // calls cost no more than a flag test. If it throws, the static stays uninitialized and the next
  // call repeats the check and throws again; a faulty table is therefore never handed out. The
  // check is needed because the lookups return the first match: with a repeated control, the
  // second register could never be found through it.
  static const bool revisada = [] {
    // One list for all three roles, so a control is also refused when it is the question of one
    // register and the grid of another, or when it fills two roles in the same row. Nine rows of
    // three controls leave 27 entries.
    std::vector<C> vistos;
    // The views point at names held by the static table, so nothing is copied and they stay valid
    // throughout the check.
    std::vector<std::string_view> datos;
    // Walks Tabla() directly. Going through RegistrosAnexo() here would enter this same static's
    // initialization again before it has finished, which C++ leaves undefined.
    for (const RegistroAnexo& r : Tabla()) {
      // The tab control is left out on purpose of this list: SSTab4 alone serves five registers,
      // each on its own page index. The answer boxes are not compared either.
      for (C c : {r.pregunta, r.botones, r.grilla}) {
        // Looks before adding, otherwise each control would find itself. Were a second row to name
        // C::grdMermas, the search would hit the entry left by the first row and the exception
        // would give the control's catalogue name.
        if (std::ranges::find(vistos, c) != vistos.end())
          throw std::logic_error("registros de anexo: " + std::string(Def(c).nombre) + " figura dos veces");
        // Added inside the inner loop, so that the next role of the same row is already compared
        // with this one.
        vistos.push_back(c);
      }
      // The data control's name must be unique, but the working table need not be:
      // dtaAdministradorOper and dtaOperAdministradas both read TMPF915OPERFIN, and a check on the
      // table would reject that valid pair.
      if (std::ranges::find(datos, r.datos) != datos.end())
        throw std::logic_error("registros de anexo: " + std::string(r.datos) + " figura dos veces");
      // Kept apart from the controls because data controls are identified by text here, not by a
      // Control value.
      datos.push_back(r.datos);
    }
    // The value itself carries no information: a failure leaves by exception, so the only result
    // that can be stored is true. The variable exists for its one-time initialization.
    return true;
  }();
  (void)revisada;
  // The same vector on every call, never changed after it is built, which is what keeps
  // references, spans and row pointers valid.
  return Tabla();
}

}  // namespace

// The span does not own the rows. The first call, whether made here or through one of the lookups,
// can throw std::logic_error when the table repeats a control or a data name.
std::span<const RegistroAnexo> RegistrosAnexo() { return TablaRevisada(); }

// Lets an event on a question, a button array or a grid reach its register without a switch for
// each one: C::cmdMermas, C::OptMermas and C::grdMermas all give the shrinkage row. The index of
// the pressed button plays no part. The pointer refers to the static table and must not be
// deleted.
const RegistroAnexo* RegistroDe(Control c) {
  // The uniqueness check has already run by the time the loop starts, so at most one row can match
  // and the order of the rows does not affect the result.
  for (const RegistroAnexo& r : RegistrosAnexo())
    if (r.pregunta == c || r.botones == c || r.grilla == c) return &r;
  // An ordinary outcome for controls outside the annex registers, tab controls included, so
  // callers must test the pointer before using it.
  return nullptr;
}

// Builds the query text only; it neither runs it nor binds anything. For shrinkage it gives
// "SELECT * FROM TMPF909MERMAS", and for the operations administered for third parties "SELECT *
// FROM TMPF915OPERFIN WHERE ind_tipo_oper = ?". There is no ORDER BY, so the text promises no
// order of rows.
std::string SeleccionLista(const RegistroAnexo& r) {
  // All columns are taken because the hidden ones are needed too: the "&Modificar" arrays and the
  // delete keys read fields such as num_corr_desm that the user does not see.
  std::string sql = "SELECT *";
  // Only the vehicles use this. Their query becomes "SELECT *, cod_categ AS cilindrada FROM
  // TMPF909VEHIC": the category code is read a second time under the name of the engine size
  // column, whose items turn "A2" into "De 1,051 a 1,500 cc.".
  if (!r.columnasExtra.empty()) sql += ", " + std::string(r.columnasExtra);
  // A table name cannot be bound as a parameter, so it is joined into the text; it comes from the
  // constant table above, not from input.
  sql += " FROM " + std::string(r.tabla);
  // Zero means the register has its working table to itself. Any other kind adds one placeholder,
  // and whoever runs the query must then bind r.tipoOper to it; for the seven registers with kind
  // 0 there is nothing to bind.
  if (r.tipoOper != 0) sql += " WHERE ind_tipo_oper = ?";
  return sql;
}

// The same search for callers that know the data control by name. The comparison is exact,
// including case: "dtaMermas" finds its row, "dtamermas" does not.
const RegistroAnexo* RegistroDeDatos(std::string_view datos) {
  // Compares the data control's name and not the working table's, which would be ambiguous for the
  // two registers of financial operations.
  for (const RegistroAnexo& r : RegistrosAnexo())
    if (r.datos == datos) return &r;
  // An unknown or empty name ends here, since no row has an empty one; as with the lookup by
  // control, the caller must handle a null result.
  return nullptr;
}

}  // namespace declaracion
