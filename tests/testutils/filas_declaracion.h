// Rows of a declaration for any of its tables, made from the table's definition: the
// declaration key (with CORREL in a history table, the declaration's mark in a working table) and, in every other column, a value of the
// column's type that differs from row to row, so that rows never collide on a key.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "clave_declaracion.h"
#include "database.h"
#include "vb.h"

namespace testutils {

// Inserts rows `desde` .. `desde + cuantas - 1` of the declaration into `tabla`. Columns named
// in `valores` (upper case) take that value in every row.
inline void InsertaFilas(jet::Database& db, const std::string& tabla, const esquema::ClaveDeclaracion& clave,
                         int desde, int cuantas, const std::map<std::string, jet::Value>& valores = {}) {
  const auto def = db.GetTableDef(tabla);
  if (!def) throw std::runtime_error("no table " + tabla);
  std::map<std::string, jet::Value> fijos = {{"TIP_DOC_D", 6},
                                             {"DOC_ID_D", clave.Ruc()},
                                             {"PERIODO", clave.Periodo()},
                                             {"FORMULARIO", clave.Formulario()}};
  if (clave.Historica()) fijos["CORREL"] = clave.Correl();
  // A working table's mark: the working declaration's, or the sent copy's correlative.
  for (const auto& f : def->fields)
    if (f.defaultText && jet::SameName(f.name, esquema::kMarcaTrabajo)) fijos[vb::UCase(f.name)] = clave.MarcaTrabajo();
  for (const auto& [columna, valor] : valores) fijos[columna] = valor;

  std::string columnas, marcas;
  for (const auto& f : def->fields) {
    columnas += (columnas.empty() ? "\"" : ", \"") + f.name + "\"";
    marcas += marcas.empty() ? "?" : ", ?";
  }
  const std::string sql = "INSERT INTO \"" + def->name + "\" (" + columnas + ") VALUES (" + marcas + ")";
  for (int n = desde; n < desde + cuantas; ++n) {
    jet::Params params;
    for (const auto& f : def->fields) {
      if (const auto it = fijos.find(vb::UCase(f.name)); it != fijos.end()) {
        params.push_back(it->second);
        continue;
      }
      const std::string cifras = std::to_string(n);
      switch (f.type) {
        case jet::dbText:
          params.emplace_back(cifras.size() > static_cast<std::size_t>(f.size) && f.size > 0
                                  ? cifras.substr(cifras.size() - static_cast<std::size_t>(f.size))
                                  : cifras);
          break;
        case jet::dbDate: params.emplace_back(vb::Date{2010, 1 + n % 12, 1 + n % 28}); break;
        case jet::dbByte: params.emplace_back(n % 250); break;
        case jet::dbBoolean: params.emplace_back(n % 2 == 0); break;
        default: params.emplace_back(n); break;
      }
    }
    db.Execute(sql, params);
  }
}

}  // namespace testutils
