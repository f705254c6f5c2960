// Bringing a sent copy with 220 boxes and 2,000 detail rows back as the working declaration,
// beside bare SQLite copying the same rows with INSERT ... SELECT in one transaction. Two
// cases: no working declaration yet (its rows are deleted again, untimed, after each run), and
// a working declaration to replace (the one the previous run brought back).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "esquema.h"
#include "familia_bench.h"
#include "filas_declaracion.h"
#include "mod_recuperar.h"
#include "modal_host.h"

namespace {

using esquema::ClaveDeclaracion;

constexpr const char* kRuc = "20100066603";

// The tables of the copy that hold rows, with how many.
struct Tabla {
  const char* nombre;
  int filas;
};
constexpr Tabla kTablas[] = {{"CAB", 1}, {"DET", 220}, {"F917BALANCE", 1000}, {"F909SOCIOS", 500}, {"F909VEHIC", 500}};

const ClaveDeclaracion kTrabajo = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
const ClaveDeclaracion kEnviada = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001");

// Answers Yes to the question on replacing the working declaration.
class Si final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest&) override { return ui::vbYes; }
};

struct Base : FamiliaBench {
  std::unique_ptr<jet::Database> db = jet::Database::Open(FamiliaBench::Base());
  Si si;

  Base() {
    ui::SetModalHost(&si);
    jet::Transaction t(*db);
    for (const Tabla& tabla : kTablas)
      testutils::InsertaFilas(*db, kEnviada.Tabla(tabla.nombre), kEnviada, 1, tabla.filas);
    t.Commit();
  }
  ~Base() { ui::SetModalHost(nullptr); }

  void BorraTrabajo() {
    const auto [donde, params] = kTrabajo.Donde();
    jet::Transaction t(*db);
    for (const Tabla& tabla : kTablas)
      db->Execute(std::string("DELETE FROM ") + tabla.nombre + " WHERE " + donde, params);
    t.Commit();
  }
};

Base& LaBase() {
  static Base base;
  return base;
}

// Bare SQLite: the statements prepared once, run in one transaction.
class Bare {
 public:
  explicit Bare(sqlite3* db, bool borra) : db_(db) {
    const std::string trabajo = kTrabajo.Donde().sql;
    const std::string enviada = kEnviada.Donde().sql;
    for (const Tabla& tabla : kTablas) {
      const std::string nombre = tabla.nombre;
      if (borra) sentencias_.push_back({Prepara("DELETE FROM " + nombre + " WHERE " + trabajo), false});
      std::string columnas, valores;
      const auto historia = esquema::Columnas("H" + nombre);
      for (const std::string& c : esquema::Columnas(nombre)) {
        if (std::ranges::none_of(historia, [&](const std::string& h) { return jet::SameName(h, c); })) continue;
        columnas += (columnas.empty() ? "" : ", ") + c;
        valores += (valores.empty() ? "" : ", ") + (nombre == "CAB" && c == "ESTADO" ? std::string("9") : c);
      }
      sentencias_.push_back({Prepara("INSERT INTO " + nombre + " (" + columnas + ") SELECT " + valores + " FROM H" +
                                     nombre + " WHERE " + enviada),
                             true});
    }
  }
  ~Bare() {
    for (const auto& s : sentencias_) sqlite3_finalize(s.stmt);
  }

  void Ejecuta() {
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& s : sentencias_) {
      int i = 1;
      for (const char* v : {kRuc, "2009", "0917"}) sqlite3_bind_text(s.stmt, i++, v, -1, SQLITE_STATIC);
      if (s.enviada) sqlite3_bind_text(s.stmt, i, "001", -1, SQLITE_STATIC);
      if (sqlite3_step(s.stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
      sqlite3_reset(s.stmt);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  struct Sentencia {
    sqlite3_stmt* stmt;
    bool enviada;  // binds the correlative too
  };
  sqlite3_stmt* Prepara(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    return stmt;
  }
  sqlite3* db_;
  std::vector<Sentencia> sentencias_;
};

void Recupera(Base& base) {
  if (!ModRecuperar::RecuperaDeclaracion(*base.db, "0917", kRuc, "2009", "001"))
    throw std::runtime_error("not recovered");
}

void BM_RecoverIntoNoWorkingDeclaration(benchmark::State& state) {
  Base& base = LaBase();
  base.BorraTrabajo();
  for (auto _ : state) {
    Recupera(base);
    state.PauseTiming();
    base.BorraTrabajo();
    state.ResumeTiming();
  }
}

void BM_BareInsertSelect(benchmark::State& state) {
  Base& base = LaBase();
  base.BorraTrabajo();
  Bare bare(base.db->handle(), false);
  for (auto _ : state) {
    bare.Ejecuta();
    state.PauseTiming();
    base.BorraTrabajo();
    state.ResumeTiming();
  }
}

void BM_RecoverReplacingTheWorkingDeclaration(benchmark::State& state) {
  Base& base = LaBase();
  Recupera(base);
  for (auto _ : state) Recupera(base);
}

void BM_BareDeleteAndInsertSelect(benchmark::State& state) {
  Base& base = LaBase();
  Bare bare(base.db->handle(), true);
  bare.Ejecuta();
  for (auto _ : state) bare.Ejecuta();
}

BENCHMARK(BM_RecoverIntoNoWorkingDeclaration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsertSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoverReplacingTheWorkingDeclaration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDeleteAndInsertSelect)->Unit(benchmark::kMillisecond);

}  // namespace
