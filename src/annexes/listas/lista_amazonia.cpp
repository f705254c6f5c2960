// frmListDetInverAmazonia: the Amazonia investments of box 150 (TMPF909DETVAR, casilla "150"),
// one row per company invested in, the amount total handed back in parentheses.
#include "frm_lista_detalle.h"

namespace anexos {

// The descriptor is built on the first call and then lives until the program ends. FrmListaDetalle
// keeps a reference to its descriptor, so a local or temporary one would leave the window reading
// freed memory.
const DescriptorLista& ListaAmazonia() {
  using namespace ModObjetos::miembros;
  using declaracion::ColumnaOculta;
  // The fixed equality on casilla, compared as the text "150", narrows TMPF909DETVAR to this box
  // on top of the declaration's key. In modificar the empty first entry holds a place so that
  // nro_ruc travels second, while eliminar passes nro_ruc alone. The total has two pictures: a sum
  // of 1234567 reads 1,234,567 in the box and is handed back as (1,234,567).
  static const DescriptorLista d{
      .clave = "frmAnexo150",
      .ventana = "frmListDetInverAmazonia",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}, Da::STotal},
      .titulo = "Detalle Casilla 150 - Inversión en la Amazonía",
      .marco = "Registro Detalle Inversión en la Amazonía",
      .ayuda = 1045,
      .tabla = "TMPF909DETVAR",
      .seleccion = {{"casilla", jet::Value(std::string("150"))}},
      .grilla = {.grilla = "grdDetalleCasilla",
                 .datos = "dtaDatos",
                 .soloListadas = true,
                 .columnas = declaracion::UneColumnas(declaracion::ColumnasClaveDeclaracion(),
                              {ColumnaOculta("Casilla", "casilla"),
                              {.campo = "nro_ruc", .titulo = "Número de RUC"},
                              {.campo = "des_razon", .titulo = "Razón Social"},
                              {.campo = "monto", .titulo = "Monto Invertido"}})},
      .rotuloTotal = "Total Monto Invertido :",
      .cajaTotal = "TxtTotalEmpresas",
      .sumaDe = "monto",
      .formatoTotal = "##,###,###,###,##0",
      .entrada = "frmDetInverAmazoniaIng",
      .cambio =
          {
              .modificar = {{}, {"nro_ruc"}},
          },
      .baja =
          {
              .eliminar = {{"nro_ruc"}},
          },
      .salida =
          {
              .formatoResultado = "(###,###,###,##0)",
          },
  };
  return d;
}

}  // namespace anexos
