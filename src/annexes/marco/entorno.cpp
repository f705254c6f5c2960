/*
 * Checks that the notices' lookup exists, then calls it afresh each time.
 */
#include "entorno.h"

#include <stdexcept>

namespace anexos {

esquema::Avisos& Entorno::Avisos() const {
  if (!avisos) throw std::logic_error("La ventana de detalle no recibió los avisos de la declaración.");
  return avisos();
}

}  // namespace anexos
