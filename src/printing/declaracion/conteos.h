// The page count of the printed declaration: the rows of the detail tables of the declaration
// being printed, each one bound count(*), and the forecast of the report's pages made from them
// before any page is written. The forecast is what the report's page-count tag and the range
// dialog carry; nothing checks it against the pages written.
#pragma once

#include <array>
#include <span>
#include <cstdint>
#include <string_view>

#include "clave_declaracion.h"
#include "filas.h"

namespace jet {
class Database;
}

namespace printing {

struct ContextoDeclaracion;

// The detail lists whose rows the forecast counts, in the order they are counted.
enum class Lista : std::uint8_t {
  NoDomiciliados,
  Desuso,
  PerdidasExtraordinarias,
  Socios,
  Mermas,
  Desmedros,
  Regalias,
  OperacionesFinancieras1,
  OperacionesFinancieras2,
  Alquileres,
  Reorganizacion,
  Vehiculos,
  Donaciones,
};
inline constexpr std::size_t kListas = 13;

// The counts of one declaration's detail rows: each a bound count(*) on the declaration's
// table of a family (its history table for a sent copy) with the key's condition. A database
// error is thrown to the caller.
class Conteos {
 public:
  Conteos(jet::Database& db, esquema::ClaveDeclaracion clave) : db_(db), clave_(std::move(clave)) {}

  // The declaration's rows of the family's table, narrowed by the repository's equalities and
  // ranges.
  long Filas(std::string_view familia, const esquema::Igualdades& donde = {},
             std::span<const esquema::Entre> entre = {}) const;

  // Pages of the detail list of a box, 50 rows a page rounded up: box 150 in F909DETVAR, 123 in
  // F909RTAFTEEXT, 125 and 136 in F917CREDITOS, any other in F909CASEF; 1 for boxes 103 and
  // 105 without counting.
  int fHojasCasilla(int casilla) const;
  // The other additions and deductions of the concessions, 50 a page rounded up.
  int fHojasOtras() const;
  // One page a hydrocarbon block; one a mining concession.
  int fHojasHidrocarburos() const;
  int fHojasMineria() const;
  // The legal distribution, 4 concessions a page rounded up.
  int fHojasDistribucion() const;
  // The deductions, 2 concessions a page rounded up.
  int fHojasDeducciones() const;
  // The additions: the concessions themselves (two pages each: the forecast counts them twice).
  int fHojasAdiciones() const;

  const esquema::ClaveDeclaracion& Clave() const { return clave_; }
  // The database the counts read, which the pages read too.
  jet::Database& Base() const { return db_; }

 private:
  jet::Database& db_;
  esquema::ClaveDeclaracion clave_;
};

// `filas` rows at `porHoja` a page: 0 for none, else the quotient plus 1 when there is a remainder.
int HojasDe(long filas, int porHoja);

// The detail lists' rows and pages, and the forecast of the report's pages.
struct Pronostico {
  std::array<bool, kListas> hay{};   // the list has rows
  std::array<int, kListas> hojas{};  // its pages
  std::int16_t giTotalHojas = 0;
  bool Hay(Lista l) const { return hay[static_cast<std::size_t>(l)]; }
  int Hojas(Lista l) const { return hojas[static_cast<std::size_t>(l)]; }
};

// The financial-statement boxes whose detail lists the annexes print, by chart of accounts.
std::span<const std::int16_t> CasillasEstados(bool primerPlan);
// The boxes of the credit and detail lists the annexes print, in their order.
inline constexpr std::array<std::int16_t, 4> kCasillasCreditos = {150, 123, 136, 125};

// The forecast: 5 pages, 14 with the annexes, plus the pages of every detail list but the
// donations, plus the donations' pages when box 819 is "1"; with the annexes also the
// financial-statement lists of the chart (2 more pages for the second chart), the lists of
// boxes 150, 123, 125, 136, 103 and 105 and the mining and hydrocarbon annexes, the additions
// twice. A total past 32767 throws std::overflow_error.
Pronostico pCuentaHojas(const Conteos& conteos, const ContextoDeclaracion& contexto, bool conAnexos);

}  // namespace printing
