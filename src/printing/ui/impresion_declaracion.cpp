/*
 * Turns a chosen row into a report file and passes it on to a preview or to the printer. Both
 * Preliminar and Imprimir go through Genera, and an empty name from it ends either of them
 * quietly, since the message has been shown. Genera leaves its results in the shared values and in
 * giPaginasReporte, which Preliminar reads right after it.
 */
#include "impresion_declaracion.h"

#include <filesystem>

#include "clave_declaracion.h"
#include "mod_objetos.h"
#include "modal_host.h"
#include "reporte_declaracion.h"
#include "shared_state.h"
#include "spool.h"
#include "vb.h"
#include "ventanas.h"

namespace printing {

std::string ImpresionDeclaracion::Genera(const FilaImpresion& fila, bool conAnexos) {
  gsRuc = fila.ruc;
  gsPeriodo = fila.periodo;
  gsFormulario = fila.formulario;
  // The spool row comes first because it supplies the file name the report is written under.
  gsArchivoSalida = spool::RegistraSpool(conAnexos ? "RPJ040" : "RPJ038", esquema::kTipoDocRuc, vb::Trim(fila.ruc));
  if (gsArchivoSalida.empty()) return {};
  if (!goBaseDatos) return gsArchivoSalida;  // the spool would have said so already
  const auto clave =
      esquema::ClaveDeclaracion::Abierta(fila.ruc, fila.periodo, fila.formulario, historico_, fila.correl);
  ventanas::RelojDeArena reloj;
  giPaginasReporte = pIniciaReporte(*goBaseDatos, {clave, conAnexos, fila.razonSocial, fila.numControl},
                                    std::filesystem::path(gsRutaRpt) / gsArchivoSalida,
                                    [](const AvisoReporte& aviso) { ui::MsgBox(aviso.texto, ui::vbCritical, aviso.titulo); });
  if (giPaginasReporte == 0) {
    // No file was written (the message said why): the queue keeps no row of it.
    try {
      // A failed delete is swallowed: the row then stays, but the caller still gets an empty name.
      goBaseDatos->Execute("DELETE FROM SPOOL WHERE Archivo = ?", {jet::Value(gsArchivoSalida)});
    } catch (const jet::Error&) {
    }
    // Cleared so that the shared value does not name a file that was never written.
    gsArchivoSalida.clear();
    return {};
  }
  return gsArchivoSalida;
}

std::optional<DialogoRango> ImpresionDeclaracion::Preliminar(const FilaImpresion& fila, bool conAnexos) {
  const std::string archivo = Genera(fila, conAnexos);
  if (archivo.empty()) return std::nullopt;
  const std::string total = std::to_string(giPaginasReporte);
  return DialogoRango{"Impresión de " + total + " páginas", total, archivo};
}

void ImpresionDeclaracion::Imprimir(const FilaImpresion& fila, bool conAnexos) {
  const std::string archivo = Genera(fila, conAnexos);
  if (archivo.empty()) return;
  // The whole file: no range is handed to a direct print.
  ModObjetos::MuestraReporte(archivo, "xx");
}

}  // namespace printing
