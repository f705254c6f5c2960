// The working trial balance TMPF917BALANCE: seeded from the chart of accounts of a plan, the
// stored amounts of a declaration laid over it, its fourteen column totals and the result of the
// year in boxes 240 to 243. Each function works on the working rows of one declaration, under
// its working key (esquema::ClaveDeclaracion::DondeTrabajo): the table holds the trial balances
// of every declaration open in the family's programs. The opening of the declaration and the trial-balance tab (choosing
// the chart, clearing, after the account editor and the import) run these same functions.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "clave_declaracion.h"
#include "database.h"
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

// Lays the fourteen amounts of the stored trial balance of `clave` (the sent copy's own rows for
// a sent copy) over its working rows of the same code, unchanged. Stored rows of the closing
// account and of codes the working table lacks are left out.
void RestauraBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave);

// SiembraBalance and then RestauraBalance, the rows written once: each account comes with the
// amounts of its stored row (Null without one). Working rows of `clave` that are exactly these
// already, in their order, are left as they are.
void CargaBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave);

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
