#include "listas_param.h"

#include <algorithm>

#include "cutilitario.h"
#include "recordset.h"
#include "vb.h"

namespace {

constexpr int kAnchoBlanco = 75;
constexpr int kAnchoDescripcionPrimero = 170;
constexpr int kAnchoCodigoPrimero = 15;
constexpr int kAnchoCodigoPatron = 12;
constexpr int kBlancosSinDescripcion = 15;
constexpr int kSeparacion = 5;
constexpr int kFinalCodigo = 10;

// Text alignment of the utility component; it keeps no state.
const cUtilitario& Util() {
  static const cUtilitario util;
  return util;
}

std::vector<std::string> Empieza(int blancoPrimero) {
  std::vector<std::string> items;
  if (blancoPrimero != 0) items.push_back(listas_param::ItemBlanco());
  return items;
}

// The slice of Funcion as the item shows it: none when its first 15 characters are blanks.
std::string Descripcion(const std::string& slice) {
  return vb::Trim(vb::Left(slice, kBlancosSinDescripcion)).empty() ? std::string() : slice;
}

// The ORDER BY of the fillers: the code, or the description compared as text.
const char* Orden(int columnaOrden) {
  return columnaOrden == 2 ? " ORDER BY Func COLLATE NOCASE, Argumento" : " ORDER BY Argumento";
}

// A LIKE pattern with escape character "\" for a code pattern in which "*" is any text.
std::string PatronLike(std::string_view patron) {
  std::string like;
  for (const char c : patron) {
    if (c == '*') {
      like += '%';
    } else {
      if (c == '%' || c == '_' || c == '\\') like += '\\';
      like += c;
    }
  }
  return like;
}

std::size_t Cuantos(int n) { return n < 0 ? 0 : static_cast<std::size_t>(n); }

}  // namespace

namespace listas_param {

std::string ItemBlanco() { return vb::Space(kAnchoBlanco); }

std::vector<std::string> TipoDoc(jet::Database& db, int posicionMarca, int blancoPrimero, int inicioNombre, int largoNombre,
                                 const std::vector<std::string>& excluidos) {
  std::vector<std::string> items = Empieza(blancoPrimero);
  auto rs = db.OpenSnapshot(
      "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND Mid(Funcion, ?, 1) = ? "
      "ORDER BY Mid(Funcion, 56, 2), Argumento",
      {jet::Value("044"), jet::Value(posicionMarca), jet::Value("1")});
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string codigo = vb::Format(std::string_view(vb::Trim(rs.Fields(0).Value().toText())), "00");
    if (std::ranges::find(excluidos, codigo) != excluidos.end()) continue;
    const std::string funcion = rs.Fields(1).Value().toText();
    items.push_back(codigo + "  -  " +
                    Util().JustificaIzq(vb::Mid(funcion, Cuantos(inicioNombre), Cuantos(largoNombre)), 60) +
                    vb::Trim(vb::Mid(funcion, 46, 2)) + " " + vb::Trim(vb::Mid(funcion, 128, 1)) + " " +
                    vb::Trim(vb::Mid(funcion, 130, 1)));
  }
  return items;
}

std::vector<std::string> ComboParam(jet::Database& db, std::string_view tabla, const std::vector<std::string>& codigosExcluidos,
                                    int longitud, int inicio, int descripcionPrimero, int blancoPrimero,
                                    int columnaOrden) {
  std::vector<std::string> items = Empieza(blancoPrimero);
  std::string sql = "SELECT Argumento, Mid(Funcion, ?, ?) AS Func FROM PARAM WHERE Numero = ?";
  jet::Params params = {jet::Value(inicio), jet::Value(longitud), jet::Value(tabla)};
  for (const std::string& codigo : codigosExcluidos) {
    sql += " AND Argumento <> ?";
    params.emplace_back(codigo);
  }
  sql += Orden(columnaOrden);
  auto rs = db.OpenSnapshot(sql, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string codigo = rs.Fields(0).Value().toText();
    const std::string descripcion = Descripcion(rs.Fields(1).Value().toText());
    items.push_back(descripcionPrimero != 0
                        ? Util().JustificaIzq(descripcion, kAnchoDescripcionPrimero) + codigo
                        : Util().JustificaIzq(codigo, kAnchoCodigoPrimero) + vb::Space(kSeparacion) + descripcion);
  }
  return items;
}

std::vector<std::string> ComboParamLike(jet::Database& db, std::string_view tabla, std::string_view patronCodigo, int longitud,
                                        int inicio, int blancoPrimero, int columnaOrden,
                                        const std::optional<MarcaFuncion>& marca) {
  std::vector<std::string> items = Empieza(blancoPrimero);
  std::string sql =
      "SELECT Argumento, Mid(Funcion, ?, ?) AS Func FROM PARAM WHERE Numero = ? AND Argumento LIKE ? ESCAPE '\\'";
  jet::Params params = {jet::Value(inicio), jet::Value(longitud), jet::Value(tabla), jet::Value(PatronLike(patronCodigo))};
  if (marca) {
    sql += " AND Mid(Funcion, ?, 1) = ?";
    params.emplace_back(marca->posicion);
    params.emplace_back(marca->valor);
  }
  sql += Orden(columnaOrden);
  auto rs = db.OpenSnapshot(sql, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    items.push_back(Util().JustificaIzq(rs.Fields(0).Value().toText(), kAnchoCodigoPatron) + vb::Space(kSeparacion) +
                    Descripcion(rs.Fields(1).Value().toText()));
  }
  return items;
}

std::string ClaveInicio(std::string_view item, int n) { return vb::Trim(vb::Left(item, Cuantos(n))); }

std::string ClaveFinal(std::string_view item, int n) {
  return vb::Left(vb::Trim(vb::Right(item, kFinalCodigo)), Cuantos(n));
}

}  // namespace listas_param
