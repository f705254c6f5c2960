// Inserting and reading back 100,000 box rows through the database layer, and 100,000 rows of
// amounts; beside each, the statements the layer ran, listed from one run and replayed with bare
// sqlite3 calls on the same table (the same texts and values, each text prepared as often as
// the layer prepared it, every row and column read; the benchmark stops with an error when the
// replay runs or reads anything else). Each insert starts from a new database, made and removed
// outside the timing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "database.h"
#include "recordset.h"
#include "sentencias_bench.h"
#include "veces.h"

namespace {

constexpr int kRows = 100000;

struct TempDatabase {
  std::filesystem::path folder;
  std::unique_ptr<jet::Database> db;

  TempDatabase() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("dc917-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    db = jet::Database::Create(folder / "bench.mdb");
    db->CreateTable({"DET",
                     {{"tip_doc_d", jet::dbByte},
                      {"doc_id_d", jet::dbText, 15},
                      {"periodo", jet::dbText, 6},
                      {"formulario", jet::dbText, 4},
                      {"casilla", jet::dbText, 6},
                      {"i_valor", jet::dbText, 15, false, true},
                      {"cnumero", jet::dbText, 6}},
                     "PK_DET",
                     {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla"}});
  }
  ~TempDatabase() {
    db.reset();
    std::filesystem::remove_all(folder);
  }
};

std::string Casilla(int i) { return std::to_string(100000 + i); }

void InsertThroughLayer(jet::Database& db) {
  jet::Transaction t(db);
  for (int i = 0; i < kRows; ++i) {
    db.Execute("INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor, cnumero) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {6, "20100066603", "2009", "0917", Casilla(i), std::to_string(i * 7), "000000"});
  }
  t.Commit();
}

// Runs `corre` on a new database in each iteration, made by `nueva` before the timing resumes
// and removed after it stops; `despues`, when given, runs untimed after each run, before the
// database goes, and stops the benchmark when it returns false (having said why).
void EnBasesNuevas(benchmark::State& state, const std::function<void(TempDatabase&)>& nueva,
                   const std::function<void(TempDatabase&)>& corre, const std::function<bool()>& despues = {}) {
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<TempDatabase>();
    nueva(*t);
    state.ResumeTiming();
    corre(*t);
    state.PauseTiming();
    const bool bien = !despues || despues();
    t.reset();
    if (!bien) break;
    state.ResumeTiming();
  }
}

// The statements `accion` runs on a new database made by `nueva`, listed with their rows.
ListaSentencias SentenciasEnBaseNueva(const std::function<void(TempDatabase&)>& nueva,
                                      const std::function<void(jet::Database&)>& accion) {
  TempDatabase t;
  nueva(t);
  return SentenciasDe(*t.db, [&] { accion(*t.db); });
}

// The replay of `lista` on a new database in each iteration, its texts prepared in each run as
// the layer's new connection prepares them; the first run is compared with the list.
void ReplayEnBasesNuevas(benchmark::State& state, const ListaSentencias& lista,
                         const std::function<void(TempDatabase&)>& nueva) {
  SentenciasDesnudas desnudas(nullptr, lista);
  bool comprobada = false;
  std::vector<jet::LoggedStatement> corridas;
  std::vector<long> leidas;
  EnBasesNuevas(
      state, nueva,
      [&](TempDatabase& t) {
        desnudas.Suelta(t.db->handle());
        desnudas.Corre(comprobada ? nullptr : &corridas, comprobada ? nullptr : &leidas);
      },
      [&] {
        desnudas.Suelta();
        if (comprobada) return true;
        comprobada = true;
        return desnudas.Compara(state, corridas, leidas);
      });
  state.counters["sentencias"] = static_cast<double>(lista.size());
  state.counters["filas"] = static_cast<double>(lista.FilasLeidas());
}

void Nada(TempDatabase&) {}

void BM_InsertLayer(benchmark::State& state) {
  EnBasesNuevas(state, Nada, [](TempDatabase& t) { InsertThroughLayer(*t.db); });
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertRaw(benchmark::State& state) {
  ReplayEnBasesNuevas(state, SentenciasEnBaseNueva(Nada, InsertThroughLayer), Nada);
  state.SetItemsProcessed(state.iterations() * kRows);
}

std::size_t ReadThroughLayer(jet::Database& db) {
  std::size_t bytes = 0;
  auto rs = db.OpenSnapshot("SELECT * FROM DET WHERE doc_id_d = ? ORDER BY casilla", {"20100066603"});
  for (; !rs.Eof(); rs.MoveNext()) bytes += rs.Fields(5).Value().text().size();
  return bytes;
}

void BM_ReadLayer(benchmark::State& state) {
  TempDatabase t;
  InsertThroughLayer(*t.db);
  std::size_t bytes = 0;
  for (auto _ : state) bytes += ReadThroughLayer(*t.db);
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The read's statement, as the layer ran it, replayed on the same connection (prepared once, as
// the layer's cache keeps it).
void BM_ReadRaw(benchmark::State& state) {
  TempDatabase t;
  InsertThroughLayer(*t.db);
  CorreDesnudas(state, *t.db, [&] { benchmark::DoNotOptimize(ReadThroughLayer(*t.db)); });
  state.SetItemsProcessed(state.iterations() * kRows);
}

// 100,000 rows of six number fields (as the amounts of a declaration) through the layer and
// bare, into the same table with the layer's field checks.
constexpr int kNumberFields = 6;

void CreateAmounts(TempDatabase& t) {
  jet::TableDef def{"IMPORTES", {{"id", jet::dbLong}}, "PK_IMPORTES", {"id"}};
  for (int c = 1; c <= kNumberFields; ++c) def.fields.push_back({"m" + std::to_string(c), jet::dbDouble});
  t.db->CreateTable(def);
}

void InsertAmountsThroughLayer(jet::Database& db) {
  jet::Transaction tr(db);
  for (int i = 0; i < kRows; ++i) {
    const double x = i * 0.25;
    db.Execute("INSERT INTO IMPORTES VALUES (?, ?, ?, ?, ?, ?, ?)", {i, x, x + 1, x + 2, x + 3, x + 4, x + 5});
  }
  tr.Commit();
}

void BM_InsertAmountsLayer(benchmark::State& state) {
  EnBasesNuevas(state, CreateAmounts, [](TempDatabase& t) { InsertAmountsThroughLayer(*t.db); });
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertAmountsRaw(benchmark::State& state) {
  ReplayEnBasesNuevas(state, SentenciasEnBaseNueva(CreateAmounts, InsertAmountsThroughLayer), CreateAmounts);
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_InsertLayer)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));
BENCHMARK(BM_ReadLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAmountsLayer)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));
BENCHMARK(BM_InsertAmountsRaw)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));

}  // namespace
