// The surroundings of a bench's detail windows: the notices of the declaration they serve, as
// the declaration form gives them, which the windows write and follow the register's rows with.
#pragma once

#include "entorno.h"
#include "filas.h"

inline anexos::Entorno EntornoBench() {
  static esquema::Avisos avisos;
  anexos::Entorno e;
  e.avisos = []() -> esquema::Avisos& { return avisos; };
  return e;
}
