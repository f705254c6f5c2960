/*
 * Holds a report's screen pages and the index of the one shown.
 */
#include "visor.h"

#include "lector.h"

namespace printing {

bool Visor::Carga(const std::filesystem::path& ruta, const std::optional<Rango>& rango) {
  std::optional<Documento> leido = LeeArchivo(ruta);
  documento_ = leido ? std::move(*leido) : Documento();
  paginas_ = PaginasEnPantalla(documento_, rango);
  actual_ = 0;
  return leido.has_value();
}

// The index is unsigned, so it is tested before each step and cannot wrap below 0.
void Visor::pMostrar(int nroHoja) {
  if (nroHoja == 0) actual_ = 0;
  else if (nroHoja == -2 && actual_ > 0) --actual_;
  else if (nroHoja == -1 && actual_ + 1 < paginas_.size()) ++actual_;
}

}  // namespace printing
