// An annex section of 1,000 rows refreshed with its total: the non-domiciled beneficiaries'
// list read again through its data control and the total not subject to withholding computed
// into its text box, as a row change of its grid does. Beside it, the statements it ran replayed
// with the bare SQLite interface, each read as far as the program read it.
//
// Entering the non-domiciled tab (SSTab4's fourth tab, from its first) at 1,000, 10,000 and
// 50,000 rows: again without any change since the last entry (counter `sentencias`: the
// statements it ran); with the list's rows let go before each entry, as when the declaration
// is closed and opened again, nothing written in between (the entry binds the list again and
// takes its first rows, their count and their total as the connection remembers them, after
// reading the file's data version); the same with another program's write to the table (a
// beneficiary's address) before each entry, which counts the rows, reads the rows in view and
// the total again; and a beneficiary's address changed through the family's repository with
// the form's notices, then the tab left and entered again (the notice reads the list and its
// total again; the entry reads nothing). Those that run statements have a bare side: the
// statements the program ran, listed from one run, replayed on bare SQLite, each text prepared
// once (the other program's write before each replay too, untimed).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "anexos.h"
#include "anexos_bench.h"
#include "filas.h"
#include "sentencias_bench.h"
#include "clave_declaracion.h"
#include "familia_bench.h"
#include "formulario911.h"
#include "shared_state.h"

namespace {

using anexos_bench::kRuc;

constexpr const char* kLista = "SELECT * FROM F909NODOMIC WHERE doc_id_d = ? ORDER BY Beneficiario";

struct BaseNoDomiciliados : FamiliaBench {
  std::unique_ptr<jet::Database> db;
  explicit BaseNoDomiciliados(long filas) : db(jet::Database::Open(FamiliaBench::Base())) {
    db->BeginTrans();
    for (long i = 0; i < filas; ++i)
      db->Execute("INSERT INTO F909NODOMIC (tip_doc_d, doc_id_d, periodo, formulario, semana, tipo_doc, nro_doc, "
                  "Beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido) VALUES (6, ?, '2009', "
                  "'0917', 0, '1', ?, ?, '9999', 'CALLE', ?, '0', '0')",
                  {kRuc, "D" + std::to_string(i), "BENEFICIARIO " + std::to_string(i), std::to_string(1000 + i)});
    db->CommitTrans();
  }
};

BaseNoDomiciliados& BaseDe(long filas) {
  static std::map<long, std::unique_ptr<BaseNoDomiciliados>> bases;
  auto& base = bases[filas];
  if (!base) base = std::make_unique<BaseNoDomiciliados>(filas);
  return *base;
}

// A form over `base` showing the working declaration of kRuc.
std::unique_ptr<declaracion::Formulario911> Formulario(BaseNoDomiciliados& base) {
  gsPeriodo = "2009";
  gsFormulario = "0917";
  auto form = std::make_unique<declaracion::Formulario911>(base.db.get());
  form->m.iAccion = 1;
  form->m.SetTextoControl(declaracion::Control::txtNumRUC, kRuc);
  return form;
}

// The list read again and its total computed into its text box, as a row change of the grid does.
struct RefrescoConTotal {
  std::unique_ptr<declaracion::Formulario911> form;
  declaracion::ControlDatos* dta;
  explicit RefrescoConTotal(BaseNoDomiciliados& base) : form(Formulario(base)), dta(&form->datos.dtaNoDomiciliados) {
    dta->SetRecordSource(*base.db, kLista, {kRuc});
  }
  void operator()() {
    dta->Refresh();
    declaracion::ColocaPrimera(form->controlador(), declaracion::Control::grdGastos, *dta);
    declaracion::TotalNoSujeto(form->controlador());
  }
};

void BM_SeccionRefrescoConTotal(benchmark::State& state) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  RefrescoConTotal refresco(base);
  for (auto _ : state) refresco();
  state.counters["filas"] = static_cast<double>(refresco.dta->RecordCount());
  if (refresco.dta->RecordCount() != state.range(0)) state.SkipWithError("the list does not hold every row");
}

// The statements one refresh ran (listed from a refresh after a first one), replayed on bare
// SQLite: the same texts and values, each read as far as the program read it.
void BM_SeccionSqliteDesnudo(benchmark::State& state) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  RefrescoConTotal refresco(base);
  refresco();
  CorreDesnudas(state, *base.db, [&] { refresco(); });
}

// Statements the connection starts while this lives.
struct Sentencias {
  sqlite3* h;
  long n = 0;
  explicit Sentencias(sqlite3* h) : h(h) {
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, [](unsigned, void* n, void*, void*) { return ++*static_cast<long*>(n), 0; },
                     &n);
  }
  ~Sentencias() { sqlite3_trace_v2(h, 0, nullptr, nullptr); }
};

void EntradaPestana(benchmark::State& state, bool leida) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  const auto formulario = Formulario(base);
  declaracion::Formulario911& form = *formulario;
  form.m.SetTab(declaracion::Control::SSTab4, 3);
  declaracion::ControlDatos& dta = form.datos.dtaNoDomiciliados;
  Sentencias sentencias(base.db->handle());
  for (auto _ : state) {
    if (!leida) {
      state.PauseTiming();
      dta.Release();
      state.ResumeTiming();
    }
    form.m.SetTab(declaracion::Control::SSTab4, 0);
    form.m.SetTab(declaracion::Control::SSTab4, 3);
  }
  state.counters["filas"] = static_cast<double>(dta.RecordCount());
  state.counters["sentencias"] = benchmark::Counter(static_cast<double>(sentencias.n), benchmark::Counter::kAvgIterations);
  if (dta.RecordCount() != state.range(0)) state.SkipWithError("the list does not hold every row");
}

void BM_PestanaNoDomiciliadosSinCambio(benchmark::State& state) { EntradaPestana(state, true); }
void BM_PestanaNoDomiciliadosLeida(benchmark::State& state) { EntradaPestana(state, false); }

// The form over `base` with the non-domiciled tab entered once; `accion` then runs one of the
// measured steps.
struct PestanaNoDomiciliados {
  std::unique_ptr<declaracion::Formulario911> form;
  declaracion::ControlDatos* dta;
  explicit PestanaNoDomiciliados(BaseNoDomiciliados& base) : form(Formulario(base)) {
    form->m.SetTab(declaracion::Control::SSTab4, 3);
    dta = &form->datos.dtaNoDomiciliados;
  }
  void Entra() {
    form->m.SetTab(declaracion::Control::SSTab4, 0);
    form->m.SetTab(declaracion::Control::SSTab4, 3);
  }
  void LeidaDeNuevo() {
    dta->Release();
    Entra();
  }
  // The rows let go, as LeidaDeNuevo lets them go before it enters.
  void Suelta() { dta->Release(); }
  // One beneficiary's address written through the repository, in turn one of two texts.
  void Cambia(bool otra) {
    esquema::Filas(*form->BaseDatos(), "F909NODOMIC", esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"),
                   esquema::Copia::Clave, &form->avisos)
        .Actualiza({{"nro_doc", jet::Value("D0")}}, {{"direccion", jet::Value(otra ? "AVENIDA" : "CALLE")}});
    Entra();
  }
};

void BM_PestanaNoDomiciliadosLeidaDesnuda(benchmark::State& state) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  PestanaNoDomiciliados p(base);
  CorreDesnudas(state, *base.db, [&] { p.LeidaDeNuevo(); });
}

// Another program's connection to the benchmark's database, changing a beneficiary's address
// to one it never had (a write of the same bytes commits nothing).
struct OtroPrograma {
  std::unique_ptr<jet::Database> db;
  explicit OtroPrograma(BaseNoDomiciliados& base) : db(jet::Database::Open(base.Base())) {}
  void Escribe() {
    static long vez = 0;
    db->Execute("UPDATE F909NODOMIC SET direccion = ? WHERE doc_id_d = ? AND nro_doc = ?",
                {"CALLE " + std::to_string(++vez), kRuc, "D0"});
  }
};

// The rows let go and another program's write, untimed, before each entry.
void BM_PestanaNoDomiciliadosTrasOtroPrograma(benchmark::State& state) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  PestanaNoDomiciliados p(base);
  OtroPrograma otro(base);
  Sentencias sentencias(base.db->handle());
  for (auto _ : state) {
    state.PauseTiming();
    otro.Escribe();
    p.Suelta();
    state.ResumeTiming();
    p.Entra();
  }
  state.counters["sentencias"] = benchmark::Counter(static_cast<double>(sentencias.n), benchmark::Counter::kAvgIterations);
  if (p.dta->RecordCount() != state.range(0)) state.SkipWithError("the list does not hold every row");
}

void BM_PestanaNoDomiciliadosTrasOtroProgramaDesnuda(benchmark::State& state) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  PestanaNoDomiciliados p(base);
  OtroPrograma otro(base);
  CorreDesnudas(state, *base.db, [&] { p.Entra(); }, [&] {
    otro.Escribe();
    p.Suelta();
  });
}

void BM_PestanaNoDomiciliadosTrasCambio(benchmark::State& state) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  PestanaNoDomiciliados p(base);
  Sentencias sentencias(base.db->handle());
  bool otra = true;
  for (auto _ : state) {
    p.Cambia(otra);
    otra = !otra;
  }
  state.counters["sentencias"] = benchmark::Counter(static_cast<double>(sentencias.n), benchmark::Counter::kAvgIterations);
  if (p.dta->RecordCount() != state.range(0)) state.SkipWithError("the list does not hold every row");
}

void BM_PestanaNoDomiciliadosTrasCambioDesnuda(benchmark::State& state) {
  BaseNoDomiciliados& base = BaseDe(state.range(0));
  PestanaNoDomiciliados p(base);
  CorreDesnudas(state, *base.db, [&] { p.Cambia(true); });
}

}  // namespace

BENCHMARK(BM_PestanaNoDomiciliadosSinCambio)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PestanaNoDomiciliadosLeida)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PestanaNoDomiciliadosLeidaDesnuda)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PestanaNoDomiciliadosTrasOtroPrograma)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PestanaNoDomiciliadosTrasOtroProgramaDesnuda)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PestanaNoDomiciliadosTrasCambio)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PestanaNoDomiciliadosTrasCambioDesnuda)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeccionRefrescoConTotal)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeccionSqliteDesnudo)->Arg(1000)->Unit(benchmark::kMillisecond);
