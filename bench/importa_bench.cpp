// The counterparties' import of box 404 from a file of 10,000 valid lines, half of them over
// documents the box already holds (so half updates, each with its notice in the report): the
// whole run (layout pass, checks with their code-table look-ups, look-up and write of every
// line, the queue row, the report page file), beside bare SQLite running the very statements
// the run ran (checked against them) in one transaction, each text prepared once. Then the
// report alone: files of 1,000 and 100,000 rejected lines, one report line each.
//
// Each run happens inside an outer transaction that is rolled back afterwards (outside the
// timing), so that every run meets the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "escritor.h"
#include "importa_texto.h"
#include "programa_bench.h"
#include "sentencias_bench.h"
#include "spool.h"
#include "textfile.h"
#include "veces.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr int kLineas = 10000;

struct Datos : ProgramaBench {
  std::filesystem::path carpeta = root / "datos";
  std::filesystem::path reportes = root / "RPT";
  anexos::ContextoImportacion contexto{.ruc = kRuc, .casilla = "404", .periodo = "2009", .formulario = "0917",
                                       .uit = "3550", .registrados = 0};

  Datos() {
    std::filesystem::create_directories(carpeta);
    std::filesystem::create_directories(reportes);
    Lineas(kLineas, true);
    for (int i = 0; i < kLineas; i += 2)
      goBaseDatos->Execute(
          "INSERT INTO TMPF909CASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, tipo_doc, nro_doc, "
          "tipo_des, des_nom_razon, saldo, cnumero) VALUES (6, ?, '2009', '0917', 0, '404', 1, ?, '1', 'X', '1', "
          "'000000')",
          {kRuc, Dni(i)});
  }

  static std::string Dni(int i) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%08d", 10000000 + i);
    return texto;
  }
  // The import file: `n` valid DNI lines, or `n` lines rejected for their RUC.
  void Lineas(int n, bool validas) const {
    std::vector<std::string> lineas;
    lineas.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      lineas.push_back(validas ? "1|" + Dni(i) + "||PEREZ|GOMEZ|ANA MARIA||" + std::to_string(20000 + i) + "|"
                               : "6|20130000012|0||||ACME|20000|");
    textfile::WriteLines(carpeta / ("0917" + std::string(kRuc) + "404.TXT"), lineas);
  }

  anexos::ImportaTexto Importa() const {
    return anexos::ImportaTexto(
        anexos::ImportacionContrapartes(), *goBaseDatos, *goUtil,
        {.registraSpool = spool::RegistraSpool,
         .abreReporte = [](const std::filesystem::path& ruta) -> std::optional<anexos::SalidaReporte> {
           std::shared_ptr<printing::Escritor> e = printing::Escritor::Abre(ruta);
           if (!e) return std::nullopt;
           return anexos::SalidaReporte{
               [e](std::int16_t x, std::int16_t y, std::string_view t, bool n, int s, std::int16_t h) {
                 e->pImprimePos(x, y, t, n, s, h);
               },
               [e] { return e->Cierra(); }};
         },
         .carpetaReportes = reportes,
         .reloj = [] { return std::pair<std::string, std::string>{"19/12/2026", "10:11:12"}; }});
  }
  // One run, rolled back afterwards; false when it did not end as expected.
  bool Corre(benchmark::State& state, int adicionados, int modificados, int rechazados) {
    anexos::ContextoImportacion c = contexto;
    const anexos::ImportaTexto::Resultado r = Importa().Ejecuta(carpeta, c, "Importar");
    if (r.fin != anexos::ImportaTexto::Fin::Completa || r.cuenta.adicionados != adicionados ||
        r.cuenta.modificados != modificados || r.cuenta.rechazados != rechazados) {
      state.SkipWithError("the import did not end as expected");
      return false;
    }
    return true;
  }
};

Datos& LosDatos() {
  static Datos datos;
  return datos;
}

void BM_ImportaContrapartes(benchmark::State& state) {
  Datos& d = LosDatos();
  d.Lineas(kLineas, true);
  for (auto _ : state) {
    goBaseDatos->BeginTrans();
    const bool bien = d.Corre(state, kLineas / 2, kLineas / 2, 0);
    state.PauseTiming();
    goBaseDatos->Rollback();
    state.ResumeTiming();
    if (!bien) break;
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK(BM_ImportaContrapartes)->Unit(benchmark::kMillisecond)->Repetitions(Veces(7))->ReportAggregatesOnly(true);

void BM_BareImportaContrapartes(benchmark::State& state) {
  Datos& d = LosDatos();
  d.Lineas(kLineas, true);
  goBaseDatos->BeginTrans();
  bool bien = true;
  const auto programa = SentenciasDe(*goBaseDatos, [&] { bien = d.Corre(state, kLineas / 2, kLineas / 2, 0); });
  goBaseDatos->Rollback();
  if (!bien) return;
  SentenciasDesnudas desnudas(goBaseDatos->handle(), programa);
  sqlite3* db = goBaseDatos->handle();
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  bien = desnudas.Comprueba(state);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (!bien) return;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(desnudas.Corre());
    state.PauseTiming();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    state.ResumeTiming();
  }
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
  state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK(BM_BareImportaContrapartes)->Unit(benchmark::kMillisecond)->Repetitions(Veces(7))->ReportAggregatesOnly(true);

// The report of `n` rejected lines.
void BM_ReporteImportacion(benchmark::State& state) {
  Datos& d = LosDatos();
  const int n = static_cast<int>(state.range(0));
  d.Lineas(n, false);
  for (auto _ : state) {
    goBaseDatos->BeginTrans();
    const bool bien = d.Corre(state, 0, 0, n);
    state.PauseTiming();
    goBaseDatos->Rollback();
    state.ResumeTiming();
    if (!bien) break;
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReporteImportacion)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(Veces(3))
    ->ReportAggregatesOnly(true);

}  // namespace
