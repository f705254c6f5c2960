// FrmAnexo128, box 128: the payments on account of each of the sixteen payment months in six
// amounts (the balance in favour used, three compensations, other credits and the amount paid),
// a total per month and the total, which Aceptar hands back in parentheses; Importar loads the
// months from the payments-on-account file.
#include "asistente_mensual.h"
#include "importa_pagos.h"

namespace anexos {

const DescriptorHoja& HojaAnexo128() {
  static const Mensual kMensual{
      .tipo = "4",
      .desde = 1,
      .hasta = 16,
      .columnas = {{"TxtUtilSaldo", "saluti", "Utilización del saldo a favor", 16},
                   {"TxtCompen", "compen", "Compensación  SFMB", 17},
                   {"TxtCompenItan", "pago_iean", "Compensación ITAN", 21},
                   {"TxtCompenLey", "pago_iean_r", "Compensación LEY 28843", 23},
                   {"TxtOtrosCred", "otrcre", "Otros créditos ", 18},
                   {"TxtPagos", "pago_r", "       Monto       Pagado", 19}},
      .totalPorMes = true,
      .casillaFija = "128",
      .titulo = "Pagos a cuenta mensuales del ejercicio :",
      .etiquetaTotal = "Total importe :",
      .etiquetaConCasilla = false,
      .totalVacioSinImportes = true,
      .resultado = Resultado::TextoAlAceptar,
      .importacion = &ImportacionPagosACuenta(),
      .rucAlCargar = false};
  using namespace ModObjetos::miembros;
  static const DescriptorHoja kHoja =
      HojaMensual("frmanexo128", "FrmAnexo128", {{kRuc, kAccion, kHistorico, kCorrel}, Da::STotal}, kMensual);
  return kHoja;
}

}  // namespace anexos
