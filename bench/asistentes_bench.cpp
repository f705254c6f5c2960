// The box assistants: box 108's Aceptar (the header step, the delete of boxes 881 to 894 and
// fourteen box writes, in one transaction) beside bare SQLite running the very statements the
// program ran, its transaction included (checked against them, rows too), each text prepared
// once; and opening the window of box 108 offscreen (built, loaded from its rows, shown, closed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "entorno_bench.h"
#include "frm_hoja_casillas.h"
#include "hoja_casillas.h"
#include "programa_bench.h"
#include "sentencias_bench.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";

using Base = ProgramaBench;

Base& LaBase() {
  static Base base;
  return base;
}

// Box 108 with its fourteen cells filled, as the user leaves it before Aceptar.
anexos::HojaCasillas Hoja108() {
  anexos::HojaCasillas h(anexos::HojaAnexo108());
  h.SetMiembro("sRuc", std::string(kRuc));
  h.SetMiembro("iAccion", std::int16_t{1});
  h.SetMiembro("sValor106", 1e9);
  h.Carga(*goBaseDatos, gsPeriodo, gsFormulario);
  for (int i = 0; i < 14; ++i) h.SetTexto({"TxtMonto", i}, std::to_string(1000 * (i + 1)));
  return h;
}

void BM_Accept108(benchmark::State& state) {
  LaBase();
  const anexos::HojaCasillas h = Hoja108();
  for (auto _ : state) h.Graba(*goBaseDatos, gsPeriodo, gsFormulario);
}

void BM_BareAccept108(benchmark::State& state) {
  LaBase();
  const anexos::HojaCasillas h = Hoja108();
  h.Graba(*goBaseDatos, gsPeriodo, gsFormulario);  // the rows exist, as on every later Aceptar
  const auto programa = SentenciasDe(*goBaseDatos, [&] { h.Graba(*goBaseDatos, gsPeriodo, gsFormulario); });
  SentenciasDesnudas desnudas(goBaseDatos->handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(desnudas.Corre());
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

void BM_Open108Offscreen(benchmark::State& state) {
  LaBase();
  Hoja108().Graba(*goBaseDatos, gsPeriodo, gsFormulario);
  anexos::Entorno entorno = EntornoBench();
  entorno.ejecuta = [](QDialog& d) {
    d.show();
    QApplication::processEvents();
    d.close();
  };
  for (auto _ : state) {
    anexos::FrmHojaCasillas v(anexos::HojaAnexo108(), entorno);
    v.SetMiembro("sRuc", std::string(kRuc));
    v.SetMiembro("iAccion", std::int16_t{1});
    v.SetMiembro("bHistorico", false);
    v.SetMiembro("sValor106", 1e9);
    v.MuestraModal();
  }
}

BENCHMARK(BM_Accept108)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAccept108)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open108Offscreen)->Unit(benchmark::kMillisecond);

}  // namespace
