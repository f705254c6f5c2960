// The declaration report: the driver that writes one declaration's report page file (font tag,
// the sections, the page-count and colour tags), the section order as a table, and the errors
// of a generation with the messages the user is told.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "conteos.h"
#include "contexto_declaracion.h"

namespace jet {
class Database;
}

namespace printing {

class Escritor;

// The errors of a generation, by the number they carry, and what the driver does with each.
enum class ErrorReporte : std::uint8_t {
  Ninguno,             // 0 or below: nothing more
  ArchivoNoHallado,    // 53: no message
  Interrumpido,        // 2055: no message
  Cancelado,           // 20545: "La Impresión ha sido Cancelada."
  SinImpresora,        // 482: "No existe una impresora seleccionada.Verifique."
  ArchivoAbierto,      // 55: the file closed, no message
  SinInformacion,      // 380: "No Existe Información a Imprimir.Verifique."
  Tecnico,             // any other: "Error Técnico : (n) description"
};
ErrorReporte CategoriaError(int numero);

// A message for the user: critical, titled `titulo` (empty: the program's own title).
struct AvisoReporte {
  std::string texto;
  std::string titulo;
  friend bool operator==(const AvisoReporte&, const AvisoReporte&) = default;
};
using Avisa = std::function<void(const AvisoReporte&)>;

// The driver's message for an error, titled "Impresión"; empty text when it says nothing.
AvisoReporte AvisoDriver(int numero, std::string_view descripcion);
// The section order's message for an error that stopped it: "Error - " and the description for
// 482 and 484, else the description alone; no title.
AvisoReporte AvisoSecciones(int numero, std::string_view descripcion);

// What the sections of a report share: the writer (its giHojaActual is the last page index
// written), the declaration's context, the counts, the forecast's has-rows flags and whether
// the annexes are printed.
struct Reporte {
  Escritor& escritor;
  const ContextoDeclaracion& contexto;
  const Conteos& conteos;
  const Pronostico& pronostico;
  bool conAnexos = false;
};

// When a section is written.
enum class Puerta : std::uint8_t {
  Siempre,
  ConAnexos,
  Plan1,             // with the annexes, when box 870 is "1"
  Plan2,             // with the annexes, for the second chart
  CasillaPlan1,      // Plan1, and fHojasCasilla(casilla) above 0
  CasillaPlan2,      // Plan2, and fHojasCasilla(casilla) above 0
  Casilla,           // with the annexes, fHojasCasilla(casilla) above 0
  Hidrocarburos,     // with the annexes, when its count is above 0; and so on
  Mineria,
  Adiciones,
  Deducciones,
  Distribucion,
  Otras,
};

// One section of the report in its place: a page procedure (null: a section whose pages are
// not built yet, which writes nothing), its gate, and the box or assistant it is for.
struct Seccion {
  std::string_view nombre;
  Puerta puerta = Puerta::Siempre;
  std::int16_t casilla = 0;
  // Writes its pages from giHojaActual on and leaves it at the last page index written.
  void (*escribe)(Reporte& reporte, const Seccion& seccion) = nullptr;
};

// The declaration's sections in their order.
std::span<const Seccion> SeccionesDeclaracion();

// Whether the section's gate is open (the counts it needs are queried).
bool Abierta(const Seccion& seccion, const Reporte& reporte);

// Writes the sections in their order, each whose gate is open. An error stops the sequence: its
// message is told and the later sections are skipped; the lines written stay.
void pReporteDeclaracion(Reporte& reporte, const Avisa& avisa,
                         std::span<const Seccion> secciones = SeccionesDeclaracion());

// What the driver is asked to write.
struct PedidoReporte {
  esquema::ClaveDeclaracion clave;
  bool conAnexos = false;
  std::string razonSocial;  // the chosen row's name; the taxpayers' table's when empty
  std::string numControl;   // the chosen sent copy's control number; its header's when empty
};

// Writes the report page file `ruta` (replaced when it exists): the font tag, the declaration's
// sections, the forecast in the page-count tag (at least 1) and the colour tag. The page total
// for the range dialog: the forecast, or 1 when it is 0 or the generation ended early. An
// error is told through `avisa` as its category says and ends the generation with the file
// closed, keeping what was written. A file that cannot be made, or that the disk does not take
// whole, is removed, told through `avisa` with its folder or path and reason, and gives 0.
int pIniciaReporte(jet::Database& db, const PedidoReporte& pedido, const std::filesystem::path& ruta,
                   const Avisa& avisa, std::span<const Seccion> secciones = SeccionesDeclaracion());

}  // namespace printing
