// A dump of a whole database, to show that an action changed nothing: every table's
// definition and rows, by upper-case table name.
#pragma once

#include <cctype>
#include <map>
#include <sstream>
#include <string>

#include "database.h"
#include "jet_fixture.h"
#include "recordset.h"

namespace testutils {

// The rows of `rs` from where it stands to its end, one line each, every value with its kind.
inline void EscribeFilas(jet::Recordset& rs, std::ostream& out) {
  for (; !rs.Eof(); rs.MoveNext()) {
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
      jet::PrintTo(rs.Fields(i).Value(), &out);
      out << "|";
    }
    out << "\n";
  }
}

// Rows in the order of all their columns, so that two dumps of the same content are equal.
inline std::map<std::string, std::string> Volcado(jet::Database& db) {
  std::map<std::string, std::string> volcado;
  for (const auto& nombre : db.TableNames()) {
    const auto def = db.GetTableDef(nombre);
    std::ostringstream out;
    out << def->name << " " << def->primaryKeyName << "(";
    for (const auto& c : def->primaryKey) out << c << ",";
    out << ")\n";
    std::string orden;
    for (std::size_t i = 0; i < def->fields.size(); ++i) {
      const auto& f = def->fields[i];
      out << f.name << " " << jet::TypeName(f) << " req=" << f.required << " zl=" << f.allowZeroLength << "\n";
      orden += (i ? "," : "") + std::to_string(i + 1);
    }
    auto rs = db.OpenSnapshot("SELECT * FROM \"" + def->name + "\" ORDER BY " + orden);
    EscribeFilas(rs, out);
    std::string clave = def->name;
    for (auto& c : clave) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    volcado[clave] = out.str();
  }
  return volcado;
}

}  // namespace testutils
