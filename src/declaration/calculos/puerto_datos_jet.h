// The data port of the declaration form on the shared database. Every read takes the key it
// was handed, as it stands at that moment: the detail boxes and movement rows of a working
// declaration from the stored tables, those of a sent copy from the history tables. The
// monthly rows are read from the working table, which holds the open declaration's only.
//
// Given the form's model, a read made during a user event serves the same read again until
// the event ends or the connection writes anything (the recalculation chain asks for some
// ranges once per step that needs them: one keystroke then runs each statement once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "database.h"
#include "puerto_datos.h"

namespace declaracion {

class Modelo;

class PuertoDatosJet final : public PuertoDatos {
 public:
  // `clave` and `modelo` must outlive the port (usually the Formulario's own); without a
  // model every read runs its statement.
  PuertoDatosJet(jet::Database& db, const esquema::ClaveDeclaracion& clave, const Modelo* modelo = nullptr)
      : db_(db), clave_(clave), modelo_(modelo) {}

  // Box rows store the box number as three digits: [desde, hasta] is read as the text range
  // of those numbers, which the table's key serves, and no number outside 0 to 999 has a row.
  std::vector<FilaDetalle> FilasDetalle(int desde, int hasta) override;
  std::vector<FilaAsistente> FilasAsistente(std::string_view tipo, std::string_view desde,
                                            std::string_view hasta) override;
  std::vector<FilaMovimiento> FilasMovimiento(Movimiento tabla, std::string_view casilla) override;

 private:
  // One statement's rows as read during the current event.
  template <typename Fila>
  struct Leida {
    std::string sql;
    jet::Params params;
    std::vector<Fila> filas;
  };
  // The rows of `sql` with `params`: those read earlier in this event while nothing was
  // written, else `lee`'s, kept for the rest of the event.
  template <typename Fila, typename Lee>
  std::vector<Fila> Lectura(std::vector<Leida<Fila>>& leidas, std::string sql, jet::Params params, Lee lee);

  jet::Database& db_;
  const esquema::ClaveDeclaracion& clave_;
  const Modelo* modelo_;
  // What the reads kept hold for: the event's number and the connection's write version.
  std::uint64_t evento_ = 0, version_ = 0;
  std::vector<Leida<FilaDetalle>> detalle_;
  std::vector<Leida<FilaAsistente>> asistente_;
  std::vector<Leida<FilaMovimiento>> movimiento_;
};

}  // namespace declaracion
