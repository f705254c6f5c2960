// Stored tables of the registers the user fills row by row: columns in their binding order,
// key columns in key order.
#include "fuentes.h"

namespace esquema::fuentes {

using C = CuandoSeGuarda;
using A = NumeroAnexo;

// Builds the stored layouts of the row-by-row registers, each one a Tabla wrapped in Guarda with a
// storing condition and a number. The condition is C::Renta throughout, except for F911DONAC,
// which has C::Donaciones. Every table opens with the same four declaration columns and closes
// with cnumero, and what stands between them in the key tells one entered row from another. The
// number given to Guarda is a literal and is not worked out from the key list, so a change to the
// key does not carry over to it. Each call returns a fresh list.
std::vector<Almacenada> AlmacenadasRegistros() {
  // Key order is not always column order. In F909REGALIAS fec_contrato is column 8 but seventh in
  // the key, because des_ape_nom stands before it and is no key; in F909MERMAS fec_inf_tecnico
  // sits among key columns without being one. Where a date is in the key, as in F911DONAC, two
  // gifts to the same document on different days are two rows, but two on the same day collide.
  // F909PEREXTRA tells its rows apart by num_corr_perd alone, so its other data can change without
  // touching the key. F909VEHIC is the only register here with semana, and its key includes it.
  return {
      Guarda(Tabla("F909VEHIC",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Byte("semana"),
             Texto("cod_categ", 2), Texto("des_placa", 20), Texto("des_marca", 40), Texto("anho_adquisic", 4),
             Texto("por_deprec", 6), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "semana", "cod_categ", "des_placa"}), C::Renta, 7),

      Guarda(Tabla("F909SOCIOS",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Texto("tipo_socio", 2), Byte("tipo_doc_socio"), Texto("nro_doc_socio", 15), Texto("des_nom_razon", 40),
             Fecha("fec_nac_socio"), Texto("cod_pais", 4), Texto("porcentaje", 6), Fecha("fec_cosnt_socio"),
             Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tipo_socio", "tipo_doc_socio", "nro_doc_socio"}),
      C::Renta, 7),

      Guarda(Tabla("F909MERMAS",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Byte("ind_inf_tecnico"), Texto("num_inf_tecnico", 15), Fecha("fec_inf_tecnico"), Byte("tip_documento"),
             Texto("num_documento", 15), Texto("des_nom_razon", 40), Texto("num_colegiatura", 15),
             Texto("mto_merma", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "ind_inf_tecnico", "num_inf_tecnico", "tip_documento",
             "num_documento"}), C::Renta, 8),

      Guarda(Tabla("F909DESMEDROS",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Entero("num_corr_desm"), Byte("ind_destruccion"), Byte("tip_documento"), Texto("num_documento", 15),
             Texto("des_ape_nom", 40), Texto("id_juzg_paz", 20), Fecha("fec_com_kobal"), Fecha("fec_destruccion"),
             Texto("mto_desmedro", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "num_corr_desm", "ind_destruccion", "tip_documento",
             "num_documento", "id_juzg_paz"}), C::Renta, 8),

      Guarda(Tabla("F909REGALIAS",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Byte("tip_documento"), Texto("num_documento", 15), Texto("des_ape_nom", 40), Fecha("fec_contrato"),
             Texto("mto_regalia", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tip_documento", "num_documento", "fec_contrato"}),
      C::Renta, 7),

      Guarda(Tabla("F909PEREXTRA",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Entero("num_corr_perd"), Fecha("fec_perd_extra"), Texto("ind_perd_cub", 1), Texto("ind_hech_delic", 1),
             Fecha("fec_res_judic"), Texto("ind_ident_juz", 1), Texto("ind_hech_inut", 1),
             Texto("mto_caso_fort", 15), Texto("mto_del_comet", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "num_corr_perd"}), C::Renta, 5),

      Guarda(Tabla("F915OPERFIN",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Byte("ind_tipo_oper"), Entero("correl_cont"), Texto("ind_plazo", 1), Byte("tip_documento"),
             Texto("num_documento", 15), Texto("des_nom_razon", 40), Fecha("fec_ini_contrato"),
             Fecha("fec_fin_contrato"), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "ind_tipo_oper", "correl_cont"}), C::Renta, 6),

      Guarda(Tabla("F911DONAC",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Byte("tip_documento"), Texto("num_documento", 15), Texto("des_nom_razon", 40), Fecha("fec_donacion"),
             Texto("mto_donacion", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tip_documento", "num_documento", "fec_donacion"}),
      C::Donaciones, 7),

      Guarda(Tabla("F915DESUSO",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
             Texto("cod_activo", 2), Texto("num_inf_tecnico", 15), Fecha("fec_inf_tecnico"), Byte("tip_documento"),
             Texto("num_documento", 15), Texto("des_nom_razon", 40), Texto("num_colegiatura", 15),
             Fecha("fec_desuso"), Texto("mto_bien", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "cod_activo", "num_inf_tecnico", "tip_documento",
             "num_documento"}), C::Renta, 8),

      Guarda(Tabla("F915REOEMP",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Texto("casilla", 3),
             Texto("nro_ruc", 11), Texto("des_razon", 40), Texto("des_ape_pat", 20), Texto("des_ape_mat", 20),
             Texto("des_nombres", 20), Texto("mto_total", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla", "nro_ruc"}), C::Renta, 6),
  };
}

}  // namespace esquema::fuentes
