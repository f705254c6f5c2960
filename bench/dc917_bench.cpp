// Start of the main program up to a ready main window (settings read, workgroup account
// checked, database open, status bar and version set), with the peak memory of the process;
// beside it the bare SQLite cost of opening the same database and reading the version row, and
// the workgroup log-on beside OpenSSL's own key derivation.
//
// The start of a whole process is measured too: this program started again with
// --ventana=principal makes its application object and the main window up to ready and ends;
// with --ventana=minima it shows one bare main window instead, the least a Qt program showing
// a window costs on the same platform and with the same environment; with --ventana=texto a
// bare main window of the program's main window's size that shows text (a menu bar with one
// menu and a status bar): it pays, as every window with text does, for reading the system's
// font configuration, and for a first paint of that size.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "familia_bench.h"
#include "mdi_frm.h"
#include "mod_funciones_generales.h"
#include "shared_state.h"
#include "ventanas.h"
#include "workgroup.h"

extern char** environ;

namespace {

std::string g_programa;  // this program's path, to start it again

double PeakMegabytes() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_MainWindowReady(benchmark::State& state) {
  FamiliaBench f;
  for (auto _ : state) {
    MDIFrm mdi(MDIFrm::Carga::Adelantada);  // as the program builds and loads it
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

// The workgroup log-on of every start, at the iteration count the workgroup file stores; beside
// it OpenSSL's own PBKDF2-HMAC-SHA-256 with the same salt and count.
void BM_WorkgroupLogOn(benchmark::State& state) {
  FamiliaBench f;
  ModFuncionesGenerales::LeeIni();
  const std::string usuario = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveUsuarioGrupo);
  const std::string clave = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveClaveGrupo);
  for (auto _ : state) jet::Workgroup::LogOn(ModFuncionesGenerales::RutaSystemDB(), usuario, clave);
  ResetSharedState();
}

void BM_RawPbkdf2(benchmark::State& state) {
  FamiliaBench f;
  ModFuncionesGenerales::LeeIni();
  const std::string usuario = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveUsuarioGrupo);
  const std::string clave = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveClaveGrupo);
  sqlite3* db = nullptr;
  sqlite3_open_v2(ModFuncionesGenerales::RutaSystemDB().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT Salt, Iterations FROM MSysAccounts WHERE Name = ?", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, usuario.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("no account");
  const QByteArray sal = QByteArray::fromHex(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  const int iteraciones = sqlite3_column_int(stmt, 1);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  unsigned char llave[32];
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC(clave.data(), static_cast<int>(clave.size()), reinterpret_cast<const unsigned char*>(sal.data()),
                      static_cast<int>(sal.size()), iteraciones, EVP_sha256(), sizeof llave, llave);
    benchmark::DoNotOptimize(llave);
  }
  state.counters["iterations"] = iteraciones;
  ResetSharedState();
}

// Starts this program with --ventana=<cual> and waits for it; false when it failed. `hasta`
// gets the milliseconds from the start until the started program said its window was ready
// (a byte on a pipe): the time a user waits for the window, without the program's end.
bool Arranca(const char* cual, double& hasta) {
  int tubo[2];
  if (pipe(tubo) != 0) return false;
  const std::string opcion = std::string("--ventana=") + cual;
  const std::string aviso = "--aviso=" + std::to_string(tubo[1]);
  char* argv[] = {g_programa.data(), const_cast<char*>(opcion.c_str()), const_cast<char*>(aviso.c_str()), nullptr};
  const auto inicio = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool arrancado = posix_spawn(&pid, g_programa.c_str(), nullptr, nullptr, argv, environ) == 0;
  close(tubo[1]);
  char byte = 0;
  const bool avisado = arrancado && read(tubo[0], &byte, 1) == 1;
  hasta = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  close(tubo[0]);
  if (!arrancado) return false;
  int estado = 0;
  if (waitpid(pid, &estado, 0) != pid) return false;
  return avisado && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// The whole process's time (real time), and the mean time until its window was ready
// (counter ventana_ms).
void Procesos(benchmark::State& state, const char* cual) {
  FamiliaBench f;  // its settings file reaches the started program through DC000_INI
  double total = 0;
  for (auto _ : state) {
    double hasta = 0;
    if (!Arranca(cual, hasta)) state.SkipWithError("the window did not start");
    total += hasta;
  }
  state.counters["ventana_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

void BM_ProcessMainWindowReady(benchmark::State& state) { Procesos(state, "principal"); }
void BM_ProcessMinimalMainWindow(benchmark::State& state) { Procesos(state, "minima"); }
void BM_ProcessMinimalMainWindowWithText(benchmark::State& state) { Procesos(state, "texto"); }

BENCHMARK(BM_MainWindowReady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenAndVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkgroupLogOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPbkdf2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessMainWindowReady)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessMinimalMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessMinimalMainWindowWithText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The started program: its window up to ready, then the end.
int Ventana(int argc, char** argv, const char* cual, int aviso) {
  const auto listo = [aviso] {
    if (aviso >= 0 && write(aviso, "1", 1) != 1) std::perror("aviso");
  };
  QApplication app(argc, argv);
  if (std::strcmp(cual, "minima") == 0 || std::strcmp(cual, "texto") == 0) {
    QMainWindow ventana;
    if (std::strcmp(cual, "texto") == 0) {
      ventana.menuBar()->addMenu("&Declaraciones");
      ventana.statusBar()->showMessage("Ejercicio 2009");
      ventanas::UbicaForm(&ventana, 0, 0, 7320, 9720);  // as MDIFrm::Load places the main window
    }
    ventana.show();
    QApplication::processEvents();
    listo();
    return 0;
  }
  MDIFrm mdi(MDIFrm::Carga::Adelantada);  // as the program builds and loads it
  const bool lista = mdi.Load();
  QApplication::processEvents();
  if (lista) listo();
  goBaseDatos.reset();
  return lista ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_programa = std::filesystem::canonical("/proc/self/exe").string();
  const char* ventana = nullptr;
  int aviso = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--ventana=", 10) == 0) ventana = argv[i] + 10;
    if (std::strncmp(argv[i], "--aviso=", 8) == 0) aviso = std::atoi(argv[i] + 8);
  }
  if (ventana) return Ventana(argc, argv, ventana, aviso);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
