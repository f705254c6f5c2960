// The working copies of the opening: a declaration with N annex rows spread over the families
// (beside as many rows of another taxpayer) and a trial balance on the 1,056 accounts of plan
// "2", copied into the working tables with their totals and boxes in one transaction. Beside
// it, the same statements run with the bare SQLite interface in one transaction, and the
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

namespace {

using anexos_bench::Base;
using anexos_bench::BaseDe;
using anexos_bench::Corre;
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

// The same work with the bare interface: the copies' statements, the trial balance seeded,
// laid over and totalled, the annexes' totals and REI.
void BM_CopiasSqliteDesnudo(benchmark::State& state) {
  Base& base = BaseDe(state.range(0));
  sqlite3* h = base.db->handle();
  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  std::string totales = "SELECT ", columnas, columnasS;
  for (std::string_view c : declaracion::kImportesBalance) {
    const std::string n(c);
    totales += std::string(columnas.empty() ? "" : ", ") + "TOTAL(Val(" + n + "))";
    columnasS += std::string(columnas.empty() ? "" : ", ") + "s." + n;
    columnas += std::string(columnas.empty() ? "" : ", ") + n;
  }
  totales += " FROM TMPF917BALANCE";
  const auto [donde, claveValores] = clave.Donde();
  const auto dondeS = clave.Donde("s");
  const std::string almacenada = " FROM F917BALANCE AS s WHERE " + dondeS.sql + " AND s.codigo = w.codigo)";
  const std::string sobre = "UPDATE TMPF917BALANCE AS w SET (" + columnas + ") = (SELECT " + columnasS + almacenada +
                            " WHERE w.codigo <> '89' AND EXISTS (SELECT 1" + almacenada;
  jet::Params claveDoble = dondeS.params;
  claveDoble.insert(claveDoble.end(), dondeS.params.begin(), dondeS.params.end());
  const std::string kMineria =
      "SELECT TOTAL(Val(mto_sld_fa_fis)), TOTAL(Val(mto_sld_fa_con)), TOTAL(Val(mto_sld_itan_na)) "
      "FROM TMPF913MINERIA WHERE " + donde;
  for (auto _ : state) {
    Corre(h, "BEGIN IMMEDIATE", {});
    for (const copias_trabajo::Sentencia& s : copias_trabajo::SentenciasCopia(clave)) Corre(h, s.sql, s.valores);
    Corre(h, "DELETE FROM TMPF917BALANCE", {});
    Corre(h,
          "INSERT INTO TMPF917BALANCE (codigo, descrip) SELECT codigo, substr(trim(descrip), 1, 80) FROM F917BALCUEN "
          "WHERE codigo <> '89' AND plan = '2' AND formulario = '0917' ORDER BY codigo",
          {});
    Corre(h, sobre, claveDoble);
    Corre(h, totales, {});
    Corre(h, kMineria, claveValores);
    Corre(h,
          "SELECT TOTAL(Val(mto_imp_renta)) FROM TMPF913HIDROCAR WHERE " + donde, claveValores);
    for (const char* tabla : {"TMPF913MINERIA", "TMPF913HIDROCAR"})
      Corre(h,
            std::string("SELECT EXISTS (SELECT 1 FROM ") + tabla +
                " WHERE " + donde + " AND (mto_rei_positi <> '' OR mto_rei_negati <> ''))",
            claveValores);
    Corre(h, "COMMIT", {});
  }
}

BENCHMARK(BM_CopiasApertura)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasSqliteDesnudo)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasAperturaConDatos)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
