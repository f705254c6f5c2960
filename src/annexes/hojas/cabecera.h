// The header step every assistant that stores rows of a new declaration runs first: the
// declaration's CAB row must exist before its rows do.
#pragma once

#include <cstdint>
#include <string>

#include "database.h"

namespace anexos {

// The declaration an assistant works for.
struct DatosDeclaracion {
  std::string ruc;
  std::int16_t accion = 0;  // 0: a new declaration, which gets its header placeholder
  std::string periodo;
  std::string formulario;
};

// For a new declaration (accion 0) whose taxpayer number is not blank: adds its CAB row with
// cNumero "0" when it has none. A header already there is never changed (it may be a saved
// declaration's, whose control code a "0" would spoil). Runs inside the caller's transaction.
void AseguraCabecera(jet::Database& db, const DatosDeclaracion& declaracion);

}  // namespace anexos
