// The trust editor opened offscreen to change one of 1,000 stored trusts (its four lists
// filled, the row found and loaded, the key locked); beside it bare SQLite running the
// statements that opening ran, listed from a run and checked against it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "entorno_bench.h"
#include "frm_entrada_detalle.h"
#include "programa_bench.h"
#include "sentencias_bench.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr int kFilas = 1000;

struct Base : ProgramaBench {
  Base() {
    jet::Transaction t(*goBaseDatos);
    for (int i = 0; i < kFilas; ++i) {
      goBaseDatos->Execute(
          "INSERT INTO TMPF909FIDEICO (TIP_DOC_D, Doc_id_d, periodo, Formulario, semana, tipo_doc_fide, nro_doc_fide, "
          "tip_emp_fidu, des_razon_fidu, tipo_doc_ben, nro_doc_ben, cod_pat_fide, tipo_des_fide, des_nom_razon_fide, "
          "des_razon_fide, tipo_des_ben, des_nom_razon_ben, des_apellido_p_ben, des_apellido_m_ben, des_nombres_ben, "
          "mto_saldo, cnumero) VALUES (6, ?, '2009', '0917', 0, 6, ?, '01', 'FIDU SA', 1, ?, '02', 0, 'ACME SA', "
          "'ACME SA', 1, 'PEREZ LOPEZ, JUAN', 'PEREZ', 'LOPEZ', 'JUAN', ?, '000000')",
          {kRuc, std::to_string(20000000000LL + i), std::to_string(10000000 + i), std::to_string(1000 + i)});
    }
    t.Commit();
  }
};

Base& LaBase() {
  static Base base;
  return base;
}

// The trust in the middle of the table, as its opener passes its key.
void AbreParaCambiar() {
  anexos::FrmEntradaDetalle v(anexos::EntradaFideicomiso(), EntornoBench());
  v.SetMiembro("sRuc", std::string(kRuc));
  v.SetMiembro("iAccion", std::uint8_t{1});
  v.SetMiembro("bHistorico", false);
  v.SetMiembro("sCorrel", std::string());
  const int i = kFilas / 2;
  for (const auto& [miembro, valor] :
       {std::pair<const char*, std::string>{"sTipoDocFide", "6"}, {"sNroDocFide", std::to_string(20000000000LL + i)},
        {"sTipoEmpFidu", "01"}, {"sRazonFidu", "FIDU SA"}, {"sTipoDocBen", "1"},
        {"sNroDocBen", std::to_string(10000000 + i)}, {"sCodPatFide", "02"}})
    v.SetMiembro(miembro, valor);
  v.Form_Load();
  if (v.Texto("txtSaldo") != std::to_string(1000 + i)) throw std::runtime_error("the trust was not loaded");
  benchmark::DoNotOptimize(v.Texto("txtSaldo"));
}

void BM_FideicomisoAbre(benchmark::State& state) {
  LaBase();
  for (auto _ : state) AbreParaCambiar();
}

void BM_FideicomisoDesnuda(benchmark::State& state) {
  LaBase();
  CorreDesnudas(state, *goBaseDatos, AbreParaCambiar);
}

BENCHMARK(BM_FideicomisoAbre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FideicomisoDesnuda)->Unit(benchmark::kMillisecond);

}  // namespace
