// The worksheet arithmetic of the trial balance, shared by the account editor and the import:
// the fourteen amount columns, the account kinds and what each kind opens, derives and clears,
// and the derived columns (ledger sums, balances, final columns) as whole numbers. No database
// and no widgets: the callers give texts and kinds and get texts back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace balance {

// The fourteen amounts in their one order: tables, grid, sums, editor boxes and export line.
inline constexpr int kImportes = 14;
inline constexpr std::array<std::string_view, kImportes> kColumnas = {
    "saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d", "suma_mayor_h", "saldo_deudor",
    "saldo_acreed", "tran_cance_d", "tran_cance_h", "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};

// Index (0-based) of each column in kColumnas.
enum Columna : int {
  SaldosIniD, SaldosIniH, MovEjerciD, MovEjerciH, SumaMayorD, SumaMayorH, SaldoDeudor,
  SaldoAcreed, TranCanceD, TranCanceH, CuentaBalA, CuentaBalP, ResultNatP, ResultNatG
};

// The account kind, from the chart's `indica`: "1" a balance account, "2" a results account;
// every other value (the closing account's "9", or no chart row at all) is the other kind.
enum class Clase { Balance, Resultados, Otra };
Clase ClaseDe(std::string_view indica);

// The seven pairs of boxes (debit or left, credit or right), in column order.
enum Grupo : int { SaldoIni, MovEjer, SumaMayor, Saldo, TransferCancela, CuentasBalance, Resultados };
inline constexpr int kGrupos = 7;

// What selecting an account does to a pair: opens it for typing, locks it as derived, or
// empties and locks it.
enum class Estado { Abierta, Derivada, Vaciada };
// The kind table, pair by pair in Grupo order.
const std::array<Estado, kGrupos>& EstadosDe(Clase clase);

// The whole amount a text stands for: leading blanks, an optional sign, then digits up to the
// first other character; "" and a text without digits read as 0. Amounts are at most 13
// digits; a longer run of digits is held at 10^18 - 1, so that sums of a few never overflow.
std::int64_t Importe(std::string_view texto);
// An amount written as plain decimal digits ("0" for zero, "-" before a negative one).
std::string Texto(std::int64_t importe);

// A pair of amounts: debit and credit, debtor and creditor, asset and liability, loss and gain.
struct Par {
  std::int64_t debe = 0;
  std::int64_t haber = 0;
  friend bool operator==(const Par&, const Par&) = default;
};

// The ledger sums: initial balance plus movement on each side for a balance account, the
// movements alone for a results account, 0 and 0 for the other kind.
Par SumasDelMayor(Clase clase, Par saldoInicial, Par movimiento);
// The balances at year end: the larger side less the smaller one on its own side, 0 on the
// other (equal sums give 0 and 0).
Par Saldos(Par sumas);
// The final pair (assets/liabilities for a balance account, losses/gains for a results
// account): N = debtor - creditor + transfer debit - transfer credit lands on the left when it
// is 0 or more, as -N on the right otherwise; the other side is 0.
Par Finales(Par saldos, Par transferencias);

// The digits of a taxpayer number, in order: all of it that reaches a file name.
std::string SoloDigitos(std::string_view ruc);

}  // namespace balance
