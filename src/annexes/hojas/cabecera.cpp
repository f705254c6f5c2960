/*
 * Adds a header row under the trimmed ruc after three early exits: nonzero accion, blank ruc, or a
 * row already there.
 */
#include "cabecera.h"

#include "vb.h"

namespace anexos {

void AseguraCabecera(jet::Database& db, const DatosDeclaracion& declaracion) {
  const std::string ruc = vb::Trim(declaracion.ruc);
  if (declaracion.accion != 0 || ruc.empty()) return;
  DatosDeclaracion d = declaracion;
  d.ruc = ruc;
  esquema::Filas cabecera = d.Filas(db, "CAB", esquema::Copia::Clave);
  if (cabecera.Cuenta() != 0) return;
  cabecera.Inserta({{"cNumero", jet::Value("0")}});
}

}  // namespace anexos
