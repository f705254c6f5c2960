// The report viewer without its window: the pages of a report file on screen and the page
// shown, moved by the viewer's buttons.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "documento.h"

namespace printing {

class Visor {
 public:
  Visor() = default;
  Visor(const Visor&) = delete;
  Visor& operator=(const Visor&) = delete;

  // Reads the report file and shows its first page (or the first of the range). False when the
  // file does not exist: the viewer then holds one empty page.
  bool Carga(const std::filesystem::path& ruta, const std::optional<Rango>& rango);

  const Documento& Contenido() const { return documento_; }
  const std::vector<PaginaPantalla>& Paginas() const { return paginas_; }
  std::size_t Actual() const { return actual_; }
  const PaginaPantalla& Mostrada() const { return paginas_[actual_]; }

  // 0 the first page, -2 the previous one, -1 the next one; at either end the page stays.
  void pMostrar(int nroHoja);

 private:
  Documento documento_;
  std::vector<PaginaPantalla> paginas_{PaginaPantalla{}};
  std::size_t actual_ = 0;
};

}  // namespace printing
