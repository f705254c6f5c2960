// reporte FILE.PRN --pdf|--png OUT: a report page file as a PDF (as it prints) or as images of
// its screen pages (OUT for a single page, OUT's name followed by "-N" for each of several).
// reporte declaracion [--listas] [--anexos] RUC [CORRELATIVO] OUT: the first pages of the stored
// declaration of the taxpayer (or of its sent copy) of the settings' database, to OUT.PRN and
// OUT.pdf; with --listas also the complementary page and the lists of the registers that have
// rows; with --anexos also, on portrait sheets after them, the lists of the rows behind the
// financial-statement boxes of the declaration's chart and boxes 150, 123, 136, 125, 103 and 105.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "documento.h"
#include "recordset.h"
#include "escritor.h"
#include "listas_declaracion.h"
#include "lector.h"
#include "mod_funciones_generales.h"
#include "paginas_declaracion.h"
#include "shared_state.h"
#include "painter_sink.h"
#include "renderizador.h"

namespace {

struct Paginas {
  bool listas = false;
  bool anexos = false;
};

// Whether the declaration has rows in a table, with a condition of its own.
bool HayFilas(jet::Database& db, const esquema::ClaveDeclaracion& clave, const char* tabla, const char* condicion = "",
              const jet::Params& extra = {}) {
  const auto donde = clave.Donde();
  jet::Params params = donde.params;
  params.insert(params.end(), extra.begin(), extra.end());
  jet::Recordset rs = db.OpenSnapshot(
      "SELECT count(*) AS n FROM " + clave.Tabla(tabla) + " WHERE " + donde.sql + condicion, params);
  return rs.Fields(0).Value().toDouble() > 0;
}

// The lists the declaration has rows for, and with the annexes the lists of its boxes; the
// last page index written.
std::int16_t Listas(printing::Comandos& comandos, jet::Database& db, const printing::ContextoDeclaracion& c,
                    const Paginas& paginas, std::int16_t hoja) {
  const auto& k = c.clave;
  printing::ListasConFilas hay;
  hay.noDomiciliados = HayFilas(db, k, "F909NODOMIC");
  hay.desuso = HayFilas(db, k, "F915DESUSO");
  hay.perdidasExtra = HayFilas(db, k, "F909PEREXTRA");
  hay.socios = HayFilas(db, k, "F909SOCIOS");
  hay.mermas = HayFilas(db, k, "F909MERMAS");
  hay.desmedros = HayFilas(db, k, "F909DESMEDROS");
  hay.regalias = HayFilas(db, k, "F909REGALIAS");
  hay.operFin1 = HayFilas(db, k, "F915OPERFIN", " AND ind_tipo_oper = 1");
  hay.operFin2 = HayFilas(db, k, "F915OPERFIN", " AND ind_tipo_oper = 2");
  hay.alquileres = HayFilas(db, k, "F909ALQUILER");
  hay.reorganizacion = HayFilas(db, k, "F915REOEMP", " AND Casilla = '278'");
  hay.vehiculos = HayFilas(db, k, "F909VEHIC");
  hoja = printing::EscribeHojaComplementaria(comandos, db, c, hay, hoja);
  if (!paginas.anexos) return hoja;
  ++hoja;
  comandos.NuevaHoja();
  comandos.Orienta(printing::Orientacion::Vertical);
  const int plan1[] = {301, 304, 303, 335, 337};
  const int plan2[] = {361, 362, 364, 365, 367, 404, 405, 407, 408};
  for (const int casilla : c.PrimerPlan() ? std::span<const int>(plan1) : std::span<const int>(plan2))
    if (HayFilas(db, k, "F909CASEF", " AND VAL(CASILLA) = ?", {casilla}))
      hoja = printing::EscribeDetalleCasillaEF(comandos, db, c, casilla, hoja);
  for (const int casilla : {150, 123, 136, 125}) {
    const char* tabla = casilla == 150 ? "F909DETVAR" : casilla == 123 ? "F909RTAFTEEXT" : "F917CREDITOS";
    if (HayFilas(db, k, tabla, " AND VAL(CASILLA) = ?", {casilla}))
      hoja = printing::EscribeDetalleCreditos(comandos, db, c, casilla, hoja);
  }
  for (const int casilla : {103, 105}) hoja = printing::EscribeDetalleCreditos(comandos, db, c, casilla, hoja);
  return hoja;
}

// Writes the declaration's pages to OUT.PRN and prints that file to OUT.pdf.
int Declaracion(const std::string& ruc, const std::string& correl, const std::filesystem::path& salida,
                const Paginas& paginas) {
  ModFuncionesGenerales::LeeIni();
  jet::OpenOptions opciones;
  opciones.workgroup = ModFuncionesGenerales::RutaSystemDB();
  opciones.user = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveUsuarioGrupo);
  opciones.password = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveClaveGrupo);
  const auto clave = correl.empty() ? esquema::ClaveDeclaracion::Trabajo(ruc, "2009", "0917")
                                    : esquema::ClaveDeclaracion::Enviada(ruc, "2009", "0917", correl);
  std::filesystem::path prn = salida;
  prn += ".PRN";
  auto escritor = printing::Escritor::Abre(prn);
  if (!escritor) {
    std::fprintf(stderr, "no se creó %s\n", prn.c_str());
    return 1;
  }
  int resultado = 0;
  try {
    auto db = jet::Database::Open(gsRutaBD, opciones);
    escritor->Fuente("Courier New");
    const printing::ContextoDeclaracion contexto = printing::CargaContexto(*db, clave);
    const std::int16_t hoja = printing::EscribeHojasDeclaracion(*escritor, contexto);
    if (paginas.listas || paginas.anexos) Listas(*escritor, *db, contexto, paginas, hoja);
  } catch (const jet::Error& e) {
    // The file keeps what was written before the error.
    std::fprintf(stderr, "Error %ld: %s\n", static_cast<long>(e.number()), e.description().c_str());
    resultado = 1;
  }
  if (!escritor->Cierra()) return 1;
  const auto documento = printing::LeeArchivo(prn);
  std::filesystem::path pdf = salida;
  pdf += ".pdf";
  auto sink = print::OpenPdf(pdf, 600);
  const print::Result r = printing::Imprime(*documento, std::nullopt, *sink);
  if (!r.ok()) {
    std::fprintf(stderr, "no se imprimió: %s\n", r.description.c_str());
    return 1;
  }
  return resultado;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc >= 4 && std::string_view(argv[1]) == "declaracion") {
    Paginas paginas;
    int a = 2;
    for (; a < argc && std::string_view(argv[a]).starts_with("--"); ++a) {
      if (std::string_view(argv[a]) == "--listas") paginas.listas = true;
      else if (std::string_view(argv[a]) == "--anexos") paginas.anexos = true;
      else a = argc;
    }
    if (argc - a == 2 || argc - a == 3) return Declaracion(argv[a], argc - a == 3 ? argv[a + 1] : "", argv[argc - 1], paginas);
  }
  if (argc != 4 || (std::string_view(argv[2]) != "--pdf" && std::string_view(argv[2]) != "--png")) {
    std::fprintf(stderr, "uso: reporte ARCHIVO.PRN --pdf|--png SALIDA\n"
                         "     reporte declaracion [--listas] [--anexos] RUC [CORRELATIVO] SALIDA\n");
    return 2;
  }
  const auto documento = printing::LeeArchivo(argv[1]);
  if (!documento) {
    std::fprintf(stderr, "Archivo Físico del Reporte no Existe.\n");
    return 1;
  }
  const std::filesystem::path salida = argv[3];
  if (std::string_view(argv[2]) == "--pdf") {
    auto sink = print::OpenPdf(salida, 600);
    const print::Result r = printing::Imprime(*documento, std::nullopt, *sink);
    if (!r.ok()) {
      std::fprintf(stderr, "no se imprimió: %s\n", r.description.c_str());
      return 1;
    }
    return 0;
  }
  const auto paginas = printing::PaginasEnPantalla(*documento, std::nullopt);
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    std::filesystem::path archivo = salida;
    if (paginas.size() > 1)
      archivo.replace_filename(salida.stem().string() + "-" + std::to_string(i + 1) + salida.extension().string());
    if (!printing::Imagen(paginas[i], 96).save(QString::fromStdString(archivo.string()))) {
      std::fprintf(stderr, "no se escribió %s\n", archivo.c_str());
      return 1;
    }
  }
  return 0;
}
