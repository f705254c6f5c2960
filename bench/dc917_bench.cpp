// Start of the main program up to a ready main window (settings read, workgroup account
// checked, database open, status bar and version set), with the peak memory of the process;
// beside it the bare SQLite cost of opening the same database and reading the version row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <filesystem>

#include "familia_bench.h"
#include "mdi_frm.h"
#include "shared_state.h"

namespace {


double PeakMegabytes() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_MainWindowReady(benchmark::State& state) {
  FamiliaBench f;
  for (auto _ : state) {
    MDIFrm mdi;
    if (!mdi.Load()) state.SkipWithError("load failed");
    QApplication::processEvents();
    state.PauseTiming();
    mdi.hide();
    ResetSharedState();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = PeakMegabytes();
}

void BM_RawOpenAndVersion(benchmark::State& state) {
  FamiliaBench f;
  const std::string file = f.Base().string();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT Funcion FROM PARAM WHERE Numero = '856' AND Argumento = '0917'", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
}

BENCHMARK(BM_MainWindowReady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenAndVersion)->Unit(benchmark::kMillisecond);

}  // namespace
