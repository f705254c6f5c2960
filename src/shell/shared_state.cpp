/*
 * Empties the shared variables and objects back to their start values, releasing the database
 * connection before the utility component.
 */
#include "shared_state.h"

void ResetSharedState() {
  goBaseDatos.reset();
  goUtil.reset();
  gsFormulario.clear();
  gsPeriodo.clear();
  gsRutaSistema.clear();
  gsRutaTmp.clear();
  gsRutaRpt.clear();
  gsRutaBD.clear();
  gsUsuario.clear();
  gsSQL.clear();
  giOpcionMenu = 0;
  gbRecupera = false;
  gbHistoricoImpresion = false;
  gsArchivoSalida.clear();
  gsVersion.clear();
  gsFechaVersion.clear();
}
