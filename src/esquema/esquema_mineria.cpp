// Stored tables of the mining and hydrocarbon annexes. Their windows fill the fields that
// follow the key by position, so the order below is binding for them as well.
#include "fuentes.h"

namespace esquema::fuentes {

using C = CuandoSeGuarda;
using A = NumeroAnexo;

namespace {

// Declaration key, annex number and the concession or block: the six key columns that every
// table hanging under an annex starts with.
std::vector<jet::FieldDef> ClaveAnexo(std::string concesion) {
  // The name of the sixth column is a parameter because the tables spell it differently:
  // nro_concesion, nro_lote or num_conc_lote. The key list given to Tabla must use the same name
  // as the one passed here. A table's own columns therefore start at position 7, and a column
  // added here would move them in every table of this list. nro_anexo is a byte, which limits
  // annex numbers to 255.
  return {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
          Byte("nro_anexo"), Texto(std::move(concesion), 15)};
}

// Fits only a table whose columns come from ClaveAnexo("num_conc_lote"), since the last name is
// fixed here. F913MINERIA and F913HIDROCAR name that column otherwise and F915OTRAS adds three
// more key columns, so those write their keys out in full.
std::vector<std::string> ClaveConcesion() {
  return {"tip_doc_d", "doc_id_d", "periodo", "formulario", "nro_anexo", "num_conc_lote"};
}

}  // namespace

// Builds the stored layouts of the mining and hydrocarbon tables, joining with Une the six shared
// key columns from ClaveAnexo and the columns of each table. Every entry goes through Guarda with
// a storing condition, a number and a NumeroAnexo value; some add a flag, and F913MINERIA also
// names its nro_anexo column. The annex number is part of every key, so the same concession under
// annexes 1 and 2 gives two separate rows. The list is built anew on each call.
std::vector<Almacenada> AlmacenadasMineria() {
  // F913MINERIA and F913HIDROCAR look alike but their positions part at column 23: there the first
  // has mto_adiciones, while the second has mto_per_ot_cnt and puts mto_adiciones at 24.
  // F913MINERIA also has ten columns, mto_crd_sd_dev to mto_act_saldo, that F913HIDROCAR lacks, so
  // code that works by position cannot be shared between them past column 22. In F915ADMINH and
  // F915DEMINH the total follows the columns made by Serie, so changing the count given to Serie
  // moves the total and cnumero. F915OTRAS can hold several rows for one concession, told apart by
  // tip_adi_ded, tip_norma and num_norma.
  return {
      Guarda(Tabla("F913MINERIA",
            Une({ClaveAnexo("nro_concesion"),
                 {Texto("des_activ_rel", 40), Fecha("fec_firma_conv"), Fecha("fec_vigen_conv"),
                  Texto("num_plazo_dura", 3), Texto("mto_tot_activo", 15), Texto("mto_tot_pasivo", 15),
                  Texto("mto_tot_patrim", 15), Texto("mto_vtas_netas", 15), Texto("mto_cost_vntas", 15),
                  Texto("mto_otros_ingr", 15), Texto("mto_rei_positi", 15), Texto("mto_rei_negati", 15),
                  Texto("mto_otros_gast", 15), Texto("mto_dis_le_rta", 15), Texto("mto_res_utilid", 15),
                  Texto("mto_res_perdid", 15), Texto("mto_adiciones", 15), Texto("mto_deduccione", 15),
                  Texto("mto_tot_renta", 15), Texto("mto_tot_perdida", 15), Texto("mto_per_ejer_a", 15),
                  Texto("mto_inv_amazon", 15), Texto("mto_rta_neta_im", 15), Texto("tasa_imp_renta", 15),
                  Texto("mto_imp_min_renta", 15), Texto("mto_imp_renta", 15), Texto("mto_crd_sd_dev", 15),
                  Texto("mto_sld_ej_ant", 15), Texto("mto_pag_cuenta", 15), Texto("mto_crd_cd_dev", 15),
                  Texto("mto_sub_total", 15), Texto("mto_pagos_itan", 15), Texto("mto_sld_itan_na", 15),
                  Texto("mto_sld_fa_fis", 15), Texto("mto_sld_fa_con", 15), Texto("mto_act_saldo", 15),
                  Texto("ind_sistema", 1), Texto("cnumero", 6)}}),
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "nro_anexo", "nro_concesion"}),
      C::Mineria, 6, A::Minero, false, "nro_anexo"),

      Guarda(Tabla("F913HIDROCAR",
            Une({ClaveAnexo("nro_lote"),
                 {Texto("des_activ_rel", 40), Fecha("fec_firma_conv"), Fecha("fec_vigen_conv"),
                  Texto("num_plazo_dura", 3), Texto("mto_tot_activo", 15), Texto("mto_tot_pasivo", 15),
                  Texto("mto_tot_patrim", 15), Texto("mto_vtas_netas", 15), Texto("mto_cost_vntas", 15),
                  Texto("mto_otros_ingr", 15), Texto("mto_rei_positi", 15), Texto("mto_rei_negati", 15),
                  Texto("mto_otros_gast", 15), Texto("mto_dis_le_rta", 15), Texto("mto_res_utilid", 15),
                  Texto("mto_res_perdid", 15), Texto("mto_per_ot_cnt", 15), Texto("mto_adiciones", 15),
                  Texto("mto_deduccione", 15), Texto("mto_tot_renta", 15), Texto("mto_tot_perdida", 15),
                  Texto("mto_per_ejer_a", 15), Texto("mto_inv_amazon", 15), Texto("mto_rta_neta_im", 15),
                  Texto("tasa_imp_renta", 15), Texto("mto_imp_min_renta", 15), Texto("mto_imp_renta", 15),
                  Texto("ind_sistema", 1), Texto("cnumero", 6)}}),
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "nro_anexo", "nro_lote"}),
      C::Hidrocarburos, 6, A::Numerado),

      Guarda(Tabla("F915ADMINH",
            Une({ClaveAnexo("num_conc_lote"), Serie("mto_adicion_", 28, 15),
                 {Texto("mto_adicion_tot", 15), Texto("cnumero", 6)}}),
            ClaveConcesion()), C::MineriaOHidrocarburos, 6, A::Numerado),

      Guarda(Tabla("F915DEMINH",
            Une({ClaveAnexo("num_conc_lote"), Serie("mto_deduc_", 9, 15),
                 {Texto("mto_deduc_tot", 15), Texto("cnumero", 6)}}),
            ClaveConcesion()), C::MineriaOHidrocarburos, 6, A::Numerado),

      Guarda(Tabla("F913DISLEG",
            Une({ClaveAnexo("num_conc_lote"),
                 {Texto("mto_tra", 15), Texto("mto_com", 15), Texto("mto_pat", 15), Texto("mto_inv", 15),
                  Texto("mto_dis", 15), Texto("mto_tot", 15), Texto("cnumero", 6)}}),
            ClaveConcesion()), C::MineriaOHidrocarburos, 6, A::Numerado, true),

      Guarda(Tabla("F915OTRAS",
            Une({ClaveAnexo("num_conc_lote"),
                 {Byte("tip_adi_ded"), Byte("tip_norma"), Texto("num_norma", 15), Texto("mto_credito", 15),
                  Texto("cnumero", 6)}}),
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "nro_anexo", "num_conc_lote", "tip_adi_ded",
             "tip_norma", "num_norma"}), C::MineriaOHidrocarburos, 9, A::Copiado, true),
  };
}

}  // namespace esquema::fuentes
