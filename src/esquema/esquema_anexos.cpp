// Stored tables of the annexes, the trial balance, the chart of accounts and the credits:
// columns in their binding order, key columns in key order.
#include "fuentes.h"

namespace esquema::fuentes {

using C = CuandoSeGuarda;
using A = NumeroAnexo;

// Builds the stored layouts of the annex tables as one list, in which an entry is either a bare
// Tabla or a Tabla wrapped in Guarda, which adds a CuandoSeGuarda value and a number. The bare
// entries are F909NODOMIC, F909MOV_IME, F909MOVDA_IME and F917BALCUEN. Every table but F917BALCUEN
// opens with the four declaration columns and closes with cnumero; F917BALCUEN is keyed by
// formulario, plan and codigo alone, so its rows belong to no single declaration. Nothing is kept
// between calls: each call builds the whole list anew and hands it to the caller.
std::vector<Almacenada> AlmacenadasAnexos() {
  // The key settles what counts as a duplicate row, so adding or dropping a key name changes how
  // many rows a declaration can hold. In F917ADICDEDUC tipo is outside the key, so a box of one
  // annex has one row and not one for each tipo; in F909RTAFTEEXT cod_pais is inside it, so one
  // box can have a row per country. Key names may differ from their column in case (casilla for
  // Casilla in F909CASEF) and rely on matching that ignores it. Amounts are text, 20 wide in
  // F917BALANCE and 15 in F909ALQUILER, so "10" sorts before "9" unless cast.
  return {
      Tabla("F909NODOMIC",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("Periodo", 6), Texto("formulario", 4), Byte("Semana"),
             Texto("tipo_doc", 15), Texto("nro_doc", 15), Texto("Beneficiario", 25), Texto("cod_pais", 5),
             Texto("direccion", 30), Texto("No_retencion", 15), Texto("retencion", 15), Texto("mto_retenido", 15),
             Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "Periodo", "formulario", "Semana", "tipo_doc", "nro_doc"}),

      Guarda(Tabla("F909GNDOMRRTA",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Byte("semana"),
             Texto("tipo_doc", 15), Texto("nro_doc", 15), Texto("cod_denom", 2), Texto("mto_tasa", 10),
             Texto("mto_base", 15), Texto("mto_gasto_costo", 15), Texto("mto_retenc", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "semana", "tipo_doc", "nro_doc", "cod_denom"}),
      C::Renta, 8),

      Tabla("F909MOV_IME",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Byte("semana"),
             Texto("casilla", 3), Texto("claseact", 2), Texto("saldoini", 15), Texto("AdiCompMej", 15),
             Texto("AdiAportes", 15), Texto("AdiCosto", 15), Texto("AdiIncMayorVal", 15), Texto("AdiIncRevVol", 15),
             Texto("AdiOtras", 15), Texto("RetVentas", 15), Texto("RetOtros", 15), Texto("SaldoFin", 15),
             Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "Formulario", "semana", "casilla", "claseact"}),

      Tabla("F909MOVDA_IME",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Byte("semana"),
             Texto("casilla", 3), Texto("claseact", 2), Texto("saldoini", 15), Texto("Deprec", 15),
             Texto("CarDPSaldoIni", 15), Texto("CarDPCompMej", 15), Texto("CarDPCosto", 15),
             Texto("CarDPIncMayorVal", 15), Texto("CarDPIncRevVol", 15), Texto("CarDPOtras", 15),
             Texto("CarDPTotCarPer", 15), Texto("RetVentas", 15), Texto("SaldoFin", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "Formulario", "semana", "casilla", "claseact"}),

      Guarda(Tabla("F909CASEF",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Byte("semana"),
             Texto("Casilla", 3), Byte("tipo_doc"), Texto("nro_doc", 15), Texto("tipo_des", 1),
             Texto("des_apellido_p", 20), Texto("des_apellido_m", 20), Texto("des_nombres", 20),
             Texto("des_razon", 40), Texto("saldo", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "semana", "casilla", "tipo_doc", "nro_doc"}),
      C::Renta, 8),

      Guarda(Tabla("F909ALQUILER",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Byte("tipo_doc"),
             Texto("nro_doc", 15), Texto("des_nom_razon", 40), Texto("mto_alquiler", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tipo_doc", "nro_doc"}), C::Renta, 6),

      Guarda(Tabla("F917BALANCE",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("Periodo", 6), Texto("formulario", 4), Texto("codigo", 6),
             Texto("saldos_ini_d", 20), Texto("saldos_ini_h", 20), Texto("mov_ejerci_d", 20),
             Texto("mov_ejerci_h", 20), Texto("suma_mayor_d", 20), Texto("suma_mayor_h", 20),
             Texto("saldo_deudor", 20), Texto("saldo_acreed", 20), Texto("tran_cance_d", 20),
             Texto("tran_cance_h", 20), Texto("cuenta_bal_a", 20), Texto("cuenta_bal_p", 20),
             Texto("result_nat_p", 20), Texto("result_nat_g", 20), Texto("indica", 1), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "Periodo", "formulario", "codigo"}), C::Balance, 5),

      Tabla("F917BALCUEN",
            {Texto("formulario", 4), Texto("plan", 1), Texto("codigo", 6), Texto("descrip", 100), Texto("indica", 1)},
            {"formulario", "plan", "codigo"}),

      Guarda(Tabla("F917ADICDEDUC",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("Periodo", 6), Texto("formulario", 4), Texto("anexo", 3),
             Texto("casilla", 3), Texto("tipo", 1), Texto("mto_base_cont", 15), Texto("mto_base_trib", 15),
             Texto("mto_adic_deduc", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "Periodo", "formulario", "anexo", "casilla"}), C::Siempre, 6),

      Guarda(Tabla("F917CREDITOS",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Texto("casilla", 3),
             Byte("tip_norma"), Texto("num_norma", 15), Texto("anho_norma", 4), Texto("art_norma", 5),
             Texto("tipo", 1), Texto("mto_base_cont", 15), Texto("mto_base_trib", 15), Texto("mto_credito", 15),
             Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla", "tip_norma", "num_norma", "anho_norma",
             "art_norma"}), C::Renta, 9),

      Guarda(Tabla("F909RTAFTEEXT",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Byte("casilla"),
             Texto("cod_pais", 4), Texto("mto_impuesto", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla", "cod_pais"}), C::Renta, 6),

      Guarda(Tabla("F909DETVAR",
            {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Texto("Casilla", 3),
             Texto("nro_ruc", 11), Texto("des_razon", 40), Texto("monto", 15), Texto("cnumero", 6)},
            {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla", "nro_ruc"}), C::Renta, 7),
  };
}

}  // namespace esquema::fuentes
