/*
 * Filters the keys of the page boxes and turns the typed texts into a page range or the message of
 * the first check that fails. The comparisons between pages use the values as typed and rounding
 * follows, so 2.5 to 3.5 gives pages 2 to 4.
 */
#include "rango_paginas.h"

#include "vb.h"

namespace printing {

void RangoPaginas::FiltraTecla(int& keyAscii) {
  const bool acepta = keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == ' ';
  if (!acepta) keyAscii = 0;
}

std::variant<Rango, RangoPaginas::Fallo> RangoPaginas::Preliminar() const {
  constexpr double kMayorPagina = 32767;
  const double desde = vb::Val(txtPagDesde), hasta = vb::Val(txtPagHasta), total = vb::Val(txtTotPaginas);
  if (vb::Trim(txtPagDesde).empty()) return Fallo{"Ingrese página de inicio."};
  if (!(desde > 0)) return Fallo{"Página inicial debe ser a partir de 1."};
  if (total < desde) return Fallo{"Página inicial no debe ser mayor a total de páginas del reporte."};
  if (vb::Trim(txtPagHasta).empty()) return Fallo{"Ingrese página de Fin."};
  if (hasta < desde) return Fallo{"Página de Inicio debe ser mayor a página de Fin."};
  const double primera = vb::RoundHalfEven(desde), ultima = vb::RoundHalfEven(hasta);
  // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and fails.
  if (ultima > kMayorPagina) return Fallo{"Página de Fin no debe ser mayor a 32767."};
  return Rango{static_cast<int>(primera), static_cast<int>(ultima)};
}

}  // namespace printing
