/*
 * Builds the descriptors of the form's list grids once and serves them by name. The first call of
 * GrillasFormulario runs Construye, which turns the annex registers into descriptors, then adds
 * the beneficiaries and partners lists, the two annex grids made by Anexo from one shared column
 * table, and the balance sheet. BuscaGrilla searches that finished list, so callers share the same
 * constant objects. The small column helpers return hidden columns and joined lists for building
 * further descriptors. Descriptors hold string views, not copies, so the texts behind them must
 * live as long as the program.
 */
#include "grillas_formulario.h"

#include <stdexcept>
#include <string>

#include "registros_anexo.h"

namespace declaracion {
namespace {

// The annexes' amounts: a zero shows empty (A) or "0" (B); a negative amount in parentheses.
constexpr std::string_view kFormatoA = "###,###,###,###;(###,###,###,###)";
// The closing 0 of each section forces a digit, so zero prints as "0" here and as nothing under
// kFormatoA. The section after the semicolon is the one for negatives.
constexpr std::string_view kFormatoB = "###,###,###,##0;(###,###,###,##0)";
// One column of the mining and hydrocarbon grids; "" where a grid lacks it.
struct ColumnaAnexo {
  // An empty title is what leaves a column out of that grid; its format is then never read. A
  // column both grids show needs both titles, and may have a different picture in each.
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

// Makes one annex grid out of the shared table: `mineria` chooses which title and which format are
// read from each row. The relative order of the columns is therefore the table's in both grids,
// and moving a row moves it in both.
DescriptorGrilla Anexo(std::string_view grilla, std::string_view datos, bool mineria) {
  // The hidden nro_anexo goes in first, so the visible columns start at position 1, not 0. The two
  // flags mean that unlisted columns are hidden and that there is no footer row.
  DescriptorGrilla d{grilla, datos, true, false, {ColumnaOculta("nro_anexo", "nro_anexo")}};
  for (const ColumnaAnexo& c : kColumnasAnexos) {
    // The title is both caption and filter. For nro_lote the mining title is "", so the mining
    // grid skips it, while the hydrocarbon grid shows it.
    const std::string_view titulo = mineria ? c.tituloMineria : c.tituloHidrocarburos;
    if (!titulo.empty())
      d.columnas.push_back(
          {.campo = c.campo, .titulo = titulo, .formato = mineria ? c.formatoMineria : c.formatoHidrocarburos});
  }
  // Both grids come from the same rows but differ in detail: mto_tot_renta, for instance, shows a
  // zero as "0" in the mining grid and as empty in the hydrocarbon one.
  return d;
}

// The balance sheet is the one grid built here with a footer row; its fixed footer text sits under
// the account name column.
DescriptorGrilla Balance() {
  DescriptorGrilla d{"grdBalanceAPP", "dtaBalanceAPP", true, true, {}};
  // The two balance columns at year end build their caption around the fiscal year: "Saldos al
  // 31/12/" with 2012 and the trailing text reads "Saldos al 31/12/2012", spaces, "Deudor". The
  // runs of spaces are part of the captions and must be kept as they are.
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

// Runs once, from the initializer of the static list in GrillasFormulario. Nothing called from
// here may ask for GrillasFormulario or BuscaGrilla, since entering that initializer again while
// it runs is undefined behaviour.
std::vector<DescriptorGrilla> Construye() {
  // The annex registers come first, each with its own column list copied and its grid name taken
  // from the control's declaration. This keeps the name equal to the declared one without spelling
  // it twice.
  std::vector<DescriptorGrilla> grillas;
  for (const RegistroAnexo& r : RegistrosAnexo())
    grillas.push_back({Def(r.grilla).nombre, r.datos, true, false, r.columnas});
  // The non-domiciled beneficiaries, by position: the section's buttons read the list's cells
  // by these positions.
  grillas.push_back({"grdGastos",
                     "dtaNoDomiciliados",
                     true,
                     false,
                     {{.campo = "Beneficiario", .titulo = "Beneficiario"},
                      {.campo = "Pais", .titulo = "País"},
                      {.campo = "direccion", .titulo = "Dirección"},
                      {.campo = "tipo_doc", .titulo = "Tipo de Doc."},
                      {.campo = "nro_doc", .titulo = "Nro. Documento"},
                      {.campo = "No_retencion",
                       .titulo = "Gasto anual (solo mayores a S/. 10,650) No sujeto a retención S/."},
                      {.campo = "retencion", .titulo = "Gasto anual (solo mayores a S/. 10,650) Sujeto a retención S/."},
                      {.campo = "mto_retenido", .titulo = "Monto Retenido"},
                      {.campo = "cod_pais", .titulo = "País"}}});
  // The partners, in their order; the first is the one by which an empty current row is told.
  // The declaration key and the row control code stay hidden.
  grillas.push_back({"grdPricipalesSocios",
                     "dtaSocios",
                     true,
                     false,
                     {{.campo = "tipo_socio",
                       .titulo = "Tipo de socio, asociado, participacionista, otros",
                       .codigos = ListaCodigos{"841", 1, 30, false}},
                      {.campo = "des_nom_razon", .titulo = "Apellidos y Nombres, Denominación o Razón Social  "},
                      {.campo = "tipo_doc_socio", .titulo = "Tipo de Documento", .codigos = kTiposDocumento},
                      {.campo = "nro_doc_socio", .titulo = "Número de Documento"},
                      {.campo = "fec_nac_socio", .titulo = "Fecha de Nacimiento"},
                      {.campo = "cod_pais", .titulo = "País de Residencia", .codigos = ListaCodigos{"976", 1, 45, false}},
                      {.campo = "porcentaje", .titulo = "% de Participación sobre el capital"},
                      {.campo = "fec_cosnt_socio", .titulo = "Fecha en que se constituye como socio"}}});
  // The two calls differ in the flag as well as in the names: true reads the mining titles and
  // formats, false the hydrocarbon ones. A flag that did not match the name would fill the grid
  // with the other's columns.
  grillas.push_back(Anexo("grdMineria", "dtaMineria", true));
  grillas.push_back(Anexo("grdHidrocarburos", "dtaHidrocarburos", false));
  grillas.push_back(Balance());
  return grillas;
}

}  // namespace

// The list is built on first use and shared afterwards. A column that takes it into its `items`
// gets its own copy, as that field is a vector by value.
const std::vector<ItemValor>& ItemsSiNo() {
  static const std::vector<ItemValor> kSiNo = {{"1", "SI"}, {"0", "NO"}};
  return kSiNo;
}

// Only the field, caption and visibility are set; format, value lists and footer keep their empty
// defaults.
ColumnaGrilla ColumnaOculta(std::string_view campo, std::string_view titulo) {
  return {.campo = campo, .titulo = titulo, .visible = false};
}

// Returns a fresh vector on each call, so a caller may extend or move it without touching another
// grid's columns.
std::vector<ColumnaGrilla> ColumnasClaveDeclaracion() {
  return {ColumnaOculta("tip_doc_d", "tip_doc_d"), ColumnaOculta("doc_id_d", "Doc_id_d"),
          ColumnaOculta("periodo", "Periodo"), ColumnaOculta("formulario", "Formulario")};
}

// `a` is taken by value, so a temporary can be moved in and extended without a second copy. Fields
// present in both lists are not merged: they would appear twice.
std::vector<ColumnaGrilla> UneColumnas(std::vector<ColumnaGrilla> a, const std::vector<ColumnaGrilla>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A function static is built at the first call, even when that call comes from another file's
// static initialization, and the language makes this first build safe across threads.
const std::vector<DescriptorGrilla>& GrillasFormulario() {
  static const std::vector<DescriptorGrilla> kGrillas = Construye();
  return kGrillas;
}

// The reference points into the static list, which is constant once built, so it stays valid and
// callers may keep it. Should two descriptors share a name, the first one is returned.
const DescriptorGrilla& BuscaGrilla(std::string_view grilla) {
  for (const DescriptorGrilla& d : GrillasFormulario())
    if (d.grilla == grilla) return d;
  // An unknown name raises an error here, so callers need no test for a missing descriptor.
  throw std::out_of_range("the form has no grid " + std::string(grilla));
}

}  // namespace declaracion
