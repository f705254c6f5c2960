/*
 * Runs the export with the shared database, folder, form and period, and shows the message it
 * returns, if there is one.
 */
#include "comandos_balance.h"

#include "exportacion.h"
#include "modal_host.h"
#include "shared_state.h"

namespace balance {

void GeneraArchivo(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo,
                   const esquema::ClaveDeclaracion& clave) {
  // goUtil is tested before it is dereferenced.
  if (!goUtil || !goUtil->PermiteProceso() || !goBaseDatos) return;
  const ResultadoExportacion r =
      ExportaBalance(*goBaseDatos, {clave, gsRutaTmp, gsFormulario, gsPeriodo, rucArchivo, ruc, titulo});
  if (r.aviso) ui::MsgBox(r.aviso->texto, r.aviso->estilo, r.aviso->titulo);
}

}  // namespace balance
