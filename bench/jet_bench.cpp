// Inserting and reading back 100,000 box rows through the database layer, beside the same
// work done with bare sqlite3 calls on the same table; and 100,000 rows of amounts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>

#include "database.h"
#include "recordset.h"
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

void InsertRaw(sqlite3* db) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor, cnumero) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     -1, &stmt, nullptr);
  for (int i = 0; i < kRows; ++i) {
    const std::string casilla = Casilla(i);
    const std::string valor = std::to_string(i * 7);
    sqlite3_bind_int(stmt, 1, 6);
    sqlite3_bind_text(stmt, 2, "20100066603", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, "2009", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 4, "0917", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 5, casilla.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 6, valor.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 7, "000000", -1, SQLITE_STATIC);
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_InsertLayer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDatabase t;
    state.ResumeTiming();
    InsertThroughLayer(*t.db);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertRaw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDatabase t;
    state.ResumeTiming();
    InsertRaw(t.db->handle());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadLayer(benchmark::State& state) {
  TempDatabase t;
  InsertRaw(t.db->handle());
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto rs = t.db->OpenSnapshot("SELECT * FROM DET WHERE doc_id_d = ? ORDER BY casilla", {"20100066603"});
    for (; !rs.Eof(); rs.MoveNext()) bytes += rs.Fields(5).Value().text().size();
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadRaw(benchmark::State& state) {
  TempDatabase t;
  InsertRaw(t.db->handle());
  std::size_t bytes = 0;
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(t.db->handle(), "SELECT * FROM DET WHERE doc_id_d = ? ORDER BY casilla", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "20100066603", -1, SQLITE_STATIC);
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < 7; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row.emplace_back(text ? text : "");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    for (const auto& row : rows) bytes += row[5].size();
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// 100,000 rows of six number fields (as the amounts of a declaration) through the layer and
// bare, into the same table with the layer's field checks.
constexpr int kNumberFields = 6;

void CreateAmounts(jet::Database& db) {
  jet::TableDef def{"IMPORTES", {{"id", jet::dbLong}}, "PK_IMPORTES", {"id"}};
  for (int c = 1; c <= kNumberFields; ++c) def.fields.push_back({"m" + std::to_string(c), jet::dbDouble});
  db.CreateTable(def);
}

constexpr const char* kInsertAmounts = "INSERT INTO IMPORTES VALUES (?, ?, ?, ?, ?, ?, ?)";

void BM_InsertAmountsLayer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDatabase t;
    CreateAmounts(*t.db);
    state.ResumeTiming();
    jet::Transaction tr(*t.db);
    for (int i = 0; i < kRows; ++i) {
      const double x = i * 0.25;
      t.db->Execute(kInsertAmounts, {i, x, x + 1, x + 2, x + 3, x + 4, x + 5});
    }
    tr.Commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertAmountsRaw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDatabase t;
    CreateAmounts(*t.db);
    state.ResumeTiming();
    sqlite3* db = t.db->handle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kInsertAmounts, -1, &stmt, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const double x = i * 0.25;
      sqlite3_bind_int(stmt, 1, i);
      for (int c = 0; c < kNumberFields; ++c) sqlite3_bind_double(stmt, c + 2, x + c);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_InsertLayer)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));
BENCHMARK(BM_ReadLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAmountsLayer)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));
BENCHMARK(BM_InsertAmountsRaw)->Unit(benchmark::kMillisecond)->Iterations(Veces(5));

}  // namespace
