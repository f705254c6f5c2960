/*
 * Reads the rows of one list into memory with a single query and serves them to the layouts by row
 * number and column name. The constructor builds the condition, runs the query and keeps an index
 * of column names; ComoDatos then wraps the object in callbacks for columns, worked-out values and
 * code names. Those callbacks hold a pointer to the object, so it must stay alive and in place
 * while the Datos is used.
 */
#include "filas_lista.h"

#include <charconv>

#include "esquema.h"
#include "filas.h"
#include "recordset.h"
#include "vb.h"

namespace printing {
namespace {

std::string Texto(const jet::Value& v) {
  return v.isDate() ? vb::FormatDate(v.date(), "dd/mm/yyyy") : v.toText();
}

}  // namespace

FilasLista::FilasLista(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view tabla,
                       const Condicion& condicion, std::string_view orden)
    : descripciones_(db) {
  esquema::Filas familia(db, tabla, clave);
  esquema::Igualdades iguales;
  std::vector<esquema::Entre> entre;
  if (!condicion.columna.empty()) {
    const std::string columna(condicion.columna);
    // A whole-number condition becomes a range with equal ends, so box 278 asks for 278 to 278;
    // the others become an equality with a text or a number.
    if (condicion.entero)
      entre.push_back({columna, condicion.numero, condicion.numero});
    else
      iguales.emplace_back(columna,
                           condicion.texto.empty() ? jet::Value(condicion.numero) : jet::Value(condicion.texto));
  }
  const auto donde = familia.Donde(iguales, entre);
  std::string sql = "SELECT * FROM " + familia.Tabla() + " WHERE " + donde.sql;
  std::string orden_sql(orden);
  // The key columns follow the caller's order and settle its ties; a table without a known family
  // is ordered by `orden` alone.
  if (const esquema::Familia* f = esquema::BuscaFamilia(tabla))
    for (const std::string& c : f->claveFila) orden_sql += (orden_sql.empty() ? "" : ", ") + c;
  if (!orden_sql.empty()) sql += " ORDER BY " + orden_sql;
  jet::Recordset rs = db.OpenSnapshot(sql, donde.params);
  for (std::size_t i = 0; i < rs.FieldCount(); ++i) columnas_.emplace(vb::UCase(rs.Fields(i).Name()), i);
  filas_ = rs.TakeRows();
}

const jet::Value& FilasLista::Columna(int fila, std::string_view columna) const {
  static const jet::Value kNulo;
  const auto it = columnas_.find(vb::UCase(columna));
  // An unknown column reads as Null, but the row is not checked: the caller must pass 0 to Filas()
  // - 1.
  return it == columnas_.end() ? kNulo : filas_[static_cast<std::size_t>(fila)][it->second];
}

std::optional<Celda> FilasLista::Lee(int fila, std::string_view columna) const {
  const auto it = columnas_.find(vb::UCase(columna));
  if (it == columnas_.end() || fila >= Filas()) return std::nullopt;
  if (fila < 0) return Celda{};
  const jet::Value& v = filas_[static_cast<std::size_t>(fila)][it->second];
  return Celda{Texto(v), v.isNull()};
}

Datos FilasLista::ComoDatos(std::function<std::optional<std::string>(Dato)> dato) {
  Datos datos;
  datos.filas = Filas();
  datos.columna = [this](int fila, std::string_view columna) { return Lee(fila, columna); };
  datos.dato = [this, dato = std::move(dato)](Dato d, int fila) -> std::optional<std::string> {
    const auto texto = [&](std::string_view columna) { return Texto(Columna(fila, columna)); };
    // Without a row these two give an empty text, since Columna would index the rows with -1.
    if ((d == Dato::Reorganizada || d == Dato::Persona) && fila < 0) return std::string();
    if (d == Dato::Reorganizada) {
      const std::string razon = texto("des_razon");
      if (!vb::Trim(razon).empty()) return Alinea(razon, 45, Alineacion::Izquierda);
      return Alinea(
          vb::Trim(texto("des_ape_pat")) + " " + vb::Trim(texto("des_ape_mat")) + ", " + vb::Trim(texto("des_nombres")),
          15, Alineacion::Izquierda);
    }
    if (d == Dato::Persona) {
      if (vb::Trim(texto("tipo_des")) != "1") return texto("des_razon");
      return vb::Left(texto("des_apellido_p") + " " + texto("des_apellido_m") + " " + texto("des_nombres"), 30);
    }
    return dato ? dato(d) : std::nullopt;
  };
  datos.descripcion = [this](Forma forma, std::string_view tabla, int largo, const std::string& codigo) {
    switch (forma) {
      case Forma::TipoDoc:
        return descripciones_.TipoDoc(codigo);
      case Forma::Activo:
        return descripciones_.Activo(codigo);
      case Forma::Categoria:
        return Descripciones::Categoria(codigo);
      default:
        // The remaining forms take their text from position 1 of Funcion.
        return descripciones_.Param(tabla, codigo, largo);
    }
  };
  return datos;
}

}  // namespace printing
