// A register list of 5,000 rows (the donations of box 227): the window opened offscreen (its
// rows read into the grid and its total summed) and then read again with its total, as after a
// delete; beside it bare SQLite running the same two queries twice, every column of every row
// stepped through.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "frm_lista_detalle.h"
#include "programa_bench.h"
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
    t.Commit();
  }
};

Base& LaBase() {
  static Base base;
  return base;
}

void BM_ListaAbreYRelee(benchmark::State& state) {
  LaBase();
  for (auto _ : state) {
    anexos::FrmListaDetalle v(anexos::ListaDonaciones());
    v.SetMiembro("sRuc", std::string(kRuc));
    v.SetMiembro("bHistorico", false);
    v.Form_Load();
    v.Relee(0);
    benchmark::DoNotOptimize(v.total->Text());
  }
}

void BM_ListaDesnuda(benchmark::State& state) {
  LaBase();
  sqlite3* db = goBaseDatos->handle();
  const auto corre = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, kRuc, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "2009", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "0917", -1, SQLITE_STATIC);
    long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) n += sqlite3_column_bytes(st, c);
    }
    sqlite3_finalize(st);
    return n;
  };
  const char* lista =
      "SELECT * FROM TMPF911DONAC WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?";
  const char* total = "SELECT SUM(Val(mto_donacion)) FROM TMPF911DONAC WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND "
                      "PERIODO = ? AND FORMULARIO = ?";
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      benchmark::DoNotOptimize(corre(lista));
      benchmark::DoNotOptimize(corre(total));
    }
  }
}

BENCHMARK(BM_ListaAbreYRelee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaDesnuda)->Unit(benchmark::kMillisecond);

}  // namespace
