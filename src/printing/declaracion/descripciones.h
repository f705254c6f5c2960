// The names the printed lists show for the codes of their rows: document types, asset types,
// vehicle categories and the slices of any code row. One object per list: each code table is
// read at its first use and kept for the list, since nothing changes it while a report is
// written. A database error is thrown to the caller, which ends the report.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jet {
class Database;
}

namespace printing {

class Descripciones {
 public:
  explicit Descripciones(jet::Database& db) : db_(db) {}

  // The short name of a document type (table 044, positions 32 to 42, trimmed), among the types
  // flagged "1" at position 82: the first row whose code, formatted "00", equals the trimmed
  // code formatted "00" ("6" and "06" are one type). Exactly "99" is "CONSOLIDADO" and exactly
  // "0" "OTROS"; anything else without a row is empty.
  std::string TipoDoc(std::string_view codigo);
  // The name of an asset type (table 848, positions 1 to 30, trimmed), matched as TipoDoc
  // matches; empty without a row.
  std::string Activo(std::string_view codigo);
  // `largo` characters of Funcion from position `inicio` of the row of table `tabla` with
  // exactly that code, as stored (blanks kept); empty without a row. In table 044 a slice that
  // trims to "OTROS" is empty.
  std::string Param(std::string_view tabla, std::string_view codigo, int largo, int inicio = 1);

  // A vehicle category: the code, " : " and its engine sizes, for "A2", "A3" and "A4" exactly;
  // empty for any other code.
  static std::string Categoria(std::string_view codigo);

 private:
  using Nombres = std::vector<std::pair<std::string, std::string>>;  // code formatted "00", name
  static std::string Busca(const Nombres& nombres, std::string_view codigo);
  Nombres Lee(std::string_view tabla, bool marcados, int inicio, int largo);

  jet::Database& db_;
  std::optional<Nombres> tiposDoc_, activos_;
  std::map<std::pair<std::string, std::string>, std::optional<std::string>> funciones_;
};

}  // namespace printing
