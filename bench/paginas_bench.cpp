// The printed declaration's first pages: loading a full declaration (every box 1 to 899 and 50
// donations) and writing pages 0 to 4, beside the statements the loading ran replayed on bare
// SQLite; and those pages to PDF beside a bare QPdfWriter drawing the same items.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "escritor.h"
#include "declaracion_llena.h"
#include "lector.h"
#include "painter_sink.h"
#include "paginas_declaracion.h"
#include "pdf_desnudo.h"
#include "renderizador.h"
#include "sentencias_bench.h"

namespace {

const auto& kClave = kClaveLlena;
DeclaracionLlena& Base() { return DeclaracionLlena::Una(); }

void BM_CargaYHojas(benchmark::State& state) {
  jet::Database& db = *Base().db;
  for (auto _ : state) {
    std::size_t lineas = 0;
    printing::Escritor escritor([&](std::string_view) { ++lineas; });
    printing::EscribeHojasDeclaracion(escritor, printing::CargaContexto(db, kClave));
    benchmark::DoNotOptimize(lineas);
  }
}
BENCHMARK(BM_CargaYHojas)->Unit(benchmark::kMillisecond);

// The statements the loading ran (recorded from one loading), replayed straight through SQLite,
// each text prepared once, every row and column read.
void BM_ConsultasDesnudas(benchmark::State& state) {
  jet::Database& db = *Base().db;
  CorreDesnudas(state, db, [&] { benchmark::DoNotOptimize(printing::CargaContexto(db, kClave)); });
}
BENCHMARK(BM_ConsultasDesnudas)->Unit(benchmark::kMillisecond);

printing::Documento Hojas() {
  printing::Documento d;
  printing::Escritor escritor([&](std::string_view l) { printing::LeeLinea(l, d); });
  printing::EscribeHojasDeclaracion(escritor, printing::CargaContexto(*Base().db, kClave));
  return d;
}

void BM_HojasPdf(benchmark::State& state) { MideImpresionPdf(state, Hojas()); }
BENCHMARK(BM_HojasPdf)->Unit(benchmark::kMillisecond);

void BM_HojasPdfDesnudo(benchmark::State& state) { MidePdfDesnudo(state, Hojas()); }
BENCHMARK(BM_HojasPdfDesnudo)->Unit(benchmark::kMillisecond);

}  // namespace
