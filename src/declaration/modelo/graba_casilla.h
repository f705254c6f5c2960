// Writes one box of the working declaration to the box table DET.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clave_declaracion.h"
#include "database.h"
#include "filas.h"
#include "modelo.h"

namespace declaracion {

// What became of one box write.
enum class Grabacion {
  Grabada,   // the row was added or updated
  SinValor,  // the value holds nothing to store: nothing was written
  Fallida,   // the database refused the write: nothing was written
};

struct ResultadoGrabacion {
  Grabacion estado = Grabacion::SinValor;
  int numeroError = 0;      // the database error of a failed write
  std::string descripcion{};  // and its description
};

// What the box table stores for box `casilla` (its three-digit text) shown as `valor`, as
// GrabaValorCasilla writes it; nothing for a value that stores nothing.
std::optional<std::string> ValorAlmacenado(std::string_view casilla, std::string_view valor);

// A box number as the box rows store it: three digits ("028").
std::string CasillaTresCifras(int casilla);

// Stores box `casilla` (its three-digit text) of the working declaration `clave` (its taxpayer
// number and year trimmed) with value `valor` as shown on screen: a new row, or the box's row
// updated. Amounts are stored as signed whole numbers (box 227, the donations total, as its
// magnitude), box 291 with two decimals (box 291 of
// `m`, when a model is given, then shows the stored text) and the text boxes unchanged. Only
// box 291 reads the model: the assistants, which write their own boxes, pass none. An empty or blank value, a
// lone tab, line feed or carriage return and the empty date mask write nothing. A failed write
// shows nothing: the user action that called it reports the error (the form's message is
// titled "Error al Ejecutar Sentencia SQL"). A sent copy's key is a fault of
// the caller (std::invalid_argument): sent copies are never written here.
ResultadoGrabacion GrabaValorCasilla(jet::Database& db, Modelo* m, const esquema::ClaveDeclaracion& clave,
                                     std::string_view casilla, std::string_view valor);

// The same write of a box the declaration has no row of (the save deletes the box rows before
// it stores them): the row is added without being looked for. A row that is there after all
// fails the write (3022).
ResultadoGrabacion AgregaValorCasilla(jet::Database& db, Modelo* m, const esquema::ClaveDeclaracion& clave,
                                      std::string_view casilla, std::string_view valor);

// The same write of box `casilla` of a working declaration through its box rows' repository
// (`det`, family DET under the declaration's key, its key texts trimmed; the change is told to
// its notices): the box's row updated, or added when there is none, with the same values as
// above and no model. False when the value stores nothing; a refused write raises jet::Error.
bool GrabaValorCasilla(esquema::Filas& det, std::string_view casilla, std::string_view valor);

}  // namespace declaracion
