// FrmAnexo130, box 130: the third-category withholdings of each of the sixteen payment months;
// Aceptar hands back their total in parentheses, leaving the plain total as loaded.
#include "asistente_mensual.h"

namespace anexos {

const DescriptorHoja& HojaAnexo130() {
  static const Mensual kMensual{.tipo = "8",
                                .desde = 1,
                                .hasta = 16,
                                .columnas = {{"TxtUtilSaldo", "saluti", "Monto de la Retención", 16}},
                                .titulo = "Retenciones de renta de tercera categoría",
                                .cabeceraMes = "Mes en que efectuó la Retención",
                                .etiquetaTotal = "Total Casilla 130 :",
                                .etiquetaConCasilla = false,
                                .controlEtiquetaTotal = "Label2",
                                .totalVacioSinImportes = true,
                                .resultado = Resultado::TextoDesdeCarga};
  using namespace ModObjetos::miembros;
  static const DescriptorHoja kHoja =
      HojaMensual("frmAnexo130", "FrmAnexo130",
                  {{kRuc, kAccion, kHistorico, kCorrel, {"sCasilla", Fuente::Casilla}}, Da::STotal}, kMensual);
  return kHoja;
}

}  // namespace anexos
