// The box assistants' pages of the printed declaration with annexes, one page a box: the asset
// and depreciation movements by asset class, and the monthly payments of boxes 126, 128 (with
// box 130 and the prior-year balance of box 127 below it) and 131.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "comandos.h"
#include "contexto_declaracion.h"
#include "plantilla.h"

namespace jet {
class Database;
}

namespace printing {

// The page of the box `casilla`, compared exactly: "317", "380", "381", "382" the fixed-asset
// movements; "328", "383" the depreciation movements; "417" boxes 417 and 428 (the older
// preview's); "126", "128", "131" the payments. It is written after a break at page index
// `hoja` + 1, which is returned; any other text writes nothing and returns `hoja`. `bandera`
// changes nothing. The rows are read from the declaration's tables (the history ones, with
// its correlative, for a sent copy), every query of a block before anything of it is drawn. A
// database error is thrown to the caller; what was written stays.
std::int16_t pAsistente(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& contexto,
                        std::string_view casilla, bool bandera, std::int16_t hoja);

// Each part's layout of every box's page with the data its page reads it with.
void RecorreAsistentes(jet::Database& db, const ContextoDeclaracion& contexto, const VisitaPlantilla& visita);

// The box texts pAsistente writes a page for, in the order it tries them.
std::span<const std::string_view> CasillasAsistente();

// A paid amount in whole units times a factor given as text (four decimals, the fifth rounding
// half away from zero), exactly, rounded half away from zero to whole units; a factor that is
// no number counts 0.
std::int64_t PagadoPorFactor(std::int64_t pagado, std::string_view factor);

}  // namespace printing
