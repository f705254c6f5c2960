// The one catalogue of the database's tables: the tables the set-up program creates, with
// their guards and keys, the tables the family's database holds before set-up, and the
// families of stored, working and history tables. Column names keep the spelling of the
// creating statements; names compare without regard to case. The set-up program creates the
// tables from it; the declaration code takes its table and column lists from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"

namespace esquema {

struct TablaCreada {
  jet::TableDef def;
  // The table whose absence makes set-up create this one; "" for TMPACTA, which no other
  // table's absence decides.
  std::string prueba;
  // A working table (each family's, TMPACTA and the single editors'): set-up lays it out anew,
  // its rows carried across, whenever its columns or key are not the catalogue's.
  bool trabajo = false;
};

// The tables the set-up program creates, in creation order (TMPACTA at its place, #68; the
// working tables of a single editor, with no stored or history copy, last).
const std::vector<TablaCreada>& TablasCreadas();

// The 13 tables the family's database holds before set-up.
const std::vector<jet::TableDef>& TablasPrevias();

// Any table of either list, by name without regard to case; nullptr when unknown.
const jet::TableDef* BuscaTabla(std::string_view nombre);
// The same, for a table that must be there: std::invalid_argument for one the catalogue does
// not have.
const jet::TableDef& DefTabla(std::string_view nombre);

// When the save copies a family's working rows into its stored table; the answers that decide
// it are the declaration's: the income-tax part in scope (Renta), and with it donations, the
// trial balance, mining, hydrocarbons (its "Si" answered and enabled), either regime.
enum class CuandoSeGuarda : std::uint8_t {
  NoSeCopia,  // no copy-back (no working table, or a table the save writes otherwise)
  Siempre,
  Renta,
  Donaciones,
  Balance,
  Mineria,
  Hidrocarburos,
  MineriaOHidrocarburos,
};
// How the save writes nro_anexo: copied, numbered 1, 2, 3 in the order read, or the mining
// rule (0 kept for the annex without agreement, the others numbered).
enum class NumeroAnexo : std::uint8_t { Copiado, Numerado, Minero };

// The families: a stem's stored, working and history tables ("" where the family has none,
// e.g. F909NODOMIC has no working copy; F917BALCUEN is reference data, not a family), the key
// of a row within its declaration, and how the save copies its working rows back.
struct Familia {
  std::string raiz, almacenada, trabajo, historia;
  std::vector<std::string> claveFila{};  // the stored table's key columns after the declaration's
  CuandoSeGuarda guardado = CuandoSeGuarda::NoSeCopia;
  int columnasCodigo = 0;        // the leading columns of the row control code
  NumeroAnexo anexo = NumeroAnexo::Copiado;
  bool codigoDeTrabajo = false;  // the control code is computed over the working row
  std::string ordenTrabajo{};    // the order the working rows are read in, when one is asked for
};
// The 27 families of the tables set-up creates, in the order their stored tables are created.
const std::vector<Familia>& Familias();
// The working tables that have no stored or history copy (the trust and foreign-investment
// editors'), each as a family of its own whose stem is its name; nullptr for another name.
const Familia* BuscaSoloTrabajo(std::string_view nombre);
// The declaration's own tables among those present before set-up, in the same shape: the
// header CAB/HCAB, the box rows DET/HDET and the monthly rows ACTA/TMPACTA/HACTA (the stem is
// the stored table's name).
const std::vector<Familia>& FamiliasPrevias();

// The family of a stem or of any of its tables ("CASEF", "F909CASEF", "TMPF909CASEF",
// "HF909CASEF", "DET", "HDET"), of either list, without regard to case; nullptr when none.
const Familia* BuscaFamilia(std::string_view nombre);

// The column names of a table of the catalogue, in their stored order, spelt as the table
// spells them. std::invalid_argument for a table the catalogue does not have.
std::vector<std::string> Columnas(std::string_view tabla);

}  // namespace esquema
