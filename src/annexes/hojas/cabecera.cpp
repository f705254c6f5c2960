#include "cabecera.h"

#include "clave_declaracion.h"
#include "vb.h"

namespace anexos {

void AseguraCabecera(jet::Database& db, const DatosDeclaracion& declaracion) {
  const std::string ruc = vb::Trim(declaracion.ruc);
  if (declaracion.accion != 0 || ruc.empty()) return;
  const auto clave = esquema::ClaveDeclaracion::Trabajo(ruc, declaracion.periodo, declaracion.formulario);
  const auto donde = clave.Donde();
  if (db.Lookup("SELECT COUNT(*) FROM CAB WHERE " + donde.sql, donde.params).toInt() != 0) return;
  db.Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, cNumero) VALUES (?, ?, ?, ?, ?)",
             {esquema::kTipoDocRuc, ruc, declaracion.periodo, declaracion.formulario, "0"});
}

}  // namespace anexos
