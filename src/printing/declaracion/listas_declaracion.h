// The printed declaration after its identification page: the complementary page, the lists of
// the declaration's registers (each gated by its has-rows flag, on pages of its own, the
// vehicles on landscape sheets), and the lists of the detail rows behind single boxes printed
// with the annexes. Each function takes the last page index written and writes from the next
// one; it hands back the last page index it wrote, from which the next section counts on. The
// rows are read by bound queries on the declaration's tables (the history tables of a sent
// copy), ordered by each table's key; a database error is thrown to the caller and the file
// keeps what was written.
#pragma once

#include <cstdint>
#include <span>

#include "comandos.h"
#include "contexto_declaracion.h"
#include "plantilla.h"

namespace jet {
class Database;
}

namespace printing {

// Which registers have rows for the declaration being printed: the page count sets them, and
// a list is printed only when its flag is set (a set flag with no rows still prints the list's
// page and header).
struct ListasConFilas {
  bool noDomiciliados = false;  // F909NODOMIC
  bool desuso = false;          // F915DESUSO
  bool perdidasExtra = false;   // F909PEREXTRA
  bool socios = false;          // F909SOCIOS
  bool mermas = false;          // F909MERMAS
  bool desmedros = false;       // F909DESMEDROS
  bool regalias = false;        // F909REGALIAS
  bool operFin1 = false;        // F915OPERFIN, operations administered by third parties
  bool operFin2 = false;        // F915OPERFIN, operations administered for third parties
  bool alquileres = false;      // F909ALQUILER
  bool reorganizacion = false;  // F915REOEMP, the companies of box 278
  bool vehiculos = false;       // F909VEHIC
};

// The complementary page (mining and hydrocarbons, reorganisation, ITAN, section 7 with the
// accountant, the legal representative and the derivatives) on page index `hoja` + 1, then
// the lists of the registers whose flags are set.
std::int16_t EscribeHojaComplementaria(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& contexto,
                                       const ListasConFilas& hay, std::int16_t hoja);
// The lists alone, in their order: non-domiciled beneficiaries, assets out of use,
// extraordinary losses, partners, shrinkage, impairments, royalties, the two kinds of financial
// operations, rentals, reorganised companies and vehicles.
std::int16_t EscribeListasAnexos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& contexto,
                                 const ListasConFilas& hay, std::int16_t hoja);
// The vehicle list on landscape sheets: 23 rows on its first sheet, 24 on each further one.
std::int16_t EscribeListaVehiculos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& contexto,
                                   std::int16_t hoja);

// The counterparties of a financial-statement box (F909CASEF), 50 to a page.
std::int16_t EscribeDetalleCasillaEF(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& contexto,
                                     int casilla, std::int16_t hoja);
// The detail of a credit box, 50 to a page: the legal norms of 136 and 125, the countries of
// 123, the "Otros" rows of the additions (103, rows stored under 546) and deductions (105,
// under 554), and the companies of any other box (150). 103 and 105 print their page even
// without rows.
std::int16_t EscribeDetalleCreditos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& contexto,
                                    int casilla, std::int16_t hoja);

// The layouts of the complementary page.
std::span<const PlantillaNombrada> PlantillasComplementaria();
// Each layout of the register lists and of the box lists, with the data their pages read them
// with over the declaration's rows.
void RecorreListas(jet::Database& db, const ContextoDeclaracion& contexto, const VisitaPlantilla& visita);
void RecorreListasCasillas(jet::Database& db, const ContextoDeclaracion& contexto, const VisitaPlantilla& visita);

}  // namespace printing
