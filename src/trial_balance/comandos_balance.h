// The commands of the declaration form's trial-balance tab, without the form: the choice of the
// chart of accounts, clearing the trial balance, the account detail, the import command and the
// text export. The form gives each what it needs: its caption, the state the command reads or
// changes, and the work that the form's opening does too (seeding the working table from the
// chart, restoring the stored amounts, the column totals into the grid and boxes 240 to 243),
// which the commands call rather than repeat. The windows are opened through the shell's
// openers (ModObjetos::AbreDetalleBalance, AbreTransferencia).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace balance {

// What the commands use of the trial-balance tab.
struct Pestana {
  std::string titulo;  // the declaration form's caption: the title of its questions
  // Empties the working table and seeds it from the plan's chart, without its closing account.
  std::function<void(const std::string& plan)> siembra;
  // Copies the stored amounts of the taxpayer's declaration into the working rows.
  std::function<void(const std::string& plan, const std::string& ruc)> restaura;
  // The column totals into the grid's footers and the result of the year into boxes 240-243.
  std::function<void()> totaliza;
  // Whether any row of the working table holds a typed amount.
  std::function<bool()> conDatos;
  // Reads the grid again, on the row it showed.
  std::function<void()> refresca;
};

// The chart chosen with option `indice` (1 or 2) in a new declaration (iAccion 0; any other
// does nothing): asks whether the choice is final, sets gsPlan, rebuilds the working table
// from that chart with the amounts stored for the taxpayer of `textoRuc` (the taxpayer combo's
// text, the number first), reads the grid again and totals it. True when the user confirmed,
// so that the form disables the choice.
bool EligePlan(const Pestana& p, int iAccion, int indice, std::string_view textoRuc);

// "&Eliminar": when the grid has rows and the user confirms, seeds the working table afresh
// from the chart of the selected option (`indicePlan` 1 or 2; with none selected the table is
// left empty), without the stored amounts, so that totals and boxes read 0. Clears
// `bBalanceConDatos`. False when nothing was done.
bool Elimina(const Pestana& p, int filas, int indicePlan, bool& bBalanceConDatos);

// "&Detalle": opens the account editor on `codigo` (the grid's current code), then totals and
// reads the grid again; with no current row it says so and opens nothing.
void Detalle(const Pestana& p, const std::string& codigo);

// "&Importar": when the trial balance holds amounts (or an import ran since the last clearing)
// asks before anything; opens the import window for the taxpayer, then reads the grid again,
// sets `bBalanceConDatos` and totals.
void Importa(const Pestana& p, const std::string& ruc, const std::string& razonSocial, bool& bBalanceConDatos);

// "Generar &Archivo": when the precondition allows, writes the working trial balance into the
// temporary folder as GVX + form + "_" + `rucArchivo` + ".txt" with `ruc` in its header and
// tells where, or why it could not, in a message titled `titulo`. Silent when the working table
// has no rows.
void GeneraArchivo(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo);

}  // namespace balance
