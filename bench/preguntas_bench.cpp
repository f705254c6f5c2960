// Answering "Si" to the unaffected question on a filled declaration, as the form runs it: the
// forced answers (reorganisation, ITAN, exoneration, ITF), the boxes it empties and the
// recalculation they run, the working rows of the reorganisation and of both ITAN assistants
// deleted; beside the statements it ran, replayed on bare SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "declaracion_bench.h"
#include "familia_bench.h"
#include "formulario911.h"
#include "sentencias_bench.h"
#include "shared_state.h"
#include "veces.h"

namespace {

constexpr const char* kRuc = "20100066603";

struct Familia : FamiliaBench {
  Familia() {
    gsPeriodo = "2009";
    gsFormulario = "0917";
    goBaseDatos = jet::Database::Open(Base());
  }
  ~Familia() { goBaseDatos.reset(); }
};

// Twelve monthly rows of each ITAN assistant (and of another one) and five reorganisation
// companies, as the assistants leave them in the working tables.
void Filas(jet::Database& db) {
  jet::Transaction t(db);
  db.Execute("DELETE FROM TMPACTA");
  db.Execute("DELETE FROM TMPF909DETVAR");
  for (const char* tipo : {"7", "9", "4"})
    for (int mes = 1; mes <= 12; ++mes)
      db.Execute("INSERT INTO TMPACTA (per_pag, saluti, tipo_asist) VALUES (?, '100', ?)",
                 {std::to_string(200900 + mes), std::string(tipo)});
  for (int n = 1; n <= 5; ++n)
    db.Execute("INSERT INTO TMPF909DETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, monto) "
               "VALUES (6, ?, '2009', '0917', '278', ?, '5')",
               {std::string(kRuc), std::to_string(20000000000LL + n)});
  t.Commit();
}

// A filled declaration of the taxpayer, as the form holds it before each answer.
struct Declaracion {
  Familia fam;
  declaracion::Formulario911 form{goBaseDatos.get()};
  declaracion::Modelo& m = form.m;

  Declaracion() {
    m.sRuc = kRuc;
    m.SeleccionaOpcion(declaracion::Control::OptDomiciliado, 1);
    m.SeleccionaOpcion(declaracion::Control::OptRectifica, 0);
    LlenaDeclaracion(m);
  }

  // Back to a filled, affected declaration with the ITF, ITAN and reorganisation answered Si.
  void Prepara() {
    using C = declaracion::Control;
    m.SeleccionaOpcion(C::OptInafectacion, 0);
    for (auto [c, i] : {std::pair{C::OptITF, 1}, {C::OptItan, 1}, {C::OptReorganizacion, 1}}) m.SeleccionaOpcion(c, i);
    for (auto [n, t] : {std::pair{155, "900,000"}, {156, "1,000"}, {144, "(500)"}, {126, "(1,200)"}, {131, "(1,200)"}})
      m.SetTexto(n, t);
    Filas(*goBaseDatos);
  }
  void Responde() { m.SeleccionaOpcion(declaracion::Control::OptInafectacion, 1); }
};

void BM_UnaffectedSi(benchmark::State& state) {
  Declaracion d;
  for (auto _ : state) {
    state.PauseTiming();
    d.Prepara();
    state.ResumeTiming();
    d.Responde();
  }
  benchmark::DoNotOptimize(d.m.Texto(113));
}
// A fixed count: each iteration's setting up (paused) costs more than the answer itself.
BENCHMARK(BM_UnaffectedSi)->Unit(benchmark::kMicrosecond)->Iterations(Veces(200))->Repetitions(Veces(5))->ReportAggregatesOnly(true);

// The statements the answer ran (recorded from one answer), replayed on bare SQLite on the same
// rows, each text prepared once.
void BM_UnaffectedSiStatementsSqlite(benchmark::State& state) {
  Declaracion d;
  d.Prepara();
  const auto programa = SentenciasDe(*goBaseDatos, [&] { d.Responde(); });
  SentenciasDesnudas desnudas(goBaseDatos->handle(), programa);
  d.Prepara();
  if (!desnudas.Comprueba(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    Filas(*goBaseDatos);
    state.ResumeTiming();
    benchmark::DoNotOptimize(desnudas.Corre());
  }
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}
BENCHMARK(BM_UnaffectedSiStatementsSqlite)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Veces(200))
    ->Repetitions(Veces(5))
    ->ReportAggregatesOnly(true);

}  // namespace
