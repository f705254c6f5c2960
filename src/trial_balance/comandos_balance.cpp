#include "comandos_balance.h"

#include "exportacion.h"
#include "mod_objetos.h"
#include "modal_host.h"
#include "shared_state.h"
#include "vb.h"

namespace balance {
namespace {

void Llama(const std::function<void()>& f) {
  if (f) f();
}

bool Pregunta(std::string_view texto, std::string_view titulo) {
  return ui::MsgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) == ui::vbYes;
}

}  // namespace

bool EligePlan(const Pestana& p, int iAccion, int indice, std::string_view textoRuc) {
  if (iAccion != 0) return false;
  const bool confirmado = Pregunta(
      "El Plan Contable seleccionado NO podrá ser cambiado posteriormente en esta declaración. ¿Confirma el Plan "
      "seleccionado?",
      p.titulo);
  gsPlan = indice == 1 ? "1" : "2";
  const std::string ruc = vb::Trim(vb::Left(textoRuc, 11));
  if (p.siembra) p.siembra(gsPlan);
  if (p.restaura) p.restaura(gsPlan, ruc);
  Llama(p.refresca);
  Llama(p.totaliza);
  return confirmado;
}

bool Elimina(const Pestana& p, int filas, int indicePlan, bool& bBalanceConDatos) {
  if (filas <= 0) return false;
  if (!Pregunta("¿Confirma que va a eliminar la información ingresada en el balance?\r\n\r\n", p.titulo)) return false;
  const std::string plan = indicePlan == 1 ? "1" : indicePlan == 2 ? "2" : "";
  if (p.siembra) p.siembra(plan);
  // Every amount is now empty: the totals and the four boxes read 0.
  Llama(p.totaliza);
  Llama(p.refresca);
  bBalanceConDatos = false;
  return true;
}

void Detalle(const Pestana& p, const std::string& codigo) {
  if (codigo.empty()) {
    ui::MsgBox("Tiene que seleccionar el registro a modificar.", ui::vbCritical, "Error");
    return;
  }
  ModObjetos::AbreDetalleBalance(codigo);
  Llama(p.totaliza);
  Llama(p.refresca);
}

void Importa(const Pestana& p, const std::string& ruc, const std::string& razonSocial, bool& bBalanceConDatos) {
  if (p.conDatos && p.conDatos()) bBalanceConDatos = true;
  if (bBalanceConDatos &&
      !Pregunta("La información del balance de comprobación se modificará. ¿Desea procesar el archivo?", "Confirmar"))
    return;
  ModObjetos::AbreTransferencia(ruc, razonSocial);
  Llama(p.refresca);
  bBalanceConDatos = true;
  Llama(p.totaliza);
}

void GeneraArchivo(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo) {
  if (!goUtil || !goUtil->PermiteProceso() || !goBaseDatos) return;
  const ResultadoExportacion r =
      ExportaBalance(*goBaseDatos, {gsRutaTmp, gsFormulario, gsPeriodo, rucArchivo, ruc, titulo});
  if (r.aviso) ui::MsgBox(r.aviso->texto, r.aviso->estilo, r.aviso->titulo);
}

}  // namespace balance
