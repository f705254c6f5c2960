// What the annexes' pages share: the heading of the other additions and deductions of the
// concessions and blocks, and the revaluation flag of the asset-movement assistant pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// A stored amount in whole units as the assistant pages add it: a number rounded half away from
// zero, any other text its leading number (Val) rounded the same way, empty 0.
std::int64_t Unidades(std::string_view texto);

// The next page index of a page procedure; past 32767 std::overflow_error, as the 16-bit index.
std::int16_t SiguienteHoja(std::int16_t hoja);

}  // namespace printing
