// The notices of the declaration a test's detail windows serve, as the declaration form gives
// them to the windows it opens: every window a test opens, itself or through the dispatcher,
// writes and follows the register's rows through them.
#pragma once

#include "entorno.h"
#include "filas.h"

namespace anexos::prueba {

inline esquema::Avisos& Avisos() {
  static esquema::Avisos avisos;
  return avisos;
}

// `e` with the test's notices.
inline Entorno ConAvisos(Entorno e = {}) {
  e.avisos = []() -> esquema::Avisos& { return Avisos(); };
  return e;
}

}  // namespace anexos::prueba
