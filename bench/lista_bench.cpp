// A register list of 5,000 rows (the donations of box 227, and the counterparties of box 335 with
// their document types' short names): the window opened offscreen (its
// rows read into the grid and its total summed) and then read again with its total, as after a
// delete; beside it bare SQLite running the statements that opening ran, listed from a run and
// checked against it, every column of every row stepped through.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "entorno_bench.h"
#include "frm_lista_detalle.h"
#include "programa_bench.h"
#include "sentencias_bench.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr int kFilas = 5000;

struct Base : ProgramaBench {
  Base() {
    jet::Transaction t(*goBaseDatos);
    for (int i = 0; i < kFilas; ++i) {
      goBaseDatos->Execute(
          "INSERT INTO TMPF911DONAC (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_documento, num_documento, "
          "des_nom_razon, fec_donacion, mto_donacion, cNumero) VALUES (6, ?, '2009', '0917', 6, ?, ?, ?, ?, '000000')",
          {kRuc, std::to_string(20000000000LL + i), "ENTIDAD " + std::to_string(i),
           vb::Date{2009, 1 + i % 12, 1 + i % 28}, std::to_string(100 + i) + ".50"});
    }
    for (int i = 0; i < kFilas; ++i) {
      goBaseDatos->Execute(
          "INSERT INTO TMPF909CASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, tipo_doc, nro_doc, "
          "tipo_des, des_razon, des_nom_razon, saldo, cnumero) VALUES (6, ?, '2009', '0917', 0, '335', 6, ?, '0', ?, "
          "?, ?, '000000')",
          {kRuc, std::to_string(20000000000LL + i), "PROVEEDOR " + std::to_string(i), "PROVEEDOR " + std::to_string(i),
           std::to_string(10651 + i)});
    }
    t.Commit();
  }
};

Base& LaBase() {
  static Base base;
  return base;
}

// A committed change of the list's rows told to the notices it follows, as a save or a delete
// tells it: the list reads its rows and totals again.
void CambioContado(anexos::FrmListaDetalle& v) {
  anexos::ListaDetalle& m = v.Modelo();
  m.Avisos().Anota(*goBaseDatos, {m.Filas().Familia(), esquema::Copia::Trabajo, m.Clave()});
}

// The list opened and read again, as a user's Modificar or Eliminar leaves it.
void AbreYRelee() {
  anexos::FrmListaDetalle v(anexos::ListaDonaciones(), EntornoBench());
  v.SetMiembro("sRuc", std::string(kRuc));
  v.SetMiembro("bHistorico", false);
  v.Form_Load();
  CambioContado(v);
  v.Coloca(0);
  benchmark::DoNotOptimize(v.total->Text());
}

// The counterparties of box 335, as the declaration form opens them.
void AbreYReleeContrapartes() {
  anexos::FrmListaDetalle v(anexos::ListaContrapartes(), EntornoBench());
  v.SetMiembro("sRuc", std::string(kRuc));
  v.SetMiembro("sCasilla", std::string("335"));
  v.SetMiembro("sTitulo", std::string("Ingrese el Detalle de Proveedores : "));
  v.SetMiembro("bHistorico", false);
  v.Form_Load();
  CambioContado(v);
  v.Coloca(0);
  benchmark::DoNotOptimize(v.total->Text());
}

// A list opened and read again, over and over.
template <void (*Abre)()>
void BM_Abre(benchmark::State& state) {
  LaBase();
  for (auto _ : state) Abre();
}

// Bare SQLite running the statements the list ran (logged from a run and checked against it).
template <void (*Abre)()>
void BM_Desnuda(benchmark::State& state) {
  LaBase();
  CorreDesnudas(state, *goBaseDatos, Abre);
}

BENCHMARK(BM_Abre<AbreYRelee>)->Name("BM_ListaAbreYRelee")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desnuda<AbreYRelee>)->Name("BM_ListaDesnuda")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Abre<AbreYReleeContrapartes>)->Name("BM_ContrapartesAbreYRelee")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desnuda<AbreYReleeContrapartes>)->Name("BM_ContrapartesDesnuda")->Unit(benchmark::kMillisecond);

}  // namespace
