// frmListDetDonaciones: the donations of box 227 (TMPF911DONAC), their total handed back.
#include "frm_lista_detalle.h"

namespace anexos {

// Unlike the lists of boxes 150 and 278, this one sets no equality of its own: the declaration's
// key alone selects the rows of TMPF911DONAC.
const DescriptorLista& ListaDonaciones() {
  using namespace ModObjetos::miembros;
  using declaracion::ColumnaOculta;
  // A row is deleted by document type, number and date together, so two donations to the same
  // beneficiary on 01/03 and 15/06 stay distinct. The type is a hidden column, yet eliminar reads
  // it from the row, so it has to remain in the grid's list. modificar starts directly with
  // num_documento, with no empty place before it. The limit of 50 belongs to adding rows, and its
  // message ends in an open phrase.
  static const DescriptorLista d{
      .clave = "frmAnexo227",
      .ventana = "frmListDetDonaciones",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}, Da::STotal},
      .titulo = "Detalle Casilla 227 - Detalle de Donaciones",
      .marco = "Registro Detalle de Donaciones",
      .ayuda = 1043,
      .tabla = "TMPF911DONAC",
      .grilla = {.grilla = "grdDetalleCasilla",
                 .datos = "dtaDatos",
                 .soloListadas = true,
                 .columnas = declaracion::UneColumnas(declaracion::ColumnasClaveDeclaracion(),
                              {ColumnaOculta("tip_documento", "tip_documento"),
                              {.campo = "num_documento", .titulo = "RUC de la entidad beneficiaria"},
                              {.campo = "des_nom_razon", .titulo = "Nombre o denominación de la entidad beneficiaria"},
                              {.campo = "fec_donacion", .titulo = "Fecha de la Donación", .formato = "dd/mm/yyyy"},
                              {.campo = "mto_donacion", .titulo = "Monto de la Donación"}})},
      .rotuloTotal = "Total Monto Donaciones :",
      .cajaTotal = "txtTotalDonaciones",
      .sumaDe = "mto_donacion",
      .formatoTotal = "##,###,###,###,##0",
      .entrada = "frmDetalleDonaciones",
      .alta =
          {
              .limite = 50,
              .mensajeLimite = " Solo deben registrarse las 50 principales donaciones. Estan registradas ",
          },
      .cambio =
          {
              .modificar = {{"num_documento"}, {"fec_donacion", true}},
          },
      .baja =
          {
              .eliminar = {{"tip_documento"}, {"num_documento"}, {"fec_donacion", true}},
          },
  };
  return d;
}

}  // namespace anexos
