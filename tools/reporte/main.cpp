// reporte FILE.PRN --pdf|--png OUT: a report page file as a PDF (as it prints) or as images of
// its screen pages (OUT for a single page, OUT's name followed by "-N" for each of several).
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "lector.h"
#include "painter_sink.h"
#include "renderizador.h"

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc != 4 || (std::string_view(argv[2]) != "--pdf" && std::string_view(argv[2]) != "--png")) {
    std::fprintf(stderr, "uso: reporte ARCHIVO.PRN --pdf|--png SALIDA\n");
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
