/*
 * Binds the form's data controls to queries: a control is first given its source, reads rows only
 * on Refresh, and can be found by name or released together with the others.
 */
#include "datos_formulario.h"

#include <stdexcept>

#include "esquema.h"

namespace declaracion {

// Runs no query; the database is kept by address, so it must outlive the control's use of it.
void ControlDatos::SetRecordSource(jet::Database& db, std::string sql, jet::Params parametros) {
  db_ = &db;
  sql_ = std::move(sql);
  parametros_ = std::move(parametros);
  cambio_ = true;
}

void ControlDatos::Refresh() {
  if (!db_) return;
  if (!modelo_) modelo_ = std::make_unique<jet::QueryModel>(*db_, sql_, parametros_);
  else if (cambio_) modelo_->SetQuery(sql_, parametros_);
  else modelo_->Requery();
  // Cleared last, so that after a query that throws the next Refresh sends it again in full.
  cambio_ = false;
}

long ControlDatos::RecordCount() const { return modelo_ ? modelo_->rowCount() : 0; }

void ControlDatos::Release() {
  if (modelo_) modelo_->Clear();
}

std::vector<ControlDatos*> DatosFormulario::Todos() {
  return {&dtaPerdidaTributaria, &dtaNoDomiciliados, &dtaSocios,   &dtaDesmedros,        &dtaAdministradorOper,
          &dtaBalanceAPP,        &dtaDistribucionUtilidades,       &dtaHidrocarburos,    &dtaMermas,
          &dtaMineria,           &dtaOperAdministradas,            &dtaPerdidasExtraord, &dtaRegalias,
          &dtaVehiculos,         &dtaAlquileres,                   &dtaDesuso};
}

ControlDatos& DatosFormulario::Busca(std::string_view nombre) {
  for (ControlDatos* c : Todos())
    if (c->Nombre() == nombre) return *c;
  throw std::out_of_range("the form has no data control " + std::string(nombre));
}

void DatosFormulario::Libera() {
  for (ControlDatos* c : Todos()) c->Release();
}

void RefrescaGrilla(jet::Database& db, std::string_view tabla, ControlDatos& dta) {
  const esquema::Familia* familia = esquema::BuscaFamilia(tabla);
  // Finding a family is not enough: the name must be its working table's, and the SQL then takes
  // the schema's spelling, not the caller's.
  if (!familia || !jet::SameName(familia->trabajo, tabla))
    throw std::invalid_argument(std::string(tabla) + " is no working table");
  dta.SetRecordSource(db, "SELECT * FROM " + familia->trabajo);
  dta.Refresh();
}

}  // namespace declaracion
