// Report pages: reading a 20-page file of 6,000 items, printing it to PDF beside a bare
// QPdfWriter drawing the same items, and painting one preview page.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "escritor.h"
#include "lector.h"
#include "painter_sink.h"
#include "pdf_desnudo.h"
#include "renderizador.h"

namespace {

// 20 pages of 200 texts and 100 frames each, as the writer writes them.
std::string Archivo() {
  std::string texto;
  printing::Escritor e([&](std::string_view l) { texto.append(l).append("\n"); });
  e.Fuente("Courier New");
  for (std::int16_t p = 0; p < 20; ++p) {
    if (p > 0) e.NuevaHoja();
    for (int f = 0; f < 100; ++f) {
      const auto y = static_cast<std::int16_t>(300 + f * 150);
      e.pImprimePos(300, y, "Casilla " + std::to_string(f) + " de la pagina", f % 10 == 0, 8, p);
      e.pImprimePos(9000, static_cast<std::int16_t>(y + 50), "     123,456,789", false, 8, p);
      e.pImprimeCuadro(150, y, 11000, static_cast<std::int16_t>(y + 150), p);
    }
  }
  e.NumeroHojas(20);
  e.Color(printing::kColorPagina);
  return texto;
}

const std::string& Bytes() {
  static const std::string bytes = Archivo();
  return bytes;
}

void BM_Lee(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(printing::LeeBytes(Bytes()).Elementos());
}
BENCHMARK(BM_Lee)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& state) { MideImpresionPdf(state, printing::LeeBytes(Bytes())); }
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond);

// The same items drawn straight with a QPainter on a QPdfWriter.
void BM_PdfDesnudo(benchmark::State& state) { MidePdfDesnudo(state, printing::LeeBytes(Bytes())); }
BENCHMARK(BM_PdfDesnudo)->Unit(benchmark::kMillisecond);

void BM_PintaPagina(benchmark::State& state) {
  const printing::Documento d = printing::LeeBytes(Bytes());
  const auto paginas = printing::PaginasEnPantalla(d, std::nullopt);
  for (auto _ : state) benchmark::DoNotOptimize(printing::Imagen(paginas[3], 96).width());
}
BENCHMARK(BM_PintaPagina)->Unit(benchmark::kMillisecond);

}  // namespace
