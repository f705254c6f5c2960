/*
 * Gives the entry and list models their way to a register: which copy a table name stands for, the
 * key of the open declaration, and the repository built from the two.
 */
#include "filas_detalle.h"

#include "esquema.h"
#include "shared_state.h"

namespace anexos {

esquema::Copia CopiaDetalle(std::string_view tabla) {
  // A table that belongs to no family also comes out as Trabajo here, without an error.
  const esquema::Familia* f = esquema::BuscaFamilia(tabla);
  return f && jet::SameName(f->almacenada, tabla) ? esquema::Copia::Clave : esquema::Copia::Trabajo;
}

esquema::ClaveDeclaracion ClaveDetalle(const std::string& ruc, bool historico, const std::string& correl) {
  return esquema::ClaveDeclaracion::Abierta(ruc, gsPeriodo, gsFormulario, historico, correl);
}

esquema::Filas FilasDetalle(jet::Database& db, std::string_view tabla, const esquema::ClaveDeclaracion& clave,
                            esquema::Avisos& avisos, std::optional<esquema::Copia> copia) {
  return esquema::Filas(db, tabla, clave, copia.value_or(CopiaDetalle(tabla)), &avisos);
}

}  // namespace anexos
