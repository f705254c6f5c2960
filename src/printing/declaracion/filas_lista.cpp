#include "filas_lista.h"

#include <charconv>

#include "esquema.h"
#include "recordset.h"
#include "vb.h"

namespace printing {
namespace {

// The name's prefix and the rest: "tipodoc:tip_documento" -> {"tipodoc", "tip_documento"}.
std::pair<std::string_view, std::string_view> Corta(std::string_view nombre) {
  const auto dos = nombre.find(':');
  if (dos == std::string_view::npos) return {{}, nombre};
  return {nombre.substr(0, dos), nombre.substr(dos + 1)};
}

int Numero(std::string_view texto) {
  int n = 0;
  std::from_chars(texto.data(), texto.data() + texto.size(), n);
  return n;
}

// The column a name reads: what follows its last ":".
std::string_view ColumnaDe(std::string_view nombre) {
  const auto dos = nombre.rfind(':');
  return dos == std::string_view::npos ? nombre : nombre.substr(dos + 1);
}

std::string Texto(const jet::Value& v) {
  return v.isDate() ? vb::FormatDate(v.date(), "dd/mm/yyyy") : v.toText();
}

}  // namespace

FilasLista::FilasLista(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view tabla,
                       const Condicion& condicion, std::string_view orden)
    : descripciones_(db) {
  const auto donde = clave.Donde();
  std::string sql = "SELECT * FROM " + clave.Tabla(tabla) + " WHERE " + donde.sql;
  jet::Params params = donde.params;
  if (!condicion.sql.empty()) {
    sql += " AND ";
    sql += condicion.sql;
    params.push_back(condicion.texto.empty() ? jet::Value(condicion.numero) : jet::Value(condicion.texto));
  }
  std::string orden_sql(orden);
  if (const esquema::Familia* familia = esquema::BuscaFamilia(tabla))
    for (const std::string& c : familia->claveFila) orden_sql += (orden_sql.empty() ? "" : ", ") + c;
  if (!orden_sql.empty()) sql += " ORDER BY " + orden_sql;
  jet::Recordset rs = db.OpenSnapshot(sql, params);
  for (std::size_t i = 0; i < rs.FieldCount(); ++i) columnas_.emplace(vb::UCase(rs.Fields(i).Name()), i);
  filas_ = rs.TakeRows();
}

const jet::Value& FilasLista::Columna(int fila, std::string_view columna) const {
  static const jet::Value kNulo;
  const auto it = columnas_.find(vb::UCase(columna));
  return it == columnas_.end() ? kNulo : filas_[static_cast<std::size_t>(fila)][it->second];
}

bool FilasLista::Nulo(int fila, std::string_view nombre) const { return Columna(fila, ColumnaDe(nombre)).isNull(); }

std::string FilasLista::Valor(int fila, std::string_view nombre) {
  auto texto = [&](std::string_view columna) { return Texto(Columna(fila, columna)); };
  if (nombre == "reorganizada") {
    const std::string razon = texto("des_razon");
    if (!vb::Trim(razon).empty()) return Alinea(razon, 45, Alineacion::Izquierda);
    return Alinea(vb::Trim(texto("des_ape_pat")) + " " + vb::Trim(texto("des_ape_mat")) + ", " +
                      vb::Trim(texto("des_nombres")),
                  15, Alineacion::Izquierda);
  }
  if (nombre == "persona") {
    if (vb::Trim(texto("tipo_des")) != "1") return texto("des_razon");
    return vb::Left(texto("des_apellido_p") + " " + texto("des_apellido_m") + " " + texto("des_nombres"), 30);
  }
  const auto [prefijo, resto] = Corta(nombre);
  if (prefijo.empty()) return texto(resto);
  if (prefijo == "corte") {
    const auto [n, columna] = Corta(resto);
    return vb::Left(texto(columna), static_cast<std::size_t>(Numero(n)));
  }
  if (prefijo == "param") {
    const auto [tabla, mas] = Corta(resto);
    const auto [n, columna] = Corta(mas);
    return descripciones_.Param(tabla, texto(columna), Numero(n));
  }
  const std::string v = texto(resto);
  if (prefijo == "tipodoc") return descripciones_.TipoDoc(v);
  if (prefijo == "activo") return descripciones_.Activo(v);
  if (prefijo == "categoria") return Descripciones::Categoria(v);
  if (prefijo == "respuesta") return v == "1" ? "SI" : v == "0" ? "NO" : "  ";
  if (prefijo == "plazo") return v == "1" ? "SI" : "NO";
  if (prefijo == "porcentaje") return fRellenaIzq(v.empty() ? v : vb::Format(std::string_view(v), "###,##0.00"), 15);
  if (prefijo == "socio") {
    if (v == "01") return "PN Dom.";
    if (v == "02") return "PJ Dom.";
    if (v == "03") return "PN No Dom.";
    if (v == "04") return "PJ No Dom.";
    return {};
  }
  return v;
}

Datos FilasLista::ComoDatos(std::function<std::string(std::string_view)> valor) {
  Datos datos;
  datos.valor = std::move(valor);
  datos.filas = Filas();
  datos.valorFila = [this](int fila, std::string_view nombre) { return Valor(fila, nombre); };
  datos.nuloFila = [this](int fila, std::string_view nombre) { return Nulo(fila, nombre); };
  return datos;
}

void EscribeFila(Comandos& comandos, std::span<const Campo> campos, std::int16_t y, FilasLista& filas, int fila,
                 std::int16_t hoja) {
  for (const Campo& c : campos) {
    if (c.omiteNulo && !c.fuente.empty() && filas.Nulo(fila, c.fuente)) continue;
    comandos.Texto(c.x, static_cast<std::int16_t>(y + c.y),
                   TextoDe(c, c.fuente.empty() ? std::string() : filas.Valor(fila, c.fuente)), c.negrita, c.tamano,
                   hoja);
  }
}

}  // namespace printing
