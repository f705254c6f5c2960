/*
 * Builds and runs the reads of PARAM: some methods run a statement at once and return rows or
 * text, others return SQL text with its values for the caller to run. Placeholders are positional,
 * so a clause and its values must be added in the same step and the same order. Filas and Cortes
 * share one path: the select, then Condiciones, then Orden, then Lee. No rows are kept between
 * calls.
 */
#include "tabla_codigos.h"

#include "recordset.h"
#include "vb.h"

namespace esquema {
namespace {

// Clamps first, because a negative int cast to size_t would become a huge count and cut the whole
// rest of the text.
std::size_t Cuantos(int n) { return n < 0 ? 0 : static_cast<std::size_t>(n); }

// A LIKE pattern with escape character "\" for a code pattern in which "*" is any text.
std::string PatronLike(std::string_view patron) {
  std::string like;
  for (const char c : patron) {
    if (c == '*') {
      like += '%';
    } else {
      // Characters that LIKE treats as special are escaped to stand for themselves: "1*_" becomes
      // "1%\_", which matches codes starting with 1 and ending in an underscore.
      if (c == '%' || c == '_' || c == '\\') like += '\\';
      like += c;
    }
  }
  return like;
}

// The conditions of a read of table `tabla` that `filtro` asks for, after "WHERE".
void Condiciones(std::string& sql, jet::Params& params, const std::string& tabla, const FiltroCodigos& filtro) {
  sql += " WHERE Numero = ?";
  params.emplace_back(tabla);
  if (filtro.patron) {
    sql += " AND Argumento LIKE ? ESCAPE '\\'";
    params.emplace_back(PatronLike(*filtro.patron));
  }
  // A default cut has length 0, which leaves this condition out, so an empty valorMarca with a
  // positive length is still a real comparison.
  if (filtro.marca.largo > 0) {
    sql += " AND Mid(Funcion, ?, ?) = ?";
    params.emplace_back(filtro.marca.inicio);
    params.emplace_back(filtro.marca.largo);
    params.emplace_back(filtro.valorMarca);
  }
  for (const std::string& codigo : filtro.excluidos) {
    sql += " AND Argumento <> ?";
    params.emplace_back(codigo);
  }
}

// The ORDER BY of a read; `cortado` is the alias of the cut read in place of Funcion, if any.
void Orden(std::string& sql, jet::Params& params, const OrdenCodigos& orden, const char* cortado) {
  switch (orden.por) {
    case OrdenCodigos::Por::Argumento: sql += " ORDER BY Argumento"; return;
    case OrdenCodigos::Por::ValorArgumento: sql += " ORDER BY Val(Argumento), Argumento"; return;
    case OrdenCodigos::Por::Corte:
      // Ordering by the alias reuses the cut already selected and binds nothing more; orden.corte
      // is then ignored.
      if (cortado) {
        sql += std::string(" ORDER BY ") + cortado;
      } else {
        sql += " ORDER BY Mid(Funcion, ?, ?)";
        params.emplace_back(orden.corte.inicio);
        params.emplace_back(orden.corte.largo);
      }
      sql += orden.sinCaso ? " COLLATE NOCASE, Argumento" : ", Argumento";
      return;
  }
}

// Relies on column order, not names: the code must be selected first and Funcion, or its cut,
// second.
std::vector<FilaCodigo> Lee(jet::Database& db, const std::string& sql, const jet::Params& params) {
  std::vector<FilaCodigo> filas;
  for (auto rs = db.OpenSnapshot(sql, params); !rs.Eof(); rs.MoveNext()) {
    const jet::Value& funcion = rs.Fields(1).Value();
    filas.push_back({rs.Fields(0).Value().toText(), funcion.toText(), funcion.isNull()});
  }
  return filas;
}

}  // namespace

std::string Corta(std::string_view texto, Corte corte) {
  // Positions count from 1; a start of 0 or less returns empty before the cast to an unsigned type
  // could turn a negative one into a huge position.
  if (corte.inicio < 1) return {};
  return vb::Mid(texto, static_cast<std::size_t>(corte.inicio), Cuantos(corte.largo));
}

// Funcion and Correl_param stay as database values, not text, so a null can still be told from "".
// With no ORDER BY, callers can't count on any row order.
std::vector<FilaParam> TablaCodigos::Todas(jet::Database& db) {
  std::vector<FilaParam> filas;
  for (auto rs = db.OpenSnapshot("SELECT Numero, Argumento, Funcion, Correl_param FROM Param"); !rs.Eof(); rs.MoveNext())
    filas.push_back({rs.Fields(0).Value().toText(), rs.Fields(1).Value().toText(), rs.Fields(2).Value(),
                     rs.Fields(3).Value()});
  return filas;
}

std::optional<std::string> TablaCodigos::Funcion(std::string_view argumento) const {
  auto rs = db_.OpenSnapshot("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?",
                             {jet::Value(tabla_), jet::Value(argumento)});
  if (rs.Eof()) return std::nullopt;
  return rs.Fields(0).Value().toText();
}

std::optional<std::string> TablaCodigos::Corte(std::string_view argumento, esquema::Corte corte) const {
  const auto funcion = Funcion(argumento);
  if (!funcion) return std::nullopt;
  // Cut here from the whole Funcion rather than by the database, so a null Funcion gives "" while
  // a missing row gives nullopt.
  return Corta(*funcion, corte);
}

// With cifras 4 and tope "2015", codes 20141231 and 20150601 pass and 20160101 does not; the
// descending order then puts 20150601 first. The cut appears twice in the text, so its start and
// length are bound twice.
std::optional<FilaCodigo> TablaCodigos::UltimaHasta(int cifras, std::string_view tope) const {
  const std::vector<FilaCodigo> filas = Lee(db_,
                                            "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND Mid(Argumento, ?, ?) <= ? "
                                            "ORDER BY Mid(Argumento, ?, ?) DESC, Argumento DESC LIMIT 1",
                                            {jet::Value(tabla_), jet::Value(1), jet::Value(cifras), jet::Value(tope),
                                             jet::Value(1), jet::Value(cifras)});
  if (filas.empty()) return std::nullopt;
  return filas.front();
}

std::vector<FilaCodigo> TablaCodigos::Filas(const OrdenCodigos& orden, const FiltroCodigos& filtro) const {
  std::string sql = "SELECT Argumento, Funcion FROM PARAM";
  jet::Params params;
  Condiciones(sql, params, tabla_, filtro);
  Orden(sql, params, orden, nullptr);
  return Lee(db_, sql, params);
}

std::vector<FilaCodigo> TablaCodigos::Cortes(esquema::Corte corte, const OrdenCodigos& orden,
                                             const FiltroCodigos& filtro) const {
  std::string sql = "SELECT Argumento, Mid(Funcion, ?, ?) AS Func FROM PARAM";
  // The cut's values go in first because its placeholders stand in the select list, ahead of those
  // Condiciones adds.
  jet::Params params = {jet::Value(corte.inicio), jet::Value(corte.largo)};
  Condiciones(sql, params, tabla_, filtro);
  Orden(sql, params, orden, "Func");
  return Lee(db_, sql, params);
}

ConsultaCodigos TablaCodigos::Nombres(esquema::Corte argumento, esquema::Corte nombre, bool porNombre,
                                      std::string_view sinCodigo) const {
  ConsultaCodigos c{"SELECT Mid(Argumento, ?, ?) AS codigo, Mid(Funcion, ?, ?) AS descrip FROM PARAM WHERE Numero = ?",
                    {jet::Value(argumento.inicio), jet::Value(argumento.largo), jet::Value(nombre.inicio),
                     jet::Value(nombre.largo), jet::Value(tabla_)}};
  if (!sinCodigo.empty()) {
    // Only the column is trimmed, so a sinCodigo with outer blanks would exclude nothing.
    c.sql += " AND Trim(Argumento) <> ?";
    c.params.emplace_back(sinCodigo);
  }
  if (porNombre) c.sql += " ORDER BY 2";
  return c;
}

ConsultaCodigos TablaCodigos::ImportesPorFecha(esquema::Corte importe) const {
  // Code 20240315 gives "15", "03" and "2024", joined as 15/03/2024. The sort is on that text, so
  // 31/01/2020 comes before 15/03/2024. Left is quoted because LEFT is also a join keyword.
  return {"SELECT Mid(Argumento, ?, ?) || ? || Mid(Argumento, ?, ?) || ? || \"Left\"(Argumento, ?) AS codigo, "
          "Val(Mid(Funcion, ?, ?)) AS descrip FROM PARAM WHERE Numero = ? ORDER BY 1 DESC",
          {jet::Value(7), jet::Value(2), jet::Value("/"), jet::Value(5), jet::Value(2), jet::Value("/"), jet::Value(4),
           jet::Value(importe.inicio), jet::Value(importe.largo), jet::Value(tabla_)}};
}

ConsultaCodigos TablaCodigos::UnionCorte(std::string_view alias, std::string_view columnaCodigo,
                                         esquema::Corte corte) const {
  const std::string a(alias);
  // The table filter sits inside the subquery so that the left join keeps the outer rows without a
  // code; as an outer WHERE condition it would drop them. The leading blank lets the text be
  // appended straight after a FROM clause.
  return {" LEFT JOIN (SELECT Argumento, Mid(Funcion, ?, ?) AS Corte FROM PARAM WHERE Numero = ?) AS " + a + " ON " + a +
              ".Argumento = " + std::string(columnaCodigo),
          {jet::Value(corte.inicio), jet::Value(corte.largo), jet::Value(tabla_)}};
}

ConsultaCodigos TablaCodigos::ColumnaCorte(std::string_view columnaCodigo, esquema::Corte corte) const {
  // Names resolve inside the subquery first, so an outer column that shares a name with one of
  // PARAM's must be passed qualified, or the row's code would be compared with PARAM itself.
  return {"(SELECT Mid(Funcion, ?, ?) FROM PARAM WHERE Numero = ? AND Argumento = " + std::string(columnaCodigo) + ")",
          {jet::Value(corte.inicio), jet::Value(corte.largo), jet::Value(tabla_)}};
}

}  // namespace esquema
