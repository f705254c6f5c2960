// The additions and deductions assistants' pages of the printed declaration with annexes: the
// sub-boxes of box 103 (section I, pages A and B) and of box 105 (section II, page B) with their
// concepts and legal bases, then the "Otros" lists of both boxes, then the loss carry-forward of
// box 108 (section V, page C) and the breakdowns of boxes 476, 477 and 486 (sections VI to VIII,
// page D).
#pragma once

#include <cstdint>
#include <functional>

#include "comandos.h"
#include "contexto_declaracion.h"
#include "plantilla.h"

namespace jet {
class Database;
}

namespace printing {

// Writes the "Otros" detail list of box 103 or 105 after the page index it is given, and
// returns the last page index written (the one given when it writes nothing).
using ListaOtros = std::function<std::int16_t(int casilla, std::int16_t hoja)>;

// Section I from page index `hoja` (a page the caller has begun: no break before it), the
// fixed break, page B with the rest of section I and section II, then `otros` with 103 and
// with 105 (nothing without it), then pages C and D, each after a break of its own. The sub-box
// values are read from the declaration's box rows (DET, HDET for a sent copy) by box ranges
// of the row repository (520 to 546 and 590, 547 to 554 and 600); pages C and D print the
// context's box values. The last page index written
// (page D). A database error is thrown to the caller; what was written stays.
std::int16_t pAsistenteAdicDeduc(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& contexto,
                                 std::int16_t hoja, const ListaOtros& otros = {});

// Pages C and D alone, from the page index after `hoja`; the last page index written.
std::int16_t EscribePerdidasYDistribucion(Comandos& comandos, const ContextoDeclaracion& contexto, std::int16_t hoja);

// Each layout of these pages with the data its page reads it with.
void RecorreAdicDeduc(jet::Database& db, const ContextoDeclaracion& contexto, const VisitaPlantilla& visita);

}  // namespace printing
