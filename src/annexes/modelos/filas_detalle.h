// The rows of a detail register for the open declaration, through their repository: what the
// entry and list models read and write (no window).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database.h"
#include "filas.h"

namespace anexos {

// The declaration a detail window serves, from the dispatcher's members: the working declaration
// of taxpayer `ruc` (gsPeriodo, gsFormulario), or its sent copy `correl` when `historico`.
esquema::ClaveDeclaracion ClaveDetalle(const std::string& ruc, bool historico, const std::string& correl);

// The rows of a detail register of the declaration `clave`, told to `avisos`: its own working
// rows when `tabla` is a working table (a sent copy's are those the form opened for it, under
// its mark), its rows in the table the key names (stored, or history for a sent copy) when it
// is a stored one; `copia` when given. std::invalid_argument for a table of no family.
esquema::Filas FilasDetalle(jet::Database& db, std::string_view tabla, const esquema::ClaveDeclaracion& clave,
                            esquema::Avisos& avisos, std::optional<esquema::Copia> copia = std::nullopt);
// The copy of a family that `tabla` names: the working one, or the stored one.
esquema::Copia CopiaDetalle(std::string_view tabla);

}  // namespace anexos
