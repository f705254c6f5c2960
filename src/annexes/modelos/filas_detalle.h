// The rows of a detail register for the open declaration, through their repository, and the
// notices the detail windows share: what the entry and list models read and write (no window).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database.h"
#include "filas.h"

namespace anexos {

// The notices the detail windows share when no declaration form gives its own.
esquema::Avisos& AvisosDetalle();

// The rows of a detail register for the open declaration of taxpayer `ruc`, told to `avisos`:
// in the working copy the form edits when `tabla` is a working table (a sent copy is shown from
// the working copy too), in the stored table under the working key when it is a stored one;
// `copia` when given. std::invalid_argument for a table of no family.
esquema::Filas FilasDetalle(jet::Database& db, std::string_view tabla, const std::string& ruc, esquema::Avisos& avisos,
                            std::optional<esquema::Copia> copia = std::nullopt);
// The copy of a family that `tabla` names: the working one, or the stored one.
esquema::Copia CopiaDetalle(std::string_view tabla);

}  // namespace anexos
