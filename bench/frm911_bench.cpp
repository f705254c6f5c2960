// The declaration window of a filled declaration (every saved box and answer stored, 5,000 or
// 50,000 annex rows over the working copies' families and a trial balance of 1,056 accounts):
// opened until it can be typed into, in the window the program keeps for every opening after
// its first, beside bare SQLite running the statements that opening ran; and one keystroke in
// box 461 until the window has repainted what it changed (cadena_bench measures the same
// keystroke without a window).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anexos_bench.h"
#include "declaracion_bench.h"
#include "frm911.h"
#include "mdi_frm.h"
#include "mod_objetos.h"
#include "sentencias_bench.h"
#include "shared_state.h"
#include "text_box.h"
#include "veces.h"

namespace {

using anexos_bench::kRuc;

// The declaration of the annex rows' taxpayer, as a save leaves it: its header, every saved box
// (of each pair of boxes that exclude each other, the first) and its answers, the second chart of
// accounts among them. The database is the program's (goBaseDatos).
struct Declaracion {
  anexos_bench::Base base;
  explicit Declaracion(long filas = 5000) : base(filas) {
    gsPeriodo = "2009";
    gsFormulario = "0917";
    gsUsuario = "USUARIO1";
    goUtil = std::make_unique<cUtilitario>();
    jet::Database& db = *base.db;
    jet::Transaction t(db);
    db.Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ESTADO, CNUMERO) "
               "VALUES (6, ?, '2009', '0917', 0, '123456')",
               {kRuc});
    const auto fila = [&](int casilla, const std::string& valor) {
      char texto[4];
      std::snprintf(texto, sizeof texto, "%03d", casilla);
      db.Execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA, CNUMERO) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, '01', '000000')",
                 {kRuc, std::string(texto), valor});
    };
    for (int n : declaracion::Modelo::vCasillas())
      if (n != 212 && n != 353 && n != 355 && n != 422 && n != 424 && n != 483) fila(n, std::to_string(1000 + n));
    for (int n : {803, 804, 807, 809, 810, 813, 819, 820, 821, 822, 823, 824, 825, 827, 829, 830, 873, 874, 875, 878,
                  217, 218, 219, 661, 802, 805, 895})
      fila(n, n == 807 ? "1" : "0");
    fila(870, "2");
    fila(871, "0");
    t.Commit();
    goBaseDatos = std::move(base.db);
  }
  ~Declaracion() { ResetSharedState(); }
};

// Everything queued for the window (its layout, its paint) done.
void Procesa() { QApplication::processEvents(); }

// One opening as the opener makes it, in the window the program keeps: the members set, the
// opening run, the window shown and everything queued done. The window goes back to the reserve
// (Frm911::Reinicia) when `prestamo` is let go.
Frm911& AbreHastaInteractiva(benchmark::State& state, ModObjetos::Declaracion& prestamo) {
  ModObjetos::Ventana& opener = *prestamo.ventana;
  opener.SetMiembro("iAccion", std::int16_t{1});
  opener.SetMiembro("sRuc", std::string(kRuc));
  opener.SetMiembro("sRazon", std::string("EMPRESA DEMOSTRACION S.A.C."));
  opener.SetMiembro("bHistorico", false);
  Frm911& ventana = *prestamo.frm911;
  if (!ventana.Abre()) state.SkipWithError("the opening failed");
  ventana.show();
  Procesa();
  benchmark::DoNotOptimize(ventana.TxtValor(461)->Text());
  return ventana;
}

// The statements of one opening in the kept window, to interactive, as the database layer ran
// them (texts and bound values, in order).
ListaSentencias SentenciasDeUnaApertura(benchmark::State& state, ReservaFrm911& reserva) {
  ModObjetos::Declaracion prestamo;
  auto lista = SentenciasDe(*goBaseDatos, [&] {
    prestamo = reserva.Presta();
    AbreHastaInteractiva(state, prestamo);
  });
  prestamo.frm911->hide();
  return lista;
}

// Every opening after the program's first: the window is built already.
void BM_OpenFilledDeclarationToInteractive(benchmark::State& state) {
  Declaracion d(state.range(0));
  ReservaFrm911 reserva;
  // The first opening builds the window and fills the copies; the second compares them with
  // the stored rows and finds them equal; every later one (each timed one, and the one
  // BM_BareSameStatements lists) knows them unchanged.
  for (int i = 0; i < 2; ++i) {
    ModObjetos::Declaracion primera = reserva.Presta();
    AbreHastaInteractiva(state, primera).hide();
  }
  // An opening listed as BM_BareSameStatements lists the one it replays: each timed opening
  // must run as many statements and read as many rows (the benchmark stops with an error when
  // they did not).
  const ListaSentencias listada = SentenciasDeUnaApertura(state, reserva);
  CuentaSentencias corridas(goBaseDatos->handle());
  for (auto _ : state) {
    ModObjetos::Declaracion prestamo = reserva.Presta();
    AbreHastaInteractiva(state, prestamo);
    state.PauseTiming();
    corridas.cuenta = false;
    prestamo.frm911->hide();
    prestamo = {};  // the window goes back, made ready for the next declaration
    corridas.cuenta = true;
    state.ResumeTiming();
  }
  const long aperturas = static_cast<long>(state.iterations());
  if (corridas.sentencias != static_cast<long>(listada.size()) * aperturas ||
      corridas.filas != listada.FilasLeidas() * aperturas) {
    const std::string error = "the timed openings ran " + std::to_string(corridas.sentencias) +
                              " statements and read " + std::to_string(corridas.filas) + " rows in " +
                              std::to_string(aperturas) + " openings; the listed one " +
                              std::to_string(listada.size()) + " and " + std::to_string(listada.FilasLeidas());
    state.SkipWithError(error.c_str());
    return;
  }
  state.counters["sentencias"] = benchmark::Counter(static_cast<double>(corridas.sentencias), benchmark::Counter::kAvgIterations);
  state.counters["filas"] = benchmark::Counter(static_cast<double>(corridas.filas), benchmark::Counter::kAvgIterations);
}

// The database as a program that has just started finds it: a connection of its own, which
// has prepared nothing and knows nothing of the working tables yet.
void ConexionNueva() {
  const std::filesystem::path archivo = goBaseDatos->Name();
  goBaseDatos.reset();
  goBaseDatos = jet::Database::Open(archivo);
}

// A first opening that builds its window: the window is built, then the declaration opened in
// it (what the first opening costs when the program found no pass of its event loop to build
// the window ahead), on a new connection.
void BM_FirstOpeningToInteractive(benchmark::State& state) {
  Declaracion d;
  for (auto _ : state) {
    state.PauseTiming();
    ConexionNueva();
    state.ResumeTiming();
    auto reserva = std::make_unique<ReservaFrm911>();
    ModObjetos::Declaracion prestamo = reserva->Presta();
    AbreHastaInteractiva(state, prestamo);
    state.PauseTiming();
    prestamo.frm911->hide();
    prestamo = {};
    reserva.reset();  // the window goes with the program, not with the opening
    state.ResumeTiming();
  }
}

// The program's first opening as a user meets it: the program started as it starts (the window
// registered as app/dc917 registers it, the main window loaded: its settings read, the database
// opened on a connection of its own), the event loop's passes while the main window waits for
// the user, untimed (nobody waits for them: the program builds the declaration window ahead
// there), then the declaration opened, timed. The benchmark stops with an error when the window
// was not built ahead.
void BM_FirstOpeningAfterProgramStart(benchmark::State& state) {
  Declaracion d;
  for (auto _ : state) {
    state.PauseTiming();
    goBaseDatos.reset();  // the program starts without it
    auto reserva = std::make_unique<ReservaFrm911>();
    ReservaFrm911* r = reserva.get();
    ModObjetos::RegistraDeclaracion([r] { return r->Presta(); }, [r] { r->Prepara(); });
    auto mdi = std::make_unique<MDIFrm>();
    if (!mdi->Load()) {
      state.SkipWithError("the main window did not load");
      break;
    }
    Procesa();
    if (!reserva->Ventana()) {
      state.SkipWithError("the window was not built ahead");
      break;
    }
    state.ResumeTiming();
    ModObjetos::Declaracion prestamo = reserva->Presta();
    AbreHastaInteractiva(state, prestamo);
    state.PauseTiming();
    prestamo.frm911->hide();
    prestamo = {};
    reserva.reset();  // the window goes with the program, not with the opening
    mdi.reset();
    ModObjetos::QuitaRegistros();
    state.ResumeTiming();
  }
}

// Closing: the window handed back after the declaration was left, made ready for the next one
// while the main window is in view again.
void BM_WindowMadeReadyAfterClosing(benchmark::State& state) {
  Declaracion d;
  ReservaFrm911 reserva;
  for (auto _ : state) {
    state.PauseTiming();
    ModObjetos::Declaracion prestamo = reserva.Presta();
    AbreHastaInteractiva(state, prestamo).hide();
    state.ResumeTiming();
    prestamo = {};
  }
}

// The window's widgets alone, built from the layout and bound to an empty model.
void BM_BuildWindow(benchmark::State& state) {
  for (auto _ : state) {
    Frm911 ventana(nullptr);
    benchmark::DoNotOptimize(ventana.TxtValor(461));
  }
}

// The opening alone, without a window.
void BM_OpeningWithoutWindow(benchmark::State& state) {
  Declaracion d;
  for (auto _ : state) {
    declaracion::Formulario911 form(goBaseDatos.get());
    form.m.iAccion = 1;
    form.m.sRuc = kRuc;
    form.m.sRazon = "EMPRESA DEMOSTRACION S.A.C.";
    if (!form.Form_Load()) state.SkipWithError("the opening failed");
  }
}

// The same work on bare SQLite: every statement the opening ran on this data (listed from an
// opening in the kept window after two others, as every later opening of an unchanged
// declaration runs it: the copies and their trial balance, the reads of the box rows,
// the header, the code tables, the chain's rows and the grids' working rows, its transaction
// and savepoints), in its order, with its values, each text prepared once, every row and
// column each statement read, as far as the opening read it; the benchmark stops with an error
// when the replay ran or read anything else, or when a second opening lists other statements or
// rows (the list is what every opening runs, the window lent from the reserve included;
// BM_OpenFilledDeclarationToInteractive checks its timed openings against an opening listed so);
// DC917_SENTENCIAS names a file to write its texts to.
void BM_BareSameStatements(benchmark::State& state) {
  Declaracion d(state.range(0));
  ReservaFrm911 reserva;
  SentenciasDeUnaApertura(state, reserva);  // the first opening builds the window and fills the copies
  SentenciasDeUnaApertura(state, reserva);  // the second finds them equal to the stored rows
  const ListaSentencias programa = SentenciasDeUnaApertura(state, reserva);
  const ListaSentencias otra = SentenciasDeUnaApertura(state, reserva);
  if (const char* archivo = std::getenv("DC917_SENTENCIAS")) {
    std::ofstream out(archivo);
    for (const jet::LoggedStatement& s : programa) out << s.sql << "  [" << s.params.size() << " valores]\n";
  }
  if (!MismasSentencias(state, programa, otra)) return;
  if (otra.filas != programa.filas) {
    state.SkipWithError("a second opening read other rows than the listed one");
    return;
  }
  SentenciasDesnudas desnudas(goBaseDatos->handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  std::size_t leidas = 0;
  for (auto _ : state) leidas += desnudas.Corre();
  benchmark::DoNotOptimize(leidas);
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

// The declaration opened and shown on tab `tab1` of the main tabs (and `tab3` of the financial
// statements' when given), with everything queued done.
void AbreYMuestra(benchmark::State& state, Frm911& ventana, int tab1, int tab3 = -1) {
  ventana.SetMiembro("iAccion", std::int16_t{1});
  ventana.SetMiembro("sRuc", std::string(kRuc));
  ventana.SetMiembro("sRazon", std::string("EMPRESA DEMOSTRACION S.A.C."));
  if (!ventana.Abre()) state.SkipWithError("the opening failed");
  ventana.show();
  {
    declaracion::Modelo::Evento e(ventana.Datos().m);
    ventana.Datos().m.SetTab(declaracion::Control::SSTab1, tab1);
    if (tab3 >= 0) ventana.Datos().m.SetTab(declaracion::Control::SSTab3, tab3);
  }
  Procesa();
}

// A key typed into box 461 of the opened window (a digit, then Backspace, in turn), until the
// window has handled it and repainted.
void BM_Keystroke461ToRepaint(benchmark::State& state) {
  Declaracion d;
  Frm911 ventana(goBaseDatos.get());
  AbreYMuestra(state, ventana, 1, 2);  // the income statement in view
  ui::TextBox* caja = ventana.TxtValor(461);
  caja->setFocus();
  caja->SetText("5000000");
  Procesa();
  bool digito = true;
  for (auto _ : state) {
    QKeyEvent pulsa(QEvent::KeyPress, digito ? Qt::Key_1 : Qt::Key_Backspace, Qt::NoModifier,
                    digito ? QStringLiteral("1") : QString());
    QApplication::sendEvent(caja, &pulsa);
    digito = !digito;
    Procesa();
  }
}

// Box 100 entered and left (its bare number, then its format, each rewrite running its chain)
// until the window has repainted; edicion_bench measures the same without a window.
void BM_EnterAndLeaveBox100ToRepaint(benchmark::State& state) {
  Declaracion d;
  Frm911 ventana(goBaseDatos.get());
  AbreYMuestra(state, ventana, 2);  // the income-tax tab in view
  ui::TextBox* caja = ventana.TxtValor(100);
  for (auto _ : state) {
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &entra);
    Procesa();
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &sale);
    Procesa();
  }
  state.counters["habilitada"] = caja->isEnabled() ? 1 : 0;
}

BENCHMARK(BM_OpenFilledDeclarationToInteractive)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(Veces(5))
    ->ReportAggregatesOnly();
BENCHMARK(BM_FirstOpeningToInteractive)->Unit(benchmark::kMillisecond)->Repetitions(Veces(5))->ReportAggregatesOnly();
BENCHMARK(BM_FirstOpeningAfterProgramStart)->Unit(benchmark::kMillisecond)->Repetitions(Veces(5))->ReportAggregatesOnly();
BENCHMARK(BM_WindowMadeReadyAfterClosing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningWithoutWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSameStatements)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(Veces(5))
    ->ReportAggregatesOnly();
BENCHMARK(BM_Keystroke461ToRepaint)->Unit(benchmark::kMillisecond)->Repetitions(Veces(5))->ReportAggregatesOnly();
BENCHMARK(BM_EnterAndLeaveBox100ToRepaint)->Unit(benchmark::kMillisecond)->Repetitions(Veces(5))->ReportAggregatesOnly();

}  // namespace
