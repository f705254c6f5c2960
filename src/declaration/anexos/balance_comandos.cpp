// The trial-balance tab of the declaration form and the two identification answers that govern
// it, as handlers of the controller's table: the choice of the chart of accounts (OptPlan), the
// obligation answer (OptActEco), "&Detalle" and the grid's double-click, "&Eliminar",
// "&Importar" and "Generar &Archivo". The work on the working table is the opening's own
// (balance_comprobacion.h); the account editor, the import window and the export belong to the
// trial-balance library, which the window reaches through the shell's openers (PuertoVista).
// After each command the grid reads its rows again and the totals go to its footers and to
// boxes 240 to 243. The rows are those of the form's trial-balance key (ClaveBalance): the
// declaration's working key, or, while a new declaration has no taxpayer, a key of the form's
// own, whose rows become the declaration's when its taxpayer is chosen (PasaBalanceAlContribuyente).
#include <algorithm>
#include <string>

#include "anexos.h"
#include "balance_comprobacion.h"
#include "cadena.h"
#include "controlador.h"
#include "declaracion_en_curso.h"
#include "modal_host.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

using C = Control;

constexpr std::string_view kTabla = "TMPF917BALANCE";
constexpr int kPestanaBalance = 3;  // of SSTab3

constexpr const char* kPreguntaPlan =
    "El Plan Contable seleccionado NO podrá ser cambiado posteriormente en esta declaración. ¿Confirma el Plan "
    "seleccionado?";
constexpr const char* kPreguntaEliminar = "¿Confirma que va a eliminar la información ingresada en el balance?\r\n\r\n";
constexpr const char* kSinRegistro = "Tiene que seleccionar el registro a modificar.";
constexpr const char* kPreguntaImportar =
    "La información del balance de comprobación se modificará. ¿Desea procesar el archivo?";

bool Pregunta(std::string_view texto, std::string_view titulo) {
  return ui::MsgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) == ui::vbYes;
}

ControlDatos& Datos(Controlador& c) { return c.form.Datos().dtaBalanceAPP; }

// The grid reads the declaration's working rows again, the column totals go to its footers and
// the result of the year to boxes 240 to 243; the grid shows row `fila`.
void Muestra(Controlador& c, int fila) {
  jet::Database& db = c.form.Base();
  const esquema::ClaveDeclaracion clave = c.form.ClaveBalance();
  RefrescaGrilla(db, kTabla, clave, Datos(c));
  c.form.PoneSumasBalance(TotalizaBalance(db, clave, c.m));
  const long filas = Datos(c).RecordCount();
  const int actual = filas <= 0 ? -1 : static_cast<int>(std::clamp<long>(fila, 0, filas - 1));
  c.fila[C::grdBalanceAPP] = actual;
  c.vista.MuestraGrilla(C::grdBalanceAPP, actual);
}

// The code of the grid's current row; "" with no current row.
std::string CodigoActual(Controlador& c, int fila) {
  const jet::QueryModel* filas = Datos(c).Modelo();
  if (!filas || fila < 0 || fila >= filas->rowCount()) return {};
  const int columna = filas->column("codigo");
  if (columna < 0) return {};
  const jet::Value codigo = filas->value(fila, columna);
  return codigo.isNull() ? std::string() : vb::Trim(codigo.toText());
}

int FilaActual(const Controlador& c) {
  const auto it = c.fila.find(C::grdBalanceAPP);
  return it == c.fila.end() ? -1 : it->second;
}

// The chart chosen with option `indice` in a new declaration: the question (Yes fixes the
// choice), gsPlan, the working table rebuilt from that chart with the amounts stored for the
// declaration's taxpayer, in one transaction; while no taxpayer is accepted the accounts stand
// under the form's own key, with no stored amounts, until one is. Whatever the answer, the
// table is rebuilt.
// A failure leaves the table as it was and reaches the caller (the window reports it).
void OptPlan_Click(Controlador& c, int indice) {
  if (c.m.iAccion != 0 || (indice != 1 && indice != 2)) return;
  if (Pregunta(kPreguntaPlan, kTituloFrm911)) {
    c.m.SetEnabled(C::FraPlan, false);
    c.m.SetEnabled(C::OptPlan, 1, false);
    c.m.SetEnabled(C::OptPlan, 2, false);
  }
  gsPlan = indice == 1 ? "1" : "2";
  // Without a database (the box driver) there is no working table to rebuild.
  if (!c.form.TieneBase()) return;
  jet::Database& db = c.form.Base();
  {
    jet::Transaction t(db);
    const esquema::ClaveDeclaracion clave = c.form.ClaveBalance();
    SiembraBalance(db, gsPlan, clave);
    RestauraBalance(db, gsPlan, clave);
    t.Commit();
  }
  Muestra(c, 0);
}

// The obligation answer: the trial-balance tab shows exactly while it is Si. The working table
// and boxes 240 to 243 stay as they are.
void OptActEco_Click(Controlador& c, int indice) {
  c.m.SetTabVisible(C::SSTab3, kPestanaBalance, false);
  if (indice == 1) c.m.SetTabVisible(C::SSTab3, kPestanaBalance, true);
}

// "&Eliminar": with rows and the user's Yes, every account of the selected chart again without
// amounts (stored ones are not restored); with no chart selected the table is left empty.
void CmdEliminar_Click(Controlador& c, int) {
  if (Datos(c).RecordCount() <= 0) return;
  if (!Pregunta(kPreguntaEliminar, kTituloFrm911)) return;
  jet::Database& db = c.form.Base();
  const std::string plan = PlanSeleccionado(c.m);
  const esquema::ClaveDeclaracion clave = c.form.ClaveBalance();
  {
    jet::Transaction t(db);
    if (plan.empty()) {
      const auto donde = clave.DondeTrabajo();
      db.Execute("DELETE FROM TMPF917BALANCE WHERE " + donde.sql, donde.params);
    } else {
      SiembraBalance(db, plan, clave);
    }
    t.Commit();
  }
  // Every amount is empty now: the footers and the four boxes read 0.
  Muestra(c, 0);
  c.form.MarcaBalanceConDatos(false);
}

// "&Detalle": the account editor on the current row's account; afterwards the grid shows the
// same account again, with the new totals.
void cmdDetalleBalance_Click(Controlador& c, int) {
  const int fila = FilaActual(c);
  const std::string codigo = CodigoActual(c, fila);
  if (codigo.empty()) {
    ui::MsgBox(kSinRegistro, ui::vbCritical, "Error");
    return;
  }
  c.vista.AbreDetalleBalance(codigo, c.form.ClaveBalance());
  Muestra(c, fila);
}

// A double-click on the grid is "&Detalle", except in a sent copy.
void grdBalanceAPP_DblClick(Controlador& c, int) {
  if (!c.m.bHistorico) c.Click(C::cmdDetalleBalance);
}

// "&Importar": asks first when the table holds amounts or an import ran since the last
// clearing; afterwards the table counts as holding data, whether or not anything came in.
void CmdImportar_Click(Controlador& c, int) {
  jet::Database& db = c.form.Base();
  const esquema::ClaveDeclaracion clave = c.form.ClaveBalance();
  if (BalanceConDatos(db, clave)) c.form.MarcaBalanceConDatos(true);
  if (c.form.BalanceTieneDatos() && !Pregunta(kPreguntaImportar, "Confirmar")) return;
  std::string razon = vb::Trim(c.m.TextoControl(C::TxtRazon));
  if (razon.empty()) razon = vb::Trim(c.m.sRazon);
  c.vista.AbreTransferencia(c.form.RucEnPantalla(), razon, clave);
  c.form.MarcaBalanceConDatos(true);
  Muestra(c, 0);
}

// "Generar &Archivo": the file named after the taxpayer on the screen, the form's taxpayer in its
// header.
void cmdArchivo_Click(Controlador& c, int) {
  c.vista.GeneraArchivoBalance(c.form.RucEnPantalla(), vb::Trim(c.m.sRuc), std::string(kTituloFrm911),
                               c.form.ClaveBalance());
}

const EnlaceEvento kBalance[] = {
    {C::OptPlan, Evento::Click, OptPlan_Click},
    {C::OptActEco, Evento::Click, OptActEco_Click},
    {C::cmdDetalleBalance, Evento::Click, cmdDetalleBalance_Click},
    {C::grdBalanceAPP, Evento::DblClick, grdBalanceAPP_DblClick},
    {C::CmdEliminar, Evento::Click, CmdEliminar_Click},
    {C::CmdImportar, Evento::Click, CmdImportar_Click},
    {C::cmdArchivo, Evento::Click, cmdArchivo_Click},
};

}  // namespace

std::span<const EnlaceEvento> EventosBalance() { return kBalance; }

bool PasaBalanceAlContribuyente(Controlador& c, const esquema::ClaveDeclaracion& hacia) {
  // Only a new declaration without a taxpayer keeps its rows under the form's own key: those of
  // a taxpayer accepted before stay his.
  if (!c.form.TieneBase() || c.m.iAccion != 0 || !vb::Trim(c.m.sRuc).empty()) return false;
  const esquema::ClaveDeclaracion desde = c.form.ClaveBalance();
  if (desde == hacia) return false;
  jet::Database& db = c.form.Base();
  jet::Transaction t(db);
  // After an import the trial balance is the file's, which lays no stored amount (as when the
  // taxpayer came first); after a chart choice the stored amounts go where nothing was entered.
  const bool pasado = PasaBalance(db, PlanSeleccionado(c.m), desde, hacia, !c.form.BalanceTieneDatos());
  t.Commit();
  return pasado;
}

void MuestraBalance(Controlador& c) { Muestra(c, 0); }

}  // namespace declaracion
