// One keystroke in box 461 of a full declaration: the whole recalculation cascade, without a
// database and with the database-fed boxes read from SQLite; beside it the bare SQLite cost
// of the detail-row queries that the cascade runs. The same keystroke with one observer
// subscribed shows what the batch of changes costs on top of the cascade.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

#include "cadena.h"
#include "clave_declaracion.h"
#include "calculos.h"
#include "declaracion_bench.h"
#include "familia_bench.h"
#include "puerto_datos_jet.h"
#include "shared_state.h"

namespace {

using declaracion::Cadena;
using declaracion::Formulario;

constexpr const char* kRuc = "20100066603";

// The family database with detail rows of the additions, deductions and loss-compensation
// boxes of the benchmark's taxpayer.
struct Family : FamiliaBench {
  std::unique_ptr<jet::Database> db;
  Family() : db(jet::Database::Open(Base())) {
    gsPeriodo = "2009";
    gsFormulario = "0917";
    for (int casilla : {520, 525, 530, 547, 550, 881, 882, 890}) {
      db->Execute("INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA, CNUMERO) "
                  "VALUES (?, 6, '2009', '0917', ?, ?, '01', '000000')",
                  {kRuc, std::to_string(casilla), std::to_string(casilla * 10)});
    }
  }
  ~Family() { db.reset(); }
};

void Teclea(benchmark::State& state, Formulario& f) {
  Cadena cadena(f, declaracion::TablaDespacho());
  LlenaDeclaracion(f.m);
  bool par = false;
  for (auto _ : state) {
    f.m.SetTexto(461, par ? "5,000,000" : "5,000,001");
    par = !par;
  }
}

void BM_Keystroke461WithoutDatabase(benchmark::State& state) {
  FormularioBench form(kRuc, nullptr);
  Teclea(state, form.f);
}

// One observer that reads what each batch names, as a window repainting those boxes would.
void BM_Keystroke461WithObserver(benchmark::State& state) {
  FormularioBench form(kRuc, nullptr);
  std::size_t nombradas = 0;
  form.m.Suscribe([&](const declaracion::Lote& lote) {
    for (const auto& c : lote.casillas) nombradas += form.m.Texto(c.casilla).size();
  });
  Teclea(state, form.f);
  benchmark::DoNotOptimize(nombradas);
}

void BM_Keystroke461WithDatabase(benchmark::State& state) {
  Family fam;
  FormularioBench form(kRuc, fam.db.get());
  Teclea(state, form.f);
}

// The detail-row queries of one cascade, bare: the ranges the additions, deductions and
// loss-compensation boxes read.
void BM_BareDetailQueries(benchmark::State& state) {
  Family fam;
  sqlite3* db = fam.db->handle();
  sqlite3_stmt* stmt = nullptr;
  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917").Donde();
  const std::string sql = "SELECT CASILLA, I_VALOR FROM DET WHERE " + clave.sql +
                          " AND CAST(CASILLA AS INTEGER) BETWEEN ? AND ? ORDER BY CASILLA";
  sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  const int n = static_cast<int>(clave.params.size());
  const std::pair<int, int> rangos[] = {{520, 546}, {590, 590}, {547, 554}, {600, 600}, {881, 894}};
  std::size_t filas = 0;
  for (auto _ : state) {
    for (const auto& [desde, hasta] : rangos) {
      for (int i = 0; i < n; ++i)
        sqlite3_bind_text(stmt, i + 1, clave.params[static_cast<std::size_t>(i)].text().c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(stmt, n + 1, desde);
      sqlite3_bind_int(stmt, n + 2, hasta);
      while (sqlite3_step(stmt) == SQLITE_ROW) ++filas;
      sqlite3_reset(stmt);
    }
  }
  sqlite3_finalize(stmt);
  benchmark::DoNotOptimize(filas);
}

BENCHMARK(BM_Keystroke461WithoutDatabase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke461WithObserver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke461WithDatabase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDetailQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
