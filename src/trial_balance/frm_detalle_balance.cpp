/*
 * Shows one account of the working trial balance in fourteen boxes and recalculates the derived
 * ones while the user types. The constructor builds the widgets, wires the handlers and only then
 * loads the accounts into cuentas_, whose positions match those of the drop-down list. Choosing an
 * entry copies its amounts into the boxes and opens, closes or empties each pair by the account's
 * kind. Typed changes run ReglaA or ReglaB, and ReglaA reaches ReglaB through the ledger sums it
 * writes. Accepting updates the database row first, then the copy in cuentas_, and then selects
 * the next account.
 */
#include "frm_detalle_balance.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "cutilitario.h"
#include "database.h"
#include "mod_funciones_generales.h"
#include "no_paste.h"
#include "recordset.h"
#include "shared_state.h"
#include "vb.h"
#include "ventanas.h"

namespace {

using balance::Estado;
using balance::Par;

constexpr int kAnchoCodigo = 6;
constexpr int kAnchoDescripcion = 82;
constexpr int kAnchoLista = 90;  // characters of the drop-down list
constexpr int kMaxTecleado = 12;
// Derived boxes are longer because amounts grow when added: 999999999999 twice, twelve digits
// each, already gives 1999999999998, thirteen digits.
constexpr int kMaxDerivado = 15;

// Captions of the seven groups and of their two boxes, in Grupo order.
struct Rotulo {
  const char* grupo;
  const char* izquierda;
  const char* derecha;
};
constexpr Rotulo kRotulos[balance::kGrupos] = {
    {"Saldos Iniciales", "Debe", "Haber"},
    {"Movimiento del Ejercicio", "Debe", "Haber"},
    {"Sumas del Mayor", "Debe", "Haber"},
    {"Saldos al 31/12/2009", "Deudor", "Acreedor"},
    {"Transferencias y Cancelaciones", "Debe", "Haber"},
    {"Cuentas de Balance / Orden", "Activo", "Pasivo"},
    {"Resultados por Naturaleza", "Pérdidas", "Ganancias"},
};
constexpr const char* kNombres[balance::kGrupos] = {"txtSaldoIni", "txtMovEjer", "txtSumaMayor", "txtSaldo",
                                                    "txtTransferCancela", "txtCuentasBalance", "txtResultados"};

int Filtra(int tecla) {
  if (goUtil) return goUtil->FiltraNumerico(tecla, false, false, false);
  return cUtilitario().FiltraNumerico(tecla, false, false, false);
}

// Element 0 of a pair is the debit side and element 1 the credit side, whatever the captions call
// them.
Par ParDe(const frmDetalleBalance::Cajas& cajas) {
  return {balance::Importe(cajas[0]->Text()), balance::Importe(cajas[1]->Text())};
}

void Escribe(const frmDetalleBalance::Cajas& cajas, Par valores) {
  cajas[0]->SetText(balance::Texto(valores.debe));
  cajas[1]->SetText(balance::Texto(valores.haber));
}

// The disabled state is coloured too, since Cierra disables the box and it would otherwise be
// painted from a palette group left unchanged.
void Fondo(ui::TextBox& caja, const QColor& color) {
  QPalette paleta = caja.palette();
  for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    paleta.setColor(grupo, QPalette::Base, color);
  caja.setPalette(paleta);
}

}  // namespace

// db is kept by reference and must outlive the window. Every box exists before a rule is attached,
// because a rule reads several pairs at once, and the handlers are attached before the load,
// because the initial selection relies on cboCuentas_Click.
frmDetalleBalance::frmDetalleBalance(jet::Database& db, esquema::ClaveDeclaracion clave, std::string plan,
                                     const std::string& codigoCuenta, QWidget* parent)
    : QDialog(parent),
      fraCuenta(new ui::Frame(this)),
      cboCuentas(new ui::ComboBox(fraCuenta)),
      fraBalance(new ui::Frame(this)),
      CmdGrabar(new ui::CommandButton(this)),
      cmdCerrar(new ui::CommandButton(this)),
      db_(db),
      clave_(std::move(clave)),
      plan_(std::move(plan)) {
  setObjectName("frmDetalleBalance");
  setWindowTitle(QStringLiteral("Registro Datos Balance de Comprobación"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  fraCuenta->setObjectName("fraCuenta");
  fraCuenta->SetCaption("Cuenta");
  cboCuentas->setObjectName("cboCuentas");
  QFont courier(QStringLiteral("Courier New"), 9);
  courier.setStyleHint(QFont::TypeWriter);
  cboCuentas->setFont(courier);
  cboCuentas->setMinimumContentsLength(kAnchoCodigo + 40);
  auto* cuenta = new QHBoxLayout(fraCuenta);
  cuenta->addWidget(cboCuentas);

  fraBalance->setObjectName("fraBalance");
  fraBalance->SetCaption("Balance de Comprobación");
  auto* rejilla = new QGridLayout(fraBalance);
  // Must follow Grupo order, because g also indexes kRotulos and kNombres and is compared with the
  // balance:: constants.
  Cajas* pares[balance::kGrupos] = {&txtSaldoIni,        &txtMovEjer,        &txtSumaMayor, &txtSaldo,
                                  &txtTransferCancela, &txtCuentasBalance, &txtResultados};
  for (int g = 0; g < balance::kGrupos; ++g) {
    // Four rows of two groups, each group a caption over its two column captions and boxes.
    const int fila = (g / 2) * 3;
    // Each group takes two columns and column 2 stays free as the gap. For g = 3 this gives row 3,
    // column 3; the seventh group, g = 6, stands alone at row 9, column 0.
    const int columna = (g % 2) * 3;
    auto* titulo = new ui::Label(fraBalance);
    titulo->SetCaption(kRotulos[g].grupo);
    titulo->setAlignment(Qt::AlignCenter);
    rejilla->addWidget(titulo, fila, columna, 1, 2);
    Label1.push_back(titulo);
    const bool tecleado = g == balance::SaldoIni || g == balance::MovEjer || g == balance::TransferCancela;
    for (int e = 0; e < 2; ++e) {
      auto* rotulo = new ui::Label(fraBalance);
      rotulo->SetCaption(e == 0 ? kRotulos[g].izquierda : kRotulos[g].derecha);
      rotulo->setAlignment(Qt::AlignCenter);
      rejilla->addWidget(rotulo, fila + 1, columna + e);
      Label1.push_back(rotulo);
      auto* caja = new ui::TextBox(fraBalance);
      caja->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(kNombres[g])).arg(e));
      PreparaCaja(*caja, tecleado ? kMaxTecleado : kMaxDerivado);
      rejilla->addWidget(caja, fila + 2, columna + e);
      (*pares[g])[e] = caja;
    }
  }
  rejilla->setColumnMinimumWidth(2, 24);

  CmdGrabar->setObjectName("CmdGrabar");
  CmdGrabar->SetCaption("&Aceptar");
  cmdCerrar->setObjectName("cmdCerrar");
  cmdCerrar->SetCaption("&Salir");
  // In a QDialog, Enter would press an auto-default button; here it has to move to the next box
  // instead.
  for (ui::CommandButton* boton : {CmdGrabar, cmdCerrar}) boton->setAutoDefault(false);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdGrabar);
  botones->addWidget(cmdCerrar);

  auto* ventana = new QVBoxLayout(this);
  ventana->addWidget(fraCuenta);
  ventana->addWidget(fraBalance);
  ventana->addLayout(botones);
  ventana->setSizeConstraint(QLayout::SetFixedSize);

  // Tab order: the list, the fourteen boxes in column order, Aceptar, Salir. Enter walks it;
  // locked boxes are skipped.
  QWidget* anterior = cboCuentas;
  for (int k = 1; k <= balance::kImportes; ++k) {
    setTabOrder(anterior, &Caja(k));
    anterior = &Caja(k);
  }
  setTabOrder(anterior, CmdGrabar);
  setTabOrder(CmdGrabar, cmdCerrar);

  // Only the inputs of a rule get a handler. txtSumaMayor is a result of rule A and an input of
  // rule B, which links the two; txtSaldo and the final pairs have none, so the chain ends there.
  for (int e = 0; e < 2; ++e) {
    txtSaldoIni[e]->Change = [this] { ReglaA(); };
    txtMovEjer[e]->Change = [this] { ReglaA(); };
    txtSumaMayor[e]->Change = [this] { ReglaB(); };
    txtTransferCancela[e]->Change = [this] { ReglaB(); };
  }
  cboCuentas->Click = [this] { cboCuentas_Click(); };
  CmdGrabar->Click = [this] { CmdGrabar_Click(); };
  cmdCerrar->Click = [this] { cmdCerrar_Click(); };

  // Load. Nothing can be accepted before an account is shown.
  CmdGrabar->SetEnabled(false);
  if (!LlenaCuentas() || codigoCuenta.empty()) return;
  for (int i = 0; i < cboCuentas->ListCount(); ++i) {
    // Only the stored code is trimmed, so codigoCuenta has to arrive without surrounding blanks. A
    // code the list lacks leaves nothing selected and CmdGrabar disabled.
    if (vb::Trim(cuentas_[static_cast<std::size_t>(i)].codigo) == codigoCuenta) {
      cboCuentas->SetListIndex(i);
      break;
    }
  }
}

void frmDetalleBalance::PreparaCaja(ui::TextBox& caja, int maxLength) {
  caja.SetMaxLength(maxLength);
  caja.setAlignment(Qt::AlignRight);
  ui::BlockPaste(caja);
  caja.KeyPress = [](int& tecla) {
    if (tecla == ui::vbKeyReturn) ventanas::EnterComoTab("TAB");
    tecla = Filtra(tecla);
  };
  Abre(caja);
}

void frmDetalleBalance::Abre(ui::TextBox& caja) {
  caja.SetEnabled(true);
  Fondo(caja, Qt::white);
}

void frmDetalleBalance::Cierra(ui::TextBox& caja) {
  caja.SetEnabled(false);
  Fondo(caja, palette().color(QPalette::Active, QPalette::Button));
}

// The caller must keep k between 1 and kImportes. Box 5 gives pair (5 - 1) / 2 = 2, the ledger
// sums, and element 4 % 2 = 0, its debit box.
ui::TextBox& frmDetalleBalance::Caja(int k) const {
  const Cajas& par = Grupo(static_cast<balance::Grupo>((k - 1) / 2));
  return *par[static_cast<std::size_t>((k - 1) % 2)];
}

const frmDetalleBalance::Cajas& frmDetalleBalance::Grupo(balance::Grupo grupo) const {
  switch (grupo) {
    case balance::SaldoIni: return txtSaldoIni;
    case balance::MovEjer: return txtMovEjer;
    case balance::SumaMayor: return txtSumaMayor;
    case balance::Saldo: return txtSaldo;
    case balance::TransferCancela: return txtTransferCancela;
    case balance::CuentasBalance: return txtCuentasBalance;
    case balance::Resultados: break;
  }
  return txtResultados;
}

// The handlers use ListIndex() as an index into cuentas_, so the list is filled in exactly that
// order and neither may be reordered alone. A database error in the query or in a kind lookup
// empties cuentas_ again, so no half-read set of accounts remains.
bool frmDetalleBalance::LlenaCuentas() {
  cboCuentas->Clear();
  cuentas_.clear();
  try {
    std::string columnas = "codigo, descrip";
    for (const std::string_view c : balance::kColumnas) columnas += ", " + std::string(c);
    const auto donde = clave_.DondeTrabajo();
    jet::Recordset rs = db_.OpenSnapshot(
        "SELECT " + columnas + " FROM TMPF917BALANCE WHERE " + donde.sql + " ORDER BY rowid", donde.params);
    for (; !rs.Eof(); rs.MoveNext()) {
      Cuenta c;
      c.codigo = rs["codigo"].toText();
      c.descrip = rs["descrip"].toText();
      for (int k = 0; k < balance::kImportes; ++k) c.importes[k] = rs[balance::kColumnas[k]].toText();
      c.indica = IndicadorCuenta(c.codigo);
      cuentas_.push_back(std::move(c));
    }
  } catch (const jet::Error& e) {
    cuentas_.clear();
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Leer el Balance de Comprobación");
    return false;
  }
  // The list is sorted on what it shows: the code, then the description.
  const cUtilitario util;
  const auto texto = [&util](const Cuenta& c) {
    return util.JustificaIzq(c.codigo, kAnchoCodigo) + util.JustificaIzq(c.descrip, kAnchoDescripcion);
  };
  // Stable, so entries with the same text keep their rowid order.
  std::ranges::stable_sort(cuentas_, {}, texto);
  for (const Cuenta& c : cuentas_) cboCuentas->AddItem(vb::RTrim(texto(c)));
  ventanas::AnchoListaCombo(this, *cboCuentas, kAnchoLista);
  return true;
}

std::string frmDetalleBalance::IndicadorCuenta(const std::string& codigo) {
  return db_
      .Lookup("SELECT indica FROM F917BALCUEN WHERE codigo = ? AND formulario = ? AND plan = ?",
              {codigo, clave_.Formulario(), plan_})
      .toText();
}

// With nothing selected the kind is Otra, which makes ReglaB return at once.
balance::Clase frmDetalleBalance::ClaseSeleccionada() const {
  const int i = cboCuentas->ListIndex();
  if (i < 0) return balance::Clase::Otra;
  return balance::ClaseDe(vb::Trim(cuentas_[static_cast<std::size_t>(i)].indica));
}

void frmDetalleBalance::cboCuentas_Click() {
  const int i = cboCuentas->ListIndex();
  if (i < 0) return;
  const Cuenta cuenta = cuentas_[static_cast<std::size_t>(i)];
  // Each box takes its stored amount; a box that changes runs its rule at once, and a box a
  // rule filled is overwritten when its own turn comes.
  for (int k = 1; k <= balance::kImportes; ++k) Caja(k).SetText(vb::Trim(cuenta.importes[k - 1]));
  // The states come after the amounts, so that stored amounts do not stay on screen in a pair this
  // kind leaves empty. Open pairs need Abre because the account shown before may have closed them.
  const auto& estados = balance::EstadosDe(balance::ClaseDe(vb::Trim(cuenta.indica)));
  for (int g = 0; g < balance::kGrupos; ++g) {
    for (ui::TextBox* caja : Grupo(static_cast<balance::Grupo>(g))) {
      switch (estados[g]) {
        case Estado::Abierta: Abre(*caja); break;
        case Estado::Derivada: Cierra(*caja); break;
        case Estado::Vaciada:
          caja->SetText("");
          Cierra(*caja);
          break;
      }
    }
  }
  CmdGrabar->SetEnabled(true);
}

// Rule A: the ledger sums from the initial balances and the movements.
void frmDetalleBalance::ReglaA() {
  // A ledger box that changes here runs ReglaB. After the first write it sees the new debit sum
  // with the old credit sum; the second write, if it changes anything, runs it again and settles
  // the balances.
  Escribe(txtSumaMayor, balance::SumasDelMayor(ClaseSeleccionada(), ParDe(txtSaldoIni), ParDe(txtMovEjer)));
}

// Rule B: the balances from the ledger sums, then the final pair of the account's kind.
void frmDetalleBalance::ReglaB() {
  const balance::Clase clase = ClaseSeleccionada();
  if (clase == balance::Clase::Otra) return;
  const Par saldos = balance::Saldos(ParDe(txtSumaMayor));
  Escribe(txtSaldo, saldos);
  Escribe(clase == balance::Clase::Balance ? txtCuentasBalance : txtResultados,
          balance::Finales(saldos, ParDe(txtTransferCancela)));
}

// Stores all fourteen boxes, derived ones included, as trimmed text. The copy in cuentas_ changes
// only after the update succeeds, so an amount that was not stored is not taken for the row's own.
void frmDetalleBalance::CmdGrabar_Click() {
  const int p = cboCuentas->ListIndex();
  if (p < 0) return;
  // This reference is still used after the selection moves, which holds because cboCuentas_Click
  // neither adds nor removes accounts.
  Cuenta& cuenta = cuentas_[static_cast<std::size_t>(p)];
  std::array<std::string, balance::kImportes> importes;
  for (int k = 1; k <= balance::kImportes; ++k) importes[k - 1] = vb::Trim(Caja(k).Text());
  {
    ventanas::RelojDeArena reloj;
    std::string sql;
    jet::Params params;
    for (int k = 0; k < balance::kImportes; ++k) {
      sql += (k == 0 ? "" : ", ") + std::string(balance::kColumnas[k]) + " = ?";
      params.emplace_back(importes[k]);
    }
    const auto donde = clave_.DondeTrabajo();
    // Parameters bind by position: the fourteen amounts, then the working key, then the code, as
    // the marks stand in the statement.
    params.insert(params.end(), donde.params.begin(), donde.params.end());
    params.emplace_back(vb::Trim(cuenta.codigo));
    try {
      db_.Execute("UPDATE TMPF917BALANCE SET " + sql + " WHERE " + donde.sql + " AND codigo = ?", params);
    } catch (const jet::Error& e) {
      // The typed amounts stay in the boxes, so that nothing is lost.
      ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Grabar la Cuenta");
      return;
    }
    cuenta.importes = importes;
    // The last account stays selected: with three accounts, position 0 moves to 1, while position
    // 2 stays at 2.
    cboCuentas->SetListIndex(p + 1 < cboCuentas->ListCount() ? p + 1 : p);
  }
  // The focus goes where the accepted account's kind starts typing.
  const balance::Clase clase = balance::ClaseDe(vb::Trim(cuenta.indica));
  // cuenta is still the accepted account, but the boxes already belong to the one now shown, which
  // may have closed them; hence the Enabled() tests.
  if (clase == balance::Clase::Balance && txtSaldoIni[0]->Enabled()) txtSaldoIni[0]->SetFocus();
  else if (clase == balance::Clase::Resultados && txtMovEjer[0]->Enabled()) txtMovEjer[0]->SetFocus();
}

void frmDetalleBalance::cmdCerrar_Click() {
  ventanas::RelojDeArena reloj;
  // reject() does nothing here, so the window closes through accept(); its result is Accepted even
  // when no account was stored.
  accept();
}

// QDialog routes Escape and close requests through reject(), so an empty body ignores both.
void frmDetalleBalance::reject() {}
