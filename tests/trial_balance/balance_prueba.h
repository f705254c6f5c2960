// The family installation brought up to date by the set-up program (so the chart of accounts
// is loaded), the shared state the trial balance reads, and helpers to fill and look at one
// declaration's working trial balance (the family taxpayer's working declaration unless told).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "cutilitario.h"
#include "family_fixture.h"
#include "familia.h"
#include "recordset.h"
#include "reglas_balance.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace balance::prueba {

inline constexpr const char* kRuc = familia::kRucDemo;  // "20100066603"
inline constexpr const char* kArchivo = "0917201000666032009.TXT";

// The declaration the tests work on: the family taxpayer's working declaration of 2009.
inline esquema::ClaveDeclaracion Declaracion() { return esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"); }

// Adds a working row of declaration `clave` to the trial balance: the key, the mark and the
// columns given.
inline void FilaBalance(jet::Database& db, const std::vector<std::pair<std::string, jet::Value>>& columnas,
                        const esquema::ClaveDeclaracion& clave = Declaracion()) {
  const auto valores = clave.ValoresTrabajo();
  std::string nombres = valores.columnas, marcas = valores.marcas;
  jet::Params params = valores.params;
  for (const auto& [columna, valor] : columnas) {
    nombres += ", " + columna;
    marcas += ", ?";
    params.push_back(valor);
  }
  db.Execute("INSERT INTO TMPF917BALANCE (" + nombres + ") VALUES (" + marcas + ")", params);
}

inline std::string LeeBytes(const std::filesystem::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void EscribeBytes(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file of tests/fixtures/trial_balance.
inline std::filesystem::path Fixture(const std::string& nombre) {
  const std::filesystem::path ruta = std::filesystem::path(DC917_FIXTURES) / "trial_balance" / nombre;
  EXPECT_TRUE(std::filesystem::is_regular_file(ruta)) << ruta;
  return ruta;
}

class BalanceBase : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = family_.Open();
    gsFormulario = "0917";
    gsPeriodo = "2009";
    gsRutaTmp = (family_.systemFolder() / "TMP").string() + "/";
    gsRutaRpt = (family_.systemFolder() / "RPT").string();
    goUtil = std::make_unique<cUtilitario>();
  }

  // Every working row of declaration `clave` in table order: the code, then the fourteen
  // amounts as stored (Null shown as "<null>").
  std::vector<std::vector<std::string>> Tabla(const esquema::ClaveDeclaracion& clave = Declaracion()) {
    std::string columnas = "codigo";
    for (const auto c : kColumnas) columnas += ", " + std::string(c);
    std::vector<std::vector<std::string>> filas;
    const auto donde = clave.DondeTrabajo();
    jet::Recordset rs = db_->OpenSnapshot(
        "SELECT " + columnas + " FROM TMPF917BALANCE WHERE " + donde.sql + " ORDER BY rowid", donde.params);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::vector<std::string> fila;
      for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
        const jet::Value& v = rs.Fields(i).Value();
        fila.push_back(v.isNull() ? "<null>" : v.toText());
      }
      filas.push_back(std::move(fila));
    }
    return filas;
  }

  // The fourteen amounts of one account's row of declaration `clave`, by column name.
  std::map<std::string, std::string> Fila(const std::string& codigo,
                                          const esquema::ClaveDeclaracion& clave = Declaracion()) {
    for (const auto& fila : Tabla(clave)) {
      if (fila[0] != codigo) continue;
      std::map<std::string, std::string> m;
      for (int k = 0; k < kImportes; ++k) m[std::string(kColumnas[k])] = fila[static_cast<std::size_t>(k) + 1];
      return m;
    }
    ADD_FAILURE() << "no row " << codigo;
    return {};
  }

  // A working trial balance of a few accounts with amounts, as an earlier edit would leave it.
  void TablaPrevia() {
    db_->Execute("DELETE FROM TMPF917BALANCE");
    FilaBalance(*db_, {{"codigo", "101"}, {"descrip", "Caja"}, {"saldos_ini_d", "777"}, {"suma_mayor_d", "777"}});
    FilaBalance(*db_, {{"codigo", "601"}, {"descrip", "Mercaderías"}, {"mov_ejerci_h", "5"}});
  }

  // The working rows of declaration `clave`.
  long long Filas(const esquema::ClaveDeclaracion& clave = Declaracion()) {
    const auto donde = clave.DondeTrabajo();
    return db_->Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE " + donde.sql, donde.params).toInt();
  }

  testutils::FamilyFixture family_{testutils::Estado::Actualizada};
  testutils::ScriptedModalHost host_;
  std::unique_ptr<jet::Database> db_;
};

}  // namespace balance::prueba
