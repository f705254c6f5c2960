#include "filas_detalle.h"

#include "esquema.h"
#include "shared_state.h"

namespace anexos {

esquema::Avisos& AvisosDetalle() {
  static esquema::Avisos avisos;
  return avisos;
}

esquema::Copia CopiaDetalle(std::string_view tabla) {
  const esquema::Familia* f = esquema::BuscaFamilia(tabla);
  return f && jet::SameName(f->almacenada, tabla) ? esquema::Copia::Clave : esquema::Copia::Trabajo;
}

esquema::Filas FilasDetalle(jet::Database& db, std::string_view tabla, const std::string& ruc, esquema::Avisos& avisos,
                            std::optional<esquema::Copia> copia) {
  return esquema::Filas(db, tabla, esquema::ClaveDeclaracion::Trabajo(ruc, gsPeriodo, gsFormulario),
                        copia.value_or(CopiaDetalle(tabla)), &avisos);
}

}  // namespace anexos
