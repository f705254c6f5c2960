// The mining and hydrocarbon annexes without a window: a change of box 8 run through the whole
// calculation chain of a filled concession and of a filled block; and a full concession loaded
// from its working row and written back, beside bare SQLite running the very statements the
// program ran (its SELECT of the row and its UPDATE, checked against them), each text prepared
// once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "anexos_mh.h"
#include "modal_host.h"
#include "programa_bench.h"
#include "sentencias_bench.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";

ProgramaBench& LaBase() {
  static ProgramaBench base;
  return base;
}

// A concession (or block) as the user leaves it: every typed box filled.
std::unique_ptr<anexos::AnexoMH> Lleno(const anexos::DescriptorMH& d, jet::Database* db) {
  auto a = std::make_unique<anexos::AnexoMH>(d, db, "2009", "0917");
  a->sRuc = kRuc;
  a->bActivaRei = true;
  a->extra = d.tipo == 'H';
  a->Abrir();
  for (const auto& c : d.cajas)
    if (c.inicial == anexos::Inicial::Blanco && c.regla == anexos::Teclas::Digitos && c.indice != 12)
      a->SetTexto(c.indice, std::to_string(100 * c.indice + 7));
  a->SetTexto(0, "C-BENCH");
  a->SetTexto(1, "Concesión de prueba");
  a->SetTexto(d.renta.tasa, "29.5");
  return a;
}

void Cambio8(benchmark::State& state, const anexos::DescriptorMH& d) {
  auto a = Lleno(d, nullptr);
  bool par = false;
  for (auto _ : state) {
    a->SetTexto(8, (par = !par) ? "123456789" : "987654321");
    benchmark::DoNotOptimize(a->Texto(d.renta.impuesto));
  }
}
void BM_MineraCambio8(benchmark::State& state) { Cambio8(state, anexos::AnexoMineria()); }
void BM_HidrocarburoCambio8(benchmark::State& state) { Cambio8(state, anexos::AnexoHidrocarburos()); }

// The stored concession, opened for a change as the annex window opens it, and written back.
void CargaYGraba() {
  anexos::AnexoMH a(anexos::AnexoMineria(), goBaseDatos.get(), gsPeriodo, gsFormulario);
  a.sRuc = kRuc;
  a.iAccion = 2;
  a.codigo = "C-BENCH";
  a.sNumAnexo = "1";
  a.bActivaRei = true;
  a.Abrir();
  if (!a.GrabaDatos()) throw std::runtime_error("no se grabó");
}

void Guarda() {
  LaBase();
  goBaseDatos->Execute("DELETE FROM TMPF913MINERIA");
  auto a = Lleno(anexos::AnexoMineria(), goBaseDatos.get());
  a->sNumAnexo = "1";
  if (!a->GrabaDatos()) throw std::runtime_error("no se grabó");
}

void BM_ConcesionCargaYGraba(benchmark::State& state) {
  Guarda();
  for (auto _ : state) CargaYGraba();
}

void BM_ConcesionSelectYUpdateDesnudos(benchmark::State& state) {
  Guarda();
  const auto programa = SentenciasDe(*goBaseDatos, CargaYGraba);
  SentenciasDesnudas desnudas(goBaseDatos->handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(desnudas.Corre());
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

}  // namespace

BENCHMARK(BM_MineraCambio8);
BENCHMARK(BM_HidrocarburoCambio8);
BENCHMARK(BM_ConcesionCargaYGraba)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConcesionSelectYUpdateDesnudos)->Unit(benchmark::kMicrosecond);
