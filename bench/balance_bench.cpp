// The trial-balance import of a file of 10,000 lines over the chart of plan "2": reading and
// checking the file, emptying and seeding the declaration's working trial balance and storing
// every line, in one transaction; then the same as the import window runs it, letting window events through
// before each line. Beside them, the bare SQLite cost of the same writes: the same seeding
// rows and the same row updates, prepared once and replayed in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "database.h"
#include "familia_bench.h"
#include "importacion.h"
#include "recordset.h"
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

// Runs a prepared statement once; a failure stops the benchmark with SQLite's message.
bool Paso(benchmark::State& state, sqlite3* db, sqlite3_stmt* s) {
  if (sqlite3_step(s) == SQLITE_DONE) return true;
  state.SkipWithError(sqlite3_errmsg(db));
  return false;
}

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

// The same writes straight through SQLite: the emptying of the declaration's rows, the seeding
// inserts with its key and one update per line with the values the import stores, all prepared
// beforehand.
void BM_ImportaBalanceSqlite(benchmark::State& state) {
  Datos& d = Compartidos();
  struct Cambio {
    std::string sql;
    std::vector<std::string> valores;
    long long fila = 0;
  };
  // The row each account is seeded into: the rows are numbered as they are added (the
  // declaration's rows are the table's only ones).
  std::map<std::string, long long> fila;
  for (std::size_t i = 0; i < d.cuentas.size(); ++i) fila[d.cuentas[i].codigo] = static_cast<long long>(i) + 1;
  std::vector<Cambio> cambios;
  std::map<std::string, std::string> indica;
  for (const Cuenta& c : d.cuentas) indica[c.codigo] = c.indica;
  for (const std::string& linea : d.lineas) {
    const balance::LineaRevisada r = balance::RevisaLinea(linea, [&](const std::string& codigo) {
      return std::optional<std::string>(indica.at(codigo));
    });
    const auto columnas = balance::ColumnasDe(r.clase, r.campos);
    Cambio cambio;
    for (int k = 0; k < balance::kImportes; ++k) {
      if (!columnas[k]) continue;
      cambio.sql += (cambio.sql.empty() ? "" : ", ") + std::string(balance::kColumnas[k]) + " = ?";
      cambio.valores.push_back(*columnas[k]);
    }
    if (cambio.sql.empty()) continue;  // the closing account's line writes nothing
    cambio.sql = "UPDATE TMPF917BALANCE SET " + cambio.sql + " WHERE rowid = ?";
    cambio.fila = fila.at(r.campos[0]);
    cambios.push_back(std::move(cambio));
  }

  sqlite3* db = nullptr;
  sqlite3_open(d.Base().c_str(), &db);
  std::map<std::string, sqlite3_stmt*> preparadas;
  const auto prepara = [&](const std::string& sql) {
    sqlite3_stmt*& s = preparadas[sql];
    if (!s) sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    return s;
  };
  const auto texto = [](sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
  };
  // The declaration's working key: the stored key's four columns and the mark.
  const std::string ruc = kClave.Ruc(), periodo = kClave.Periodo(), formulario = kClave.Formulario(),
                    marca = kClave.MarcaTrabajo();
  const auto clave = [&](sqlite3_stmt* s) {
    sqlite3_bind_int(s, 1, esquema::kTipoDocRuc);
    texto(s, 2, ruc);
    texto(s, 3, periodo);
    texto(s, 4, formulario);
    texto(s, 5, marca);
  };
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Emptied of its only rows, the table numbers its rows from 1 again.
    sqlite3_stmt* vacia = prepara(
        "DELETE FROM TMPF917BALANCE WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND formulario = ? AND "
        "correl = ?");
    clave(vacia);
    bool bien = Paso(state, db, vacia);
    sqlite3_reset(vacia);
    sqlite3_stmt* inserta = prepara(
        "INSERT INTO TMPF917BALANCE (tip_doc_d, doc_id_d, periodo, formulario, correl, codigo, descrip) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const Cuenta& c : d.cuentas) {
      clave(inserta);
      texto(inserta, 6, c.codigo);
      texto(inserta, 7, c.descrip);
      bien = Paso(state, db, inserta) && bien;
      sqlite3_reset(inserta);
    }
    for (const Cambio& c : cambios) {
      sqlite3_stmt* s = prepara(c.sql);
      for (std::size_t i = 0; i < c.valores.size(); ++i) texto(s, static_cast<int>(i) + 1, c.valores[i]);
      sqlite3_bind_int64(s, static_cast<int>(c.valores.size()) + 1, c.fila);
      bien = Paso(state, db, s) && bien;
      sqlite3_reset(s);
    }
    if (!bien) break;
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  for (auto& [sql, s] : preparadas) sqlite3_finalize(s);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK(BM_ImportaBalanceSqlite)->Unit(benchmark::kMillisecond)->Repetitions(Veces(7))->ReportAggregatesOnly(true);

}  // namespace
