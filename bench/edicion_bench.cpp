// Entering and leaving box 100 of a full declaration (the bare number, then the format, each
// rewrite running box 100's cascade), beside the statements it ran replayed on bare SQLite and
// beside the same two writes without the formats; and
// leaving the form (the tax box checked and the header marked, a never-saved declaration
// deleted) beside the statements a leaving ran, replayed on bare SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "cadena.h"
#include "clave_declaracion.h"
#include "declaracion_bench.h"
#include "edicion_casillas.h"
#include "familia_bench.h"
#include "sentencias_bench.h"
#include "salida_formulario.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr const char* kNuevo = "20000000010";

struct Family : FamiliaBench {
  std::unique_ptr<jet::Database> db;
  Family() : db(jet::Database::Open(Base())) {
    gsPeriodo = "2009";
    gsFormulario = "0917";
    db->Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ESTADO, cNumero) "
                "VALUES (6, ?, '2009', '0917', 1, '123456')",
                {kRuc});
    db->Execute("INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA, CNUMERO) "
                "VALUES (?, 6, '2009', '0917', '113', '1000', '01', '000000')",
                {kRuc});
  }
  ~Family() { db.reset(); }

  // A new declaration an assistant began: its header placeholder, twenty box rows and twelve
  // monthly rows.
  void NuevaSinGrabar() {
    db->Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ESTADO, cNumero) "
                "VALUES (6, ?, '2009', '0917', 0, '0')",
                {kNuevo});
    for (int casilla = 100; casilla < 120; ++casilla)
      db->Execute("INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA, CNUMERO) "
                  "VALUES (?, 6, '2009', '0917', ?, '5', '01', '000000')",
                  {kNuevo, std::to_string(casilla)});
    for (int mes = 1; mes <= 12; ++mes)
      db->Execute("INSERT INTO ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, saluti, TIPO_ASIST) "
                  "VALUES (6, ?, '2009', '0917', ?, '100', '4')",
                  {kNuevo, std::to_string(200900 + mes)});
  }
};

// A filled declaration with box 100 typed, its cascade wired; Entra() enters and leaves box 100.
struct Casilla100 {
  Family fam;
  FormularioBench form{kRuc, fam.db.get()};
  declaracion::Cadena cadena{form.f, declaracion::TablaDespacho()};
  Casilla100() {
    LlenaDeclaracion(form.m);
    form.m.SetTexto(100, "4,000,000");
  }
  void Entra() {
    declaracion::TxtValor_GotFocus(form.m, 100);
    declaracion::TxtValor_LostFocus(form.m, 100);
  }
};

void BM_EnterAndLeaveBox100(benchmark::State& state) {
  Casilla100 c;
  for (auto _ : state) c.Entra();
  benchmark::DoNotOptimize(c.form.m.Texto(106));
}

// The statements one entering and leaving ran (its two rewrites' cascades reading the detail
// boxes), replayed on bare SQLite, each text prepared once, each read as far as the form read it.
void BM_BareEnterAndLeaveBox100Statements(benchmark::State& state) {
  Casilla100 c;
  CorreDesnudas(state, *c.fam.db, [&] { c.Entra(); });
}

// The same two rewrites of box 100, written as they are.
void BM_Box100CascadeTwice(benchmark::State& state) {
  Family fam;
  FormularioBench form(kRuc, fam.db.get());
  declaracion::Cadena cadena(form.f, declaracion::TablaDespacho());
  LlenaDeclaracion(form.m);
  for (auto _ : state) {
    form.m.SetTexto(100, "4000000");
    form.m.SetTexto(100, "4,000,000");
  }
  benchmark::DoNotOptimize(form.m.Texto(106));
}

// "&Salir" on a stored declaration whose tax changed (its header marked) and on a new one an
// assistant began (deleted), as the form runs it: over the model and the database.
struct Salida {
  Family& fam;
  declaracion::Modelo guardada;
  declaracion::Modelo nueva;
  const declaracion::ServiciosSalida servicios;
  const esquema::ClaveDeclaracion abierta = esquema::ClaveDeclaracion::Trabajo("", "2009", "0917");
  bool par = false;

  explicit Salida(Family& fam) : fam(fam) {
    giOpcionMenu = 1;
    guardada.iAccion = 1;
    guardada.sRuc = kRuc;
    guardada.SetTextoControl(declaracion::Control::txtNumRUC, kRuc);
    guardada.SeleccionaOpcion(declaracion::Control::OptTipoCont, 0);
    nueva.sRuc = kNuevo;
    nueva.sPuedeRegistrar = "S";
  }
  // What each leaving starts from: the new declaration begun, the stored one's tax changed.
  void Prepara() {
    fam.NuevaSinGrabar();
    guardada.SetTexto(113, par ? "1,200" : "1,300");
  }
  void Sale() {
    declaracion::CmdCancelar_Click(guardada, *fam.db, abierta, servicios);
    declaracion::CmdCancelar_Click(nueva, *fam.db, abierta, servicios);
    par = !par;
  }
};

void BM_Leaving(benchmark::State& state) {
  Family fam;
  Salida salida(fam);
  for (auto _ : state) {
    state.PauseTiming();
    salida.Prepara();
    state.ResumeTiming();
    salida.Sale();
  }
}

// The statements one leaving ran (listed from a second one: the reads, the header's mark and
// the new declaration's deletes, with their transactions), replayed on bare SQLite, each text
// prepared once, each read as far as the form read it; the new declaration begun again, untimed,
// before each.
void BM_BareLeavingStatements(benchmark::State& state) {
  Family fam;
  Salida salida(fam);
  salida.Prepara();
  salida.Sale();
  salida.Prepara();
  const ListaSentencias programa = SentenciasDe(*fam.db, [&] { salida.Sale(); });
  SentenciasDesnudas desnudas(fam.db->handle(), programa);
  fam.NuevaSinGrabar();
  if (!desnudas.Comprueba(state)) return;
  std::size_t filas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fam.NuevaSinGrabar();
    state.ResumeTiming();
    filas += desnudas.Corre();
  }
  benchmark::DoNotOptimize(filas);
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

BENCHMARK(BM_EnterAndLeaveBox100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEnterAndLeaveBox100Statements)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box100CascadeTwice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Leaving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLeavingStatements)->Unit(benchmark::kMicrosecond);

}  // namespace
