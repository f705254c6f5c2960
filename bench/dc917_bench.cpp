// Start of the main program up to a ready main window (settings read, workgroup account
// checked, database open, status bar and version set), with the peak memory of the process;
// beside it the bare SQLite cost of opening the same database and running the statements the
// start ran on it (listed from a start, each read as far as the start read it, checked), and
// the workgroup log-on beside OpenSSL's own key derivation.
//
// The start of a whole process is measured as a user sees it: each program is started as a
// process of its own and timed from its start until the X server maps its main window (the
// first top-level window mapped after the start, seen from outside as a MapNotify on the root
// window), and until it is ready: its window mapped and its event loop waiting with nothing left
// to do (the main window painted, the database open and, for the main program, the declaration
// window built ahead), each with its peak memory at that moment (VmHWM, counter peak_MB). The
// window is mapped as it is shown, before its first paint and before the database is opened,
// so only the second figure holds the whole start. The programs: the main program itself
// (dc917, beside the launcher's window it needs), a bare Qt main window (ventana_minima), the
// least a Qt program showing a window costs, and a bare main window showing text that opens
// as the main window opens at a first start, maximized (ventana_texto). These need an X
// server: run the benchmark under tests/app/xvfb.sh; without a display they are skipped.
// DC917_PROGRAMA in the environment names another build of the main program, to compare two
// in one run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <spawn.h>
#include <sqlite3.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "familia_bench.h"
#include "mdi_frm.h"
#include "mod_funciones_generales.h"
#include "sentencias_bench.h"
#include "shared_state.h"
#include "sqlite_util.h"
#include "workgroup.h"

extern char** environ;

namespace {

double PeakMegabytes() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_MainWindowReady(benchmark::State& state) {
  FamiliaBench f;
  for (auto _ : state) {
    MDIFrm mdi;  // as the program builds and loads it
    if (!mdi.Load()) state.SkipWithError("load failed");
    QApplication::processEvents();
    state.PauseTiming();
    mdi.hide();
    ResetSharedState();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = PeakMegabytes();
}

// The value bound to a parameter, read from where it stands in the statement's text with its
// values (sqlite3_expanded_sql) from `i` on: a quoted text, NULL, or a number. Nothing for
// anything else (a blob).
std::optional<jet::Value> ValorExpandido(const std::string& t, std::size_t& i) {
  if (t.compare(i, 4, "NULL") == 0) {
    i += 4;
    return jet::Value();
  }
  if (t[i] == '\'') {
    std::string texto;
    for (++i; i < t.size(); ++i) {
      if (t[i] == '\'' && (i + 1 >= t.size() || t[i + 1] != '\'')) return ++i, jet::Value(texto);
      if (t[i] == '\'') ++i;  // a quote doubled
      texto += t[i];
    }
    return std::nullopt;
  }
  const std::size_t desde = i;
  while (i < t.size() && std::strchr("+-0123456789.eE", t[i])) ++i;
  const std::string numero = t.substr(desde, i - desde);
  if (numero.empty()) return std::nullopt;
  if (numero.find_first_of(".eE") != std::string::npos) return jet::Value(std::stod(numero));
  return jet::Value(static_cast<std::int64_t>(std::stoll(numero)));
}

// The values of a statement whose text `sql` has its parameters as "?" (outside quotes),
// read back from its text with them; nothing when the two do not match.
std::optional<jet::Params> ValoresExpandidos(const std::string& sql, const std::string& expandida) {
  std::vector<std::string> trozos(1);
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '?') {
      trozos.emplace_back();
      continue;
    }
    if (sql[i] == '\'') {
      const std::size_t fin = sql.find('\'', i + 1);
      if (fin == std::string::npos) return std::nullopt;
      trozos.back() += sql.substr(i, fin - i + 1);
      i = fin;
      continue;
    }
    trozos.back() += sql[i];
  }
  jet::Params valores;
  std::size_t i = 0;
  for (std::size_t k = 0; k < trozos.size(); ++k) {
    if (k > 0) {
      std::optional<jet::Value> v = ValorExpandido(expandida, i);
      if (!v) return std::nullopt;
      valores.push_back(std::move(*v));
    }
    if (expandida.compare(i, trozos[k].size(), trozos[k]) != 0) return std::nullopt;
    i += trozos[k].size();
  }
  if (i != expandida.size()) return std::nullopt;
  return valores;
}

// The statements that the connection to `archivo` opened while this lives runs, each with its
// values and the rows it read, from the engine's trace: the connection the program's start
// opens itself, before the layer's own list could be asked of it. Each statement's values are
// read back from its text with them (`error` says which could not be).
class TrazaDeApertura {
 public:
  explicit TrazaDeApertura(const std::filesystem::path& archivo) : archivo_(archivo.string()) {
    activa_ = this;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(Entrada));
  }
  ~TrazaDeApertura() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(Entrada));
    if (db_) sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    activa_ = nullptr;
  }
  TrazaDeApertura(const TrazaDeApertura&) = delete;
  TrazaDeApertura& operator=(const TrazaDeApertura&) = delete;
  // Stops listing (the connection may close after this).
  void Deja() {
    if (db_) sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    db_ = nullptr;
  }
  ListaSentencias lista;
  std::string error;

 private:
  // Run for every connection opened, on the thread that opens it (the workgroup's is opened on
  // one of its own): the one to `archivo_` is listed.
  static int Entrada(sqlite3* db, const char**, const void*) {
    TrazaDeApertura* t = activa_;
    const char* archivo = sqlite3_db_filename(db, "main");
    if (t && archivo && std::filesystem::path(archivo) == std::filesystem::path(t->archivo_) && !t->db_) {
      t->db_ = db;
      sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, Evento, t);
    }
    return SQLITE_OK;
  }
  static int Evento(unsigned tipo, void* yo, void* p, void* x) {
    auto& t = *static_cast<TrazaDeApertura*>(yo);
    auto* stmt = static_cast<sqlite3_stmt*>(p);
    const char* sql = sqlite3_sql(stmt);
    if (tipo == SQLITE_TRACE_STMT) {
      const char* texto = static_cast<const char*>(x);
      if (!sql || (texto && texto[0] == '-' && texto[1] == '-')) return 0;  // the engine's own, a trigger's body
      char* expandida = sqlite3_expanded_sql(stmt);
      const std::optional<jet::Params> valores =
          expandida ? ValoresExpandidos(sql, expandida) : std::optional<jet::Params>();
      sqlite3_free(expandida);
      if (!valores && t.error.empty()) t.error = std::string("values not read back: ") + sql;
      t.lista.push_back({sql, valores.value_or(jet::Params())});
      t.lista.filas.push_back(0);
      t.enCurso[stmt] = t.lista.size() - 1;
    } else if (const auto it = t.enCurso.find(stmt); it != t.enCurso.end() && sql && t.lista[it->second].sql == sql) {
      ++t.lista.filas[it->second];
    }
    return 0;
  }
  static inline TrazaDeApertura* activa_ = nullptr;
  const std::string archivo_;
  sqlite3* db_ = nullptr;
  std::unordered_map<sqlite3_stmt*, std::size_t> enCurso;
};

// The database opened as the program opens it and the statements a start ran on it replayed,
// each text prepared on the new connection, each read as far as the start read it (the first
// run compared with the list); the connection closed outside the timing, as the program keeps
// it.
void BM_RawOpenAndVersion(benchmark::State& state) {
  FamiliaBench f;
  const std::string file = f.Base().string();
  ListaSentencias programa;
  {
    TrazaDeApertura traza(f.Base());
    {
      MDIFrm mdi;
      const bool cargada = mdi.Load();
      QApplication::processEvents();
      traza.Deja();
      mdi.hide();
      ResetSharedState();
      if (!cargada || !traza.error.empty()) return state.SkipWithError(cargada ? traza.error.c_str() : "load failed");
    }
    programa = traza.lista;
  }
  SentenciasDesnudas desnudas(nullptr, programa);
  bool comprobada = false;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    jet::detail::Configure(db);
    desnudas.Suelta(db);
    std::vector<jet::LoggedStatement> corridas;
    std::vector<long> leidas;
    desnudas.Corre(comprobada ? nullptr : &corridas, comprobada ? nullptr : &leidas);
    state.PauseTiming();
    desnudas.Suelta();
    sqlite3_close(db);
    const bool bien = comprobada || desnudas.Compara(state, corridas, leidas);
    comprobada = true;
    if (!bien) break;
    state.ResumeTiming();
  }
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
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

// Whether the child `pid` has ended; it is left unreaped, so that its number stays its own until
// Termina waits for it.
bool Termino(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// A connection to the X server that watches the root window's children being mapped.
class MapasX {
 public:
  MapasX() {
    if (!std::getenv("DISPLAY")) return;
    xcb_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(xcb_)) return;
    raiz_ = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data->root;
    const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(xcb_, raiz_, XCB_CW_EVENT_MASK, &mascara);
    xcb_flush(xcb_);
    lista_ = true;
  }
  ~MapasX() {
    if (xcb_) xcb_disconnect(xcb_);
  }
  bool Lista() const { return lista_; }
  // Forgets the events so far.
  void Descarta() {
    while (xcb_generic_event_t* e = xcb_poll_for_event(xcb_)) std::free(e);
  }
  // Waits for the next top-level window to be mapped while `pid` runs; false when it ended
  // first, or after a minute.
  bool EsperaMapa(pid_t pid) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < limite) {
      while (xcb_generic_event_t* e = xcb_poll_for_event(xcb_)) {
        const bool mapa = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                          reinterpret_cast<xcb_map_notify_event_t*>(e)->event == raiz_ &&
                          !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect;
        std::free(e);
        if (mapa) return true;
      }
      if (xcb_connection_has_error(xcb_) || Termino(pid)) return false;
      pollfd fd{xcb_get_file_descriptor(xcb_), POLLIN, 0};
      poll(&fd, 1, 100);
    }
    return false;
  }

 private:
  xcb_connection_t* xcb_ = nullptr;
  xcb_window_t raiz_ = 0;
  bool lista_ = false;
};

// Peak memory of a running process in MB (its VmHWM); 0 when unknown.
double PicoDe(pid_t pid) {
  std::ifstream estado("/proc/" + std::to_string(pid) + "/status");
  for (std::string linea; std::getline(estado, linea);)
    if (linea.starts_with("VmHWM:")) return std::atof(linea.c_str() + 6) / 1024.0;
  return 0;
}

// Whether system call `numero` is the one an event loop waits in (poll, or ppoll where there is
// no poll).
bool EsperaDeEventos(long numero) {
#ifdef SYS_poll
  if (numero == SYS_poll) return true;
#endif
  return numero == SYS_ppoll;
}

// The main thread of a running process as the kernel shows it: whether it is blocked waiting
// for events, and the time it has run so far (ns).
struct HiloPrincipal {
  bool esperaEventos = false;
  long long corrido = 0;
};

std::optional<HiloPrincipal> LeeHiloPrincipal(pid_t pid) {
  const std::string tarea = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
  std::ifstream llamada(tarea + "/syscall");
  std::ifstream tiempos(tarea + "/schedstat");
  std::string numero;
  HiloPrincipal h;
  if (!(llamada >> numero) || !(tiempos >> h.corrido)) return std::nullopt;
  // "running" while it runs; the number of the call it is blocked in otherwise.
  h.esperaEventos = numero != "running" && EsperaDeEventos(std::atol(numero.c_str()));
  return h;
}

// Waits until the event loop of `pid` has nothing left to do: its main thread blocked waiting
// for events, without running, for kQuieto on end (a loop that only looks for events and goes
// on, or waits for a moment until the next one comes, does not count). Returns the moment that
// wait was first seen; nothing when the process ended first, or after a minute.
std::optional<std::chrono::steady_clock::time_point> EsperaListo(pid_t pid) {
  constexpr auto kQuieto = std::chrono::milliseconds(5);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::optional<std::chrono::steady_clock::time_point> desde;
  long long corrido = 0;
  while (std::chrono::steady_clock::now() < limite) {
    const std::optional<HiloPrincipal> h = LeeHiloPrincipal(pid);
    const auto ahora = std::chrono::steady_clock::now();
    if (!h || Termino(pid)) return std::nullopt;
    if (!h->esperaEventos) {
      desde.reset();
    } else if (!desde || h->corrido != corrido) {
      desde = ahora;
      corrido = h->corrido;
    } else if (ahora - *desde >= kQuieto) {
      return desde;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return std::nullopt;
}

pid_t Lanza(const char* programa) {
  char* argv[] = {const_cast<char*>(programa), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, programa, nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

void Termina(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// How far a start is timed: to the window mapped, or to the program ready (window mapped, then
// its event loop waiting with nothing left to do).
enum class Hasta { Mapa, Listo };

// Starts `programa` and times it as far as `hasta`: milliseconds and peak MB then; the program
// is ended afterwards.
std::optional<std::pair<double, double>> Arranca(MapasX& x, const char* programa, Hasta hasta) {
  x.Descarta();
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t pid = Lanza(programa);
  if (!pid) return std::nullopt;
  std::optional<std::chrono::steady_clock::time_point> fin;
  if (x.EsperaMapa(pid)) fin = hasta == Hasta::Mapa ? std::chrono::steady_clock::now() : EsperaListo(pid);
  const double mb = PicoDe(pid);
  Termina(pid);
  if (!fin) return std::nullopt;
  return std::pair{std::chrono::duration<double, std::milli>(*fin - inicio).count(), mb};
}

// The time to the mapped window or to the program ready (real time) and the peak memory then
// (counter peak_MB).
void Procesos(benchmark::State& state, const char* programa, bool conLanzador, Hasta hasta) {
  MapasX x;
  if (!x.Lista()) return state.SkipWithError("no X display (run under tests/app/xvfb.sh)");
  FamiliaBench f;  // its settings file reaches the started program through DC000_INI
  const std::filesystem::path ejecucion = f.root / "xdg";  // the instance lock, apart from any other
  std::filesystem::create_directory(ejecucion);
  std::filesystem::permissions(ejecucion, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", ejecucion.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  pid_t lanzador = 0;
  if (conLanzador) {
    x.Descarta();
    lanzador = Lanza(DC917_LANZADOR);
    if (!lanzador || !x.EsperaMapa(lanzador)) {
      if (lanzador) Termina(lanzador);
      return state.SkipWithError("the launcher's window did not start");
    }
  }
  double pico = 0;
  for (auto _ : state) {
    const auto r = Arranca(x, programa, hasta);
    if (!r) {
      state.SkipWithError(hasta == Hasta::Mapa ? "the window was not mapped"
                                               : "the program did not get ready (it ended, or /proc/PID/task/PID/"
                                                 "syscall could not be read)");
      break;
    }
    state.SetIterationTime(r->first / 1000.0);
    pico = std::max(pico, r->second);
  }
  if (lanzador) Termina(lanzador);
  state.counters["peak_MB"] = pico;
}

// DC917_PROGRAMA in the environment names another build of the main program to compare.
const char* ProgramaPrincipal() {
  const char* otro = std::getenv("DC917_PROGRAMA");
  return otro && *otro ? otro : DC917_PROGRAMA;
}
void BM_ProcessMainWindowMapped(benchmark::State& state) { Procesos(state, ProgramaPrincipal(), true, Hasta::Mapa); }
void BM_ProcessMinimalWindowMapped(benchmark::State& state) {
  Procesos(state, DC917_VENTANA_MINIMA, false, Hasta::Mapa);
}
void BM_ProcessTextWindowMapped(benchmark::State& state) { Procesos(state, DC917_VENTANA_TEXTO, false, Hasta::Mapa); }
void BM_ProcessMainWindowReady(benchmark::State& state) { Procesos(state, ProgramaPrincipal(), true, Hasta::Listo); }
void BM_ProcessMinimalWindowReady(benchmark::State& state) {
  Procesos(state, DC917_VENTANA_MINIMA, false, Hasta::Listo);
}
void BM_ProcessTextWindowReady(benchmark::State& state) { Procesos(state, DC917_VENTANA_TEXTO, false, Hasta::Listo); }

BENCHMARK(BM_MainWindowReady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenAndVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkgroupLogOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPbkdf2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessMainWindowMapped)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProcessMinimalWindowMapped)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProcessTextWindowMapped)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProcessMainWindowReady)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProcessMinimalWindowReady)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProcessTextWindowReady)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
