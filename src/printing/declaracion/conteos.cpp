/*
 * Forecasts how many pages a declaration will print by counting database rows and turning them
 * into pages. pCuentaHojas first walks kListasContadas, storing each list's rows-present flag and
 * pages, then builds the total from a fixed base plus those pages. With annexes it goes on to add
 * the box lists and the concession annexes, which Conteos counts on demand. Every addition to the
 * total passes through Suma, so an overflow ends the forecast with an exception.
 */
#include "conteos.h"

#include <stdexcept>
#include <string>

#include "contexto_declaracion.h"
#include "database.h"
#include "recordset.h"

namespace printing {
namespace {

// One list of the forecast: its family, the rows it takes beyond the key, and its rows a page.
struct ListaContada {
  Lista lista;
  std::string_view familia;
  // Left empty, no condition is added and all the declaration's rows in the family count; the two
  // F915OPERFIN lists use it to split one table between them.
  std::string_view columna = {};  // a column the rows must hold `valor` in
  std::string_view valor = {};    // a text: numeric columns compare it as a number
  int porHoja = 50;
};
constexpr ListaContada kListasContadas[] = {
    {Lista::NoDomiciliados, "F909NODOMIC", {}, {}, 24},
    {Lista::Desuso, "F915DESUSO"},
    {Lista::PerdidasExtraordinarias, "F909PEREXTRA"},
    {Lista::Socios, "F909SOCIOS"},
    {Lista::Mermas, "F909MERMAS"},
    {Lista::Desmedros, "F909DESMEDROS"},
    {Lista::Regalias, "F909REGALIAS"},
    {Lista::OperacionesFinancieras1, "F915OPERFIN", "ind_tipo_oper", "1"},
    {Lista::OperacionesFinancieras2, "F915OPERFIN", "ind_tipo_oper", "2"},
    {Lista::Alquileres, "F909ALQUILER"},
    {Lista::Reorganizacion, "F915REOEMP", "Casilla", "278"},
    {Lista::Vehiculos, "F909VEHIC", {}, {}, 23},
    {Lista::Donaciones, "F911DONAC"},
};
// Pronostico's arrays are sized by kListas and indexed by Lista, so a new list needs its
// enumerator, its row here and a larger kListas together.
static_assert(std::size(kListasContadas) == kListas);

constexpr std::int16_t kEstadosPlan1[] = {301, 304, 303, 335, 337};
constexpr std::int16_t kEstadosPlan2[] = {361, 362, 364, 365, 367, 404, 405, 407, 408};
constexpr std::int16_t kCasillasDetalle[] = {150, 123, 125, 136, 103, 105};

// The forecast's 16-bit total.
void Suma(std::int16_t& total, long hojas) {
  // The sum is made in long, so it can be checked before it is narrowed; when it throws, `total`
  // still holds its old value.
  const long nuevo = total + hojas;
  if (nuevo > 32767 || nuevo < -32768) throw std::overflow_error("Desbordamiento");
  total = static_cast<std::int16_t>(nuevo);
}

}  // namespace

int HojasDe(long filas, int porHoja) {
  if (filas <= 0) return 0;
  // At 50 rows a page, 50 rows give 1 page and 51 give 2.
  return static_cast<int>(filas / porHoja + (filas % porHoja > 0 ? 1 : 0));
}

long Conteos::Filas(std::string_view familia, const esquema::Igualdades& donde,
                    std::span<const esquema::Entre> entre) const {
  // The esquema:: prefix is needed, since plain Filas here would name this method.
  return static_cast<long>(esquema::Filas(db_, familia, clave_).Cuenta(donde, entre));
}

int Conteos::fHojasCasilla(int casilla) const {
  if (casilla == 103 || casilla == 105) return 1;
  const std::string_view familia = casilla == 150                   ? "F909DETVAR"
                                   : casilla == 123                 ? "F909RTAFTEEXT"
                                   : casilla == 136 || casilla == 125 ? "F917CREDITOS"
                                                                    : "F909CASEF";
  // Both ends of the range are the same box, which narrows a table shared by several boxes to this
  // one.
  const esquema::Entre caja[] = {{"CASILLA", casilla, casilla}};
  return HojasDe(Filas(familia, {}, caja), 50);
}

int Conteos::fHojasOtras() const { return HojasDe(Filas("F915OTRAS"), 50); }
int Conteos::fHojasHidrocarburos() const { return static_cast<int>(Filas("F913HIDROCAR")); }
int Conteos::fHojasMineria() const { return static_cast<int>(Filas("F913MINERIA")); }
int Conteos::fHojasDistribucion() const { return HojasDe(Filas("F913DISLEG"), 4); }
int Conteos::fHojasDeducciones() const { return HojasDe(Filas("F915DEMINH"), 2); }
int Conteos::fHojasAdiciones() const { return static_cast<int>(Filas("F915ADMINH")); }

// The span points at arrays of static lifetime, so callers may keep it.
std::span<const std::int16_t> CasillasEstados(bool primerPlan) {
  if (primerPlan) return kEstadosPlan1;
  return kEstadosPlan2;
}

Pronostico pCuentaHojas(const Conteos& conteos, const ContextoDeclaracion& contexto, bool conAnexos) {
  Pronostico p;
  for (const ListaContada& l : kListasContadas) {
    esquema::Igualdades donde;
    if (!l.columna.empty()) donde.emplace_back(std::string(l.columna), jet::Value(std::string(l.valor)));
    const long filas = conteos.Filas(l.familia, donde);
    const auto i = static_cast<std::size_t>(l.lista);
    p.hay[i] = filas > 0;
    // The non-domiciled list: one page more than its full pages (24 rows make 2).
    p.hojas[i] = l.lista == Lista::NoDomiciliados ? (filas > 0 ? static_cast<int>(filas / l.porHoja + 1) : 0)
                                                  : HojasDe(filas, l.porHoja);
  }
  // With annexes and no rows at all, the total ends at 16 for the first chart and 18 for the
  // second, because boxes 103 and 105 add a page each without being counted.
  p.giTotalHojas = conAnexos ? 14 : 5;
  // Donations are left out here because their pages depend on the context as well; their `hay` and
  // `hojas` are filled in regardless.
  for (const ListaContada& l : kListasContadas)
    if (l.lista != Lista::Donaciones) Suma(p.giTotalHojas, p.Hojas(l.lista));
  if (contexto.ConDonaciones() && p.Hay(Lista::Donaciones)) Suma(p.giTotalHojas, p.Hojas(Lista::Donaciones));
  // The per-list results are already complete at this point; only the total differs without
  // annexes.
  if (!conAnexos) return p;
  for (const std::int16_t casilla : CasillasEstados(contexto.PrimerPlan())) Suma(p.giTotalHojas, conteos.fHojasCasilla(casilla));
  if (!contexto.PrimerPlan()) Suma(p.giTotalHojas, 2);
  // Boxes 125 and 136 read the same table but count different rows, so neither is added twice.
  for (const std::int16_t casilla : kCasillasDetalle) Suma(p.giTotalHojas, conteos.fHojasCasilla(casilla));
  Suma(p.giTotalHojas, conteos.fHojasHidrocarburos());
  Suma(p.giTotalHojas, conteos.fHojasMineria());
  // Each row stands for two pages, hence the two calls: 3 concessions add 6. Each call runs its
  // own count.
  Suma(p.giTotalHojas, conteos.fHojasAdiciones());
  Suma(p.giTotalHojas, conteos.fHojasAdiciones());
  Suma(p.giTotalHojas, conteos.fHojasDeducciones());
  Suma(p.giTotalHojas, conteos.fHojasDistribucion());
  Suma(p.giTotalHojas, conteos.fHojasOtras());
  return p;
}

}  // namespace printing
