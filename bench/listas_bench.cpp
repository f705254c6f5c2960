// The printed declaration's register lists: the eleven lists and the vehicle list with 1,000
// rows each written to a report file, beside the same statements run bare on SQLite; and that
// file to PDF beside a bare QPdfWriter drawing the same items.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "escritor.h"
#include "familia_bench.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "listas_declaracion.h"
#include "pdf_desnudo.h"
#include "sentencias_bench.h"
#include "sqlite_util.h"

namespace {

const auto kClave = esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
constexpr int kFilas = 1000;

// The base class is built before the member db, so the file that FamiliaBench::Base() names is
// there when the connection opens.
struct Registros : FamiliaBench {
  std::unique_ptr<jet::Database> db = jet::Database::Open(FamiliaBench::Base());
  Registros() {
    // One transaction spans the twelve batches below, so SQLite doesn't commit after each insert.
    // The COMMIT is also what lets the separate connection in BM_ConsultasDesnudas see these rows.
    db->Execute("BEGIN");
    const auto filas = [&](const char* tabla, int desde, const std::map<std::string, jet::Value>& v) {
      testutils::InsertaFilas(*db, tabla, kClave, desde, kFilas, v);
    };
    filas("F909NODOMIC", 1, {{"COD_PAIS", "US"}});
    filas("F915DESUSO", 1, {{"COD_ACTIVO", "2"}, {"TIP_DOCUMENTO", 6}});
    filas("F909PEREXTRA", 1, {{"IND_IDENT_JUZ", "1"}});
    filas("F909SOCIOS", 1, {{"TIPO_SOCIO", "01"}, {"TIPO_DOC_SOCIO", 6}, {"COD_PAIS", "PE"}});
    filas("F909MERMAS", 1, {{"TIP_DOCUMENTO", 6}});
    filas("F909DESMEDROS", 1, {{"TIP_DOCUMENTO", 1}});
    filas("F909REGALIAS", 1, {{"TIP_DOCUMENTO", 6}});
    filas("F915OPERFIN", 1, {{"IND_TIPO_OPER", 1}, {"TIP_DOCUMENTO", 6}});
    // Second batch in the same table: it starts at 1 + 1000 = 1001, after the first batch's 1 to
    // 1000, so the two don't overlap.
    filas("F915OPERFIN", 1 + kFilas, {{"IND_TIPO_OPER", 2}, {"TIP_DOCUMENTO", 6}});
    filas("F909ALQUILER", 1, {{"TIPO_DOC", 6}});
    filas("F915REOEMP", 1, {{"CASILLA", "278"}});
    filas("F909VEHIC", 1, {{"COD_CATEG", "A3"}});
    db->Execute("COMMIT");
  }
};

// Filled on the first call and shared by the benchmarks here, so the inserts run once per process.
// Call it before a timed loop to keep that cost out of the figures.
Registros& Base() {
  static Registros r;
  return r;
}

printing::ContextoDeclaracion Contexto() {
  printing::ContextoDeclaracion c;
  c.clave = kClave;
  return c;
}

const printing::ListasConFilas kTodas{true, true, true, true, true, true, true, true, true, true, true, true};

// Opening and closing the report file are timed along with the queries; the context and folder are
// made once, outside the loop.
void BM_Listas(benchmark::State& state) {
  jet::Database& db = *Base().db;
  const printing::ContextoDeclaracion c = Contexto();
  QTemporaryDir dir;
  for (auto _ : state) {
    auto escritor = printing::Escritor::Abre(dir.filePath("00000001.PRN").toStdString());
    const std::int16_t ultima = printing::EscribeListasAnexos(*escritor, db, c, kTodas, 4);
    if (!escritor->Cierra()) state.SkipWithError("no se escribió");
    benchmark::DoNotOptimize(ultima);
  }
}
BENCHMARK(BM_Listas)->Unit(benchmark::kMillisecond);

// The statements the lists ran (their rows and code-table look-ups), replayed straight on
// SQLite, every row and column read.
void BM_ConsultasDesnudas(benchmark::State& state) {
  const printing::ContextoDeclaracion c = Contexto();
  // The recording run uses a writer that discards its lines, with the same flags and last argument
  // as BM_Listas, so the list matches what that benchmark runs.
  const auto lista = SentenciasDe(*Base().db, [&] {
    printing::Escritor escritor([](std::string_view) {});
    printing::EscribeListasAnexos(escritor, *Base().db, c, kTodas, 4);
  });
  sqlite3* db = nullptr;
  sqlite3_open_v2(Base().Base().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  jet::detail::Configure(db);
  {
    // The inner block ends the life of desnudas before sqlite3_close, which refuses with
    // SQLITE_BUSY while prepared statements remain open.
    SentenciasDesnudas desnudas(db, lista);
    if (desnudas.Comprueba(state))
      for (auto _ : state) benchmark::DoNotOptimize(desnudas.Corre());
  }
  sqlite3_close(db);
  state.counters["sentencias"] = static_cast<double>(lista.size());
  state.counters["filas"] = static_cast<double>(lista.FilasLeidas());
}
BENCHMARK(BM_ConsultasDesnudas)->Unit(benchmark::kMillisecond);

// Each written line goes straight into the document in memory, with no report file between.
printing::Documento Listas() {
  printing::Documento d;
  printing::Escritor escritor([&](std::string_view l) { printing::LeeLinea(l, d); });
  printing::EscribeListasAnexos(escritor, *Base().db, Contexto(), kTodas, 4);
  return d;
}

// The document is built as an argument, before the loop in MideImpresionPdf starts, so queries
// stay out of the timing.
void BM_ListasPdf(benchmark::State& state) { MideImpresionPdf(state, Listas()); }
BENCHMARK(BM_ListasPdf)->Unit(benchmark::kMillisecond);

void BM_ListasPdfDesnudo(benchmark::State& state) { MidePdfDesnudo(state, Listas()); }
BENCHMARK(BM_ListasPdfDesnudo)->Unit(benchmark::kMillisecond);

}  // namespace
