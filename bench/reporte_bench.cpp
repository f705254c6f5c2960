// The declaration report: generating a full working declaration's report file through the
// driver (the pages built so far and every count, the annexes asked for), beside the bare count
// and box-row queries; and that file to PDF beside a bare QPdfWriter drawing the same items.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <string>

#include "declaracion_llena.h"
#include "lector.h"
#include "painter_sink.h"
#include "pdf_desnudo.h"
#include "renderizador.h"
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
  if (printing::LeeArchivo(ruta)->PorPagina().size() != 5) state.SkipWithError("no son 5 páginas");
}
BENCHMARK(BM_GeneraReporte)->Unit(benchmark::kMillisecond);

// The report's queries straight through SQLite: the box rows, header and donations, and the
// counts of the lists and annexes the driver makes.
void BM_ConsultasDesnudas(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DeclaracionLlena::Una().Base().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const std::string donde = " WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2009' AND FORMULARIO = '0917'";
  std::vector<std::string> sentencias = {"SELECT CASILLA, I_VALOR FROM DET" + donde + " ORDER BY CASILLA",
                                         "SELECT * FROM CAB" + donde, "SELECT * FROM F911DONAC" + donde};
  for (const char* t : {"F909NODOMIC", "F915DESUSO", "F909PEREXTRA", "F909SOCIOS", "F909MERMAS", "F909DESMEDROS",
                        "F909REGALIAS", "F915OPERFIN", "F915OPERFIN", "F909ALQUILER", "F915REOEMP", "F909VEHIC",
                        "F911DONAC", "F913HIDROCAR", "F913MINERIA", "F915ADMINH", "F915ADMINH", "F915DEMINH",
                        "F913DISLEG", "F915OTRAS", "F913HIDROCAR", "F913MINERIA", "F915ADMINH", "F915DEMINH",
                        "F913DISLEG", "F915OTRAS"})
    sentencias.push_back("SELECT count(*) FROM " + std::string(t) + donde);
  // The box lists: the chart's five, the four credit lists, each counted twice (forecast, gate).
  for (int i = 0; i < 2; ++i)
    for (const char* t : {"F909CASEF", "F909CASEF", "F909CASEF", "F909CASEF", "F909CASEF", "F909DETVAR",
                          "F909RTAFTEEXT", "F917CREDITOS", "F917CREDITOS"})
      sentencias.push_back("SELECT count(*) FROM " + std::string(t) + donde + " AND CAST(CASILLA AS INTEGER) = 301");
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::string& sql : sentencias) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
      sqlite3_bind_text(st, 1, "20100066603", -1, SQLITE_STATIC);
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
          bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c)) + (sqlite3_column_text(st, c) ? 1 : 0);
      sqlite3_finalize(st);
    }
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_close(db);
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
