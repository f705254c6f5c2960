// The validate command: the whole-declaration check in its listing mode, then what the user
// still has to be told, the inconsistency viewer or the message that there is none.
#include "modal_host.h"
#include "shared_state.h"
#include "validacion_reglas.h"

namespace declaracion {
namespace {

// Tab 0 (or 4) to the front, the message, the focus where it belongs; the check's result `r`.
ResultadoValidacion Detiene(const ResultadoValidacion& r, Validador& v, int tab, std::string_view mensaje,
                            std::string_view foco = {}) {
  Modelo& m = v.f.m;
  m.SetTab(Control::SSTab1, tab);
  ui::MsgBox(mensaje, ui::vbCritical, v.titulo);
  if (!foco.empty()) {
    Modelo::Evento evento(m);
    m.focoCasilla = 0;
    m.focoControl = std::string(foco);
  }
  return r;
}

}  // namespace

ResultadoValidacion CmdValidar_Click(Validador& v) {
  Modelo& m = v.f.m;
  gsMarcaConsist.clear();
  const ResultadoValidacion r = ValidaDeclaracion(v, "0");
  if (!r.valida) return r;

  const validacion::Corrida c(v, false);
  if (c.Renta() && c.Monto(180) < c.Monto(146))
    ui::MsgBox("El importe a pagar es menor que el saldo definitivo a pagar. La KOBAL emitirá una Orden de Pago.",
               ui::vbInformation, v.titulo);

  if (m.iAccion == 0) {
    if (Respuesta(m, Control::OptITF) < 0)
      return Detiene(r, v, 0,
                     "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero "
                     "en efectivo o Medios de Pago.");
    if (Respuesta(m, Control::OptPlan) < 0) return Detiene(r, v, 0, "Seleccione el Plan Contable utilizado.");
    if (m.sPuedeRegistrar == "N")
      return Detiene(r, v, 0,
                     "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija "
                     "otro contribuyente.",
                     "CmbRuc");
  }

  if (m.formapago == "C") {
    const std::string& banco = m.codigobanco;
    const std::string& cheque = m.numerocheque;
    if (vb::Trim(banco).empty() || banco == "XX") {
      v.vista.MuestraMarcoDeuda();
      return Detiene(r, v, 4, "Ingrese el banco.");
    }
    if (cheque == "0" || cheque.empty()) return Detiene(r, v, 4, "Debe ingresar el número de cheque.");
    if (vb::IsNumeric(cheque) && vb::Val(cheque) == 0) return Detiene(r, v, 4, "Número de cheque no es válido.");
  }

  if (r.inconsistencias) {
    // Over the complementary-information tab the list is shown on the identification tab.
    const bool enComplementaria = m.Tab(Control::SSTab1) == 5;
    if (enComplementaria) m.SetTab(Control::SSTab1, 0);
    ui::ShowModalWindow("FrmConsist", "La lista de inconsistencias");
    if (enComplementaria) m.SetTab(Control::SSTab1, 5);
  }
  if (gsMarcaConsist != "A")
    ui::MsgBox("La información de la declaración no presenta inconsistencias.", ui::vbExclamation, v.titulo);
  giEstadoValidacion = 2;
  return r;
}

}  // namespace declaracion
