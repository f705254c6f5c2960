// reporte FILE.PRN --pdf|--png OUT: a report page file as a PDF (as it prints) or as images of
// its screen pages (OUT for a single page, OUT's name followed by "-N" for each of several).
// reporte declaracion [--anexos] RUC [CORRELATIVO] OUT: the report of the stored declaration of
// the taxpayer (or of its sent copy) of the settings' database, without annexes or with them,
// as the print chooser has it written, to OUT.PRN and OUT.pdf.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "database.h"
#include "escritor.h"
#include "lector.h"
#include "mod_funciones_generales.h"
#include "reporte_declaracion.h"
#include "shared_state.h"
#include "painter_sink.h"
#include "renderizador.h"

namespace {

// Writes the declaration's report to OUT.PRN and prints that file to OUT.pdf.
int Declaracion(const std::string& ruc, const std::string& correl, const std::filesystem::path& salida,
                bool conAnexos) {
  ModFuncionesGenerales::LeeIni();
  jet::OpenOptions opciones;
  opciones.workgroup = ModFuncionesGenerales::RutaSystemDB();
  opciones.user = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveUsuarioGrupo);
  opciones.password = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveClaveGrupo);
  const auto clave = correl.empty() ? esquema::ClaveDeclaracion::Trabajo(ruc, "2009", "0917")
                                    : esquema::ClaveDeclaracion::Enviada(ruc, "2009", "0917", correl);
  std::filesystem::path prn = salida;
  prn += ".PRN";
  int resultado = 0;
  try {
    auto db = jet::Database::Open(gsRutaBD, opciones);
    // The report file as the print chooser has it written; the messages go to the error output.
    printing::pIniciaReporte(*db, {clave, conAnexos, {}, {}}, prn, [&](const printing::AvisoReporte& aviso) {
      std::fprintf(stderr, "%s\n", aviso.texto.c_str());
      resultado = 1;
    });
  } catch (const jet::Error& e) {
    std::fprintf(stderr, "Error %ld: %s\n", static_cast<long>(e.number()), e.description().c_str());
    return 1;
  }
  const auto documento = printing::LeeArchivo(prn);
  if (!documento) return 1;
  std::filesystem::path pdf = salida;
  pdf += ".pdf";
  auto sink = print::OpenPdf(pdf, 600);
  const print::Result r = printing::Imprime(*documento, std::nullopt, *sink);
  if (!r.ok()) {
    std::fprintf(stderr, "no se imprimió %s: %s\n", pdf.c_str(), print::Motivo(r).c_str());
    return 1;
  }
  return resultado;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc >= 4 && std::string_view(argv[1]) == "declaracion") {
    const bool anexos = std::string_view(argv[2]) == "--anexos";
    const int resto = argc - 2 - (anexos ? 1 : 0);  // RUC [CORRELATIVO] SALIDA
    if (resto == 2 || resto == 3)
      return Declaracion(argv[argc - resto], resto == 3 ? argv[argc - 2] : "", argv[argc - 1], anexos);
  }
  if (argc != 4 || (std::string_view(argv[2]) != "--pdf" && std::string_view(argv[2]) != "--png")) {
    std::fprintf(stderr, "uso: reporte ARCHIVO.PRN --pdf|--png SALIDA\n"
                         "     reporte declaracion [--anexos] RUC [CORRELATIVO] SALIDA\n");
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
      std::fprintf(stderr, "no se imprimió %s: %s\n", salida.c_str(), print::Motivo(r).c_str());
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
