// The one catalogue of the database's tables: the tables the set-up program creates, with
// their guards and keys, the tables the family's database holds before set-up, and the
// families of stored, working and history tables. Column names keep the spelling of the
// creating statements; names compare without regard to case.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"

namespace setup {

struct TablaCreada {
  jet::TableDef def;
  std::string prueba;  // the table whose absence makes set-up create this one; "" for TMPACTA (always re-created)
};

// The 81 tables the set-up program creates, in creation order (TMPACTA at its place, #68).
const std::vector<TablaCreada>& TablasCreadas();

// The 13 tables the family's database holds before set-up.
const std::vector<jet::TableDef>& TablasPrevias();

// Any table of either list, by name without regard to case; nullptr when unknown.
const jet::TableDef* BuscaTabla(std::string_view nombre);

// The families: a stem's stored, working and history tables ("" where the family has none,
// e.g. F909NODOMIC has no working copy; F917BALCUEN is reference data, not a family).
struct Familia {
  std::string raiz, almacenada, trabajo, historia;
};
const std::vector<Familia>& Familias();

// ---- What the catalogue's own sources write their tables with ----
namespace esquema {

// Columns by the type their creating statement gives. INTEGER and LONG are both the
// engine's four-byte whole number.
inline jet::FieldDef Byte(std::string nombre) { return {std::move(nombre), jet::dbByte, 0, false, false}; }
inline jet::FieldDef Entero(std::string nombre) { return {std::move(nombre), jet::dbLong, 0, false, false}; }
inline jet::FieldDef Largo(std::string nombre) { return {std::move(nombre), jet::dbLong, 0, false, false}; }
inline jet::FieldDef Doble(std::string nombre) { return {std::move(nombre), jet::dbDouble, 0, false, false}; }
inline jet::FieldDef Fecha(std::string nombre) { return {std::move(nombre), jet::dbDate, 0, false, false}; }
inline jet::FieldDef Texto(std::string nombre, int n) { return {std::move(nombre), jet::dbText, n, false, false}; }

// `prefijo`1 to `prefijo``cuantos`, each TEXT(n).
std::vector<jet::FieldDef> Serie(std::string_view prefijo, int cuantos, int n);
// The column lists one after the other.
std::vector<jet::FieldDef> Une(std::initializer_list<std::vector<jet::FieldDef>> partes);

// A table with its key PK_<name> on `clave`, in key order. Key columns may be written in any
// case; they are kept as the column spells them. Throws std::logic_error for a key column the
// table lacks.
jet::TableDef Tabla(std::string nombre, std::vector<jet::FieldDef> columnas, const std::vector<std::string>& clave);

// The stored tables of each group of stems, and F917BALCUEN with the annexes.
std::vector<jet::TableDef> AlmacenadasAnexos();     // annexes, trial balance and credits
std::vector<jet::TableDef> AlmacenadasRegistros();  // registers
std::vector<jet::TableDef> AlmacenadasMineria();    // mining and hydrocarbon annexes
// The tables present before set-up, in the order of TablasPrevias().
std::vector<jet::TableDef> Previas();

}  // namespace esquema
}  // namespace setup
