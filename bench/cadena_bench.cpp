// One keystroke in box 461 of a full declaration: the whole recalculation cascade, without a
// database and with the database-fed boxes read from SQLite; beside it the bare SQLite cost
// of the detail-row queries that the cascade runs: the statements a keystroke ran, listed from
// one and replayed, each read as far as the keystroke read it (the benchmark stops with an error
// when the replay runs or reads anything else, and the keystroke's benchmark when it no longer
// runs the five reads of the detail boxes). The same keystroke with one observer subscribed
// shows what the batch of changes costs on top of the cascade.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

#include "cadena.h"
#include "clave_declaracion.h"
#include "calculos.h"
#include "declaracion_bench.h"
#include "familia_bench.h"
#include "puerto_datos_jet.h"
#include "sentencias_bench.h"
#include "shared_state.h"

namespace {

using declaracion::Cadena;
using declaracion::Formulario;

constexpr const char* kRuc = "20100066603";

// The family database with detail rows of the additions, deductions and loss-compensation
// boxes of the benchmark's taxpayer.
struct Family : FamiliaBench {
  std::unique_ptr<jet::Database> db;
  Family() : db(jet::Database::Open(Base())) {
    gsPeriodo = "2009";
    gsFormulario = "0917";
    for (int casilla : {520, 525, 530, 547, 550, 881, 882, 890}) {
      db->Execute("INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA, CNUMERO) "
                  "VALUES (?, 6, '2009', '0917', ?, ?, '01', '000000')",
                  {kRuc, std::to_string(casilla), std::to_string(casilla * 10)});
    }
  }
  ~Family() { db.reset(); }
};

// The detail-row reads a keystroke must run, as the data port states them: the ranges the
// additions, deductions and loss-compensation boxes read, each once.
std::vector<jet::LoggedStatement> ConsultasDelTecleo() {
  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917").Donde();
  const std::string sql =
      "SELECT CASILLA, I_VALOR FROM DET WHERE " + clave.sql + " AND CASILLA >= ? AND CASILLA <= ? ORDER BY CASILLA";
  std::vector<jet::LoggedStatement> lista;
  for (const auto& [desde, hasta] : {std::pair{520, 546}, {590, 590}, {547, 554}, {600, 600}, {881, 894}}) {
    jet::Params params = clave.params;
    params.emplace_back(std::to_string(desde));
    params.emplace_back(std::to_string(hasta));
    lista.push_back({sql, std::move(params)});
  }
  return lista;
}

// The statements one keystroke in box 461 runs on `db`, checked against the reads it must run;
// false (and the benchmark skipped) when they differ.
bool CompruebaTecleo(benchmark::State& state, Formulario& f, jet::Database& db) {
  const auto programa = SentenciasDe(db, [&] { f.m.SetTexto(461, "4,999,999"); });
  return MismasSentencias(state, programa, ConsultasDelTecleo());
}

void Teclea(benchmark::State& state, Formulario& f, jet::Database* db = nullptr) {
  Cadena cadena(f, declaracion::TablaDespacho());
  LlenaDeclaracion(f.m);
  if (db && !CompruebaTecleo(state, f, *db)) return;
  bool par = false;
  for (auto _ : state) {
    f.m.SetTexto(461, par ? "5,000,000" : "5,000,001");
    par = !par;
  }
}

void BM_Keystroke461WithoutDatabase(benchmark::State& state) {
  FormularioBench form(kRuc, nullptr);
  Teclea(state, form.f);
}

// One observer that reads what each batch names, as a window repainting those boxes would.
void BM_Keystroke461WithObserver(benchmark::State& state) {
  FormularioBench form(kRuc, nullptr);
  std::size_t nombradas = 0;
  form.m.Suscribe([&](const declaracion::Lote& lote) {
    for (const auto& c : lote.casillas) nombradas += form.m.Texto(c.casilla).size();
  });
  Teclea(state, form.f);
  benchmark::DoNotOptimize(nombradas);
}

void BM_Keystroke461WithDatabase(benchmark::State& state) {
  Family fam;
  FormularioBench form(kRuc, fam.db.get());
  Teclea(state, form.f, fam.db.get());
}

// The statements one keystroke in box 461 ran on `fam`'s database, each with the rows it read:
// a keystroke of the timed ones' kind (the other of their two amounts, after the first).
ListaSentencias SentenciasDeUnTecleo(Family& fam) {
  FormularioBench form(kRuc, fam.db.get());
  Cadena cadena(form.f, declaracion::TablaDespacho());
  LlenaDeclaracion(form.m);
  form.m.SetTexto(461, "5,000,000");
  return SentenciasDe(*fam.db, [&] { form.m.SetTexto(461, "5,000,001"); });
}

// The detail-row queries of one keystroke, bare: the statements a keystroke ran, replayed.
void BM_BareDetailQueries(benchmark::State& state) {
  Family fam;
  const ListaSentencias programa = SentenciasDeUnTecleo(fam);
  SentenciasDesnudas desnudas(fam.db->handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  std::size_t filas = 0;
  for (auto _ : state) filas += desnudas.Corre();
  benchmark::DoNotOptimize(filas);
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

// The same reads through the data port, inside one user event each: what the program's side
// of BM_BareDetailQueries costs without the calculations around it (stopped with an error when
// the port's reads are not the keystroke's, their rows included).
void BM_PortDetailReads(benchmark::State& state) {
  Family fam;
  const ListaSentencias tecleo = SentenciasDeUnTecleo(fam);
  FormularioBench form(kRuc, fam.db.get());
  const auto lee = [&] {
    declaracion::Modelo::Evento evento(form.m);
    std::size_t filas = 0;
    for (const auto& [desde, hasta] : {std::pair{520, 546}, {590, 590}, {547, 554}, {600, 600}, {881, 894}})
      filas += form.puerto->FilasDetalle(desde, hasta).size();
    return filas;
  };
  const ListaSentencias leidas = SentenciasDe(*fam.db, [&] { lee(); });
  if (!MismasSentencias(state, tecleo, leidas)) return;
  if (leidas.filas != tecleo.filas) {
    state.SkipWithError("the port's reads read other rows than the keystroke's");
    return;
  }
  std::size_t filas = 0;
  for (auto _ : state) filas += lee();
  benchmark::DoNotOptimize(filas);
}

BENCHMARK(BM_Keystroke461WithoutDatabase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke461WithObserver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke461WithDatabase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PortDetailReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDetailQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
