/*
 * Turns a row and box pair into a position in one flat array, and returns the program's shared
 * variables to their starting values, emptying the distribution table through its own Limpia.
 */
#include "shared_state.h"

#include <stdexcept>

std::size_t Distribucion::Indice(int fila, int casilla) {
  if (fila < kFilaDesde || fila > kFilaHasta || casilla < kCasillaDesde || casilla > kCasillaHasta)
    throw std::out_of_range("gaDistribucion(" + std::to_string(fila) + ", " + std::to_string(casilla) +
                            "): subíndice fuera del intervalo");
  // Rows lie one after another, eleven boxes each: row 477, box 432 gives 1 * 11 + 2 = 13.
  return static_cast<std::size_t>(fila - kFilaDesde) * kCasillas + static_cast<std::size_t>(casilla - kCasillaDesde);
}

void Distribucion::Limpia() {
  for (auto& valor : valores_) valor.clear();
}

void ResetSharedState() {
  goBaseDatos.reset();
  goUtil.reset();
  gsFormulario.clear();
  gsPeriodo.clear();
  gsRutaSistema.clear();
  gsArchivoAyuda.clear();
  gsRutaTmp.clear();
  gsRutaRpt.clear();
  gsRutaBD.clear();
  gsUsuario.clear();
  giOpcionMenu = 0;
  gbRecupera = false;
  gsArchivoSalida.clear();
  gsVersion.clear();
  gsFechaVersion.clear();
  giEsperaBloqueoMs = jet::kDefaultBusyTimeoutMs;

  gsPlan.clear();
  gsRuc.clear();
  gbImportado = false;
  gsCarpetaImportacion.clear();
  gsMarcaConsist.clear();
  gsTasaRenta.clear();
  giEstadoValidacion = 0;
  gbReiAnexos = false;
  gaDistribucion.Limpia();
  // Not owned here, so only the pointer is dropped; the form itself is not destroyed.
  goFrm911 = nullptr;
  goBarraEstado = nullptr;
  goRegistroVentanas.reset();
  gfReloj = nullptr;
}
