/*
 * Builds the two register lists from one shared query and deletes a declaration from its tables.
 * Each list hands its columns, header table and order to Lista, which returns the SQL together
 * with the values still to be bound, so nothing is read here. The delete takes its table names
 * from the catalogue and its condition from the declaration's key, and commits once after the last
 * table.
 */
#include "registro.h"

#include "clave_declaracion.h"
#include "esquema.h"

namespace registro {
namespace {

// The condition both lists share: header of the year and form, taxpayer in CONT and, unless
// the user is of type "0", the user's own taxpayer.
Consulta Lista(std::string_view columnas, std::string_view cabecera, const Alcance& alcance,
               std::string_view orden) {
  Consulta c;
  c.sql = "SELECT " + std::string(columnas) + " FROM " + std::string(cabecera) +
          " AS A, CONT AS B WHERE A.DOC_ID_D = B.DOC_ID_D AND A.TIP_DOC_D = ? AND B.TIP_DOC_D = ?"
          " AND A.PERIODO = ? AND A.FORMULARIO = ?";
  // The values follow the order of the question marks: both document types, year, form. The user
  // is appended below, together with its own condition, so text and values stay in step.
  c.params = {jet::Value(esquema::kTipoDocRuc), jet::Value(esquema::kTipoDocRuc), jet::Value(alcance.periodo),
              jet::Value(alcance.formulario)};
  if (alcance.tipoUsuario != "0") {
    c.sql += " AND B.USUARIO = ?";
    c.params.emplace_back(alcance.usuario);
  }
  // The order can only be added here, since the optional user condition must still fall inside
  // WHERE.
  c.sql += " ORDER BY " + std::string(orden);
  return c;
}

}  // namespace

Consulta ListaDeclaraciones(const Alcance& alcance) {
  return Lista("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.ESTADO", "CAB", alcance, "A.DOC_ID_D ASC");
}

Consulta ListaEnviadas(const Alcance& alcance) {
  return Lista("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV, A.CONTROL, A.CORREL", "HCAB",
               alcance, "A.DOC_ID_D ASC, A.FEC_ENV DESC");
}

std::vector<std::string> TablasDeclaracion(bool historicas) {
  std::vector<std::string> tablas;
  // One flag picks the name for both groups of families, so stored and history tables never mix in
  // one list.
  for (const auto* familias : {&esquema::FamiliasPrevias(), &esquema::Familias()})
    for (const esquema::Familia& f : *familias) tablas.push_back(historicas ? f.historia : f.almacenada);
  return tablas;
}

void EliminaDeclaracion(jet::Database& db, const esquema::ClaveDeclaracion& clave) {
  const auto [donde, params] = clave.Donde();
  jet::Transaction transaccion(db);
  // The table names are the catalogue's own.
  for (const std::string& tabla : TablasDeclaracion(clave.Historica()))
    db.Execute("DELETE FROM " + tabla + " WHERE " + donde, params);
  // An error raised by a delete leaves before this point, so the rows already deleted come back.
  transaccion.Commit();
}

}  // namespace registro
