// The code tables shared with the family's other programs, all in PARAM: table `Numero` holds
// one row per code (`Argumento`, compared without regard to case) whose `Funcion` is a text of
// fields at fixed positions, each read by its cut. Every read of PARAM goes through here: by
// table (its rows, in an order, less some codes), by argument (one code's row) and by cut (a
// slice of Funcion, cut by the database so that it orders and compares the slice).
//
// Each read reads the database it is given, afresh; every value is a bound parameter; a
// database error reaches the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"

namespace esquema {

// A slice of a text: `largo` characters from position `inicio` (the first is 1), as Mid cuts.
struct Corte {
  int inicio = 1;
  int largo = 0;
};

// The text cut from `texto`, as the database's Mid cuts it (a negative length cuts nothing).
std::string Corta(std::string_view texto, Corte corte);

// A code row as read: its code, and its Funcion ("" when null) or the cut of it asked for.
struct FilaCodigo {
  std::string argumento = {};
  std::string funcion = {};
  bool nula = false;  // Funcion is null
};

// The order of a table's rows; each order ends by the code.
struct OrdenCodigos {
  enum class Por {
    Argumento,       // the code, without regard to case
    ValorArgumento,  // the code's number (Val), then the code
    Corte,           // the cut `corte` of Funcion as text (without regard to case when `sinCaso`)
  };
  Por por = Por::Argumento;
  Corte corte = {};
  bool sinCaso = false;
};

// Which rows of a table a read keeps.
struct FiltroCodigos {
  std::vector<std::string> excluidos = {};  // codes left out, as the column compares them
  // When given, the codes it matches: "*" any text, any other character itself, without regard
  // to case.
  std::optional<std::string> patron = {};
  // When `marca.largo` > 0, the rows whose cut `marca` of Funcion is `valorMarca`.
  Corte marca = {};
  std::string valorMarca = {};
};

// A query for a model that takes its text: the text with ? placeholders and their values.
struct ConsultaCodigos {
  std::string sql = {};
  jet::Params params = {};
};

// A code row as stored, with its correlative: what the set-up's loader compares before it writes.
struct FilaParam {
  std::string numero = {}, argumento = {};
  jet::Value funcion = {}, correl = {};
};

class TablaCodigos {
 public:
  // Every row of every code table as stored, values as SQLite holds them (the set-up's loader
  // writes only the rows that differ from them).
  static std::vector<FilaParam> Todas(jet::Database& db);

  TablaCodigos(jet::Database& db, std::string_view tabla) : db_(db), tabla_(tabla) {}

  const std::string& Tabla() const { return tabla_; }

  // ---- By argument ----

  // Funcion of the row of exactly that code ("" when null); none when there is no row.
  std::optional<std::string> Funcion(std::string_view argumento) const;
  bool Existe(std::string_view argumento) const { return Funcion(argumento).has_value(); }
  // The cut of Funcion of that code's row, as stored; none when there is no row.
  std::optional<std::string> Corte(std::string_view argumento, esquema::Corte corte) const;
  // The row of the greatest code whose first `cifras` characters are not after `tope` (compared
  // as text; among equal ones, the greatest code); none when there is none.
  std::optional<FilaCodigo> UltimaHasta(int cifras, std::string_view tope) const;

  // ---- By table ----

  // The rows, in `orden`, that `filtro` keeps, with their whole Funcion.
  std::vector<FilaCodigo> Filas(const OrdenCodigos& orden = {}, const FiltroCodigos& filtro = {}) const;
  // As Filas, with the cut `corte` of Funcion in place of the whole; OrdenCodigos::Por::Corte
  // then orders by this cut.
  std::vector<FilaCodigo> Cortes(esquema::Corte corte, const OrdenCodigos& orden = {},
                                 const FiltroCodigos& filtro = {}) const;

  // ---- Queries for models and data controls ----

  // The columns `codigo` (the cut `argumento` of the code) and `descrip` (the cut `nombre` of
  // Funcion) of the rows whose trimmed code is not `sinCodigo` (every row when empty), ordered
  // by `descrip` when `porNombre`, else as the table keeps them.
  ConsultaCodigos Nombres(esquema::Corte argumento, esquema::Corte nombre, bool porNombre,
                          std::string_view sinCodigo = {}) const;
  // The columns `codigo` (a code "yyyymmdd…" shown "dd/mm/yyyy") and `descrip` (the number of
  // the cut `importe` of Funcion), ordered by `codigo` as text, from the last.
  ConsultaCodigos ImportesPorFecha(esquema::Corte importe) const;
  // A join for another query: " LEFT JOIN … AS `alias` ON …", whose column `alias`.Corte is
  // the cut `corte` of Funcion of this table's row whose code is `columnaCodigo` of that query
  // (null without the row; a code has one row at most, so the join adds no row). `alias` and
  // `columnaCodigo` are names the program writes, never outside input. Its values come after
  // those of the query's earlier placeholders and before those of its later ones.
  ConsultaCodigos UnionCorte(std::string_view alias, std::string_view columnaCodigo, esquema::Corte corte) const;
  // The same cut as a column of another query: "(SELECT …)", the cut `corte` of Funcion of this
  // table's row whose code is `columnaCodigo` of that query, null without the row. A query
  // ordered and read by windows looks up only the rows it gives, where the join looks up every
  // row it sorts. Names and values as for UnionCorte.
  ConsultaCodigos ColumnaCorte(std::string_view columnaCodigo, esquema::Corte corte) const;

 private:
  jet::Database& db_;
  std::string tabla_;
};

}  // namespace esquema
