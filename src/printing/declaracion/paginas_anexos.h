// What the annexes' pages share: the heading of the other additions and deductions of the
// concessions and blocks, and the revaluation flag of the asset-movement assistant pages.
#pragma once

#include <cstdint>

#include "comandos.h"

namespace printing {

struct ContextoDeclaracion;

// The heading of a page of the other additions and deductions: the title in its box at the
// text y `yTexto` and frame y `yMarco`, then, a row lower, the column frame (two rows high) and
// the column titles at size `tamano`, all on page `hoja`. Both y values come back 270 lower.
void pCabOtrasAdicDeduc(Comandos& comandos, std::int16_t& yMarco, std::int16_t& yTexto, int tamano,
                        std::int16_t hoja);

// The asset movements are printed with their revaluation columns unless boxes 332 and 333
// both read 0 (blank reads 0).
bool Revaluacion(const ContextoDeclaracion& contexto);

}  // namespace printing
