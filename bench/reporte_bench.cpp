// The declaration report: generating a full working declaration's report file through the
// driver (the pages built so far and every count, the annexes asked for), beside the same
// statements replayed on bare SQLite; and that file to PDF beside a bare QPdfWriter drawing the
// same items.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "declaracion_llena.h"
#include "lector.h"
#include "painter_sink.h"
#include "pdf_desnudo.h"
#include "renderizador.h"
#include "sentencias_bench.h"
#include "reporte_declaracion.h"

namespace {

std::filesystem::path Genera(const std::filesystem::path& ruta) {
  printing::pIniciaReporte(*DeclaracionLlena::Una().db, {kClaveLlena, true, {}, {}}, ruta, {});
  return ruta;
}

void BM_GeneraReporte(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path ruta = dir.filePath("00000001.PRN").toStdString();
  for (auto _ : state) Genera(ruta);
  // The full declaration's report: its 17 sheets (the first pages and every annex asked for).
  if (printing::LeeArchivo(ruta)->PorPagina().size() != 17) state.SkipWithError("no son 17 páginas");
}
BENCHMARK(BM_GeneraReporte)->Unit(benchmark::kMillisecond);

// The statements the driver ran, replayed straight through SQLite (every count and the box
// rows, header and donations), checked against the program's list.
void BM_ConsultasDesnudas(benchmark::State& state) {
  QTemporaryDir dir;
  jet::Database& db = *DeclaracionLlena::Una().db;
  const auto programa = SentenciasDe(db, [&] { Genera(dir.filePath("s.PRN").toStdString()); });
  SentenciasDesnudas desnudas(db.handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(desnudas.Corre());
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}
BENCHMARK(BM_ConsultasDesnudas)->Unit(benchmark::kMillisecond);

void BM_ReportePdf(benchmark::State& state) {
  QTemporaryDir dir;
  const printing::Documento d = *printing::LeeArchivo(Genera(dir.filePath("r.PRN").toStdString()));
  for (auto _ : state) {
    auto sink = print::OpenPdf(dir.filePath("r.pdf").toStdString(), 600);
    if (!printing::Imprime(d, std::nullopt, *sink).ok()) state.SkipWithError("no se imprimió");
  }
}
BENCHMARK(BM_ReportePdf)->Unit(benchmark::kMillisecond);

void BM_ReportePdfDesnudo(benchmark::State& state) {
  QTemporaryDir dir;
  const printing::Documento d = *printing::LeeArchivo(Genera(dir.filePath("r.PRN").toStdString()));
  for (auto _ : state) PdfDesnudo(d, dir.filePath("b.pdf"));
}
BENCHMARK(BM_ReportePdfDesnudo)->Unit(benchmark::kMillisecond);

}  // namespace
