/*
 * Holds, as constant data, the corrections set-up makes to field settings. The run takes each
 * table of the list, upper-cases its name and gets its fields from the rows, so the list decides
 * whether a table is corrected and the rows decide how. Ranges are resolved against each table's
 * own definition, for a table being created and for one already there. All three sets also enter
 * the catalogue's stamp, so an edit to them makes the next run go over the layout again.
 */
#include "correcciones.h"

#include <array>

namespace setup {

// Names must be in upper case, as the search compares them exactly with an upper-cased name. It
// stops at the first match, so naming a table in a second row adds nothing: a table with one field
// more than its family has its own row, as TMPF909DESMEDROS does for id_juzg_paz. The descrip
// field of TMPF917BALANCE is added by CambiosVacios instead.
std::span<const FilaVacios> FilasPermiteVacios() {
  // Built on the first call, which may come from the thread Main starts for the stamps; the
  // language initializes a local static once even then.
  static const std::vector<FilaVacios> kFilas = {
      {{"F909CASEF", "HF909CASEF", "F911REDUIT", "HF911REDUIT"},
       {"des_apellido_p", "des_apellido_m", "des_nombres", "des_razon"}},
      {{"TMPF909CASEF", "TMPF911REDUIT"}, {"des_apellido_p", "des_apellido_m", "des_nombres", "des_razon", "des_nom_razon"}},
      {{"F909VEHIC", "TMPF909VEHIC", "HF909VEHIC"}, {"anho_adquisic", "por_deprec"}},
      // The trial balance: the names of an earlier layout, then the fourteen amount columns of
      // today's, which hold an amount not entered as a zero-length text.
      {{"F917BALANCE", "HF917BALANCE", "TMPF917BALANCE"},
       {"summay_d", "summay_h", "saldos_d", "saldos_a", "trancan_d", "trancan_h", "cuebal_a", "cuebal_p", "resnat_p",
        "resnat_g", "adiciones", "deducciones", "rei_d", "rei_h", "indica", "saldos_ini_d", "saldos_ini_h",
        "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d", "suma_mayor_h", "saldo_deudor", "saldo_acreed",
        "tran_cance_d", "tran_cance_h", "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"}},
      {{"F917ADICDEDUC", "HF917ADICDEDUC", "TMPF917ADICDEDUC"}, {"mto_base_cont", "mto_base_trib"}},
      {{"F917CREDITOS", "HF917CREDITOS", "TMPF917CREDITOS"}, {"tipo", "mto_base_cont", "mto_base_trib"}},
      {{"F909DETVAR", "TMPF909DETVAR", "HF909DETVAR"}, {"des_razon", "monto"}},
      {{"F909SOCIOS", "TMPF909SOCIOS", "HF909SOCIOS"}, {"tipo_doc_socio", "nro_doc_socio", "fec_nac_socio", "cod_pais"}},
      {{"F913MINERIA", "TMPF913MINERIA", "HF913MINERIA"},
       {"mto_tot_activo",  "mto_tot_pasivo",  "mto_tot_patrim", "mto_vtas_netas", "mto_cost_vntas",
        "mto_otros_ingr",  "mto_otros_gast",  "mto_dis_le_rta", "mto_res_utilid", "mto_res_perdid",
        "mto_adiciones",   "mto_deduccione",  "mto_tot_renta",  "mto_tot_perdida", "mto_per_ejer_a",
        "mto_inv_amazon",  "mto_rta_neta_im", "tasa_imp_renta", "mto_imp_renta",  "mto_crd_sd_dev",
        "mto_sld_ej_ant",  "mto_pag_cuenta",  "mto_crd_cd_dev", "mto_deuda_trib", "mto_sld_fa_exp",
        "mto_pag_c_totd",  "mto_inte_morat",  "mto_sld_deudat", "mto_rei_positi", "mto_rei_negati",
        "fec_firma_conv",  "fec_vigen_conv",  "num_plazo_dura", "mto_imp_min_renta", "mto_act_saldo",
        "mto_sub_total",   "mto_pagos_itan",  "mto_sld_itan_na", "ind_sistema"}},
      {{"F913HIDROCAR", "TMPF913HIDROCAR", "HF913HIDROCAR"},
       {"mto_tot_activo", "mto_tot_pasivo", "mto_tot_patrim", "mto_vtas_netas", "mto_cost_vntas", "mto_otros_ingr",
        "mto_otros_gast", "mto_dis_le_rta", "mto_res_utilid", "mto_res_perdid", "mto_per_ot_cnt", "mto_adiciones",
        "mto_deduccione", "mto_tot_renta", "mto_tot_perdida", "mto_per_ejer_a", "mto_inv_amazon", "mto_rta_neta_im",
        "tasa_imp_renta", "mto_imp_renta", "mto_rei_positi", "mto_rei_negati", "fec_firma_conv", "fec_vigen_conv",
        "num_plazo_dura", "mto_imp_min_renta", "ind_sistema"}},
      {{"F909MERMAS", "TMPF909MERMAS", "HF909MERMAS"}, {"num_colegiatura"}},
      {{"TMPF909DESMEDROS"}, {"des_ape_nom", "id_juzg_paz"}},
      {{"F909DESMEDROS", "HF909DESMEDROS"}, {"des_ape_nom"}},
      {{"F909PEREXTRA", "TMPF909PEREXTRA", "HF909PEREXTRA"},
       {"ind_ident_juz", "ind_hech_inut", "mto_caso_fort", "mto_del_comet", "ind_hech_delic"}},
      {{"F913DISLEG", "TMPF913DISLEG", "HF913DISLEG"}, {"mto_tra", "mto_com", "mto_pat", "mto_inv", "mto_dis", "mto_tot"}},
  };
  // The span points into the static vector, so callers may keep it after the call.
  return kFilas;
}

// A table listed here that no row names gets no changes, and a row's table missing here is passed
// over by the run.
std::span<const std::string_view> TablasPermiteVacios() {
  // The size must follow the list: a larger one would leave empty names at the end.
  static constexpr std::array<std::string_view, 42> kTablas = {
      "F909CASEF",     "TMPF909CASEF",     "HF909CASEF",      "F911REDUIT",      "TMPF911REDUIT",   "HF911REDUIT",
      "F909VEHIC",     "TMPF909VEHIC",     "HF909VEHIC",      "F917BALANCE",     "HF917BALANCE",    "TMPF917BALANCE",
      "F917ADICDEDUC", "HF917ADICDEDUC",   "TMPF917ADICDEDUC", "F917CREDITOS",   "HF917CREDITOS",   "TMPF917CREDITOS",
      "F909DETVAR",    "TMPF909DETVAR",    "HF909DETVAR",     "F909SOCIOS",      "TMPF909SOCIOS",   "HF909SOCIOS",
      "F913MINERIA",   "TMPF913MINERIA",   "HF913MINERIA",    "F913HIDROCAR",    "TMPF913HIDROCAR", "HF913HIDROCAR",
      "F909MERMAS",    "TMPF909MERMAS",    "HF909MERMAS",     "F909DESMEDROS",   "TMPF909DESMEDROS", "HF909DESMEDROS",
      "F909PEREXTRA",  "TMPF909PEREXTRA",  "HF909PEREXTRA",   "F913DISLEG",      "TMPF913DISLEG",   "HF913DISLEG",
  };
  return kTablas;
}

// Positions follow the field order of the definition, so a column inserted before a range shifts
// what it covers. CambiosRango ends at the field count less excluidos, capped at the last field:
// with 10 fields, {6, 2} covers positions 6 to 8, and {6, 1} covers 6 to 9.
std::span<const RangoCampos> RangosCampos() {
  static constexpr std::array<RangoCampos, 15> kRangos = {{
      {"F915ADMINH", 6, 2},  {"HF915ADMINH", 7, 2},  {"TMPF915ADMINH", 6, 1},
      {"F915DEMINH", 6, 2},  {"HF915DEMINH", 7, 2},  {"TMPF915DEMINH", 6, 1},
      {"F915REOEMP", 6, 2},  {"HF915REOEMP", 7, 2},  {"TMPF915REOEMP", 6, 1},
      {"F915OPERFIN", 7, 2}, {"HF915OPERFIN", 8, 2}, {"TMPF915OPERFIN", 7, 1},
      {"F915DESUSO", 9, 3},  {"HF915DESUSO", 10, 3}, {"TMPF915DESUSO", 9, 2},
  }};
  return kRangos;
}

}  // namespace setup
