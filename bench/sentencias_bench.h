// The bare side of a benchmark as a list of statements: the same texts and values the program
// ran, each text prepared once, every value bound as the database layer binds it, every row
// and column read. The list is checked against the one the program ran on the same data.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "database.h"
#include "vb.h"

// The statements a connection ran, and the rows each of them read (`filas`, one number per
// statement, -1 for one bound and never stepped; empty when not known, and then a replay reads
// every row of each).
struct ListaSentencias : std::vector<jet::LoggedStatement> {
  ListaSentencias() = default;
  ListaSentencias(std::vector<jet::LoggedStatement> v) : std::vector<jet::LoggedStatement>(std::move(v)) {}
  std::vector<long> filas;
  long FilasLeidas() const {
    long n = 0;
    for (long f : filas) n += std::max(f, 0L);
    return n;
  }
};

// The statements `accion` makes `db` run, each with the rows it read: a row of the engine's
// trace counts for the last listed statement of its text (a statement stepped by several
// callers in turn keeps its own count). The engine's own reads (of the schema, after a change
// of a table's definition) have no text, and may come from where a finalized statement was:
// their rows count for none.
inline ListaSentencias SentenciasDe(jet::Database& db, const std::function<void()>& accion) {
  struct Traza {
    ListaSentencias lista;
    std::unordered_map<sqlite3_stmt*, std::size_t> enCurso;  // statement -> its index in the list
    static int Evento(unsigned tipo, void* yo, void* p, void* x) {
      auto& t = *static_cast<Traza*>(yo);
      auto* stmt = static_cast<sqlite3_stmt*>(p);
      if (t.lista.empty()) return 0;
      t.lista.filas.resize(t.lista.size(), -1);
      if (tipo == SQLITE_TRACE_STMT) {
        const char* texto = static_cast<const char*>(x);
        if (texto && texto[0] == '-' && texto[1] == '-') return 0;  // a trigger's body
        const char* sql = sqlite3_sql(stmt);
        std::size_t k = t.lista.size() - 1;
        for (std::size_t i = t.lista.size(); sql && i-- > 0;)
          if (t.lista[i].sql == sql) {
            k = i;
            break;
          }
        t.enCurso[stmt] = k;
        t.lista.filas[k] = std::max(t.lista.filas[k], 0L);
      } else if (tipo == SQLITE_TRACE_ROW) {
        const auto it = t.enCurso.find(stmt);
        const char* sql = sqlite3_sql(stmt);
        if (it != t.enCurso.end() && sql && t.lista[it->second].sql == sql) ++t.lista.filas[it->second];
      }
      return 0;
    }
  } traza;
  sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, Traza::Evento, &traza);
  db.LogStatements(&traza.lista);
  const auto deja = [&] {
    db.LogStatements(nullptr);
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
  };
  try {
    accion();
  } catch (...) {
    deja();
    throw;
  }
  deja();
  traza.lista.filas.resize(traza.lista.size(), -1);
  return std::move(traza.lista);
}

// False, and the benchmark skipped with the first difference named, when the bare side's list
// is not the program's.
inline bool MismasSentencias(benchmark::State& state, const std::vector<jet::LoggedStatement>& programa,
                             const std::vector<jet::LoggedStatement>& desnuda) {
  if (programa == desnuda) return true;
  std::size_t i = 0;
  while (i < programa.size() && i < desnuda.size() && programa[i] == desnuda[i]) ++i;
  std::string error = "the bare side runs other statements than the program (" + std::to_string(desnuda.size()) +
                      " against " + std::to_string(programa.size()) + "); first difference at " + std::to_string(i);
  if (i < programa.size()) error += ": program " + programa[i].sql;
  if (i < desnuda.size()) error += " | bare " + desnuda[i].sql;
  state.SkipWithError(error.c_str());
  return false;
}

// The statements a connection starts and the rows they read while this lives and counts
// (`cuenta`), from the engine's trace: what a timed program side ran, to set beside the list its
// bare side replays. A statement run again counts again; a trigger's body does not count, nor
// the rows of the engine's own reads (they have no text).
class CuentaSentencias {
 public:
  explicit CuentaSentencias(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, Evento, this);
  }
  ~CuentaSentencias() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  CuentaSentencias(const CuentaSentencias&) = delete;
  CuentaSentencias& operator=(const CuentaSentencias&) = delete;
  bool cuenta = true;
  long sentencias = 0, filas = 0;

 private:
  static int Evento(unsigned tipo, void* yo, void* p, void* x) {
    auto& c = *static_cast<CuentaSentencias*>(yo);
    if (!c.cuenta) return 0;
    const char* texto = static_cast<const char*>(x);
    if (tipo == SQLITE_TRACE_ROW) c.filas += sqlite3_sql(static_cast<sqlite3_stmt*>(p)) ? 1 : 0;
    else if (!(texto && texto[0] == '-' && texto[1] == '-')) ++c.sentencias;
    return 0;
  }
  sqlite3* db_;
};

// Runs a list of statements on a raw connection.
class SentenciasDesnudas {
 public:
  // Each text is prepared when first run, as the program's statement cache does.
  // With the rows each statement read known (lista.filas), each is read that far and no further.
  SentenciasDesnudas(sqlite3* db, ListaSentencias lista) : db_(db), lista_(std::move(lista)) {
    // Each statement's text, found once here: a run finds its prepared statement by its place.
    std::unordered_map<std::string, std::size_t> textos;
    for (const jet::LoggedStatement& s : lista_)
      texto_.push_back(textos.try_emplace(s.sql, textos.size()).first->second);
    preparadas_.assign(textos.size(), nullptr);
    intentadas_.assign(textos.size(), false);
  }
  ~SentenciasDesnudas() { Suelta(); }
  SentenciasDesnudas(const SentenciasDesnudas&) = delete;
  SentenciasDesnudas& operator=(const SentenciasDesnudas&) = delete;

  // Finalizes the statements prepared so far; the next run prepares them on `db`.
  void Suelta(sqlite3* db = nullptr) {
    for (sqlite3_stmt*& stmt : preparadas_) {
      sqlite3_finalize(stmt);
      stmt = nullptr;
    }
    intentadas_.assign(intentadas_.size(), false);
    if (db) db_ = db;
  }

  // Runs the list once and compares what ran with it: false, and the benchmark skipped, when
  // the replay does not run the program's statements.
  // With the rows known, the replay must read as many of each statement, and it prepares each
  // text once, in this first run, as the program's cache had before the listed run.
  bool Comprueba(benchmark::State& state) {
    std::vector<jet::LoggedStatement> corridas;
    std::vector<long> leidas;
    error_.clear();
    Corre(&corridas, &leidas);
    return Compara(state, corridas, leidas);
  }
  // Compares a run (Corre with `corridas` and `leidas`, the first on a new connection) with the
  // list, as Comprueba does: for a replay whose every run is timed, each on a connection of its
  // own, compared once that first run's timing has stopped.
  bool Compara(benchmark::State& state, const std::vector<jet::LoggedStatement>& corridas,
               const std::vector<long>& leidas) {
    if (!error_.empty()) {
      const std::string error = "a bare statement failed: " + error_;
      state.SkipWithError(error.c_str());
      return false;
    }
    if (!MismasSentencias(state, lista_, corridas)) return false;
    if (lista_.filas.empty() || leidas == lista_.filas) return true;
    std::size_t i = 0;
    while (leidas[i] == lista_.filas[i]) ++i;
    const std::string error = "the bare side reads other rows than the program: statement " + std::to_string(i) +
                              " read " + std::to_string(leidas[i]) + " against " + std::to_string(lista_.filas[i]) +
                              ": " + lista_[i].sql;
    state.SkipWithError(error.c_str());
    return false;
  }

  // Runs the list; `corridas`, when given, receives what was run (each statement's own text).
  // Returns the rows read.
  std::size_t Corre(std::vector<jet::LoggedStatement>* corridas = nullptr, std::vector<long>* leidas = nullptr) {
    std::size_t filas = 0;
    for (std::size_t k = 0; k < lista_.size(); ++k) {
      const std::size_t t = texto_[k];
      sqlite3_stmt*& stmt = preparadas_[t];
      const jet::Params& params = lista_[k].params;
      if (!intentadas_[t]) {
        intentadas_[t] = true;
        sqlite3_prepare_v3(db_, lista_[k].sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
      }
      if (!stmt) {
        if (corridas) corridas->push_back({"", params});
        if (leidas) leidas->push_back(0);
        continue;
      }
      for (std::size_t i = 0; i < params.size(); ++i) Liga(stmt, static_cast<int>(i + 1), params[i]);
      const long tope = lista_.filas.empty() ? std::numeric_limits<long>::max() : lista_.filas[k];
      long propias = tope < 0 ? -1 : 0;
      int rc = SQLITE_DONE;
      while (tope >= 0 && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = sqlite3_column_count(stmt); c-- > 0;) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        ++filas;
        if (++propias == tope) break;
      }
      if (rc != SQLITE_ROW && rc != SQLITE_DONE && error_.empty())
        error_ = std::string(sqlite3_errmsg(db_)) + ": " + lista_[k].sql;
      if (leidas) leidas->push_back(propias);
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      if (corridas) corridas->push_back({sqlite3_sql(stmt), params});
    }
    return filas;
  }

 private:
  static void Liga(sqlite3_stmt* stmt, int i, const jet::Value& v) {
    if (v.isNull()) sqlite3_bind_null(stmt, i);
    else if (v.isInteger()) sqlite3_bind_int64(stmt, i, v.toInt());
    else if (v.isDouble()) sqlite3_bind_double(stmt, i, v.toDouble());
    else if (v.isBool()) sqlite3_bind_int(stmt, i, v.toInt());
    else if (v.isDate()) sqlite3_bind_text(stmt, i, vb::ToStored(v.date()).c_str(), -1, SQLITE_TRANSIENT);
    else sqlite3_bind_text(stmt, i, v.text().c_str(), -1, SQLITE_STATIC);
  }

  sqlite3* db_;
  ListaSentencias lista_;
  std::string error_;  // the first statement that failed since Comprueba began
  std::vector<std::size_t> texto_;         // statement -> its text's place
  std::vector<sqlite3_stmt*> preparadas_;  // text's place -> its statement, once prepared
  std::vector<bool> intentadas_;           // text's place -> whether it was prepared (or tried)
};

// Leaves the disk as quiet as before a benchmark's writes, outside its timing: the log written
// into the database file and emptied, and every written page on the disk, so that one
// benchmark's writes are not still being written back while the next one is timed.
inline void AsientaEscrituras(sqlite3* db) {
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sync();
}

// While it lives, `db` does not count what a bare replay on its handle writes as changes of its
// own (jet::Database::OverlookBareStatements): the replay writes what the program wrote, and the
// program, run after it, finds what it would find after its own run.
class SinRastro {
 public:
  explicit SinRastro(jet::Database& db) : db_(db) { db_.OverlookBareStatements(true); }
  ~SinRastro() { db_.OverlookBareStatements(false); }
  SinRastro(const SinRastro&) = delete;
  SinRastro& operator=(const SinRastro&) = delete;

 private:
  jet::Database& db_;
};

// The bare side of a benchmark of `accion`: the statements it makes `db` run, listed from one run
// and replayed on `db`'s raw connection in every iteration, every row read (the benchmark is
// skipped when the replay does not run the same statements). `antes`, when given, runs before
// the listed run, before the check and before each replay, untimed: what each of the program's
// runs starts from (another program's write, or what the program found to write, which the
// replay then finds too). `sinRastro`: the replays leave `db`'s knowledge of its tables as the
// program's own run would (SinRastro), for a program whose statements follow what it knows
// (the benchmarks of its own run that follow then time it as it runs).
inline void CorreDesnudas(benchmark::State& state, jet::Database& db, const std::function<void()>& accion,
                          const std::function<void()>& antes = {}, bool sinRastro = false) {
  if (antes) antes();
  const ListaSentencias programa = SentenciasDe(db, accion);
  SentenciasDesnudas desnudas(db.handle(), programa);
  std::optional<SinRastro> rastro;
  if (sinRastro) rastro.emplace(db);
  if (antes) antes();
  if (!desnudas.Comprueba(state)) return;
  std::size_t filas = 0;
  for (auto _ : state) {
    if (antes) {
      state.PauseTiming();
      antes();
      state.ResumeTiming();
    }
    filas += desnudas.Corre();
  }
  benchmark::DoNotOptimize(filas);
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

// The middle one of a benchmark's measures (the upper middle of an even count); `v` not empty.
inline double Mediana(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A program's work and its bare side timed in pairs, for a ratio that the machine's slower and
// faster spells (which last seconds) cannot bend: each pair runs both, one right after the
// other, the first of the two alternating from one pair to the next, each timed on its own.
class Pares {
 public:
  // One pair, in one iteration of a benchmark with manual time: the iteration's time is the
  // program's. False when either side failed (the pair is then not counted).
  // `antes`, when given, runs before each side, untimed (what both sides start from).
  bool Mide(benchmark::State& state, const std::function<bool()>& programa, const std::function<bool()>& desnuda,
            const std::function<void()>& antes = {}) {
    const auto mide = [&antes](const std::function<bool()>& f, double& segundos) {
      if (antes) antes();
      const auto inicio = std::chrono::steady_clock::now();
      const bool bien = f();
      segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
      return bien;
    };
    double tPrograma = 0, tDesnuda = 0;
    const bool bien = razones_.size() % 2 == 0 ? mide(programa, tPrograma) && mide(desnuda, tDesnuda)
                                               : mide(desnuda, tDesnuda) && mide(programa, tPrograma);
    if (!bien) return false;
    state.SetIterationTime(tPrograma);
    razones_.push_back(tPrograma / tDesnuda);
    desnudos_.push_back(tDesnuda * 1000);
    return true;
  }
  // "veces", the median of the pairs' ratios, and "desnuda", the median of the bare side's
  // times in milliseconds; nothing when no pair was counted.
  void Informa(benchmark::State& state) const {
    if (razones_.empty()) return;
    state.counters["veces"] = Mediana(razones_);
    state.counters["desnuda"] = Mediana(desnudos_);
  }

 private:
  std::vector<double> razones_, desnudos_;
};

// The program's `accion` and the replay of the statements it runs, timed in pairs (Pares). The
// benchmark is skipped when the replay does not run the program's statements, or when the
// program, run between replays, no longer runs the statements listed (the replays made it take
// another path).
// `sinRastro`: the replays leave `db`'s knowledge of its tables as the program's own run would
// (SinRastro), for a program whose statements follow what it knows. `antes`, when given, runs
// before each side, untimed (Pares::Mide).
inline void CorreEnPares(benchmark::State& state, jet::Database& db, const std::function<void()>& accion,
                         bool sinRastro = false, const std::function<void()>& antes = {}) {
  const ListaSentencias programa = SentenciasDe(db, accion);
  SentenciasDesnudas desnudas(db.handle(), programa);
  const auto corre = [&] {
    std::optional<SinRastro> s;
    if (sinRastro) s.emplace(db);
    return desnudas.Corre();
  };
  std::optional<SinRastro> primera;
  if (sinRastro) primera.emplace(db);
  if (!desnudas.Comprueba(state)) return;
  primera.reset();
  Pares pares;
  std::size_t filas = 0;
  const std::uint64_t preparadas = db.PreparedCount();
  for (auto _ : state)
    pares.Mide(
        state, [&] { accion(); return true; }, [&] { filas += corre(); return true; }, antes);
  benchmark::DoNotOptimize(filas);
  const std::uint64_t preparadasPrograma = db.PreparedCount() - preparadas;
  if (!MismasSentencias(state, programa, SentenciasDe(db, accion))) return;
  pares.Informa(state);
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
  // The texts the program prepared while timed, a run (the replay prepares none then: each of its
  // texts was prepared once, before).
  state.counters["preparadas"] =
      benchmark::Counter(static_cast<double>(preparadasPrograma), benchmark::Counter::kAvgIterations);
}
