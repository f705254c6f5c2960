/*
 * Builds the declaration's report file: it opens the file, loads the context, counts the pages,
 * walks a table of sections and closes with the page total. A section is written when its gate,
 * tested by Abierta against the same counts that feed the page forecast, is open and it has a
 * writing function. The sections share one writer, whose giHojaActual carries the last page index
 * from one section to the next, so the table's order is the page order. An error inside a section
 * ends the walk but not the closing lines, while an error elsewhere goes to the driver's own
 * message.
 */
#include "reporte_declaracion.h"

#include <cerrno>

#include <stdexcept>
#include <utility>

#include "database.h"
#include "escritor.h"
#include "listas_declaracion.h"
#include "paginas_adic_deduc.h"
#include "paginas_asistente.h"
#include "paginas_declaracion.h"
#include "textfile.h"

namespace printing {
namespace {

constexpr std::string_view kTituloDriver = "Impresión";

// An error of any layer as the number and description the handlers read.
struct Fallo {
  int numero = 0;
  std::string descripcion;
};
// Rethrows the exception to recover its type. The overflow handler has to stand before the
// std::exception one, its base, or an overflow would come out as number 5 with its what() text.
Fallo FalloDe(std::exception_ptr e) {
  try {
    std::rethrow_exception(std::move(e));
  } catch (const jet::Error& error) {
    return {error.number(), error.description()};
  } catch (const std::overflow_error&) {
    return {6, "Desbordamiento"};
  } catch (const std::exception& error) {
    return {5, error.what()};
  }
}

// The fixed pages.
void Hoja1(Reporte& r, const Seccion&) {
  // The fixed pages set their index outright instead of counting on from the section before, so
  // they don't depend on what ran earlier.
  r.escritor.giHojaActual = 0;
  EscribeHojaBalance(r.escritor, r.contexto);
}
void Patrimonio(Reporte& r, const Seccion&) {
  r.escritor.giHojaActual = 1;
  EscribeHojaResultados(r.escritor, r.contexto);
}
void Determinacion(Reporte& r, const Seccion&) {
  r.escritor.giHojaActual = 2;
  EscribeHojaDeterminacion(r.escritor, r.contexto);
}
void Identificacion(Reporte& r, const Seccion&) {
  r.escritor.giHojaActual = 3;
  // The index is 3 while the page is being written, then becomes the last one used. With 120
  // donations at 50 to a page, indexes 4, 5 and 6 follow and 6 is kept; without donations it stays
  // 3.
  r.escritor.giHojaActual = EscribeHojaIdentificacion(r.escritor, r.contexto);
}
// The annexes begin on a new portrait page.
void InicioAnexos(Reporte& r, const Seccion&) {
  Escritor& e = r.escritor;
  // Page indexes travel as 16-bit integers, so 32767 is the last one that fits. The test comes
  // before the increment and the break, leaving counter and file untouched when it throws; the
  // walk then reports it as "Desbordamiento".
  if (e.giHojaActual == 32767) throw std::overflow_error("Desbordamiento");
  ++e.giHojaActual;
  // The break carries the new page's index, so the increment must come first.
  e.pImprimePos(0, 0, "pNuevaHoja", false, 8, e.giHojaActual);
  e.pImprimeLinea("<!Orientacion!>V<!/Orientacion!>");
}

// The complementary page, then the lists of the registers the count found rows in.
void Complementaria(Reporte& r, const Seccion&) {
  const Pronostico& p = r.pronostico;
  ListasConFilas hay;
  // The flags come from the forecast made before any page was written, so this section looks for
  // rows in the same registers the forecast found them in.
  hay.noDomiciliados = p.Hay(Lista::NoDomiciliados);
  hay.desuso = p.Hay(Lista::Desuso);
  hay.perdidasExtra = p.Hay(Lista::PerdidasExtraordinarias);
  hay.socios = p.Hay(Lista::Socios);
  hay.mermas = p.Hay(Lista::Mermas);
  hay.desmedros = p.Hay(Lista::Desmedros);
  hay.regalias = p.Hay(Lista::Regalias);
  hay.operFin1 = p.Hay(Lista::OperacionesFinancieras1);
  hay.operFin2 = p.Hay(Lista::OperacionesFinancieras2);
  hay.alquileres = p.Hay(Lista::Alquileres);
  hay.reorganizacion = p.Hay(Lista::Reorganizacion);
  hay.vehiculos = p.Hay(Lista::Vehiculos);
  Escritor& e = r.escritor;
  // Takes the last index written and returns the new last one. The detail and worksheet sections
  // below follow the same rule; dropping the result would make the next section number its pages
  // from a stale index.
  e.giHojaActual = EscribeHojaComplementaria(e, r.conteos.Base(), r.contexto, hay, e.giHojaActual);
}
// The rows behind a financial-statement box, and behind a credit or investment box.
void DetalleCasEF(Reporte& r, const Seccion& s) {
  Escritor& e = r.escritor;
  // The box comes from the table row, which lets one function serve every box of its kind.
  e.giHojaActual = EscribeDetalleCasillaEF(e, r.conteos.Base(), r.contexto, s.casilla, e.giHojaActual);
}
void DetalleCreditos(Reporte& r, const Seccion& s) {
  Escritor& e = r.escritor;
  e.giHojaActual = EscribeDetalleCreditos(e, r.conteos.Base(), r.contexto, s.casilla, e.giHojaActual);
}

// The additions and deductions of boxes 103 and 105, each followed by the list of its "Otros"
// rows; then the loss carry-forward and the income breakdowns.
void AsistenteAdicDeduc(Reporte& r, const Seccion&) {
  Escritor& e = r.escritor;
  jet::Database& db = r.conteos.Base();
  // The callback receives the page index as an argument because giHojaActual is not updated until
  // the whole call returns. It captures locals by reference, so it is valid only during this call.
  e.giHojaActual = pAsistenteAdicDeduc(e, db, r.contexto, e.giHojaActual, [&](int casilla, std::int16_t hoja) {
    return EscribeDetalleCreditos(e, db, r.contexto, casilla, hoja);
  });
}
// The worksheet behind one box: asset movements or monthly payments.
void Asistente(Reporte& r, const Seccion& s) {
  Escritor& e = r.escritor;
  e.giHojaActual = pAsistente(e, r.conteos.Base(), r.contexto, std::to_string(s.casilla), false, e.giHojaActual);
}

using P = Puerta;
// The mining and hydrocarbon annexes write nothing: no layout is given for their pages.
constexpr Seccion kSecciones[] = {
    {"pRepHoja1", P::Siempre, 0, Hoja1},
    {"pRepPatrimonio", P::Siempre, 0, Patrimonio},
    {"pRepDeterminacion", P::Siempre, 0, Determinacion},
    {"pRepIdentificacion", P::Siempre, 0, Identificacion},
    {"pRepComplementaria", P::Siempre, 0, Complementaria},
    {"InicioAnexos", P::ConAnexos, 0, InicioAnexos},
    {"pAsistenteAdicDeduc", P::ConAnexos, 0, AsistenteAdicDeduc},
    {"pAsistente", P::Plan1, 317, Asistente},
    {"pAsistente", P::Plan1, 328, Asistente},
    {"pAsistente", P::Plan2, 380, Asistente},
    {"pAsistente", P::Plan2, 381, Asistente},
    {"pAsistente", P::Plan2, 382, Asistente},
    {"pAsistente", P::Plan2, 383, Asistente},
    {"pAsistente", P::ConAnexos, 126, Asistente},
    {"pAsistente", P::ConAnexos, 128, Asistente},
    {"pAsistente", P::ConAnexos, 131, Asistente},
    {"pRepDetalleCasEF", P::CasillaPlan1, 301, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan1, 304, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan1, 303, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan1, 335, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan1, 337, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 361, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 362, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 364, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 365, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 367, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 404, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 405, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 407, DetalleCasEF},
    {"pRepDetalleCasEF", P::CasillaPlan2, 408, DetalleCasEF},
    {"pRepDetalleCreditos", P::Casilla, 150, DetalleCreditos},
    {"pRepDetalleCreditos", P::Casilla, 123, DetalleCreditos},
    {"pRepDetalleCreditos", P::Casilla, 136, DetalleCreditos},
    {"pRepDetalleCreditos", P::Casilla, 125, DetalleCreditos},
    {"pRepAnexoHidrocarburos", P::Hidrocarburos},
    {"pRepAnexoMineria", P::Mineria},
    {"pRepAdicionesConcesion", P::Adiciones},
    {"pRepDeduccionesConcesion", P::Deducciones},
    {"pRepDistribucionConcesion", P::Distribucion},
    {"pRepOtrasAdicDeduc", P::Otras},
};

}  // namespace

// Zero and negative numbers mean no error; a positive number without its own case counts as
// technical.
ErrorReporte CategoriaError(int numero) {
  if (numero <= 0) return ErrorReporte::Ninguno;
  switch (numero) {
    case 53: return ErrorReporte::ArchivoNoHallado;
    case 2055: return ErrorReporte::Interrumpido;
    case 20545: return ErrorReporte::Cancelado;
    case 482: return ErrorReporte::SinImpresora;
    case 55: return ErrorReporte::ArchivoAbierto;
    case 380: return ErrorReporte::SinInformacion;
    default: return ErrorReporte::Tecnico;
  }
}

// An empty notice means nothing is to be shown, and the caller tests texto for that. Number 6 has
// no case of its own, so it gives "Error Técnico : (6) Desbordamiento".
AvisoReporte AvisoDriver(int numero, std::string_view descripcion) {
  const std::string titulo(kTituloDriver);
  switch (CategoriaError(numero)) {
    case ErrorReporte::Ninguno:
    case ErrorReporte::ArchivoNoHallado:
    case ErrorReporte::Interrumpido:
    case ErrorReporte::ArchivoAbierto:
      return {};
    case ErrorReporte::Cancelado: return {"La Impresión ha sido Cancelada.", titulo};
    case ErrorReporte::SinImpresora: return {"No existe una impresora seleccionada.Verifique.", titulo};
    case ErrorReporte::SinInformacion: return {"No Existe Información a Imprimir.Verifique.", titulo};
    case ErrorReporte::Tecnico: break;
  }
  return {"Error Técnico : (" + std::to_string(numero) + ") " + std::string(descripcion), titulo};
}

// Works on the number directly, not through CategoriaError, so number 53, silent in AvisoDriver,
// does show its description here. The title stays empty.
AvisoReporte AvisoSecciones(int numero, std::string_view descripcion) {
  if (numero == 482 || numero == 484) return {"Error - " + std::string(descripcion), {}};
  return {std::string(descripcion), {}};
}

// A view of the static table, valid for the whole run. Its rows without a function have a null
// escribe, which the walk tests before calling.
std::span<const Seccion> SeccionesDeclaracion() { return kSecciones; }

bool Abierta(const Seccion& s, const Reporte& r) {
  const bool plan1 = r.contexto.PrimerPlan();
  const Conteos& c = r.conteos;
  // Tested before conAnexos so that the fixed pages come out even when annexes were not requested;
  // every other gate needs them.
  if (s.puerta == P::Siempre) return true;
  if (!r.conAnexos) return false;
  switch (s.puerta) {
    case P::Siempre:
    case P::ConAnexos: return true;
    case P::Plan1: return plan1;
    case P::Plan2: return !plan1;
    // The plan is tested first, so the box's pages are counted only under the matching plan. Box
    // 301 with no pages stays closed even under the first plan.
    case P::CasillaPlan1: return plan1 && c.fHojasCasilla(s.casilla) > 0;
    case P::CasillaPlan2: return !plan1 && c.fHojasCasilla(s.casilla) > 0;
    case P::Casilla: return c.fHojasCasilla(s.casilla) > 0;
    case P::Hidrocarburos: return c.fHojasHidrocarburos() > 0;
    case P::Mineria: return c.fHojasMineria() > 0;
    case P::Adiciones: return c.fHojasAdiciones() > 0;
    case P::Deducciones: return c.fHojasDeducciones() > 0;
    case P::Distribucion: return c.fHojasDistribucion() > 0;
    case P::Otras: return c.fHojasOtras() > 0;
  }
  return false;
}

// The try encloses the whole loop, so the first failure skips all remaining sections. Nothing is
// rethrown: pages already written stay, and the caller goes on to its closing lines. An empty
// avisa is allowed and makes the failure silent.
void pReporteDeclaracion(Reporte& reporte, const Avisa& avisa, std::span<const Seccion> secciones) {
  try {
    for (const Seccion& s : secciones)
      if (Abierta(s, reporte) && s.escribe) s.escribe(reporte, s);
  } catch (...) {
    const Fallo f = FalloDe(std::current_exception());
    if (avisa) avisa(AvisoSecciones(f.numero, f.descripcion));
  }
}

// Returns the forecast page count, at least 1, or 0 when the file could not be created or closed
// properly.
int pIniciaReporte(jet::Database& db, const PedidoReporte& pedido, const std::filesystem::path& ruta,
                   const Avisa& avisa, std::span<const Seccion> secciones) {
  // Stays 1 if an error arrives before the forecast total is taken.
  int paginas = 1;
  std::unique_ptr<Escritor> escritor;
  // A file that could not be made or written whole is no report: it is removed, and the
  // message names the folder or the file and the system's reason.
  const auto sinArchivo = [&](std::string texto) {
    // The writer is released first because some systems refuse to remove an open file. The callers
    // build texto beforehand, so its ErrorArchivo is read while the writer still exists.
    escritor.reset();
    // With an error_code, a failed removal doesn't throw and the notice is still given.
    std::error_code ignorado;
    std::filesystem::remove(ruta, ignorado);
    if (avisa) avisa({std::move(texto), std::string(kTituloDriver)});
    return 0;
  };
  try {
    escritor = Escritor::Abre(ruta);
    if (!escritor) {
      // Copied at once, since building the message could change errno.
      const int error = errno;
      return sinArchivo("No se puede crear el archivo del reporte en la carpeta " + ruta.parent_path().string() +
                        ": " + textfile::Cause(error) + ".");
    }
    Escritor& e = *escritor;
    e.giHojaActual = 0;
    e.giAnchoRep = 104;
    e.giLineaRep = 0;
    e.giHojaLinea = 1;
    e.gsMargenRep = "  ";
    e.pImprimeLinea("<!font!>Courier New<!/font!>");
    ContextoDeclaracion contexto = CargaContexto(db, pedido.clave);
    // The request's name and control number replace the loaded ones only when they are not empty.
    if (!pedido.razonSocial.empty()) contexto.razonSocial = pedido.razonSocial;
    if (!pedido.numControl.empty()) contexto.numControl = pedido.numControl;
    // One set of counts serves both the forecast and the section gates.
    const Conteos conteos(db, pedido.clave);
    const Pronostico pronostico = pCuentaHojas(conteos, contexto, pedido.conAnexos);
    Reporte reporte{e, contexto, conteos, pronostico, pedido.conAnexos};
    pReporteDeclaracion(reporte, avisa, secciones);
    // The total is the forecast, not a tally of pages written, so it is the same when a section
    // fails. A total of 0 is marked as 1.
    const std::int16_t total = pronostico.giTotalHojas;
    e.pImprimeLinea("<!nHojas!>" + std::to_string(total > 1 ? total : 1) + "<!/nHojas!>");
    e.pImprimeLinea("<!Color!>&H00FFFFC0&<!/Color!>");
    e.giHojaActual = total;
    paginas = total > 0 ? total : 1;
    // Closing is checked because buffered output may fail only when it is flushed.
    if (!escritor->Cierra())
      return sinArchivo("No se pudo grabar el archivo del reporte " + ruta.string() + ": " +
                        textfile::Cause(escritor->ErrorArchivo()) + ".");
    escritor.reset();
  } catch (...) {
    const Fallo f = FalloDe(std::current_exception());
    // The categories AvisoDriver keeps silent give an empty text and no notice, yet the file is
    // still closed below.
    if (const AvisoReporte aviso = AvisoDriver(f.numero, f.descripcion); !aviso.texto.empty() && avisa) avisa(aviso);
    // The end steps: the file closed with what was written; one the disk could not take is none.
    if (escritor && !escritor->Cierra())
      return sinArchivo("No se pudo grabar el archivo del reporte " + ruta.string() + ": " +
                        textfile::Cause(escritor->ErrorArchivo()) + ".");
  }
  return paginas;
}

}  // namespace printing
