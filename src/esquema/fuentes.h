// What the catalogue's own sources write their tables with (not for use outside the catalogue).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "esquema.h"

namespace esquema::fuentes {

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

// How the save copies a family back (esquema.h's Familia), declared beside its stored table.
struct Guardado {
  CuandoSeGuarda cuando = CuandoSeGuarda::NoSeCopia;
  int columnasCodigo = 0;
  NumeroAnexo anexo = NumeroAnexo::Copiado;
  bool codigoDeTrabajo = false;
  const char* orden = "";
};

// A stored table and how the save copies its family back (not at all, unless `Guarda` says).
struct Almacenada {
  Almacenada(jet::TableDef t) : def(std::move(t)) {}  // NOLINT: a plain table converts
  Almacenada(jet::TableDef t, Guardado g) : def(std::move(t)), guardado(g) {}
  jet::TableDef def;
  Guardado guardado{};
};
inline Almacenada Guarda(jet::TableDef t, CuandoSeGuarda cuando, int columnasCodigo,
                         NumeroAnexo anexo = NumeroAnexo::Copiado, bool codigoDeTrabajo = false,
                         const char* orden = "") {
  return {std::move(t), {cuando, columnasCodigo, anexo, codigoDeTrabajo, orden}};
}

// The stored tables of each group of stems, and F917BALCUEN with the annexes.
std::vector<Almacenada> AlmacenadasAnexos();     // annexes, trial balance and credits
std::vector<Almacenada> AlmacenadasRegistros();  // registers
std::vector<Almacenada> AlmacenadasMineria();    // mining and hydrocarbon annexes
// The tables present before set-up, in the order of TablasPrevias().
std::vector<jet::TableDef> Previas();

}  // namespace esquema::fuentes
