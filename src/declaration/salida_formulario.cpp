/*
 * Compares or checks the stored declaration first and opens a transaction only when there is
 * something to write. Both functions build their conditions from the same key, and false means
 * that no table was changed.
 */
#include "salida_formulario.h"

#include <string>

#include "mod_funciones_generales.h"
#include "reglas_casillas.h"
#include "recordset.h"
#include "vb.h"

namespace declaracion {

bool MarcaImpuestoCambiado(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view texto113) {
  // Screen and stored text go through the same picture, so a mere difference in how the amount is
  // written does not count as a change.
  const std::string pantalla = vb::Format(texto113, kPicEntero);
  const auto [donde, params] = clave.Donde();

  // A copy, because the header query below needs the key values without the box number.
  jet::Params conCasilla = params;
  conCasilla.emplace_back(std::string("113"));
  jet::Recordset det =
      db.OpenSnapshot("SELECT i_valor FROM " + clave.Tabla("DET") + " WHERE " + donde + " AND CASILLA = ?", conCasilla);
  const std::string almacenado = det.Eof() ? std::string() : vb::Format(std::string_view(det["i_valor"].toText()), kPicEntero);
  det.Close();
  if (pantalla == almacenado) return false;

  jet::Transaction transaccion(db);
  jet::Recordset cab = db.OpenDynaset(clave.Tabla("CAB"), donde, params);
  if (cab.Eof()) return false;
  cab.Edit();
  cab.Fields("ESTADO") = kEstadoInconsistente;
  // Worked out after ESTADO is set, on the record being edited, so the code goes with the new
  // state.
  cab.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(cab, 5);
  cab.Update();
  cab.Close();
  transaccion.Commit();
  return true;
}

bool BorraNuncaGrabada(jet::Database& db, const esquema::ClaveDeclaracion& clave) {
  const auto [donde, params] = clave.Donde();
  jet::Params conMarca = params;
  conMarca.emplace_back(std::string("0"));
  const bool nuncaGrabada =
      !db.Lookup("SELECT 1 FROM " + clave.Tabla("CAB") + " WHERE " + donde + " AND cNumero = ?", conMarca).isNull();
  // Without such a header nothing is deleted, not even box or assistant rows stored under the key.
  if (!nuncaGrabada) return false;

  jet::Transaction transaccion(db);
  for (const char* familia : {"CAB", "DET", "ACTA"})
    db.Execute("DELETE FROM " + clave.Tabla(familia) + " WHERE " + donde, params);
  transaccion.Commit();
  return true;
}

}  // namespace declaracion
