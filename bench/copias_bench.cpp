// The working copies of the opening: a declaration with N annex rows spread over the families
// (beside as many rows of another taxpayer) and a trial balance on the 1,056 accounts of plan
// "2", copied into the working tables with their totals and boxes in one transaction. Beside
// it, the same statements replayed with the bare SQLite interface, and the
// copies followed by the binding of the form's data controls (every working row read again).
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

void BM_CopiasApertura(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  FormularioBench form(kRuc, base.db.get());
  form.m.SeleccionaOpcion(declaracion::Control::OptPlan, 2);
  for (auto _ : state) Comprueba(copias_trabajo::CopiaTablas(*base.db, form.f));
  state.counters["filas"] = static_cast<double>(base.db->Lookup("SELECT count(*) FROM TMPF909CASEF").toInt());
}

void BM_CopiasAperturaConDatos(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  FormularioBench form(kRuc, base.db.get());
  form.m.SeleccionaOpcion(declaracion::Control::OptPlan, 2);
  declaracion::DatosFormulario datos;
  for (auto _ : state) Comprueba(copias_trabajo::CopiaTodas(*base.db, form.f, datos));
}

// The same work with the bare interface: the statements one copy ran (the transaction, the
// check-constraint switch, the copies, the trial balance seeded, laid over and totalled, the
// annexes' totals and REI), each text prepared once and replayed with the same values.
void BM_CopiasSqliteDesnudo(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  FormularioBench form(kRuc, base.db.get());
  form.m.SeleccionaOpcion(declaracion::Control::OptPlan, 2);
  CorreDesnudas(state, *base.db, [&] { Comprueba(copias_trabajo::CopiaTablas(*base.db, form.f)); });
}

BENCHMARK(BM_CopiasApertura)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasSqliteDesnudo)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasAperturaConDatos)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
