// The data port of the declaration form on the shared database. Every read takes the key it
// was handed, as it stands at that moment: the detail boxes and movement rows of a working
// declaration from the stored tables, those of a sent copy from the history tables. The
// monthly rows are read from the working table, which holds the open declaration's only.
#pragma once

#include "clave_declaracion.h"
#include "database.h"
#include "puerto_datos.h"

namespace declaracion {

class PuertoDatosJet final : public PuertoDatos {
 public:
  // `clave` must outlive the port (usually the Formulario's own).
  PuertoDatosJet(jet::Database& db, const esquema::ClaveDeclaracion& clave) : db_(db), clave_(clave) {}

  // Box rows store the box number as three digits: [desde, hasta] is read as the text range
  // of those numbers, which the table's key serves, and no number outside 0 to 999 has a row.
  std::vector<FilaDetalle> FilasDetalle(int desde, int hasta) override;
  std::vector<FilaAsistente> FilasAsistente(std::string_view tipo, std::string_view desde,
                                            std::string_view hasta) override;
  std::vector<FilaMovimiento> FilasMovimiento(Movimiento tabla, std::string_view casilla) override;

 private:
  jet::Database& db_;
  const esquema::ClaveDeclaracion& clave_;
};

}  // namespace declaracion
