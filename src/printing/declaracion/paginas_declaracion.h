// The printed declaration's pages, each a set of layouts run by the Maqueta over the report
// context: page index 0 (title block, assets and liabilities), 1 (equity and the income
// statement), 2 (the tax determination and its payment), 3 (identification) and the donations.
#pragma once

#include <span>

#include "comandos.h"
#include "contexto_declaracion.h"
#include "plantilla.h"

namespace printing {

// Page index 0, the report's first: no break before it, and none after it (page index 1
// begins with its own).
void EscribeHojaBalance(Comandos& comandos, const ContextoDeclaracion& contexto);
// Page index 1: a break, the equity, then the income statement.
void EscribeHojaResultados(Comandos& comandos, const ContextoDeclaracion& contexto);
// Page index 2: a break, the determination of the tax, the credits, the tax debt in two
// columns with the form of payment, and the ITF.
void EscribeHojaDeterminacion(Comandos& comandos, const ContextoDeclaracion& contexto);
// Page index 3, the identification, and when box 819 is "1" the donations from index 4, 50 to
// a page with the title and header on each. The last page index written, from which the
// complementary page counts on.
std::int16_t EscribeHojaIdentificacion(Comandos& comandos, const ContextoDeclaracion& contexto);

// The values the declaration's layouts read: the context's texts, its boxes (which are also the
// identification's answers) and the donation rows.
Datos DatosDeclaracion(const ContextoDeclaracion& contexto);
// The layouts of the pages above.
std::span<const PlantillaNombrada> PlantillasDeclaracion();

// The pages above in their order; the last page index written.
std::int16_t EscribeHojasDeclaracion(Comandos& comandos, const ContextoDeclaracion& contexto);

}  // namespace printing
