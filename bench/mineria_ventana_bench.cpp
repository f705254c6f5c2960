// The mining annex window offscreen, beside mineria_bench (the same work without a window): a
// stored concession opened to interactive (the window built, its members set, the row loaded
// through the chain, shown, everything queued done, closed); and a keystroke in box 8 (a digit,
// then Backspace, in turn) until the window has handled it and repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>

#include "anexos_mh.h"
#include "entorno_bench.h"
#include "frm_anexo_mh.h"
#include "programa_bench.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";

ProgramaBench& LaBase() {
  static ProgramaBench base;
  return base;
}

void Procesa() { QApplication::processEvents(); }

// A full concession stored under code C-BENCH.
void Guarda() {
  LaBase();
  goBaseDatos->Execute("DELETE FROM TMPF913MINERIA");
  anexos::AnexoMH a(anexos::AnexoMineria(), goBaseDatos.get(), gsPeriodo, gsFormulario);
  a.sRuc = kRuc;
  a.sNumAnexo = "1";
  a.bActivaRei = true;
  a.Abrir();
  for (const auto& c : a.Descriptor().cajas)
    if (c.inicial == anexos::Inicial::Blanco && c.regla == anexos::Teclas::Digitos && c.indice != 12)
      a.SetTexto(c.indice, std::to_string(100 * c.indice + 7));
  a.SetTexto(0, "C-BENCH");
  a.SetTexto(1, "Concesión de prueba");
  a.SetTexto(24, "29.5");
  if (!a.GrabaDatos()) throw std::runtime_error("no se grabó");
}

void Abre(anexos::FrmAnexoMH& w) {
  w.SetMiembro("sRuc", std::string(kRuc));
  w.SetMiembro("iAccion", std::int16_t{2});
  w.SetMiembro("sNumAnexo", std::string("1"));
  w.SetMiembro("sNumConcesion", std::string("C-BENCH"));
  w.SetMiembro("bActivaRei", true);
  w.Form_Load();
  w.show();
  Procesa();
}

void BM_ConcesionGuardadaHastaInteractiva(benchmark::State& state) {
  Guarda();
  for (auto _ : state) {
    anexos::FrmAnexoMH w(anexos::AnexoMineria(), EntornoBench());
    Abre(w);
    w.hide();
  }
}

void BM_TeclaEnCasilla8HastaRepintar(benchmark::State& state) {
  Guarda();
  anexos::FrmAnexoMH w(anexos::AnexoMineria(), EntornoBench());
  Abre(w);
  ui::TextBox* caja = w.Caja(8);
  caja->setFocus();
  Procesa();
  bool digito = true;
  for (auto _ : state) {
    QKeyEvent pulsa(QEvent::KeyPress, digito ? Qt::Key_1 : Qt::Key_Backspace, Qt::NoModifier,
                    digito ? QStringLiteral("1") : QString());
    QApplication::sendEvent(caja, &pulsa);
    digito = !digito;
    w.repaint();
    Procesa();
  }
  state.SetLabel("casilla 35 = " + w.Caja(35)->Text());
}

}  // namespace

BENCHMARK(BM_ConcesionGuardadaHastaInteractiva)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeclaEnCasilla8HastaRepintar)->Unit(benchmark::kMillisecond);
