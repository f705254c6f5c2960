// Read-only look-ups on the shared code tables (PARAM), the message texts (ERROR) and the users
// (CLAVES): names of locations and document types, slices of code rows, the rules a document
// number must meet for its type, the current user's type and the query of the taxpayers the
// current user may work with. Every call reads goBaseDatos afresh; nothing is cached.
//
// A database error is shown in a message box ("Error Número : " with the number, a line feed
// and the description, titled "Error", critical icon) and the look-up answers as if nothing
// had been found, so that the caller goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database.h"

namespace codigos_tabla {

// Location names from a six-digit location code: the department (table 030, first two
// characters, positions 1-25), the province (table 031, first four characters, positions 1-30)
// and the district (table 001, the whole code, positions 1-30), trimmed; "" when absent.
std::string DescParam030(std::string_view ubigeo);
std::string DescParam031(std::string_view ubigeo);
std::string DescParam001(std::string_view ubigeo);

// Type of the current user gsUsuario in CLAVES; "1" when the user has no row. Callers restrict
// their taxpayer lists to the user's own taxpayers unless the type is "0".
std::string TipoUsuario();

// Text of message `numero` of table ERROR (read under its four-digit code); "" when absent.
std::string MensajeError(int numero);

// Name of a document type (table 044, the code trimmed): positions 1-30 when `clase` is 1,
// else the short name at positions 32-42; as stored, trailing blanks kept; "" when absent.
std::string DescTipoDoc(std::string_view tipo, std::uint8_t clase);

// Whether a document type (the code as the text of a number, "6") may be used: types 2 and 3
// never; otherwise when table 044 has it and, for a flag position above 0, a "1" there.
bool TipoDocValido(std::string_view tipo, int posicion);

// Whether code table `tabla` has the code (trimmed).
bool ExisteParam(std::string_view tabla, std::string_view codigo);

// `largo` characters of Funcion from position `inicio` of the row with exactly that code,
// as stored; "" when absent. In table "044" a slice that is "OTROS" once trimmed gives "".
// Note the order: the length before the start position.
std::string ValorParam(std::string_view tabla, std::string_view codigo, int largo, int inicio);

// Whether a document number fits its type (the code may carry leading zeros, "06"): the
// trimmed length is at most, or exactly, the type's length, and the number as passed is
// digits only or letters and digits, as the type says.
bool NumeroDocValido(std::string_view tipo, std::string_view numero);

// The tax unit (UIT) in force for a fiscal year: the amount of code table 404 of the latest year
// not after `anio` (within a year, the latest date), as the text of a number ("3550"); "" when
// the table has no such row, which callers count as 0. It reads `db` (the checks read their own
// connection); a database error reaches the caller.
std::string Uit(jet::Database& db, std::string_view anio);

// A query to open: its text with ? placeholders and the values they stand for.
struct ConsultaSql {
  std::string sql;
  jet::Params params;
};

// The query of the taxpayers the declaration form lists: those with a taxpayer number (of
// exactly eleven characters when the type-6 row demands it), only the current user's unless
// the user's type is "0", ordered by document. The form number adds no condition for "0917".
ConsultaSql SqlContribuyentes(std::string_view formulario);

}  // namespace codigos_tabla
