/*
 * Numbers a report by reading the highest numbers in SPOOL, adding one and inserting the new row
 * in the same transaction, with a jet::Error turned into a message and an empty name.
 */
#include "spool.h"

#include "error.h"
#include "mod_funciones_generales.h"
#include "shared_state.h"
#include "validaciones.h"
#include "vb.h"

namespace spool {

using ModFuncionesGenerales::kDescObjetoNoEstablecido;
using ModFuncionesGenerales::kErrorObjetoNoEstablecido;
using ModFuncionesGenerales::MuestraErrorBD;

namespace {

// The highest value of a query's first column as a whole number; 0 when there is none.
double Maximo(jet::Database& db, std::string_view sql, const jet::Params& params = {}) {
  const jet::Value v = db.Lookup(sql, params);
  // max() over no rows gives Null, so the first number handed out is 1.
  return v.isNull() ? 0 : vb::Val(v.toText());
}

}  // namespace

std::string RegistraSpool(std::string_view codRep, std::int16_t tipDoc, std::string_view docId) {
  try {
    if (!goBaseDatos) throw jet::Error(kErrorObjetoNoEstablecido, std::string(kDescObjetoNoEstablecido));
    jet::Database& db = *goBaseDatos;
    jet::Transaction transaccion(db);
    const double secuencia =
        Maximo(db, "SELECT max(Secuencia) AS SecTipo FROM SPOOL WHERE CodRep = ?", {jet::Value(codRep)});
    // The maximum is taken over text, which agrees with numeric order because the numbers are
    // zero-padded: "00000041" is read as 41 and the new file is "00000042.PRN". Left is quoted
    // because LEFT is an SQL keyword.
    const double archivo = Maximo(db, "SELECT max(\"Left\"(Archivo, 8)) AS SecRep FROM SPOOL");
    const std::string nombre = vb::Format(archivo + 1, "00000000") + ".PRN";
    db.Execute(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, TIP_DOC_D, Doc_id_d) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {jet::Value(codRep), jet::Value(vb::Format(secuencia + 1, "000000")), jet::Value(nombre),
         jet::Value(validaciones::Hoy()), jet::Value(gsUsuario), jet::Value(static_cast<int>(tipDoc)),
         jet::Value(docId)});
    // The name is returned only once its row is committed.
    transaccion.Commit();
    return nombre;
  } catch (const jet::Error& e) {
    MuestraErrorBD(e.number(), e.description(), "Error al Registrar el Reporte");
    return {};
  }
}

}  // namespace spool
