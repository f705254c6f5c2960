/*
 * Keeps the form's lists in step with the rows in the database. A control is first given a
 * statement, from which the table it reads is worked out, and reads nothing until Refresh, which
 * builds its model once and reuses it afterwards. The set of controls listens to row notices,
 * turns each one into a table name and refreshes the controls that read that table and already
 * have a model.
 */
#include "datos_formulario.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "esquema.h"
#include "registros_anexo.h"

namespace declaracion {

namespace {

// The name after the first FROM of a statement outside parentheses (a column's subquery reads
// a table of its own) and quotes.
std::string TablaLeida(const std::string& sql) {
  int nivel = 0;
  char comilla = 0;
  for (std::size_t i = 0; i + 6 <= sql.size(); ++i) {
    const char c = sql[i];
    if (comilla) {
      if (c == comilla) comilla = 0;
      continue;
    }
    if (c == '\'' || c == '"') comilla = c;
    else if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    // A subquery's FROM is passed over because the depth is not 0 there: "SELECT a, (SELECT b FROM
    // t2) FROM t1" gives t1. The word needs a plain space on each side, so one next to a line
    // break or tab is not found.
    if (nivel != 0 || !jet::SameName(std::string_view(sql).substr(i, 6), " FROM ")) continue;
    std::size_t inicio = i + 6;
    while (inicio < sql.size() && sql[inicio] == ' ') ++inicio;
    std::size_t fin = inicio;
    while (fin < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[fin])) || sql[fin] == '_')) ++fin;
    return sql.substr(inicio, fin - inicio);
  }
  return {};
}

}  // namespace

void ControlDatos::SetRecordSource(jet::Database& db, std::string sql, jet::Params parametros, std::string cuenta,
                                   std::optional<jet::Params> valoresCuenta) {
  db_ = &db;
  // Must come before the next line, which moves the text out of sql.
  tabla_ = TablaLeida(sql);
  sql_ = std::move(sql);
  cuenta_ = std::move(cuenta);
  valoresCuenta_ = std::move(valoresCuenta);
  parametros_ = std::move(parametros);
  cambio_ = true;
  leido_ = false;
}

void ControlDatos::Refresh(jet::QueryModel::Primera primera) {
  if (!db_) return;
  leido_ = false;  // until the rows are read whole
  if (!modelo_)
    modelo_ = std::make_unique<jet::QueryModel>(*db_, sql_, parametros_, lectura_, cuenta_, valoresCuenta_, primera);
  else if (cambio_) modelo_->SetQuery(sql_, parametros_, cuenta_, valoresCuenta_, primera);
  else modelo_->Requery(primera);
  // Reached only when the reading did not throw: after a failed one the change stays pending and
  // the next Refresh hands the statement over again.
  cambio_ = false;
  leido_ = true;
  if (alLeer_) alLeer_();
}

bool ControlDatos::Vigente(const jet::Database& db, std::string_view sql, const jet::Params& parametros) const {
  return leido_ && db_ == &db && sql_ == sql && parametros_ == parametros;
}

long ControlDatos::RecordCount() const { return modelo_ ? modelo_->rowCount() : 0; }

void ControlDatos::Release() {
  if (modelo_) modelo_->Clear();
  leido_ = false;
}

DatosFormulario::DatosFormulario() {
  // Taken while registros_ is still empty, so it lists just the member controls.
  const std::vector<ControlDatos*> propios = Todos();
  for (const RegistroAnexo& r : RegistrosAnexo()) {
    const bool tiene = std::ranges::any_of(propios, [&](const ControlDatos* c) { return c->Nombre() == r.datos; });
    if (!tiene) registros_.push_back(std::make_unique<ControlDatos>(std::string(r.datos), kVentanas));
  }
}

std::vector<ControlDatos*> DatosFormulario::Todos() {
  std::vector<ControlDatos*> t = {
      &dtaPerdidaTributaria, &dtaNoDomiciliados, &dtaSocios,   &dtaDesmedros,        &dtaAdministradorOper,
      &dtaBalanceAPP,        &dtaDistribucionUtilidades,       &dtaHidrocarburos,    &dtaMermas,
      &dtaMineria,           &dtaOperAdministradas,            &dtaPerdidasExtraord, &dtaRegalias,
      &dtaVehiculos,         &dtaAlquileres,                   &dtaDesuso};
  for (const auto& c : registros_) t.push_back(c.get());
  return t;
}

ControlDatos& DatosFormulario::Busca(std::string_view nombre) {
  for (ControlDatos* c : Todos())
    if (c->Nombre() == nombre) return *c;
  throw std::out_of_range("the form has no data control " + std::string(nombre));
}

DatosFormulario::~DatosFormulario() {
  // The listener captures this, so it must be gone before the controls are.
  if (avisos_) avisos_->Deja(oyente_);
}

void DatosFormulario::Sigue(esquema::Avisos& avisos) {
  // Leaves the earlier subscription first, so that a second call does not keep two listeners.
  if (avisos_) avisos_->Deja(oyente_);
  avisos_ = &avisos;
  oyente_ = avisos.Escucha([this](std::span<const esquema::Aviso> lote) {
    for (const esquema::Aviso& aviso : lote) {
      const esquema::Familia* familia = esquema::BuscaFamilia(aviso.familia);
      if (!familia) continue;
      const std::string tabla =
          aviso.copia == esquema::Copia::Trabajo ? familia->trabajo : aviso.clave.Tabla(familia->raiz);
      // Only the table is compared, not the declaration's key; a control never refreshed has no
      // model and is skipped.
      for (ControlDatos* c : Todos())
        if (c->Enlazado() && c->Modelo() && jet::SameName(c->Tabla(), tabla)) c->Refresh();
    }
  });
}

void DatosFormulario::Libera() {
  for (ControlDatos* c : Todos()) c->Release();
}

void RefrescaGrilla(jet::Database& db, std::string_view tabla, const esquema::ClaveDeclaracion& clave,
                    ControlDatos& dta) {
  const esquema::Familia* familia = esquema::BuscaFamilia(tabla);
  // The family found must have this very table as its working one; the statement then takes the
  // catalogue's spelling, and the key's values are bound.
  if (!familia || !jet::SameName(familia->trabajo, tabla))
    throw std::invalid_argument(std::string(tabla) + " is no working table");
  auto donde = clave.DondeTrabajo();
  dta.SetRecordSource(db, "SELECT * FROM " + familia->trabajo + " WHERE " + donde.sql, std::move(donde.params));
  dta.Refresh();
}

}  // namespace declaracion
