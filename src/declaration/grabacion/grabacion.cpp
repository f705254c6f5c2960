/*
 * Saves the open declaration, or, for a historical copy, only registers its order number. The
 * normal path checks the answers and the annex limits first. It then does all its writing in one
 * transaction: clear the sections that do not apply, validate, store header, boxes and monthly
 * total, copy the working tables, and clear once more. The steps share the model, whose boxes the
 * clearing empties before they are validated and stored, and the global giEstadoValidacion, which
 * carries the check's result to the closing message. A jet::Error at any step abandons the whole
 * transaction, and the notices about amounts appear only after the commit.
 */
#include "grabacion.h"

#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include "cadena.h"
#include "clave_declaracion.h"
#include "graba_casilla.h"
#include "grabacion_tablas.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

using C = Control;

// Starts with a blank because it is appended to a complete sentence in the two payment notices.
constexpr std::string_view kOrdenPago = " La KOBAL emitirá una Orden de Pago.";
const std::string kTitulo(kTituloFrm911);

// Today as "dd/mm/yyyy", from the program's clock when one is set.
std::string Hoy() {
  // Serves only when ServiciosGrabacion has no `hoy`; the program's clock comes before the
  // system's.
  if (gfReloj) return vb::FormatDate(gfReloj(), "dd/mm/yyyy");
  const std::time_t ahora = std::time(nullptr);
  std::tm local{};
  localtime_r(&ahora, &local);
  // The text needs 11 characters: ten for a date such as "05/03/2024" and the closing null.
  char texto[16];
  std::strftime(texto, sizeof texto, "%d/%m/%Y", &local);
  return texto;
}

// Empties the boxes in the order given. Each SetTexto may run the box's chain, so a box that is
// computed from others belongs after them in the list.
void Vacia(Modelo& m, std::initializer_list<int> casillas) {
  for (int n : casillas) m.SetTexto(n, "");
}

// Box 108 emptied. Through its chain it would show the total of its loss rows, deleted just
// before: "(0)", which the tax boxes then take as a figure (110 and 113 "0", stored). So its text
// is emptied with the chain held, and the boxes computed from it are emptied after it, each
// through its own chain.
void VaciaPerdidas(Modelo& m) {
  {
    // Leaves m.Change empty while 108 is written. The guard gives the chain back when the block
    // ends, even if SetTexto throws; otherwise the form would stop recalculating.
    auto cadena = std::exchange(m.Change, nullptr);
    struct Restaura {
      Modelo& m;
      std::function<void(int)>& cadena;
      ~Restaura() { m.Change = std::move(cadena); }
    } restaura{m, cadena};
    m.SetTexto(108, "");
  }
  // Has to stay outside the block above: the chain is back in place here, so what depends on these
  // three boxes is recalculated.
  Vacia(m, {110, 113, 111});
}

// Deletes the declaration's DET rows whose box number lies in [desde, hasta].
void BorraDet(jet::Database& db, const esquema::ClaveDeclaracion& clave, int desde, int hasta) {
  // The key's parameters come first and the two limits after them, matching the order of the
  // question marks. Both limits are included, so (590, 590) deletes a single box. The cast makes
  // the comparison numeric although CASILLA holds text.
  auto [donde, params] = clave.Donde();
  params.emplace_back(desde);
  params.emplace_back(hasta);
  db.Execute("DELETE FROM DET WHERE " + donde + " AND CAST(CASILLA AS INTEGER) BETWEEN ? AND ?", params);
}

// Deletes the declaration's rows of a working table, of one box when `casilla` is given.
void BorraTrabajo(jet::Database& db, const std::string& tabla, const esquema::ClaveDeclaracion& clave,
                  std::string_view casilla = {}) {
  // Working tables take their condition from DondeTrabajo, not from Donde as DET does. With
  // `casilla` empty, the declaration's rows for every box go.
  auto [donde, params] = clave.DondeTrabajo();
  if (!casilla.empty()) {
    donde += " AND CASILLA = ?";
    params.emplace_back(casilla);
  }
  db.Execute("DELETE FROM \"" + tabla + "\" WHERE " + donde, params);
}

// Deletes the declaration's monthly working rows of the assistant codes `tipos`.
void BorraActa(jet::Database& db, const esquema::ClaveDeclaracion& trabajo, std::initializer_list<const char*> tipos) {
  // Condition and parameters are built anew for each code, because the code is appended to the
  // parameters.
  for (const char* tipo : tipos) {
    auto [donde, params] = trabajo.DondeTrabajo();
    params.emplace_back(tipo);
    db.Execute("DELETE FROM TMPACTA WHERE " + donde + " AND TIPO_ASIST = ?", params);
  }
}

// First clearing stage: blocks A to E. Emptying a box runs its chain, and boxes 103, 105 and
// 108 are totals of their detail rows: a block deletes those rows before it empties the boxes,
// or the chain fills the boxes again from them and the box rows store totals without detail.
void LimpiaSecciones(jet::Database& db, Modelo& m, const esquema::ClaveDeclaracion& det,
                     const esquema::ClaveDeclaracion& trabajo) {
  // Tabs and mining answer are read before any box is emptied, so all the blocks decide on the
  // state at entry. The blocks do not exclude each other: with both tabs disabled and mining
  // answered 1, A, C and D all run.
  const bool tab2 = m.Enabled(C::SSTab1, 2), tab3 = m.Enabled(C::SSTab1, 3);
  const bool mineria = m.Opcion(C::OptMineria) == 1;
  const auto BorraAdicionesDeducciones = [&] {
    BorraDet(db, det, 520, 554);
    BorraDet(db, det, 590, 590);
    BorraDet(db, det, 600, 600);
  };
  // Needs both tabs disabled, or OptInafectacion answered 1 whatever the tabs. With only tab 2
  // disabled and that answer not 1, this block is skipped and the next one may still run.
  if ((!tab2 && !tab3) || m.Opcion(C::OptInafectacion) == 1) {  // A
    BorraAdicionesDeducciones();
    Vacia(m, {100, 101, 106, 107});
    Vacia(m, {103, 105});
    BorraDet(db, det, 881, 894);
    Vacia(m, {108});
    BorraTrabajo(db, "TMPF909DETVAR", trabajo, "150");
    Vacia(m, {150, 110, 113, 111});
    BorraTrabajo(db, "TMPF909RTAFTEEXT", trabajo, "123");
    Vacia(m, {123});
    BorraTrabajo(db, "TMPF917CREDITOS", trabajo);
    Vacia(m, {136, 125, 134, 504});
    BorraDet(db, det, 202, 204);
    Vacia(m, {127});
    BorraActa(db, trabajo, {"4", "8"});
    Vacia(m, {128, 130, 129, 124, 506, 131, 110, 610});
  }
  // B (hydrocarbons) and C (mining) are the same actions.
  if (!tab2 && (m.Opcion(C::OptHidrocarburos) == 1 || mineria)) {
    // One pass for each answer that is 1: hydrocarbons alone gives one, both answers give two.
    const int veces = (m.Opcion(C::OptHidrocarburos) == 1 ? 1 : 0) + (mineria ? 1 : 0);
    for (int i = 0; i < veces; ++i) {
      BorraTrabajo(db, "TMPF909DETVAR", trabajo, "150");
      BorraTrabajo(db, "TMPF917CREDITOS", trabajo, "105");
      BorraAdicionesDeducciones();
      BorraDet(db, det, 881, 894);
      Vacia(m, {100, 101, 103, 105, 106, 107, 120, 150, 110, 113, 111, 108});
      Vacia(m, {108, 110, 610});
    }
    // Under the mining answer the boxes of the tax stay empty.
    if (mineria) VaciaPerdidas(m);
  }
  if (!tab3 && mineria) {  // D
    Vacia(m, {123, 136, 134, 126, 125, 504, 127});
    Vacia(m, {128, 130, 124, 129, 506, 131, 279});
    // Only the credit rows of these three boxes go here, whereas block A deletes the declaration's
    // credits for all boxes.
    for (const char* casilla : {"136", "125", "129"}) BorraTrabajo(db, "TMPF917CREDITOS", trabajo, casilla);
    BorraActa(db, trabajo, {"4", "8", "9"});
    BorraTrabajo(db, "TMPF909RTAFTEEXT", trabajo, "123");
    for (int n : {202, 203, 204}) BorraDet(db, det, n, n);
  }
  // Depends on box 278 alone, not on the tabs or the other answers.
  if (m.Texto(278).empty()) BorraTrabajo(db, "TMPF915REOEMP", trabajo, "278");  // E
}

// A pre-save check that failed: its message, the tab shown and where the focus goes.
struct Fallo {
  std::string mensaje;
  int tab = 0;              // SSTab1; tab 5 also shows SSTab4 tab 0
  std::string foco{};       // a control, or
  int focoCasilla = 0;      // a box
};

// Returns the first check that fails, so the order of the tests decides which message is shown;
// nullopt lets the save go on. It changes nothing in the model. numeroDocValido and validaRuc are
// called without testing that they are set, so the window has to supply them.
std::optional<Fallo> Revisa(const Modelo& m, const ServiciosGrabacion& s,
                            const std::string& ruc, const Alcance& a) {
  const bool itfRespondida = m.Opcion(C::OptITF) == 0 || m.Opcion(C::OptITF) == 1;
  if (m.iAccion == 0) {
    if (ruc.empty()) return Fallo{"Debe seleccionar un Contribuyente.", 0, "CmbRuc"};
    if (!itfRespondida)
      return Fallo{"Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en "
                   "efectivo o Medios de Pago.",
                   0};
    if (m.Opcion(C::OptPlan) != 1 && m.Opcion(C::OptPlan) != 2) return Fallo{"Seleccione el Plan Contable utilizado.", 0};
    if (m.sPuedeRegistrar == "N")
      return Fallo{"La declaración que desea registrar ya existe, elija la opción modificar declaración o elija otro "
                   "contribuyente.",
                   0, "CmbRuc"};
  }
  if (a.RentaEnAlcance()) {
    const std::string contador = m.Texto(208);
    // A blank box 208 is accepted. Otherwise both checks must pass: the first receives the text as
    // typed, the second the trimmed text.
    if (!vb::Trim(contador).empty() && (!s.numeroDocValido("06", contador) || !s.validaRuc(vb::Trim(contador))))
      return Fallo{"El RUC del contador no es Válido.", 5, "", 208};
    const std::string tipo = vb::Left(m.ComboTexto(C::cboTipDocRepLegal), 2);
    const std::string documento = m.Texto(226);
    if (tipo == "06" && !vb::Trim(documento).empty() &&
        (!s.numeroDocValido("06", documento) || !s.validaRuc(vb::Trim(documento))))
      return Fallo{"El RUC no es Válido.", 5, "", 226};
    // Type "01" requires a document, since an empty text has length 0 and not 8, while type "06"
    // accepts a blank one. The focus stays where it is when box 226 is disabled and cannot take
    // it.
    if (tipo == "01" && vb::Len(documento) != 8)
      return Fallo{"El DNI o LE debe ser de 8 dígitos.", 5, "", m.TxtValor(226).enabled ? 226 : 0};
  }
  // Reached without an ITF answer only when iAccion is not 0, as the earlier test has already
  // stopped the other case.
  if (!itfRespondida) return Fallo{"Debe indicar si tiene saldo por regularizar del ITF", 0};
  // These two tests protect GrabaCasillas: with -1, or with 1 and neither concept marked, it would
  // delete the box rows and then store none of the box list.
  if (a.rectifica == -1) return Fallo{"Indique si la declaración rectifica o sustituye a otra.", 0};
  if (a.rectifica == 1 && !a.renta && !a.itf) return Fallo{"Ingrese el concepto que está rectificando", 0};
  return std::nullopt;
}

// Stores the two parts of the order number of a sent declaration. The first goes to the header
// HCAB as a number, the second to box 806 of HDET, and the transaction makes both writes stand or
// fall together.
bool RegistraOrden(jet::Database& db, Modelo& m, const ServiciosGrabacion& s,
                   const DeclaracionAbierta& d, const std::string& ruc) {
  const std::string parte1 = vb::Trim(m.TextoControl(C::TxtNumOrdenE, 0)),
                    parte2 = vb::Trim(m.TextoControl(C::TxtNumOrdenE, 1));
  if (!s.validaNumeroOrden(m.sNumControl, parte1, parte2)) {
    ui::MsgBox("Número de Orden Ingresado No corresponde a la declaración enviada.", ui::vbInformation, kTitulo);
    return false;
  }
  try {
    jet::Transaction t(db);
    RegistraNumeroOrden(db, ruc, d.periodo, d.formulario, m.sCorrel, parte1, parte2);
    t.Commit();
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTitulo);
    return false;
  }
  ui::MsgBox("El número de orden fue registrado satisfactoriamente.", ui::vbExclamation, "Mensaje");
  m.sUbigeo.clear();
  if (s.cierraFormulario) s.cierraFormulario();
  return true;
}

}  // namespace

bool CmdGrabar_Click(jet::Database& db, Modelo& m, const ServiciosGrabacion& s,
                     const DeclaracionAbierta& d) {
  const std::string ruc = RucEnPantalla(m);
  // A historical copy leaves here, before the checks, the clearing and the box writes, so its
  // declared values are not touched.
  if (m.bHistorico) return RegistraOrden(db, m, s, d, ruc);

  const Alcance a = LeeAlcance(m);
  if (const auto fallo = Revisa(m, s, ruc, a)) {
    m.SetTab(C::SSTab1, fallo->tab);
    if (fallo->tab == 5) m.SetTab(C::SSTab4, 0);
    ui::MsgBox(fallo->mensaje, ui::vbCritical, kTitulo);
    // Revisa gives a box, a control or neither; with neither, the focus is left alone. A control
    // name also resets focoCasilla, so that only one target remains.
    if (fallo->focoCasilla) m.focoCasilla = fallo->focoCasilla;
    if (!fallo->foco.empty()) {
      m.focoCasilla = 0;
      m.focoControl = fallo->foco;
    }
    return false;
  }

  const std::string sRuc = vb::Trim(m.sRuc);
  // The same conditions serve the limit check and the later copy, so both work on the same choice
  // of annexes. Only `resultado` is filled in later, once the boxes have been stored.
  CondicionesCopia copia;
  copia.ruc = ruc;
  copia.sRuc = sRuc;
  copia.periodo = d.periodo;
  copia.formulario = d.formulario;
  copia.renta = a.RentaEnAlcance();
  copia.donaciones = m.Opcion(C::OptDonaciones) == 1 && m.TxtValor(227).enabled && !vb::Trim(m.Texto(227)).empty();
  copia.balance = m.Opcion(C::OptActEco) == 1;
  copia.mineria = m.Opcion(C::OptMineria) == 1;
  copia.hidrocarburos = m.Opcion(C::OptHidrocarburos) == 1;
  copia.hidrocarburosSiHabilitado = m.Enabled(C::OptHidrocarburos, 1);
  copia.plan = d.plan;
  // Comes before the transaction, so a refusal here has emptied no box and written nothing.
  if (const std::string excedidos = AnexosExcedidos(db, copia); !excedidos.empty()) {
    ui::MsgBox(excedidos, ui::vbCritical, kTitulo);
    return false;
  }

  // DET is cleared under the trimmed m.sRuc and the working tables under the RUC on screen; the
  // two keys must not be swapped.
  const auto det = esquema::ClaveDeclaracion::Trabajo(sRuc, d.periodo, d.formulario);
  const auto trabajo = esquema::ClaveDeclaracion::Trabajo(ruc, d.periodo, d.formulario);
  // A rollback does not reach this global, so the handler puts it back itself.
  const auto estadoAntes = giEstadoValidacion;
  try {
    jet::Transaction t(db);
    LimpiaSecciones(db, m, det, trabajo);
    // Runs after the clearing so that it judges the boxes as they will be stored. An inconsistent
    // declaration is saved all the same, with state 3 in place of 1.
    const bool consistente = s.validaDeclaracion ? s.validaDeclaracion() : true;
    giEstadoValidacion = consistente ? 1 : 3;
    const int opcionRect = a.rectifica;
    GrabaCabecera(db, {sRuc, d.periodo, d.formulario, s.hoy ? s.hoy() : Hoy(),
                       m.formapago, m.codigobanco, m.numerocheque,
                       s.saldoDeudaTrib ? s.saldoDeudaTrib() : std::string(), consistente,
                       opcionRect == 1 ? "1" : opcionRect == 0 ? "0" : ""});
    GrabaCasillas(db, m, {ruc, sRuc, d.periodo, d.formulario, s.grabaFechaVersion});
    // Has to follow GrabaCasillas, whose first delete does not spare box 284 and would remove a
    // row written earlier.
    if (const auto total = GrabaActa(db, ruc, d.periodo, d.formulario, a.RentaEnAlcance())) {
      const auto r = GrabaValorCasilla(db, &m, det, "284", std::to_string(*total));
      // This call reports failure in its result, so it is turned into an exception to undo the
      // whole save.
      if (r.estado == Grabacion::Fallida) throw jet::Error(r.numeroError, r.descripcion);
    }
    // Elements 0 to 3 take boxes 240 to 243.
    for (int i = 0; i < 4; ++i) copia.resultado[static_cast<std::size_t>(i)] = m.Texto(240 + i);
    CopiaTablasTrabajo(db, copia);
    // Second clearing stage, before the notices so that no transaction is open while a message shows.
    const Alcance ahora = LeeAlcance(m);
    if (ahora.itf && !ahora.renta && s.borraAnexosRenta) s.borraAnexosRenta(ruc);  // F
    // Rows 881 to 894 are among those GrabaCasillas keeps, and box 108 may have been stored by it,
    // so both are deleted after it has run.
    if (!m.Enabled(C::SSTab1, 2) && m.Opcion(C::OptMineria) == 1) {  // G
      VaciaPerdidas(m);
      BorraDet(db, det, 881, 894);
      BorraDet(db, det, 108, 108);
    }
    t.Commit();
  } catch (const jet::Error& e) {
    // The transaction object has already been destroyed when this handler runs, so no transaction
    // is open while the message shows.
    giEstadoValidacion = estadoAntes;
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTitulo);
    return false;
  }

  // Only a notice, as the save is already committed. With 500 in box 146 and 300 in box 180 it
  // appears; with equal amounts it does not.
  if (a.RentaEnAlcance() && m.V(180) < m.V(146))
    ui::MsgBox("El importe a pagar de Renta 3ra es menor que el saldo definitivo a pagar." + std::string(kOrdenPago),
               ui::vbInformation, kTitulo);
  if (a.ItfEnAlcance() && m.V(181) < m.V(165))
    ui::MsgBox("El importe a pagar de ITF es menor que el saldo definitivo a pagar." + std::string(kOrdenPago),
               ui::vbInformation, kTitulo);
  m.AlgunCambio = false;
  if (giEstadoValidacion == 3) {
    ui::MsgBox("La infomación de la declaración fue grabada con inconsistencias. En estas condiciones no podrá ser "
               "enviada a KOBAL.",
               ui::vbExclamation, kTitulo);
  } else {
    std::string texto = s.mensajeError ? s.mensajeError(151) : std::string();
    if (vb::Trim(texto).empty()) texto = kGrabadaSinMensaje;
    ui::MsgBox(texto, ui::vbInformation, kTitulo);
  }
  // Must follow the test above. State 3 serves only to choose this save's message and does not
  // outlast it.
  giEstadoValidacion = 1;
  return true;
}

}  // namespace declaracion
