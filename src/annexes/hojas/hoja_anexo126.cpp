// FrmAnexo126, box 126: the payments on account credited against the ITAN, April to December,
// April focused and last in the tab order; their total goes back as a number.
#include "asistente_mensual.h"

namespace anexos {

const DescriptorHoja& HojaAnexo126() {
  static const Mensual kMensual{
      .tipo = "7",
      .desde = 4,
      .hasta = 12,
      .columnas = {{"TxtUtilSaldo", "saluti", "Pago (No incluye intereses)", 16}},
      .titulo = "Pagos a cuenta del Impuesto a la Renta acreditados contra el ITAN :",
      .etiquetaTotal = "Total Casilla ",
      .foco = 4,
      .focoAlFinal = true};
  using namespace ModObjetos::miembros;
  static const DescriptorHoja kHoja =
      HojaMensual("frmAnexo126", "FrmAnexo126",
                  {{kRuc, kAccion, kHistorico, kCorrel, {"sCasilla", Fuente::Casilla}}, Da::DTotal}, kMensual);
  return kHoja;
}

}  // namespace anexos
