// The foreign-investment editor opened offscreen to change one of 1,000 stored investments
// (its three lists filled, the row found and loaded, the key locked); beside it bare SQLite
// running the statements that opening ran, listed from a run and checked against it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "entorno_bench.h"
#include "frm_entrada_detalle.h"
#include "programa_bench.h"
#include "sentencias_bench.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr int kFilas = 1000;

std::string Empresa(int i) { return "EMPRESA " + std::to_string(i); }

struct Base : ProgramaBench {
  Base() {
    jet::Transaction t(*goBaseDatos);
    for (int i = 0; i < kFilas; ++i)
      goBaseDatos->Execute("INSERT INTO TMPF909INVEXT (TIP_DOC_D, Doc_id_d, periodo, Formulario, semana, des_emp_ext, "
                           "cod_pais, cod_vinc, tipo_oper, mto_porc, mto_saldo, cnumero) VALUES (6, ?, '2009', '0917', "
                           "0, ?, 'US', '02', '05', '50.00', ?, '000000')",
                           {kRuc, Empresa(i), std::to_string(1000 + i)});
    t.Commit();
  }
};

// The investment in the middle of the table, as its opener passes its key.
void AbreParaCambiar() {
  anexos::FrmEntradaDetalle v(anexos::EntradaInversionExt(), EntornoBench());
  v.SetMiembro("sRuc", std::string(kRuc));
  v.SetMiembro("iAccion", std::uint8_t{1});
  v.SetMiembro("bHistorico", false);
  v.SetMiembro("sCorrel", std::string());
  v.SetMiembro("sEmpresa", Empresa(kFilas / 2));
  v.SetMiembro("sPais", std::string("US"));
  v.SetMiembro("sVinculo", std::string("02"));
  v.SetMiembro("sOperacion", std::string("05"));
  v.Form_Load();
  if (v.Texto("txtSaldo") != std::to_string(1000 + kFilas / 2)) throw std::runtime_error("the row was not loaded");
  benchmark::DoNotOptimize(v.Texto("txtSaldo"));
}

void BM_InversionAbre(benchmark::State& state) {
  static Base base;
  for (auto _ : state) AbreParaCambiar();
}

void BM_InversionDesnuda(benchmark::State& state) {
  static Base base;
  CorreDesnudas(state, *goBaseDatos, AbreParaCambiar);
}

BENCHMARK(BM_InversionAbre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InversionDesnuda)->Unit(benchmark::kMillisecond);

}  // namespace
