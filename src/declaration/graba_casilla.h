// Writes one box of the working declaration to the box table DET.
#pragma once

#include <string_view>

#include "database.h"
#include "modelo.h"

namespace declaracion {

// Stores box `casilla` (its three-digit text) of the declaration (`ruc`, `periodo`, form
// gsFormulario) with value `valor` as shown on screen: a new row, or the box's row updated.
// Amounts are stored as signed whole numbers, box 291 with two decimals (box 291 of `m` then
// shows the stored text) and the text boxes unchanged. An empty or blank value, a lone tab,
// line feed or carriage return and the empty date mask write nothing and give false, and so
// does a failed write, after its message.
bool GrabaValorCasilla(jet::Database& db, Modelo& m, std::string_view casilla, std::string_view valor,
                       std::string_view ruc, std::string_view periodo);

}  // namespace declaracion
