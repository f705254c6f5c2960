// The trial-balance import of a file of 10,000 lines over the chart of plan "2": reading and
// checking the file, emptying and seeding the declaration's working trial balance and storing
// every line, in one transaction; then the same as the import window runs it, letting window events through
// before each line. Beside them, the bare SQLite cost of the statements the import ran,
// replayed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "database.h"
#include "familia_bench.h"
#include "importacion.h"
#include "recordset.h"
#include "sentencias_bench.h"
#include "veces.h"

namespace {

constexpr const char* kRuc = "20100066603";
constexpr int kLineas = 10000;
const esquema::ClaveDeclaracion kClave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");

struct Cuenta {
  std::string codigo, descrip, indica;
};

// A set-up family database and an import file of kLineas lines naming the accounts of plan
// "2" in turn: balance accounts with six amounts, results accounts with their four.
struct Datos : FamiliaBench {
  std::unique_ptr<jet::Database> db;
  std::filesystem::path carpeta;
  std::vector<Cuenta> cuentas;
  std::vector<std::string> lineas;

  Datos() : db(jet::Database::Open(FamiliaBench::Base())), carpeta(root / "datos") {
    std::filesystem::create_directories(carpeta);
    std::filesystem::create_directories(root / "RPT");
    jet::Recordset rs = db->OpenSnapshot(
        "SELECT codigo, descrip, indica FROM F917BALCUEN WHERE formulario = '0917' AND plan = '2' ORDER BY codigo");
    for (; !rs.Eof(); rs.MoveNext())
      cuentas.push_back({rs["codigo"].toText(), rs["descrip"].toText(), rs["indica"].toText()});
    std::ofstream out(carpeta / "0917201000666032009.TXT", std::ios::binary);
    for (int i = 0; i < kLineas; ++i) {
      const Cuenta& c = cuentas[static_cast<std::size_t>(i) % cuentas.size()];
      const std::string n = std::to_string(1000 + i);
      const std::string linea = c.indica == "2" ? c.codigo + "|||" + n + "|" + n + "5|7|9|"
                                                : c.codigo + "|" + n + "|0|" + n + "|" + n + "3|50|30|";
      lineas.push_back(linea);
      out << linea << "\r\n";
    }
  }

  balance::DatosImportacion Importacion() const {
    return {kClave, carpeta.string(), kRuc, "EMPRESA", "2", "0917", "2009", (root / "RPT").string(), {}};
  }
};

Datos& Compartidos() {
  static Datos datos;
  return datos;
}

void BM_ImportaBalance(benchmark::State& state) {
  Datos& d = Compartidos();
  for (auto _ : state) {
    const auto r = balance::Importacion(*d.db, d.Importacion()).Ejecuta();
    if (r.transferidos != kLineas) state.SkipWithError("lines rejected");
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK(BM_ImportaBalance)->Unit(benchmark::kMillisecond)->Repetitions(Veces(7))->ReportAggregatesOnly(true);

// The same import as the window runs it: pending window events are let through before each line.
void BM_ImportaBalanceConEventos(benchmark::State& state) {
  Datos& d = Compartidos();
  for (auto _ : state) {
    const auto r = balance::Importacion(*d.db, d.Importacion()).Ejecuta([](int, int) {
      QCoreApplication::processEvents();
      return true;
    });
    if (r.transferidos != kLineas) state.SkipWithError("lines rejected");
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK(BM_ImportaBalanceConEventos)->Unit(benchmark::kMillisecond)->Repetitions(Veces(7))->ReportAggregatesOnly(true);

// The same work straight through SQLite: the statements one import ran (listed from an import
// after a first one: the transaction, the chart's accounts read, the declaration's rows emptied
// and seeded, the seeded rows read, one update per line), each text prepared once and replayed
// with the same values, each read as far as the import read it.
void BM_ImportaBalanceSqlite(benchmark::State& state) {
  Datos& d = Compartidos();
  const auto importa = [&] {
    if (balance::Importacion(*d.db, d.Importacion()).Ejecuta().transferidos != kLineas)
      throw std::runtime_error("lines rejected");
  };
  importa();
  CorreDesnudas(state, *d.db, importa);
  state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK(BM_ImportaBalanceSqlite)->Unit(benchmark::kMillisecond)->Repetitions(Veces(7))->ReportAggregatesOnly(true);

}  // namespace
