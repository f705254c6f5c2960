// FrmAnexo131, box 131: the ITAN payments of March of the fiscal year to April of the next,
// focused on April; their total goes back as a number; Importar loads them from the ITAN file.
#include "asistente_mensual.h"
#include "importa_pagos.h"

namespace anexos {

const DescriptorHoja& HojaAnexo131() {
  static const Mensual kMensual{.tipo = "9",
                                .desde = 3,
                                .hasta = 16,
                                .columnas = {{"TxtUtilSaldo", "saluti", "Pago  (No incluye intereses)", 16}},
                                .titulo = "Pagos del ITAN :",
                                .etiquetaTotal = "Total Casilla ",
                                .foco = 4,
                                .importacion = &ImportacionItan()};
  using namespace ModObjetos::miembros;
  static const DescriptorHoja kHoja =
      HojaMensual("frmAnexo131", "FrmAnexo131",
                  {{kRuc, kAccion, kHistorico, kCorrel, {"sCasilla", Fuente::Casilla}}, Da::DTotal}, kMensual);
  return kHoja;
}

}  // namespace anexos
