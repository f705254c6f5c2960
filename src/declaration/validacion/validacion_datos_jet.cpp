/*
 * Answers the validation rules' questions with SQL over the working rows of one declaration.
 * DondeTrabajo supplies a WHERE text together with its parameters, and a query that adds
 * conditions must extend both in the same order. Counts pass through Cuenta, where a null result
 * becomes 0, while the sum of percentages keeps null apart as nullopt. Four of the methods only
 * forward the database to free functions.
 */
#include "validacion_datos_jet.h"

#include <array>
#include <stdexcept>
#include <string>

#include "balance_comprobacion.h"
#include "codigos_tabla.h"
#include "copias_trabajo.h"
#include "recordset.h"
#include "rutinas.h"
#include "vb.h"

namespace declaracion {

long DatosValidacionJet::Cuenta(std::string_view sql, const jet::Params& params) {
  const jet::Value total = db_.Lookup(sql, params);
  return total.isNull() ? 0 : static_cast<long>(total.toInt());
}

long DatosValidacionJet::Registros(std::string_view datos, const esquema::ClaveDeclaracion& clave) {
  const copias_trabajo::SeleccionDatos s = copias_trabajo::SeleccionDe(datos, clave);
  // The selection becomes a subquery, so the count obeys its filters and uses its parameters
  // unchanged.
  return Cuenta("SELECT COUNT(*) FROM (" + s.sql + ")", s.valores);
}

long DatosValidacionJet::CuentaMineras(const esquema::ClaveDeclaracion& clave, std::string_view tipo) {
  // The namespace qualifier is needed: unqualified, the name would find this member and not the
  // free function.
  return declaracion::CuentaMineras(db_, clave, tipo);
}

long DatosValidacionJet::Donaciones(const esquema::ClaveDeclaracion& clave) {
  const auto [donde, params] = clave.DondeTrabajo();
  return Cuenta("SELECT COUNT(*) FROM TMPF911DONAC WHERE " + donde, params);
}

std::string DatosValidacionJet::Uit(std::string_view anio) { return codigos_tabla::Uit(db_, anio); }

std::vector<std::optional<std::string>> DatosValidacionJet::SaldosContrapartes(
    const esquema::ClaveDeclaracion& clave, const std::vector<std::string>& casillas) {
  auto [donde, params] = clave.DondeTrabajo();
  std::string sql = "SELECT SALDO FROM TMPF909CASEF WHERE " + donde + " AND CASILLA IN (";
  // One placeholder and one parameter are added per box, so two boxes give "IN (?, ?)". The list
  // must not be empty, or the statement would hold "IN ()".
  for (std::size_t i = 0; i < casillas.size(); ++i) {
    sql += i == 0 ? "?" : ", ?";
    params.emplace_back(casillas[i]);
  }
  sql += ") AND TIPO_DOC <> ?";
  // Bound last because its placeholder closes the statement.
  params.emplace_back(99);

  std::vector<std::optional<std::string>> saldos;
  db_.ForEachRow(sql, params, [&saldos](const std::vector<jet::Value>& fila) {
    // A null balance still yields an element, as nullopt, which the caller skips.
    const jet::Value& saldo = fila[0];
    saldos.push_back(saldo.isNull() ? std::nullopt : std::optional<std::string>(saldo.toText()));
  });
  return saldos;
}

std::optional<double> DatosValidacionJet::SumaPorcentajes(const esquema::ClaveDeclaracion& clave) {
  const auto [donde, params] = clave.DondeTrabajo();
  const jet::Value total =
      db_.Lookup("SELECT SUM(Val(IFNULL(PORCENTAJE, ''))) FROM TMPF909SOCIOS WHERE " + donde, params);
  // SUM over no rows is null, so nullopt lets rule R36 tell "no partners" from a sum of 0.
  if (total.isNull()) return std::nullopt;
  return total.toDouble();
}

bool DatosValidacionJet::BalanceConDatos(const esquema::ClaveDeclaracion& clave) {
  return declaracion::BalanceConDatos(db_, clave);
}

SumasBalance DatosValidacionJet::SumaBalance(const esquema::ClaveDeclaracion& clave) {
  return declaracion::SumaBalance(db_, clave);
}

}  // namespace declaracion
