// The working copies of the opening: a declaration with N annex rows spread over the families
// (beside as many rows of another taxpayer) and a trial balance on the 1,056 accounts of plan
// "2", copied into the working tables with their totals and boxes in one transaction. Timed
// twice: reopened with its working rows unchanged since the connection compared them with the
// stored ones (nothing compared again, nothing copied), and opened with none of its working rows
// there, the other taxpayer's declaration having been open before (every row copied). Beside
// each, the statements it ran replayed with the bare SQLite interface; and the copies followed
// by the binding of the form's data controls (their reads of the working rows), beside the
// statements they ran replayed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "anexos_bench.h"
#include "declaracion_bench.h"
#include "sentencias_bench.h"

namespace {

using anexos_bench::Base;
using anexos_bench::BaseDe;
using anexos_bench::kRuc;

void Comprueba(const copias_trabajo::Resultado& r) {
  if (!r.Correcto()) throw std::runtime_error(r.descripcion);
}

// The copies of a reopening with the working rows unchanged, as the connection knows them: two
// copies first, untimed (the first may copy the rows, the second compares them with the stored
// ones), whichever benchmark ran on the same data before.
void Reabierta(Base& base, FormularioBench& form) {
  form.m.SeleccionaOpcion(declaracion::Control::OptPlan, 2);
  for (int i = 0; i < 2; ++i) Comprueba(copias_trabajo::CopiaTablas(*base.db, form.f));
}

void BM_CopiasApertura(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  FormularioBench form(kRuc, base.db.get());
  Reabierta(base, form);
  for (auto _ : state) Comprueba(copias_trabajo::CopiaTablas(*base.db, form.f));
  state.counters["filas"] = static_cast<double>(base.db->Lookup("SELECT count(*) FROM TMPF909CASEF").toInt());
}

void BM_CopiasAperturaConDatos(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  FormularioBench form(kRuc, base.db.get());
  Reabierta(base, form);
  declaracion::DatosFormulario datos;
  for (auto _ : state) Comprueba(copias_trabajo::CopiaTodas(*base.db, form.f, datos));
}

// The statements one such copy with the binding ran (the data controls' reads of the working
// rows included), replayed on bare SQLite, each read as far as the program read it.
void BM_CopiasConDatosSqliteDesnudo(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  FormularioBench form(kRuc, base.db.get());
  Reabierta(base, form);
  declaracion::DatosFormulario datos;
  CorreDesnudas(state, *base.db, [&] { Comprueba(copias_trabajo::CopiaTodas(*base.db, form.f, datos)); });
}

// The same work with the bare interface: the statements one such copy ran (the transaction,
// the check-constraint switch, the comparisons, the trial balance seeded, laid over and
// totalled, the annexes' totals and REI), each text prepared once and replayed with the same
// values, each read as far as the program read it.
void BM_CopiasSqliteDesnudo(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  FormularioBench form(kRuc, base.db.get());
  Reabierta(base, form);
  CorreDesnudas(state, *base.db, [&] { Comprueba(copias_trabajo::CopiaTablas(*base.db, form.f)); });
}

// The declaration's working rows taken away, the other taxpayer's left as its opening copied
// them: the next copy of the declaration writes every row.
void SinFilasDeTrabajo(jet::Database& db) {
  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  const auto donde = clave.DondeTrabajo("");
  db.BeginTrans();
  for (const std::string& tabla : copias_trabajo::TablasTrabajo())
    db.Execute("DELETE FROM " + tabla + " WHERE " + donde.sql, donde.params);
  db.CommitTrans();
}

// The copies of a declaration whose working rows are not there, another one having been open
// before: every row copied.
struct CopiaEntera {
  Base& base;
  FormularioBench form{kRuc, base.db.get()};
  explicit CopiaEntera(Base& base) : base(base) {
    FormularioBench otra(anexos_bench::kOtroRuc, base.db.get());
    otra.m.SeleccionaOpcion(declaracion::Control::OptPlan, 2);
    Comprueba(copias_trabajo::CopiaTablas(*base.db, otra.f));
    form.m.SeleccionaOpcion(declaracion::Control::OptPlan, 2);
  }
  void Prepara() {
    SinFilasDeTrabajo(*base.db);
    AsientaEscrituras(base.db->handle());
  }
  void Copia() { Comprueba(copias_trabajo::CopiaTablas(*base.db, form.f)); }
  long Filas() const { return base.db->Lookup("SELECT count(*) FROM TMPF909CASEF WHERE doc_id_d = ?", {kRuc}).toInt(); }
};

// The whole copy and the replay of the statements it ran (listed from a copy after a first
// one), timed in pairs (counter `veces`: the program against its bare side), each side starting
// from the declaration's working rows taken away.
void BM_CopiasEnteras(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  CopiaEntera c(base);
  c.Prepara();
  c.Copia();
  c.Prepara();
  const ListaSentencias programa = SentenciasDe(*base.db, [&] { c.Copia(); });
  SentenciasDesnudas desnudas(base.db->handle(), programa);
  c.Prepara();
  if (!desnudas.Comprueba(state)) return;
  Pares pares;
  std::size_t filas = 0;
  for (auto _ : state)
    pares.Mide(
        state, [&] { c.Copia(); return true; }, [&] { filas += desnudas.Corre(); return true; },
        [&] { c.Prepara(); });
  benchmark::DoNotOptimize(filas);
  c.Prepara();
  if (!MismasSentencias(state, programa, SentenciasDe(*base.db, [&] { c.Copia(); }))) return;
  pares.Informa(state);
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
  state.counters["copiadas"] = static_cast<double>(c.Filas());
}

BENCHMARK(BM_CopiasApertura)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasSqliteDesnudo)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasEnteras)->Arg(500)->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasAperturaConDatos)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasConDatosSqliteDesnudo)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
