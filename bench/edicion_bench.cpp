// Entering and leaving box 100 of a full declaration (the bare number, then the format, each
// rewrite running box 100's cascade), beside the same two writes without the formats; and
// leaving the form (the tax box checked and the header marked, a never-saved declaration
// deleted) beside the bare SQLite statements of the same work.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "cadena.h"
#include "clave_declaracion.h"
#include "declaracion_bench.h"
#include "edicion_casillas.h"
#include "familia_bench.h"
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

void BM_EnterAndLeaveBox100(benchmark::State& state) {
  Family fam;
  FormularioBench form(kRuc, fam.db.get());
  declaracion::Cadena cadena(form.f, declaracion::TablaDespacho());
  LlenaDeclaracion(form.m);
  form.m.SetTexto(100, "4,000,000");
  for (auto _ : state) {
    declaracion::TxtValor_GotFocus(form.m, 100);
    declaracion::TxtValor_LostFocus(form.m, 100);
  }
  benchmark::DoNotOptimize(form.m.Texto(106));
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
void BM_Leaving(benchmark::State& state) {
  Family fam;
  giOpcionMenu = 1;
  declaracion::Modelo guardada;
  guardada.iAccion = 1;
  guardada.sRuc = kRuc;
  guardada.SetTextoControl(declaracion::Control::txtNumRUC, kRuc);
  guardada.SeleccionaOpcion(declaracion::Control::OptTipoCont, 0);
  declaracion::Modelo nueva;
  nueva.sRuc = kNuevo;
  nueva.sPuedeRegistrar = "S";
  const declaracion::ServiciosSalida servicios;
  const auto abierta = esquema::ClaveDeclaracion::Trabajo("", "2009", "0917");
  bool par = false;
  for (auto _ : state) {
    state.PauseTiming();
    fam.NuevaSinGrabar();
    guardada.SetTexto(113, par ? "1,200" : "1,300");
    state.ResumeTiming();
    declaracion::CmdCancelar_Click(guardada, *fam.db, abierta, servicios);
    declaracion::CmdCancelar_Click(nueva, *fam.db, abierta, servicios);
    par = !par;
  }
}

// The same reads, update and deletes as bare prepared statements.
void BM_BareLeavingStatements(benchmark::State& state) {
  Family fam;
  sqlite3* db = fam.db->handle();
  const auto prepara = [db](const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return s;
  };
  // The key's condition of the declaration and of the new one; the same text for both.
  const auto declarada = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917").Donde();
  const auto nueva = esquema::ClaveDeclaracion::Trabajo(kNuevo, "2009", "0917").Donde();
  const std::string kDonde = " WHERE " + declarada.sql;
  sqlite3_stmt* lee113 = prepara(("SELECT i_valor FROM DET" + kDonde + " AND CASILLA = '113'").c_str());
  sqlite3_stmt* marca = prepara(("UPDATE CAB SET ESTADO = 9, cNumero = ?" + kDonde).c_str());
  sqlite3_stmt* cabecera = prepara(("SELECT 1 FROM CAB" + kDonde + " AND cNumero = '0'").c_str());
  sqlite3_stmt* borra[3] = {prepara(("DELETE FROM CAB" + kDonde).c_str()), prepara(("DELETE FROM DET" + kDonde).c_str()),
                            prepara(("DELETE FROM ACTA" + kDonde).c_str())};
  // Binds the key's values from parameter `desde` on.
  const auto liga = [](sqlite3_stmt* s, const jet::Params& clave, int desde) {
    for (std::size_t i = 0; i < clave.size(); ++i)
      sqlite3_bind_text(s, desde + static_cast<int>(i), clave[i].text().c_str(), -1, SQLITE_STATIC);
  };
  const auto corre = [&liga](sqlite3_stmt* s, const jet::Params& clave) {
    liga(s, clave, 1);
    int filas = 0;
    while (sqlite3_step(s) == SQLITE_ROW) ++filas;
    sqlite3_reset(s);
    return filas;
  };
  bool par = false;
  for (auto _ : state) {
    state.PauseTiming();
    fam.NuevaSinGrabar();
    state.ResumeTiming();
    corre(lee113, declarada.params);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    liga(marca, declarada.params, 2);
    sqlite3_bind_text(marca, 1, par ? "111111" : "222222", -1, SQLITE_STATIC);
    sqlite3_step(marca);
    sqlite3_reset(marca);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (corre(cabecera, nueva.params) > 0) {
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      for (sqlite3_stmt* s : borra) corre(s, nueva.params);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    par = !par;
  }
  for (sqlite3_stmt* s : {lee113, marca, cabecera, borra[0], borra[1], borra[2]}) sqlite3_finalize(s);
}

BENCHMARK(BM_EnterAndLeaveBox100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box100CascadeTwice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Leaving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLeavingStatements)->Unit(benchmark::kMicrosecond);

}  // namespace
