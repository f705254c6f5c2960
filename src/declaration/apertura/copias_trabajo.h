// The working copies of a declaration's detail tables. While the declaration form is open, its
// grids, detail windows and assistants work on working tables (TMP...) that hold the one
// declaration that is open; the opening refills them from the stored tables, or from the
// history tables (H...) with the correlative of a sent copy.
//
// One generic copier does every copy from a `static const` table of copy descriptions: each working
// table is emptied of the declaration's rows (the rows of other declarations, which other programs
// of the family may hold open, stay) and filled with one INSERT ... SELECT of the declaration's rows (ordered
// by the table's key, so that the grids list them in a stable order), every column of the working
// table taken from the source column of the same name, Null staying Null, except where its
// description says otherwise (a fixed row control code, a column kept under a condition, a composed
// name, a number stored as text). The key values are bound; the table names come only from the
// catalogue (esquema). The trial balance is seeded from the chart of accounts and the stored
// amounts laid over it (balance_comprobacion.h).
//
// A working table whose rows of the declaration are already, value for value and in their
// order, the rows its copy would write (a reopening of the declaration it holds, as after a
// save) is left alone: both sides are read and compared exactly inside the copies' transaction,
// which stops at the first difference; any difference (the user's unsaved rows, a stored row
// another program changed) is copied as before.
//
// A failed copy leaves every working table as it was: the copies of one call run in one
// transaction. The failure is returned, not shown: the declaration form shows it as
// "Error Número : " n LF description (ModFuncionesGenerales::MuestraErrorBD) and does not open.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "balance_comprobacion.h"
#include "calculos.h"
#include "clave_declaracion.h"
#include "database.h"
#include "datos_formulario.h"

namespace copias_trabajo {

struct Resultado {
  int numeroError = 0;        // the database error that stopped the copies; 0 when none did
  std::string descripcion{};  // its description
  // The trial balance's column totals, when a chart of accounts was chosen (OptPlan).
  std::optional<declaracion::SumasBalance> sumasBalance{};

  bool Correcto() const { return numeroError == 0; }
};

// The first copy of the monthly assistant rows, before the identification is set up: TMPACTA
// emptied of the declaration's rows and filled from ACTA (HACTA of the correlative for a sent copy) by `clave`, whose
// taxpayer number is the form's sRuc (empty for a new declaration: nothing is copied).
Resultado CopiaActa(jet::Database& db, const esquema::ClaveDeclaracion& clave);

// The 25 working copies of the opening, in their order, under the key of the form (f.clave: the
// taxpayer number as the screen shows it), in one transaction; then, on f.m:
// - txtSaldoFavorFisco and txtSaldoFavorContrib: the totals of the mining balances in favour
//   of the fisc and of the taxpayer ("###,###,###,##0"); txtTotalSaldoItanNoAplicado: the total
//   of the ITAN not applied, plain; txtTotalHidrocar: the total hydrocarbon income tax
//   ("###,###,###,##0"); each "0" without rows;
// - whether a working mining or hydrocarbon row carries REI (a REI column holding any text,
//   "0" included), into f.reiAnexos and gbReiAnexos, and box 142 by it: REI in a hydrocarbon
//   row opens it (unlocked, enabled, white); REI in mining rows only leaves it as it was; no
//   REI at all empties it and leaves it disabled, button-face coloured, not locked (REI absent
//   from the mining rows locks it first). A sent copy keeps box 142 as loaded: its stored
//   text and its lock;
// - with a chart of accounts chosen in OptPlan, boxes 240 to 243 from the trial balance's
//   totals (ResultadoBalance); with none, the working trial balance stays empty and the
//   boxes keep their texts.
// Box texts are written through the model, so the form's chain runs. Then the form's data
// controls are bound to the working tables (EnlazaDatos). On failure nothing of this happens
// and the working tables keep their previous rows.
Resultado CopiaTodas(jet::Database& db, declaracion::Formulario& f, declaracion::DatosFormulario& datos);

// CopiaTodas without binding the data controls.
Resultado CopiaTablas(jet::Database& db, declaracion::Formulario& f);

// Binds the data controls to the working tables and reads the rows of the declaration `clave`
// (of a sent copy: its working rows, kept without the correlative): the whole table for
// rentals, partners, shrinkage, impairment, royalties, extraordinary losses, assets out of use,
// mining concessions and hydrocarbon lots, and the trial balance when `conBalance` (otherwise
// the rows it showed are let go); the
// financial operations of kind 1 and of kind 2 as two controls; the vehicles with the second
// column the grid shows for the category (`cilindrada`).
void EnlazaDatos(jet::Database& db, declaracion::DatosFormulario& datos, bool conBalance,
                 const esquema::ClaveDeclaracion& clave);
// The same for every data control but the trial balance's: the lists bound again to the rows of
// `clave`, as when a new declaration's taxpayer is chosen.
void EnlazaListas(jet::Database& db, declaracion::DatosFormulario& datos, const esquema::ClaveDeclaracion& clave);

// The statement and values the opening binds the data control `datos` with (the trial balance's
// aside): an annex register's list, or the working table of the partners, the mining
// concessions or the hydrocarbon lots, each of the declaration `clave` only (a table without
// the key columns whole). std::out_of_range for another name.
struct SeleccionDatos {
  std::string sql;
  jet::Params valores;
  std::string tabla;  // the table the statement reads
};
SeleccionDatos SeleccionDe(std::string_view datos, const esquema::ClaveDeclaracion& clave);

// The vehicles' data control (dtaVehiculos) bound once more, now to the rows of the
// declaration's key only, and its rows read (the last binding of the opening; the vehicles
// register refreshes this one).
void EnlazaVehiculos(jet::Database& db, const esquema::ClaveDeclaracion& clave, declaracion::ControlDatos& dta);

// The statements of the row copies of `clave` (every working table but the trial balance), in the
// opening's order: for each table its emptying of the declaration's rows, then its filling with
// its values. A filling
// whose every value passes the working table's checks already (`comprobada`: each column copies a
// source column whose checks are the same or stricter, or writes a fixed value that passes them)
// runs with SQLite's CHECK constraints off (PRAGMA ignore_check_constraints), which otherwise
// take about half of its time; the others, and every other statement, are checked.
struct Sentencia {
  std::string sql;
  jet::Params valores;
  bool comprobada = false;
};
std::vector<Sentencia> SentenciasCopia(const esquema::ClaveDeclaracion& clave);

// The working tables the opening fills, in its order (TMPACTA first, TMPF917BALANCE last).
const std::vector<std::string>& TablasTrabajo();

// The number of working rows of the declaration `clave` in each of them, in that order.
std::vector<std::pair<std::string, long>> FilasTrabajo(jet::Database& db, const esquema::ClaveDeclaracion& clave);

}  // namespace copias_trabajo
