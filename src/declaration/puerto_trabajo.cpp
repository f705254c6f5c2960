/*
 * Carries the working-row statements to the database and turns each jet::Error into a message and
 * a plain result, so handlers need no catch of their own. The grouped calls commit only after
 * their last item. The variant without a database reports on every call and returns the same
 * failure values.
 */
#include "puerto_trabajo.h"

#include "mod_funciones_generales.h"

namespace declaracion {

namespace {

constexpr std::string_view kTituloError = "Error al Ejecutar Sentencia SQL";

void Reporta(const jet::Error& e) { ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloError); }

void ReportaSinBase() {
  ModFuncionesGenerales::MuestraErrorBD(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                                        ModFuncionesGenerales::kDescObjetoNoEstablecido, kTituloError);
}

}  // namespace

PuertoTrabajo::~PuertoTrabajo() = default;

bool PuertoTrabajoJet::Ejecuta(std::string_view sql, const jet::Params& valores) {
  try {
    db_.Execute(sql, valores);
    return true;
  } catch (const jet::Error& e) {
    Reporta(e);
    return false;
  }
}

bool PuertoTrabajoJet::Borra(const std::vector<Borrado>& borrados) {
  try {
    // An error leaves this block before Commit, so the deletions already made in the loop are
    // undone with the transaction. An empty list commits nothing and returns true.
    jet::Transaction t(db_);
    for (const Borrado& b : borrados) esquema::Filas(db_, b.familia, b.clave, b.copia, avisos_).Borra(b.donde);
    t.Commit();
    return true;
  } catch (const jet::Error& e) {
    Reporta(e);
    return false;
  }
}

bool PuertoTrabajoJet::EjecutaTodas(const std::vector<Sentencia>& sentencias) {
  try {
    jet::Transaction t(db_);
    // Statements run in list order, so a later one can rely on the rows an earlier one wrote.
    for (const Sentencia& s : sentencias) db_.Execute(s.sql, s.valores);
    t.Commit();
    return true;
  } catch (const jet::Error& e) {
    Reporta(e);
    return false;
  }
}

double PuertoTrabajoJet::Valor(std::string_view sql, const jet::Params& valores) {
  try {
    const jet::Value v = db_.Lookup(sql, valores);
    // The result alone does not tell a stored zero from a missing row or a failed query.
    return v.isNull() ? 0.0 : v.toDouble();
  } catch (const jet::Error& e) {
    Reporta(e);
    return 0.0;
  }
}

bool PuertoTrabajoSinBase::Ejecuta(std::string_view, const jet::Params&) {
  ReportaSinBase();
  return false;
}

// Even an empty list is reported and answered false here, while PuertoTrabajoJet answers it with
// true.
bool PuertoTrabajoSinBase::Borra(const std::vector<Borrado>&) {
  ReportaSinBase();
  return false;
}

bool PuertoTrabajoSinBase::EjecutaTodas(const std::vector<Sentencia>&) {
  ReportaSinBase();
  return false;
}

double PuertoTrabajoSinBase::Valor(std::string_view, const jet::Params&) {
  ReportaSinBase();
  return 0.0;
}

}  // namespace declaracion
