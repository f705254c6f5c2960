// The trial balance's account editor "Registro Datos Balance de Comprobación": one account of the
// declaration's working trial balance (its rows of TMPF917BALANCE, under its working key) at a
// time, its fourteen amounts in seven pairs of boxes.
// The user types the initial balances, the movements and the transfers; the ledger sums, the
// balances and the final columns follow as he types, by the account's kind in the chart of
// accounts (reglas_balance.h). "&Aceptar" writes the account's row and moves on to the next
// account; "&Salir" is the only way out and drops what was not accepted.
//
// The window loads when it is made: every working row of the declaration, in the list sorted by code,
// each with its kind looked up once; then the account `codigoCuenta`, when the list has it, is
// selected.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "basic_controls.h"
#include "clave_declaracion.h"
#include "combo_box.h"
#include "reglas_balance.h"
#include "text_box.h"

namespace jet {
class Database;
}

class frmDetalleBalance : public QDialog {
 public:
  // The working trial balance of declaration `clave`, its accounts' kinds from the chart of
  // `plan` for the declaration's form.
  frmDetalleBalance(jet::Database& db, esquema::ClaveDeclaracion clave, std::string plan,
                    const std::string& codigoCuenta, QWidget* parent = nullptr);

  ui::Frame* fraCuenta;
  ui::ComboBox* cboCuentas;
  ui::Frame* fraBalance;
  using Cajas = std::array<ui::TextBox*, 2>;
  Cajas txtSaldoIni, txtMovEjer, txtSumaMayor, txtSaldo, txtTransferCancela, txtCuentasBalance, txtResultados;
  std::vector<ui::Label*> Label1;  // the captions of the groups and of their two boxes
  ui::CommandButton* CmdGrabar;    // "&Aceptar"
  ui::CommandButton* cmdCerrar;    // "&Salir"

  // Box k (1 to 14) in column order: element 0 of txtSaldoIni is box 1, element 1 of
  // txtResultados box 14.
  ui::TextBox& Caja(int k) const;
  // The pair of boxes of a group.
  const Cajas& Grupo(balance::Grupo grupo) const;

  // Fills the list from the declaration's working rows; false when the table could not be read (the list
  // stays empty and the error was shown).
  bool LlenaCuentas();
  // The account kind in the chart of the declaration's plan ("" when the chart lacks it).
  std::string IndicadorCuenta(const std::string& codigo);

 protected:
  void reject() override;  // neither Escape nor the window manager closes it

 private:
  // One account of the list: a row of the working table and its kind.
  struct Cuenta {
    std::string codigo;
    std::string descrip;
    std::array<std::string, balance::kImportes> importes;
    std::string indica;
  };

  balance::Clase ClaseSeleccionada() const;
  void cboCuentas_Click();
  void ReglaA();
  void ReglaB();
  void CmdGrabar_Click();
  void cmdCerrar_Click();
  void PreparaCaja(ui::TextBox& caja, int maxLength);
  void Abre(ui::TextBox& caja);
  void Cierra(ui::TextBox& caja);

  jet::Database& db_;
  esquema::ClaveDeclaracion clave_;
  std::string plan_;
  std::vector<Cuenta> cuentas_;  // in list order
};
