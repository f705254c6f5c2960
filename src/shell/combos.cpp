#include "combos.h"

#include <QVariant>

#include "combo_box.h"
#include "cutilitario.h"
#include "list_grid.h"
#include "recordset.h"
#include "shared_state.h"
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

jet::Database& Base() {
  if (!goBaseDatos) throw jet::Error::Of(91);
  return *goBaseDatos;
}

void Vacia(ui::ComboBox& combo, int blancoPrimero) {
  combo.Clear();
  if (blancoPrimero != 0) combo.AddItem(vb::Space(kAnchoBlanco));
}

// The slice of Funcion as the item shows it: none when its first 15 characters are blanks.
std::string Descripcion(const std::string& slice) {
  return vb::Trim(vb::Left(slice, kBlancosSinDescripcion)).empty() ? std::string() : slice;
}

void LlenaTipoDoc(ui::ComboBox& combo, int posicionMarca, int blancoPrimero, int inicioNombre, int largoNombre) {
  Vacia(combo, blancoPrimero);
  auto rs = Base().OpenSnapshot(
      "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND Mid(Funcion, ?, 1) = ? "
      "ORDER BY Mid(Funcion, 56, 2), Argumento",
      {jet::Value("044"), jet::Value(posicionMarca), jet::Value("1")});
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string codigo = vb::Format(std::string_view(vb::Trim(rs.Fields(0).Value().toText())), "00");
    if (codigo == "02" || codigo == "03") continue;
    const std::string funcion = rs.Fields(1).Value().toText();
    combo.AddItem(codigo + "  -  " + Util().JustificaIzq(vb::Mid(funcion, inicioNombre, largoNombre), 60) +
                  vb::Trim(vb::Mid(funcion, 46, 2)) + " " + vb::Trim(vb::Mid(funcion, 128, 1)) + " " +
                  vb::Trim(vb::Mid(funcion, 130, 1)));
  }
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

void Selecciona(ui::ComboBox& combo, std::string_view valor, const auto& clave) {
  if (combo.ListCount() == 0) return;
  const std::string buscado = vb::Trim(valor);
  for (int i = 0; i < combo.ListCount(); ++i) {
    combo.SetListIndex(i);
    if (clave(combo.List(i)) == buscado) return;
  }
}

std::size_t Cuantos(int n) { return n < 0 ? 0 : static_cast<std::size_t>(n); }

void ListaGrilla(ui::ListGrid& grilla, std::string_view columna, std::string_view tabla, int inicio, int longitud,
                 bool valoresNumericos) {
  ui::GridColumn& destino = grilla.Columns(columna);
  auto rs = Base().OpenSnapshot("SELECT Funcion, Argumento FROM PARAM WHERE Numero = ? ORDER BY Val(Argumento), Argumento",
                                {jet::Value(tabla)});
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string codigo = rs.Fields(1).Value().toText();
    const QVariant valor = valoresNumericos ? QVariant(vb::Val(codigo)) : QVariant(QString::fromStdString(codigo));
    destino.AddValueItem(valor, vb::Mid(rs.Fields(0).Value().toText(), Cuantos(inicio), Cuantos(longitud)));
  }
}

}  // namespace

namespace combos {

void LlenaTipoDocCorto(ui::ComboBox& combo, int posicionMarca, int blancoPrimero) {
  LlenaTipoDoc(combo, posicionMarca, blancoPrimero, 32, 11);
}

void LlenaTipoDocLargo(ui::ComboBox& combo, int posicionMarca, int blancoPrimero) {
  LlenaTipoDoc(combo, posicionMarca, blancoPrimero, 1, 30);
}

void LlenaComboParam(ui::ComboBox& combo, std::string_view tabla, const std::vector<std::string>& codigosExcluidos,
                     int longitud, int inicio, int descripcionPrimero, int blancoPrimero, int columnaOrden) {
  Vacia(combo, blancoPrimero);
  std::string sql = "SELECT Argumento, Mid(Funcion, ?, ?) AS Func FROM PARAM WHERE Numero = ?";
  jet::Params params = {jet::Value(inicio), jet::Value(longitud), jet::Value(tabla)};
  for (const std::string& codigo : codigosExcluidos) {
    sql += " AND Argumento <> ?";
    params.emplace_back(codigo);
  }
  sql += Orden(columnaOrden);
  auto rs = Base().OpenSnapshot(sql, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string codigo = rs.Fields(0).Value().toText();
    const std::string descripcion = Descripcion(rs.Fields(1).Value().toText());
    combo.AddItem(descripcionPrimero != 0
                      ? Util().JustificaIzq(descripcion, kAnchoDescripcionPrimero) + codigo
                      : Util().JustificaIzq(codigo, kAnchoCodigoPrimero) + vb::Space(kSeparacion) + descripcion);
  }
}

void LlenaComboParamLike(ui::ComboBox& combo, std::string_view tabla, std::string_view patronCodigo, int longitud,
                         int inicio, int blancoPrimero, int columnaOrden, const std::optional<MarcaFuncion>& marca) {
  Vacia(combo, blancoPrimero);
  std::string sql =
      "SELECT Argumento, Mid(Funcion, ?, ?) AS Func FROM PARAM WHERE Numero = ? AND Argumento LIKE ? ESCAPE '\\'";
  jet::Params params = {jet::Value(inicio), jet::Value(longitud), jet::Value(tabla), jet::Value(PatronLike(patronCodigo))};
  if (marca) {
    sql += " AND Mid(Funcion, ?, 1) = ?";
    params.emplace_back(marca->posicion);
    params.emplace_back(marca->valor);
  }
  sql += Orden(columnaOrden);
  auto rs = Base().OpenSnapshot(sql, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    combo.AddItem(Util().JustificaIzq(rs.Fields(0).Value().toText(), kAnchoCodigoPatron) + vb::Space(kSeparacion) +
                  Descripcion(rs.Fields(1).Value().toText()));
  }
}

void SeleccionaComboInicio(ui::ComboBox& combo, std::string_view valor, int n) {
  Selecciona(combo, valor, [n](const std::string& item) { return vb::Trim(vb::Left(item, Cuantos(n))); });
}

void SeleccionaComboFinal(ui::ComboBox& combo, std::string_view valor, int n) {
  Selecciona(combo, valor,
             [n](const std::string& item) { return vb::Left(vb::Trim(vb::Right(item, kFinalCodigo)), Cuantos(n)); });
}

void ListaTipoDocGrilla(ui::ListGrid& grilla, std::string_view columna) {
  ListaGrilla(grilla, columna, "044", 32, 11, true);
}

void ListaParamGrilla(ui::ListGrid& grilla, std::string_view columna, std::string_view tabla, int inicio, int longitud,
                      bool valoresNumericos) {
  ListaGrilla(grilla, columna, tabla, inicio, longitud, valoresNumericos);
}

}  // namespace combos
