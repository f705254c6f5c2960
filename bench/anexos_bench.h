// A declaration with N annex rows spread over the families of the working copies (beside as
// many rows of another taxpayer) and a trial balance on the 1,056 accounts of plan "2", for the
// benchmarks of the opening.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "copias_trabajo.h"
#include "esquema.h"
#include "familia_bench.h"

namespace anexos_bench {

inline constexpr const char* kRuc = "20100066603";
inline constexpr const char* kOtroRuc = "20999999999";

// Row i's value of a field: base-36 digits for texts (the low ones that fit), so that every
// key of a family differs; numbers and dates that fit their type.
inline jet::Value Valor(const jet::FieldDef& f, long i) {
  switch (f.type) {
    case jet::dbByte: return static_cast<int>(i % 256);
    case jet::dbInteger:
    case jet::dbLong: return i;
    case jet::dbDouble: return static_cast<double>(i) + 0.5;
    case jet::dbDate: return vb::Date{2009, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)};
    default: {
      std::string digitos;
      for (long n = i; n > 0 || digitos.empty(); n /= 36)
        digitos.insert(digitos.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
      return digitos.substr(digitos.size() > static_cast<std::size_t>(f.size) ? digitos.size() - f.size : 0);
    }
  }
}

struct Base : FamiliaBench {
  std::unique_ptr<jet::Database> db;

  explicit Base(long filas) : db(jet::Database::Open(FamiliaBench::Base())) {
    const std::vector<std::string> tablas = copias_trabajo::TablasTrabajo();
    const long familias = static_cast<long>(tablas.size()) - 1;  // the trial balance is seeded
    db->BeginTrans();
    for (long f = 0; f < familias; ++f) {
      const jet::TableDef& def = *esquema::BuscaTabla(esquema::BuscaFamilia(tablas[f])->almacenada);
      const long cuantas = filas / familias + (f < filas % familias ? 1 : 0);
      for (const char* ruc : {kRuc, kOtroRuc})
        for (long i = 0; i < cuantas; ++i) Inserta(def, ruc, i);
    }
    for (const jet::Value& codigo : Columna(db->OpenSnapshot("SELECT codigo FROM F917BALCUEN WHERE plan = '2'")))
      db->Execute("INSERT INTO F917BALANCE (tip_doc_d, doc_id_d, Periodo, formulario, codigo, saldos_ini_d, "
                  "mov_ejerci_d, suma_mayor_d, saldo_deudor, cuenta_bal_a, result_nat_g) "
                  "VALUES (6, ?, '2009', '0917', ?, '1500', '200', '1700', '1700', '1700', '35')",
                  {kRuc, codigo});
    db->CommitTrans();
  }

  void Inserta(const jet::TableDef& def, const char* ruc, long i) {
    std::string columnas, marcas;
    jet::Params valores;
    for (const jet::FieldDef& f : def.fields) {
      columnas += (columnas.empty() ? "" : ", ") + f.name;
      marcas += marcas.empty() ? "?" : ", ?";
      const std::string n = vb::LCase(f.name);
      valores.push_back(n == "tip_doc_d"    ? jet::Value(6)
                        : n == "doc_id_d"   ? jet::Value(ruc)
                        : n == "periodo"    ? jet::Value("2009")
                        : n == "formulario" ? jet::Value("0917")
                                            : Valor(f, i));
    }
    db->Execute("INSERT INTO " + def.name + " (" + columnas + ") VALUES (" + marcas + ")", valores);
  }

  static std::vector<jet::Value> Columna(jet::Recordset rs) {
    std::vector<jet::Value> v;
    for (; !rs.Eof(); rs.MoveNext()) v.push_back(rs.Fields(0).Value());
    return v;
  }
};

inline Base& BaseDe(long filas) {
  static std::map<long, std::unique_ptr<Base>> bases;
  auto& base = bases[filas];
  if (!base) base = std::make_unique<Base>(filas);
  return *base;
}

}  // namespace anexos_bench
