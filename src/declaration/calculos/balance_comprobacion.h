// The working trial balance TMPF917BALANCE: seeded from the chart of accounts of a plan, the
// stored amounts of a declaration laid over it, its fourteen column totals and the result of the
// year in boxes 240 to 243. Each function works on the working rows of one declaration, under
// its working key (esquema::ClaveDeclaracion::DondeTrabajo): the table holds the trial balances
// of every declaration open in the family's programs. The opening of the declaration and the trial-balance tab (choosing
// the chart, clearing, after the account editor and the import) run these same functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clave_declaracion.h"
#include "database.h"
#include "marcas_apertura.h"
#include "modelo.h"
#include "monto_exacto.h"

namespace declaracion {

// The fourteen amount columns, in the order of the tables, the grid, the totals and the export.
inline constexpr std::array<std::string_view, 14> kImportesBalance = {
    "saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d", "suma_mayor_h", "saldo_deudor",
    "saldo_acreed", "tran_cance_d", "tran_cance_h", "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};

// The plan of OptPlan: "1", "2", or "" when neither option is selected.
std::string PlanSeleccionado(const Modelo& m);
// The closing account that a plan's working trial balance never holds: "891" for plan "1",
// "89" for plan "2" (std::invalid_argument for another plan).
std::string_view CuentaCierre(std::string_view plan);

// Empties the working trial balance of `clave` and adds one row per account of the chart of
// `plan` for its form, in text order of the code, without the closing account: the key, the
// code and the description trimmed and cut to 80 characters; every other column Null.
void SiembraBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave);

// Which working rows RestauraBalance lays the stored amounts over: every one, or only those
// whose fourteen amounts are all Null (as seeded: no amount typed or imported into them yet).
enum class Restauradas : std::uint8_t { Todas, SinImportes };

// Lays the fourteen amounts of the stored trial balance of `clave` (the sent copy's own rows for
// a sent copy) over its working rows of the same code, unchanged. Stored rows of the closing
// account and of codes the working table lacks are left out.
void RestauraBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave,
                     Restauradas cuales = Restauradas::Todas);

// SiembraBalance and then RestauraBalance, the rows written once: each account comes with the
// amounts of its stored row (Null without one). Working rows of `clave` that are exactly these
// already, in their order, are left as they are.
void CargaBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave);

// The working key of a new declaration's trial balance while the declaration has no taxpayer:
// the working key of the declaration's year and form under a number no taxpayer has and no other
// form of the family's programs uses while this object lives: "#", the program's process
// number, "." and the place of the form among the forms of this program that hold one at once
// ("#4711.0"). The key is marked open in the family's database as a declaration is
// (esquema::MarcaApertura), so that other programs, on this machine or another, tell it from
// one that a program which ended left. Two programs, each with a new declaration and no
// taxpayer chosen yet, thus never see nor write each other's rows, and none of them is a
// taxpayer's declaration.
class BalanceSinContribuyente {
 public:
  // Takes the lowest place no living object of this program holds.
  BalanceSinContribuyente(const std::string& periodo, const std::string& formulario);
  ~BalanceSinContribuyente();  // gives the place back (and the mark goes)
  BalanceSinContribuyente(const BalanceSinContribuyente&) = delete;
  BalanceSinContribuyente& operator=(const BalanceSinContribuyente&) = delete;

  const esquema::ClaveDeclaracion& Clave() const { return clave_; }
  // Marks the key open in `db`, which must outlive this object (held elsewhere, the next place's
  // key is taken instead), and empties its working rows. In the caller's transaction, when one
  // is open.
  void Vacia(jet::Database& db);
  // Empties the working trial balances that programs which no longer run left under such keys
  // (a program ended before it let go of them): those whose mark is missing or held by a
  // process that provably ended. Those of a holder that may still run, this program's forms
  // included, stay.
  static void VaciaAbandonados(jet::Database& db);

 private:
  int puesto_;
  esquema::ClaveDeclaracion clave_;
  std::optional<esquema::MarcaApertura> marca_;
};

// Moves the working trial balance of `desde` to `hacia`: when `desde` has working rows, the
// working rows of `hacia` are emptied, those of `desde` take the working key of `hacia` (in their
// order, their amounts as they are) and, when `restaura` and `plan` names a chart, the stored
// amounts of `hacia` are laid over the rows still without amounts (RestauraBalance,
// SinImportes). True when rows moved; without rows in `desde` nothing is written. The caller
// holds the transaction.
bool PasaBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& desde,
                 const esquema::ClaveDeclaracion& hacia, bool restaura);

// The column totals of the working rows of `clave` (S1 to S14, index 0 being S1): each amount read as Val
// reads it (the leading number; a grouping comma ends it), Null and empty counting 0, and added
// exactly, however many accounts; an empty table totals 0.
SumasBalance SumaBalance(jet::Database& db, const esquema::ClaveDeclaracion& clave);

// Whether some working row of `clave` holds an entered amount: a typed column (initial balances, movements of the
// year, transfers and cancellations) holding any text, "0" included; Null counts as empty.
bool BalanceConDatos(jet::Database& db, const esquema::ClaveDeclaracion& clave);

// The result of the year from the totals, written in the order 240, 241, 242, 243: assets above
// liabilities give 240 "0" and 241 the difference, else 240 the difference and 241 "0"; losses
// above gains give 242 "0" and 243 the difference, else 242 the difference and 243 "0". A
// difference is its magnitude as plain digits ("." before a fraction).
void ResultadoBalance(Modelo& m, const SumasBalance& s);

// SumaBalance, then ResultadoBalance; the totals are returned for the grid's footers.
SumasBalance TotalizaBalance(jet::Database& db, const esquema::ClaveDeclaracion& clave, Modelo& m);

// A total as a footer shows it: plain digits, "." before a fraction.
std::string TextoSuma(const MontoExacto& total);

}  // namespace declaracion
