// The assistant of one non-domiciled beneficiary's withholding expenses, with a row for each of
// the 24 services of code table 842 (and other beneficiaries' rows beside them): the window
// opened offscreen (its rows read into the grid, the services named, the three totals summed),
// and its list and totals read again after a save, as after the row editor closes, and without
// the save. Beside each, bare SQLite running the statements the window ran (listed from a run
// and checked against it, each read as far as the window read it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "entorno_bench.h"
#include "lista_gastos_suj_ret.h"
#include "programa_bench.h"
#include "sentencias_bench.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr const char* kTipo = "PASAPORTE";
constexpr const char* kNumero = "X123";

struct Base : ProgramaBench {
  Base() {
    jet::Transaction t(*goBaseDatos);
    std::vector<std::string> servicios;
    jet::Recordset rs = goBaseDatos->OpenSnapshot("SELECT Argumento FROM PARAM WHERE Numero = '842'");
    for (; !rs.Eof(); rs.MoveNext()) servicios.push_back(rs.Fields(0).Value().toText());
    // This beneficiary's 24 services and as many for each of 20 others.
    for (int b = 0; b <= 20; ++b) {
      const std::string numero = b == 0 ? std::string(kNumero) : "B" + std::to_string(b);
      for (std::size_t i = 0; i < servicios.size(); ++i) {
        goBaseDatos->Execute(
            "INSERT INTO TMPF909GNDOMRRTA (tip_doc_d, doc_id_d, periodo, formulario, semana, tipo_doc, nro_doc, "
            "cod_denom, mto_tasa, mto_base, mto_gasto_costo, mto_retenc, cnumero) VALUES (6, ?, '2009', '0917', 0, "
            "?, ?, ?, '10', ?, ?, ?, '000000')",
            {kRuc, kTipo, numero, servicios[i], std::to_string(100 + i) + ".06", std::to_string(1000 + i) + ".60",
             std::to_string(30 + i) + ".02"});
      }
    }
    t.Commit();
  }
};

Base& LaBase() {
  static Base base;
  return base;
}

std::unique_ptr<anexos::FrmListaDetalle> Asistente() {
  auto v = std::make_unique<anexos::FrmListaDetalle>(anexos::ListaGastosSujRet(), EntornoBench());
  v->SetMiembro("sRuc", std::string(kRuc));
  v->SetMiembro("iAccion", std::int16_t{1});
  v->SetMiembro("bHistorico", false);
  v->SetMiembro("sCorrel", std::string());
  v->SetMiembro("sTipoDoc", std::string(kTipo));
  v->SetMiembro("sNumeroDoc", std::string(kNumero));
  v->SetMiembro("sCodPais", std::string("9249"));
  return v;
}

// The assistant opened, as the dispatcher opens it.
void Abre() {
  auto v = Asistente();
  v->Form_Load();
  benchmark::DoNotOptimize(v->CajaTotal("lblTotMtoRet")->Text());
}

// One open assistant: a save of one expense (the editor's change of its amounts), then the list
// and the totals read again. The window is closed at the end of each benchmark, while the
// application object still stands.
std::unique_ptr<anexos::FrmListaDetalle> abierto;
anexos::FrmListaDetalle& Abierto() {
  if (!abierto) {
    abierto = Asistente();
    abierto->Form_Load();
  }
  return *abierto;
}
// A committed change of the list's rows told to the notices it follows, as a save or a delete
// tells it: the list reads its rows and totals again.
void CambioContado(anexos::FrmListaDetalle& v) {
  anexos::ListaDetalle& m = v.Modelo();
  m.Avisos().Anota(*goBaseDatos, {m.Filas().Familia(), esquema::Copia::Trabajo, m.Clave()});
}
// The list and its totals read again after a change was told, as the row editor leaves it.
void Relee() {
  CambioContado(Abierto());
  Abierto().Coloca(0);
  benchmark::DoNotOptimize(Abierto().CajaTotal("lblTotalGastoCosto")->Text());
}
int veces = 0;
void GrabaYRelee() {
  goBaseDatos->Execute("UPDATE TMPF909GNDOMRRTA SET mto_gasto_costo = ?, cnumero = '000000' WHERE TIP_DOC_D = 6 AND "
                       "DOC_ID_D = ? AND PERIODO = '2009' AND FORMULARIO = '0917' AND tipo_doc = ? AND nro_doc = ? "
                       "AND cod_denom = '01'",
                       {std::to_string(1000 + veces++ % 7) + ".60", kRuc, kTipo, kNumero});
  Relee();
}

template <void (*Accion)()>
void BM_Programa(benchmark::State& state) {
  LaBase();
  for (auto _ : state) Accion();
  abierto.reset();
}

// Bare SQLite running the statements the window ran, listed from a second run (the first one
// opens the window the save and reading again work in), each read as far as the window read it.
template <void (*Accion)()>
void BM_Desnuda(benchmark::State& state) {
  LaBase();
  Accion();
  CorreDesnudas(state, *goBaseDatos, Accion);
  abierto.reset();
}

BENCHMARK(BM_Programa<Abre>)->Name("BM_AsistenteAbre")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desnuda<Abre>)->Name("BM_AsistenteAbreDesnuda")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Programa<GrabaYRelee>)->Name("BM_AsistenteGrabaYRelee")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desnuda<GrabaYRelee>)->Name("BM_AsistenteGrabaYReleeDesnuda")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Programa<Relee>)->Name("BM_AsistenteRelee")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desnuda<Relee>)->Name("BM_AsistenteReleeDesnuda")->Unit(benchmark::kMillisecond);

}  // namespace
