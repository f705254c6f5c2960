// The declaration an assistant works for, and the header step every assistant that stores rows
// of a new declaration runs first: the declaration's CAB row must exist before its rows do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database.h"
#include "filas.h"

namespace anexos {

// The declaration an assistant works for.
struct DatosDeclaracion {
  std::string ruc;
  std::int16_t accion = 0;  // 0: a new declaration, which gets its header placeholder
  std::string periodo;
  std::string formulario;
  // The notices the assistant's writes are told to (none: nobody is told).
  esquema::Avisos* avisos = nullptr;
  // A sent copy (bHistorico) and its correlative (sCorrel): its rows are read, never written.
  bool historico = false;
  std::string correl{};

  // The declaration's key: the working declaration's, or the sent copy's.
  esquema::ClaveDeclaracion Clave() const {
    return esquema::ClaveDeclaracion::Abierta(ruc, periodo, formulario, historico, correl);
  }
  // The rows of `familia` of this declaration through their repository, told to `avisos`.
  esquema::Filas Filas(jet::Database& db, std::string_view familia, esquema::Copia copia) const {
    return esquema::Filas(db, familia, Clave(), copia, avisos);
  }
};

// For a new declaration (accion 0) whose taxpayer number is not blank: adds its CAB row with
// cNumero "0" when it has none. A header already there is never changed (it may be a saved
// declaration's, whose control code a "0" would spoil). Runs inside the caller's transaction.
void AseguraCabecera(jet::Database& db, const DatosDeclaracion& declaracion);

}  // namespace anexos
