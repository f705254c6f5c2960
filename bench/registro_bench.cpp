// Bringing a sent copy with 220 boxes and 2,000 detail rows back as the working declaration,
// beside bare SQLite running the statements the recovery ran, listed from a run. Two
// cases: no working declaration yet (its rows are deleted again, untimed, after each run), and
// a working declaration to replace (the one the previous run brought back).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "clave_declaracion.h"
#include "esquema.h"
#include "familia_bench.h"
#include "filas_declaracion.h"
#include "mod_recuperar.h"
#include "modal_host.h"
#include "sentencias_bench.h"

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

// The statements one recovery into no working declaration ran (listed from a second one),
// replayed on bare SQLite with the same values, each text prepared once, each read as far as
// the recovery read it; the working rows deleted again, untimed, after each run.
void BM_BareInsertSelect(benchmark::State& state) {
  Base& base = LaBase();
  base.BorraTrabajo();
  Recupera(base);
  base.BorraTrabajo();
  const ListaSentencias programa = SentenciasDe(*base.db, [&] { Recupera(base); });
  base.BorraTrabajo();
  SentenciasDesnudas desnudas(base.db->handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    base.BorraTrabajo();
    state.ResumeTiming();
    benchmark::DoNotOptimize(desnudas.Corre());
  }
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

void BM_RecoverReplacingTheWorkingDeclaration(benchmark::State& state) {
  Base& base = LaBase();
  Recupera(base);
  for (auto _ : state) Recupera(base);
}

// The statements one recovery replacing the working declaration ran, replayed the same way.
void BM_BareDeleteAndInsertSelect(benchmark::State& state) {
  Base& base = LaBase();
  Recupera(base);
  Recupera(base);
  CorreDesnudas(state, *base.db, [&] { Recupera(base); });
}

BENCHMARK(BM_RecoverIntoNoWorkingDeclaration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsertSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoverReplacingTheWorkingDeclaration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDeleteAndInsertSelect)->Unit(benchmark::kMillisecond);

}  // namespace
