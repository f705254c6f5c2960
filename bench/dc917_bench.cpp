// Start of the main program up to a ready main window (settings read, workgroup account
// checked, database open, status bar and version set), with the peak memory of the process;
// beside it the bare SQLite cost of opening the same database and reading the version row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <filesystem>
#include <random>

#include "familia.h"
#include "mdi_frm.h"
#include "module1.h"
#include "shared_state.h"

namespace {

namespace fs = std::filesystem;

struct Family {
  fs::path root;
  Family() {
    std::random_device rd;
    root = fs::temp_directory_path() / ("dc917-bench-start-" + std::to_string(rd()));
    familia::Instalacion inst;
    inst.carpeta = root / "GVX";
    inst.configuracion = root / "DC000.INI";
    setenv("DC000_INI", inst.configuracion.c_str(), 1);
    familia::Instala(inst, DC917_ENV917);
    Module1::Main();
  }
  ~Family() { fs::remove_all(root); }
};

double PeakMegabytes() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_MainWindowReady(benchmark::State& state) {
  Family f;
  for (auto _ : state) {
    MDIFrm mdi({});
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
  Family f;
  const std::string file = (f.root / "GVX" / "DC000.MDB").string();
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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
