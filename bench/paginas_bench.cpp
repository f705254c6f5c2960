// The printed declaration's first pages: loading a full declaration (every box 1 to 899 and 50
// donations) and writing pages 0 to 4, beside the bare queries of its box rows, header and
// donations; and those pages to PDF beside a bare QPdfWriter drawing the same items.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

// The same rows read straight through SQLite: box rows, header, donations.
void BM_ConsultasDesnudas(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Base().Base().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const char* const sentencias[] = {
      "SELECT CASILLA, I_VALOR FROM DET WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2009' AND "
      "FORMULARIO = '0917' ORDER BY CASILLA",
      "SELECT * FROM CAB WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2009' AND FORMULARIO = '0917'",
      "SELECT * FROM F911DONAC WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2009' AND FORMULARIO = '0917'",
  };
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const char* sql : sentencias) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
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
