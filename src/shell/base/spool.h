// Registration of report files in the report queue SPOOL, which also names them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace spool {

// Adds one SPOOL row for a report of code `codRep` and returns its file name: the next file
// number over the whole table in eight digits plus ".PRN" ("00000001.PRN" first). The row holds
// the next sequence of that code in six digits, today's date, gsUsuario, the document type and
// the document number as given.
//
// The two maxima are read and the row is added in one immediate transaction on goBaseDatos, so
// two programs (or two workstations) registering at the same moment never get the same name: the
// second waits for the first to commit. Called inside an open transaction, it joins it.
//
// A failure (no database, a lock held past the wait, a missing table, a number past its width)
// is shown as "Error Número : <n>" LF <description>, titled "Error al Registrar el Reporte";
// nothing is added and the result is "".
std::string RegistraSpool(std::string_view codRep, std::int16_t tipDoc, std::string_view docId);

}  // namespace spool
