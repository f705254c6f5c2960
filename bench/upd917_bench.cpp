// The set-up run on a fresh family database and on one already set up, beside two bare SQLite
// costs: replaying the statements the run made on a fresh family (the same texts and values,
// its look-ups included, each text prepared once, on a connection with the functions they
// call; checked against the run's own list), and
// reaching the same end state with no look-ups at all (the table definitions and rows written
// with prepared statements in one transaction, the keys ordered by the program's collation,
// then the switch to write-ahead logging, the log folded in and the file closed, as the run
// does on a file not in the log yet), apart and in pairs with the run. The program itself is
// also run as a whole process, on a fresh family and on one already set up. A run with nothing to change on the
// file the last run left reads nothing of it; one that reads it all is measured beside it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database.h"
#include "familia_bench.h"
#include "module1.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "sentencias_bench.h"
#include "sqlite_util.h"
#include "veces.h"

extern char** environ;

namespace {

// Runs the set-up program as a process of its own on the family the environment names; true
// when it ended with 0.
bool CorreProceso() {
  char* argv[] = {const_cast<char*>(DC917_UPD917), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, DC917_UPD917, nullptr, nullptr, argv, environ) != 0) return false;
  int estado = 0;
  return waitpid(pid, &estado, 0) == pid && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// A fresh family for each timed run of `corre`: installed, and its files written to the disk,
// before the timing resumes, and removed once it stops again. `corre` returns false on failure.
void EnFamiliasNuevas(benchmark::State& state, const std::function<bool(FamiliaBench&)>& corre) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<FamiliaBench>(false);
    sync();
    state.ResumeTiming();
    const bool bien = corre(*f);
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
    if (!bien) {
      state.SkipWithError("set-up failed");
      break;
    }
  }
}

void BM_ProcessFreshDatabase(benchmark::State& state) {
  EnFamiliasNuevas(state, [](FamiliaBench&) { return CorreProceso(); });
}

// A run with nothing to change, the whole process, on a family set up by an earlier run (one
// run before the timed ones, which finds the file as the set-up left it and notes it).
void BM_ProcessSecondRun(benchmark::State& state) {
  FamiliaBench f;
  if (!CorreProceso()) state.SkipWithError("set-up failed");
  for (auto _ : state)
    if (!CorreProceso()) state.SkipWithError("set-up failed");
}


void BM_SetupFreshDatabase(benchmark::State& state) {
  EnFamiliasNuevas(state, [](FamiliaBench&) { return Module1::Main() == 0; });
}

void BM_SetupSecondRun(benchmark::State& state) {
  FamiliaBench f;
  if (Module1::Main() != 0) state.SkipWithError("set-up failed");
  for (auto _ : state) {
    if (Module1::Main() != 0) state.SkipWithError("set-up failed");
  }
}

// The same run when the file is not known to be the one the last run left (another program
// wrote it since): it opens the database and compares the tables' layout and the code tables.
void BM_SetupSecondRunReadingTheDatabase(benchmark::State& state) {
  FamiliaBench f;
  const std::string carpeta = f.carpeta.string();
  for (auto _ : state) {
    auto db = Module1::AbreBaseDatos(carpeta);
    if (!db || !Module1::ActualizaBaseDatos(*db, carpeta) || !ModFuncionesGenerales::CierraBaseDatos(db))
      state.SkipWithError("set-up failed");
  }
}

// What a run leaves behind, as statements and rows to replay.
struct EndState {
  std::vector<std::string> definitions;
  std::vector<std::string> created;  // the tables of the definitions
  std::vector<std::pair<std::string, std::vector<jet::Params>>> rows;  // table, rows
};

EndState Capture() {
  FamiliaBench before(false);
  std::vector<std::string> present;
  {
    auto db = jet::Database::Open(before.carpeta / "DC000.MDB");
    present = db->TableNames();
  }
  Module1::Main();
  auto db = jet::Database::Open(before.carpeta / "DC000.MDB");
  EndState s;
  auto master = db->OpenSnapshot("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
  for (; !master.Eof(); master.MoveNext()) {
    const std::string name = master.Fields(0).Value().text();
    if (std::find(present.begin(), present.end(), name) == present.end()) {
      s.definitions.push_back(master.Fields(1).Value().text());
      s.created.push_back(name);
    }
  }
  // The reference data and the record of what the run loaded.
  for (const char* table : {"PARAM", "Reportes", "F917BALCUEN", "envio_t", "CARGA917"}) {
    std::vector<jet::Params> rows;
    auto rs = db->OpenSnapshot(std::string("SELECT * FROM ") + table);
    for (; !rs.Eof(); rs.MoveNext()) {
      jet::Params row;
      for (std::size_t i = 0; i < rs.FieldCount(); ++i) row.push_back(rs.Fields(i).Value());
      rows.push_back(std::move(row));
    }
    s.rows.emplace_back(table, std::move(rows));
  }
  return s;
}

// The end state written on a fresh family's database with bare SQLite; true when it closed.
bool EscribeEstadoFinal(const EndState& end, FamiliaBench& f) {
  sqlite3* db = nullptr;
  sqlite3_open((f.carpeta / "DC000.MDB").c_str(), &db);
  jet::detail::Configure(db);
  // The keys of the text columns are ordered by the program's own NOCASE (SQLite's folds ASCII
  // only): with SQLite's, a key with an accent or an Ñ would stand elsewhere in its index than
  // the program looks for it, and the file would not be the run's.
  jet::detail::RegisterFunctions(db);
  // The end state is a database in write-ahead logging with its log folded into the file, as
  // the run leaves it: the same commit, switch and checkpoint, with SQLite's own durability
  // settings on both sides.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& sql : end.definitions) sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  for (const auto& [table, rows] : end.rows) {
    // The tables the family came with lose their rows first (the chart has none of this form);
    // a table made in this transaction has none.
    const bool nueva = std::find(end.created.begin(), end.created.end(), table) != end.created.end();
    if (table != "F917BALCUEN" && !nueva) sqlite3_exec(db, ("DELETE FROM " + table).c_str(), nullptr, nullptr, nullptr);
    if (rows.empty()) continue;
    std::string sql = "INSERT INTO " + table + " VALUES (?";
    for (std::size_t i = 1; i < rows.front().size(); ++i) sql += ", ?";
    sql += ")";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        const int col = static_cast<int>(i + 1);
        const std::string text = row[i].toText();
        if (row[i].isNull()) sqlite3_bind_null(stmt, col);
        else if (row[i].isInteger()) sqlite3_bind_int64(stmt, col, row[i].toInt());
        else if (row[i].isDouble()) sqlite3_bind_double(stmt, col, row[i].toDouble());
        else sqlite3_bind_text(stmt, col, text.c_str(), -1, SQLITE_TRANSIENT);
      }
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  return sqlite3_close(db) == SQLITE_OK;
}

void BM_SetupRawSqlite(benchmark::State& state) {
  const EndState end = Capture();
  EnFamiliasNuevas(state, [&](FamiliaBench& f) { return EscribeEstadoFinal(end, f); });
}

// The set-up on a fresh family and its end state written bare on another, timed in pairs
// (Pares), each family installed and on the disk before either is timed.
void BM_SetupFreshInPairs(benchmark::State& state) {
  const EndState end = Capture();
  Pares pares;
  for (auto _ : state) {
    auto paraPrograma = std::make_unique<FamiliaBench>(false);
    auto paraDesnuda = std::make_unique<FamiliaBench>(false);
    setenv("DC000_INI", (paraPrograma->root / "DC000.INI").c_str(), 1);  // the set-up's family
    sync();
    if (!pares.Mide(
            state, [] { return Module1::Main() == 0; }, [&] { return EscribeEstadoFinal(end, *paraDesnuda); })) {
      state.SkipWithError("set-up failed");
      return;
    }
  }
  pares.Informa(state);
}

// The statements of a set-up run on a fresh family, from opening the database to closing it.
ListaSentencias SentenciasDelSetup() {
  FamiliaBench f(false);
  const std::string carpeta = f.carpeta.string();
  auto db = Module1::AbreBaseDatos(carpeta);
  if (!db) return {};
  // Closing folds the log in (the checkpoint) and then ends the connection.
  auto lista = SentenciasDe(*db, [&] {
    Module1::ActualizaBaseDatos(*db, carpeta);
    db->Checkpoint();
  });
  ModFuncionesGenerales::CierraBaseDatos(db);
  return lista;
}

void BM_SetupReplaySqlite(benchmark::State& state) {
  const auto programa = SentenciasDelSetup();
  SentenciasDesnudas desnudas(nullptr, programa);
  bool comprobada = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<FamiliaBench>(false);
    // A connection with the functions the program's statements call, run on its raw handle.
    auto db = jet::Database::Open(f->carpeta / "DC000.MDB");
    Module1::RegistraFunciones(*db);
    desnudas.Suelta(db->handle());
    std::vector<jet::LoggedStatement> corridas;
    std::vector<long> leidas;
    sync();
    state.ResumeTiming();
    desnudas.Corre(comprobada ? nullptr : &corridas, comprobada ? nullptr : &leidas);
    state.PauseTiming();
    desnudas.Suelta();
    db.reset();
    f.reset();
    // The first run compared with the list, its rows included.
    const bool mismas = comprobada || desnudas.Compara(state, corridas, leidas);
    comprobada = true;
    if (!mismas) break;
    state.ResumeTiming();
  }
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

BENCHMARK(BM_SetupFreshDatabase)->Unit(benchmark::kMillisecond)->Iterations(Veces(10))->Repetitions(Veces(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_SetupSecondRun)->Unit(benchmark::kMillisecond)->Iterations(Veces(10))->Repetitions(Veces(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_SetupSecondRunReadingTheDatabase)->Unit(benchmark::kMillisecond)->Iterations(Veces(10))->Repetitions(Veces(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_SetupReplaySqlite)->Unit(benchmark::kMillisecond)->Iterations(Veces(10))->Repetitions(Veces(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_SetupRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(Veces(10))->Repetitions(Veces(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_ProcessFreshDatabase)->Unit(benchmark::kMillisecond)->Iterations(Veces(10))->Repetitions(Veces(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_SetupFreshInPairs)->Unit(benchmark::kMillisecond)->Apply(EnPares);
BENCHMARK(BM_ProcessSecondRun)->Unit(benchmark::kMillisecond)->Iterations(Veces(10))->Repetitions(Veces(9))->ReportAggregatesOnly(true);

}  // namespace
