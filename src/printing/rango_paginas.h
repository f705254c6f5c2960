// The page-range dialog without its window: the total, first and last page as typed, the key
// filter of the page boxes and the checks of "&Preliminar".
#pragma once

#include <string>
#include <variant>

#include "documento.h"

namespace printing {

class RangoPaginas {
 public:
  std::string txtTotPaginas;
  std::string txtPagDesde = "1";
  std::string txtPagHasta;

  // The page boxes take Backspace, digits, "." and the blank; any other key is dropped (0).
  static void FiltraTecla(int& keyAscii);

  struct Fallo {
    std::string mensaje;
  };
  // The first check that fails, or the range: each page read by its leading number and taken
  // to the nearest whole number, a half to the even one.
  std::variant<Rango, Fallo> Preliminar() const;
};

}  // namespace printing
