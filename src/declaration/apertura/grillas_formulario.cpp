/*
 * Describes, as plain data, how the declaration form's list grids present their rows: which fields
 * they show, in what order, and with which captions, formats and code translations. Small builders
 * make the parts that grids share, and Construye puts them together into one list, made at the
 * first request and kept for the rest of the run. Each descriptor pairs a grid's name with the
 * name of the data control that feeds it, spelt as in DatosFormulario. Nothing here reads the
 * database, so a field name has to match a column that the control's statement returns.
 */
#include "grillas_formulario.h"

#include <stdexcept>
#include <string>

namespace declaracion {
namespace {

// The annexes' amounts: a zero shows empty (A) or "0" (B); a negative amount in parentheses.
constexpr std::string_view kFormatoA = "###,###,###,###;(###,###,###,###)";
// The part after the semicolon is for negative amounts, so -1500 shows as (1,500) in both formats;
// the final 0 here is what keeps a digit on screen for a zero. The annexes use this one for
// results, taxes and closing balances, where a zero is an answer in itself, and kFormatoA for the
// other amounts.
constexpr std::string_view kFormatoB = "###,###,###,##0;(###,###,###,##0)";
// The amounts of the sections' lists.
constexpr std::string_view kMonto = "###,###,###,###";
// A stored "1"/"0" answer.
const std::vector<ItemValor> kSiNo = {{"1", "SI"}, {"0", "NO"}};

// Key columns that a grid keeps hidden, captioned with their own names.
ColumnaGrilla Clave(std::string_view campo, std::string_view titulo) {
  // The caption is passed apart from the field because the two may differ in capitals: the shared
  // key captions doc_id_d as "Doc_id_d", while the rentals grid keeps it in lower case. Format,
  // codes and items are not set, so they keep their defaults.
  return {.campo = campo, .titulo = titulo, .visible = false};
}

// Joins two column lists, those of a first and those of b after them, which is the order the
// descriptor keeps. The first list is taken by value, so the caller's own list is not changed when
// b is appended.
std::vector<ColumnaGrilla> Une(std::vector<ColumnaGrilla> a, const std::vector<ColumnaGrilla>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The four hidden columns that open the grids whose rows carry the whole declaration key. The
// rentals grid does not use it: it lists three key columns of its own, without formulario. A
// change here reaches each grid built with Une and this list, the two of financial operations
// included.
std::vector<ColumnaGrilla> ClaveDeclaracion() {
  return {Clave("tip_doc_d", "tip_doc_d"), Clave("doc_id_d", "Doc_id_d"), Clave("periodo", "Periodo"),
          Clave("formulario", "Formulario")};
}

// The financial operations: administered by another party (the administrator's data) or
// administered for third parties (the administered party's).
DescriptorGrilla OperacionesFinancieras(std::string_view grilla, std::string_view datos, std::string_view tipoDoc,
                                        std::string_view numeroDoc, std::string_view nombres,
                                        std::string_view plazo) {
  // Both grids get the same twelve columns in the same order: six hidden (the declaration's four,
  // the kind of operation and the contract's correl_cont) and six shown. Only the captions for the
  // other party's document type, number and name and for the term differ, which is why they are
  // parameters. The descriptor does not filter by kind: the rows of one kind or the other come
  // from the statement bound to the data control named in datos. The term's stored "1" reads "SI"
  // through kSiNo.
  return {grilla, datos, true, false,
          Une(ClaveDeclaracion(),
              {Clave("ind_tipo_oper", "ind_tipo_oper"), Clave("correl_cont", "correl_cont"),
               {.campo = "tip_documento", .titulo = tipoDoc, .codigos = kTiposDocumento},
               {.campo = "num_documento", .titulo = numeroDoc},
               {.campo = "des_nom_razon", .titulo = nombres},
               {.campo = "fec_ini_contrato", .titulo = "Fecha de Inicio del Contrato"},
               {.campo = "ind_plazo", .titulo = plazo, .items = kSiNo},
               {.campo = "fec_fin_contrato", .titulo = "Fecha de Fin del Contrato"}})};
}

// One column of the mining and hydrocarbon grids; "" where a grid lacks it.
struct ColumnaAnexo {
  // The rows below fill these fields by position, so their order cannot change without changing
  // every row: field, mining caption, hydrocarbon caption, mining format, hydrocarbon format. An
  // empty caption leaves the column out of that grid, whereas an empty format only means that no
  // format is given: tasa_imp_renta has none and is in both grids.
  std::string_view campo, tituloMineria, tituloHidrocarburos, formatoMineria, formatoHidrocarburos;
};

// Both grids' columns, in their order.
constexpr ColumnaAnexo kColumnasAnexos[] = {
    {"nro_concesion", "Nro. Código de Concesión o U.E.A.", "", "", ""},
    {"nro_lote", "", "N°de Lote en Exploración y Explotación", "", ""},
    {"des_activ_rel", "Nombre de la Concesión o U.E.A.", "Descripción de la Actividad Relacionada", "", ""},
    {"fec_firma_conv", "Fecha Firma Convenio", "Fecha Firma Convenio", "", ""},
    {"fec_vigen_conv", "Fecha Vigencia Convenio", "Fecha Vigencia Convenio", "", ""},
    {"num_plazo_dura", "Plazo de Duración", "Plazo de Duración", "", ""},
    {"mto_tot_activo", "Total Activo", "Total Activo", kFormatoA, kFormatoA},
    {"mto_tot_pasivo", "Total Pasivo", "Total Pasivo", kFormatoA, kFormatoA},
    {"mto_tot_patrim", "Total Patrimonio", "Total Patrimonio", kFormatoA, kFormatoA},
    {"mto_vtas_netas", "Ventas Netas", "Ventas Netas", kFormatoA, kFormatoA},
    {"mto_cost_vntas", "Costo de Ventas", "Costo de Ventas", kFormatoA, kFormatoA},
    {"mto_otros_ingr", "Otros Ingresos", "Otros Ingresos", kFormatoA, kFormatoA},
    {"mto_rei_positi", "REI Positivo", "REI Positivo", kFormatoA, kFormatoA},
    {"mto_rei_negati", "REI Negativo", "REI Negativo", kFormatoA, kFormatoA},
    {"mto_otros_gast", "Otros Gastos", "Otros Gastos", kFormatoA, kFormatoA},
    {"mto_dis_le_rta", "Distribución Legal de la Renta", "Distribución Legal de la Renta", kFormatoA, kFormatoA},
    {"mto_res_utilid", "Resultado antes de Impto (Utilidad)", "Resultado antes de Impto (Utilidad)", kFormatoB,
     kFormatoB},
    {"mto_res_perdid", "Resultado antes de Impto (Pérdida)", "Resultado antes de Impto (Pérdida)", kFormatoB,
     kFormatoB},
    {"mto_per_ot_cnt", "", "Pérdida de otros contratos o actividades", "", kFormatoA},
    {"mto_adiciones", "Adiciones", "Adiciones", kFormatoA, kFormatoA},
    {"mto_deduccione", "Deducciones", "Deducciones", kFormatoA, kFormatoA},
    {"mto_tot_renta", "Total Renta Imponible ó Pérdida", "Total Renta Imponible", kFormatoB, kFormatoA},
    {"mto_tot_perdida", "", "Total Pérdida", "", kFormatoA},
    {"mto_per_ejer_a", "Pérdida de Ejercicios Anteriores", "Pérdida de Ejercicios Anteriores", kFormatoA, kFormatoA},
    {"mto_inv_amazon", "Inversiones en la Amazonía", "Inversiones en la Amazonía", kFormatoA, kFormatoA},
    {"tasa_imp_renta", "Tasa del Impto a la Renta Aplicada (%)", "Tasa del Impto a la Renta Aplicada (%)", "", ""},
    {"mto_imp_min_renta", "Impuesto Mínimo a la Renta", "Impuesto Mínimo a la Renta", kFormatoB, kFormatoB},
    {"mto_imp_renta", "Impuesto a la Renta", "Impuesto a la Renta", kFormatoB, kFormatoB},
    {"mto_crd_sd_dev", "Otros Créditos s/der.Devolución", "", kFormatoA, ""},
    {"mto_sld_ej_ant", "Saldo a favor del ejercicio anterior", "", kFormatoA, ""},
    {"mto_pag_cuenta", "Pagos a Cuenta", "", kFormatoA, ""},
    {"mto_crd_cd_dev", "Otros Créditos c/der.Devolución", "", kFormatoA, ""},
    {"mto_sub_total", "Sub-Total", "", kFormatoA, ""},
    {"mto_pagos_itan", "Pagos ITAN contra Imp. de Regularización", "", kFormatoA, ""},
    {"mto_sld_itan_na", "Saldo de ITAN no aplicado", "", kFormatoA, ""},
    {"mto_sld_fa_fis", "Saldo a Favor del Fisco", "", kFormatoB, ""},
    {"mto_sld_fa_con", "Saldo a favor del Contribuyente", "", kFormatoB, ""},
};

// Builds the mining or the hydrocarbon grid from the one shared table, so a column added there
// with both captions appears in both grids at the same place. The hidden nro_anexo always comes
// first and is not in the table. Of the table's 37 rows, 3 have no mining caption and 10 have no
// hydrocarbon one, so mining ends with 35 columns and hydrocarbons with 28, nro_anexo counted in
// each.
DescriptorGrilla Anexo(std::string_view grilla, std::string_view datos, bool mineria) {
  DescriptorGrilla d{grilla, datos, true, false, {Clave("nro_anexo", "nro_anexo")}};
  for (const ColumnaAnexo& c : kColumnasAnexos) {
    // One field may be captioned differently in each grid: mto_tot_renta covers income or loss for
    // mining, while hydrocarbons show the loss apart, in mto_tot_perdida.
    const std::string_view titulo = mineria ? c.tituloMineria : c.tituloHidrocarburos;
    // The caption alone decides whether the column exists. For nro_lote the mining caption is
    // empty, so the mining grid skips it and goes from nro_concesion straight to des_activ_rel.
    if (!titulo.empty())
      d.columnas.push_back(
          {.campo = c.campo, .titulo = titulo, .formato = mineria ? c.formatoMineria : c.formatoHidrocarburos});
  }
  return d;
}

// The trial balance grid: the account's code and name, then fourteen amounts in seven pairs, the
// debit, asset or loss side mostly first. It has no hidden key columns, and it is the only
// descriptor here whose fourth value is true.
DescriptorGrilla Balance() {
  DescriptorGrilla d{"grdBalanceAPP", "dtaBalanceAPP", true, true, {}};
  // The runs of spaces are part of the captions, so trimming them changes the text given to the
  // grid. The two closing balances have their caption in two pieces, because the period that
  // belongs after "31/12/" is not known here: with 2015 between them, the first would read "Saldos
  // al 31/12/2015", some spaces and "Deudor". Only descrip carries a footer text, the label of the
  // subtotals; the amounts are given no format in this descriptor.
  d.columnas = {
      {.campo = "codigo", .titulo = "Codigo"},
      {.campo = "descrip", .titulo = "Cuentas", .pie = "Sub Total Cuentas de Balance"},
      {.campo = "saldos_ini_d", .titulo = "Saldos Iniciales Debe"},
      {.campo = "saldos_ini_h", .titulo = "Saldos Iniciales    Haber"},
      {.campo = "mov_ejerci_d", .titulo = "   Movimiento del                Ejercicio         Debe"},
      {.campo = "mov_ejerci_h", .titulo = "   Movimiento del                Ejercicio          Haber"},
      {.campo = "suma_mayor_d", .titulo = "Sumas del Mayor Debe"},
      {.campo = "suma_mayor_h", .titulo = "Sumas del Mayor  Haber"},
      {.campo = "saldo_deudor", .titulo = "Saldos al 31/12/", .tituloTrasPeriodo = "                Deudor"},
      {.campo = "saldo_acreed", .titulo = "Saldos al 31/12/", .tituloTrasPeriodo = "             Acreedor"},
      {.campo = "tran_cance_d", .titulo = " Transferencias  y        Cancelaciones     Debe"},
      {.campo = "tran_cance_h", .titulo = "   Transferencias y         Cancelaciones       Haber"},
      {.campo = "cuenta_bal_a", .titulo = " Cuentas de Balance   Activo"},
      {.campo = "cuenta_bal_p", .titulo = " Cuentas de Balance     Pasivo"},
      {.campo = "result_nat_p", .titulo = "    Resultado por           Naturaleza      Pérdidas"},
      {.campo = "result_nat_g", .titulo = "    Resultado por              Naturaleza         Ganancias"},
  };
  return d;
}

// Builds the thirteen descriptors. Three of the form's sixteen member data controls have none in
// this list: dtaPerdidaTributaria, dtaNoDomiciliados and dtaDistribucionUtilidades, so asking
// BuscaGrilla for a grid of theirs ends in its exception.
std::vector<DescriptorGrilla> Construye() {
  // Columns with codigos or items hold a stored code that is shown as text; the rest show the
  // field itself. The partners' grid differs from the others: its third value is false and its
  // three columns give only code lists, with no captions. In the vehicles' grid cilindrada is a
  // second column for the category, so its items are keyed by category code: "A3" reads "De 1,501
  // a 2,000 cc.", and a category other than A2, A3 or A4 has no text in this list.
  return {
      {"grdAlquileres", "dtaAlquileres", true, false,
       {Clave("tip_doc_d", "tip_doc_d"), Clave("doc_id_d", "doc_id_d"), Clave("periodo", "periodo"),
        {.campo = "des_nom_razon",
         .titulo = "Apellidos y nombres, denominación o razón social del que le alquila  o sub-alquila los bienes"},
        {.campo = "tipo_doc", .titulo = "Tipo de Documento", .codigos = kTiposDocumento},
        {.campo = "nro_doc", .titulo = "Número de Documento"},
        {.campo = "mto_alquiler", .titulo = "Monto  anual del alquiler (S/.)", .formato = kMonto}}},
      {"grdPricipalesSocios",
       "dtaSocios",
       false,
       false,
       {{.campo = "tipo_doc_socio", .codigos = kTiposDocumento},
        {.campo = "cod_pais", .codigos = ListaCodigos{"976", 1, 45, false}},
        {.campo = "tipo_socio", .codigos = ListaCodigos{"841", 1, 30, false}}}},
      {"grdMermas", "dtaMermas", true, false,
       Une(ClaveDeclaracion(),
           {{.campo = "ind_inf_tecnico",
             .titulo = "Informe Técnico Elaborado por ",
             .codigos = ListaCodigos{"838", 1, 45, true}},
            {.campo = "num_inf_tecnico", .titulo = "Número de Informe Técnico"},
            {.campo = "fec_inf_tecnico", .titulo = "Fecha de Informe Técnico"},
            {.campo = "tip_documento", .titulo = "Tipo de Documento", .codigos = kTiposDocumento},
            {.campo = "num_documento", .titulo = "Número de Documento"},
            {.campo = "des_nom_razon", .titulo = "Apellidos y Nombres o Razón Social"},
            {.campo = "num_colegiatura", .titulo = "N° Coleg. Profesional"},
            {.campo = "mto_merma", .titulo = "Importe de la Merma en S/. ", .formato = kMonto}})},
      {"grdDesmedros", "dtaDesmedros", true, false,
       Une(ClaveDeclaracion(),
           {Clave("num_corr_desm", "num_corr_desm"),
            {.campo = "ind_destruccion",
             .titulo = "Destrucción efectuada ante",
             .codigos = ListaCodigos{"839", 1, 20, true}},
            {.campo = "tip_documento", .titulo = "Tipo Documento", .codigos = kTiposDocumento},
            {.campo = "num_documento", .titulo = "Número Documento"},
            {.campo = "des_ape_nom", .titulo = "Apellidos y nombres"},
            {.campo = "id_juzg_paz", .titulo = "Identificación Juzgado de Paz"},
            {.campo = "fec_com_kobal", .titulo = "Fecha de comunicación previa a KOBAL "},
            {.campo = "fec_destruccion", .titulo = "Fecha de destrucción"},
            {.campo = "mto_desmedro", .titulo = "Importe del Desmedro en S/. ", .formato = kMonto}})},
      {"grdRegalias", "dtaRegalias", true, false,
       Une(ClaveDeclaracion(),
           {{.campo = "fec_contrato", .titulo = "Fecha de Contrato"},
            {.campo = "tip_documento", .titulo = "Tipo Doc.", .codigos = kTiposDocumento},
            {.campo = "num_documento", .titulo = "Número Documento"},
            {.campo = "des_ape_nom", .titulo = "Nombre del Beneficiario Domiciliado"},
            {.campo = "mto_regalia", .titulo = "Monto Devengado (S/.)", .formato = kMonto}})},
      {"grdPerdidasExtraord", "dtaPerdidasExtraord", true, false,
       Une(ClaveDeclaracion(),
           {Clave("num_corr_perd", "num_corr_perd"),
            {.campo = "fec_perd_extra", .titulo = "Fecha de la Pérdida Extraordinaria"},
            {.campo = "ind_perd_cub", .titulo = "¿La Pérdida está cubierta por indemnizaciones o seguros?", .items = kSiNo},
            {.campo = "ind_hech_inut",
             .titulo = "¿Es inútil ejercitar acción judicial por el hecho delictuoso?",
             .items = kSiNo},
            {.campo = "ind_hech_delic", .titulo = "¿El hecho delictuoso ha sido probado judicialmente?", .items = kSiNo},
            {.campo = "fec_res_judic", .titulo = "Fecha de Resolución Judicial"},
            {.campo = "ind_ident_juz", .titulo = "Identificación del Juzgado", .codigos = ListaCodigos{"836", 1, 20, true}},
            {.campo = "mto_caso_fort", .titulo = "Monto Pérdida por Caso Fortuito o Fuerza Mayor", .formato = kMonto},
            {.campo = "mto_del_comet",
             .titulo = "Monto por Delitos Cometidos por Dependientes o Terceros",
             .formato = kMonto}})},
      {"grdVehiculos",
       "dtaVehiculos",
       true,
       false,
       {{.campo = "cod_categ", .titulo = "Categoría de Vehículo"},
        {.campo = "cilindrada",
         .titulo = "Centímetros Cúbicos (cc)",
         .items = {{"A2", "De 1,051 a 1,500 cc."}, {"A3", "De 1,501 a 2,000 cc."}, {"A4", "Mas de 2,000 cc."}}},
        {.campo = "des_placa", .titulo = "Placa de Rodaje"},
        {.campo = "des_marca", .titulo = "Marca"},
        {.campo = "anho_adquisic", .titulo = "Año de Adquisición"},
        {.campo = "por_deprec", .titulo = "Porcentaje de Depreciación Acumulado"}}},
      {"grdDesuso", "dtaDesuso", true, false,
       Une(ClaveDeclaracion(),
           {{.campo = "cod_activo", .titulo = "Tipo de Activo", .codigos = ListaCodigos{"848", 1, 45, true}},
            {.campo = "num_inf_tecnico", .titulo = "Número de Informe Técnico"},
            {.campo = "fec_inf_tecnico", .titulo = "Fecha de Informe Técnico"},
            {.campo = "tip_documento", .titulo = "Tipo de Documento", .codigos = kTiposDocumento},
            {.campo = "num_documento", .titulo = "Número de Documento"},
            {.campo = "des_nom_razon", .titulo = "Apellidos y Nombres o Razón Social"},
            {.campo = "mto_bien", .titulo = "Valor del Bien a la fecha de retiro"},
            {.campo = "fec_desuso", .titulo = "Fecha de desuso"},
            {.campo = "num_colegiatura", .titulo = "Nro. de Colegiatura"}})},
      OperacionesFinancieras("grdOperAdministradas", "dtaOperAdministradas", "Tipo de Documento del Administrador",
                             "Número de Documento del Administrador",
                             "Apellidos y Nombres o Razón Social del Administrador", "Plazo de Duración Indefinido"),
      OperacionesFinancieras("grdAdmistOperaciones", "dtaAdministradorOper", "Tipo de Documento del Administrado",
                             "Número de Documento del Administrado",
                             "Apellidos y Nombres o Razón Social  del Administrado", "Plazo de Duracion Indefinido"),
      Anexo("grdMineria", "dtaMineria", true),
      Anexo("grdHidrocarburos", "dtaHidrocarburos", false),
      Balance(),
  };
}

}  // namespace

const std::vector<DescriptorGrilla>& GrillasFormulario() {
  // Built on the first call, not at program start, so that a first call made once the program is
  // running finds kSiNo already filled. C++ runs this initialisation once even if several threads
  // arrive together, and the list is const afterwards, so references into it stay good until the
  // program ends.
  static const std::vector<DescriptorGrilla> kGrillas = Construye();
  return kGrillas;
}

// Searches by the grid's name, not by its data control's, and the spelling must match exactly,
// capitals included: "grdPricipalesSocios" and "grdAdmistOperaciones" are found only as written
// here. The reference points into the shared list, so the caller may keep it and must not free it.
const DescriptorGrilla& BuscaGrilla(std::string_view grilla) {
  for (const DescriptorGrilla& d : GrillasFormulario())
    if (d.grilla == grilla) return d;
  // An unknown name is an error in the caller and not an empty result, so no caller has to check
  // for a missing descriptor.
  throw std::out_of_range("the form has no grid " + std::string(grilla));
}

}  // namespace declaracion
