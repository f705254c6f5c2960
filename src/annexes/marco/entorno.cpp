#include "entorno.h"

namespace anexos {

esquema::Avisos& Entorno::Avisos() const {
  if (avisos) {
    if (esquema::Avisos* a = avisos()) return *a;
  }
  return AvisosDetalle();
}

}  // namespace anexos
