/*
 * The routines keep no mutable state of their own: each works on the model, or the database and
 * declaration key, that its caller passes. Table reads and deletes build their SQL around the
 * key's condition and bind its parameters. The annex list drives the delete loop, so a table added
 * there is also deleted from.
 */
#include "rutinas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "shared_state.h"
#include "tabla_codigos.h"
#include "vb.h"

namespace declaracion {

void LimpiaCasillas(Modelo& m, int n, const std::array<int, 12>& casillas) {
  // The clamp keeps the index inside the array: 15 becomes 12, and -1 becomes 0, which empties
  // nothing.
  const int cuantas = std::clamp(n, 0, static_cast<int>(casillas.size()));
  for (int i = 0; i < cuantas; ++i) m.SetTexto(casillas[static_cast<std::size_t>(i)], "");
}

void BorrarArray(Distribucion& distribucion) { distribucion.Limpia(); }

int CuentaMineras(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view sTipo) {
  const auto donde = clave.DondeTrabajo();
  // sTipo only picks between two fixed conditions and never enters the SQL. A Null nro_anexo
  // satisfies neither, so such a row is counted under no type.
  const std::string sql = "SELECT count(*) AS total FROM TMPF913MINERIA WHERE " + donde.sql +
                          (sTipo == "1" ? " AND nro_anexo = 0" : " AND nro_anexo <> 0");
  const jet::Value total = db.Lookup(sql, donde.params);
  return total.isNull() ? 0 : static_cast<int>(total.toInt());
}

const std::array<std::string_view, 21>& AnexosRenta() {
  static constexpr std::array<std::string_view, 21> kTablas = {
      "F909VEHIC",    "F909GNDOMRRTA", "F909CASEF",     "F909MOV_IME", "F909MOVDA_IME", "F909NODOMIC",
      "F913MINERIA",  "F915OPERFIN",   "F909PEREXTRA",  "F909REGALIAS", "F909ALQUILER", "F909RTAFTEEXT",
      "F909SOCIOS",   "ACTA",          "F913DISLEG",    "F917ADICDEDUC", "F915ADMINH",  "F915DEMINH",
      "F915DESUSO",   "F915OTRAS",     "F915REOEMP"};
  return kTablas;
}

void BorraAnexosRenta(jet::Database& db, const esquema::ClaveDeclaracion& clave) {
  // Checked before the transaction opens, so a sent copy throws with nothing deleted.
  if (clave.Historica()) throw std::invalid_argument("the income-tax annexes of a sent copy are never deleted here");
  const auto [donde, params] = clave.Donde();
  jet::Transaction transaccion(db);
  // One condition serves every table, so each listed table needs the key's columns.
  for (std::string_view tabla : AnexosRenta()) db.Execute("DELETE FROM " + clave.Tabla(tabla) + " WHERE " + donde, params);
  transaccion.Commit();
}

ResultadoGrabacion GrabaFechaVersion(jet::Database& db, Modelo& m, std::string_view formulario, std::string_view ruc,
                                     std::string_view periodo) {
  const std::optional<std::string> funcion = esquema::TablaCodigos(db, "856").Funcion(formulario);
  if (!funcion) return {Grabacion::SinValor};
  const std::string& texto = *funcion;
  // Mid counts from 1: the box is characters 20 to 22, the date 5 to 14. A shorter text yields
  // fewer than three characters and fails the check below.
  const std::string casilla = vb::Mid(texto, 20, 3);
  const bool tresCifras =
      casilla.size() == 3 && std::all_of(casilla.begin(), casilla.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!tresCifras) return {Grabacion::SinValor};
  return GrabaValorCasilla(db, &m,
                           esquema::ClaveDeclaracion::Trabajo(std::string(ruc), std::string(periodo),
                                                              std::string(formulario)),
                           casilla, vb::Mid(texto, 5, 10));
}

}  // namespace declaracion
