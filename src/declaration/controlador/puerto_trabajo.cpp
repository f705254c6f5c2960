/*
 * Deletes, counts and sums working rows, turning a jet::Error into a message for the user and a
 * neutral answer, false or 0. The variant without a database reports the missing object and
 * answers the same way. A 0 from Cuenta or Suma can therefore mean no rows or a failure that was
 * already reported.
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

bool PuertoTrabajoJet::Borra(const std::vector<SeleccionFilas>& borrados) {
  try {
    // If a deletion throws, t goes out of scope before Commit and the earlier deletions of the
    // list are undone. An empty list commits nothing and still answers true.
    jet::Transaction t(db_);
    for (const SeleccionFilas& b : borrados) FilasDe(b).Borra(b.donde, b.entre);
    t.Commit();
    return true;
  } catch (const jet::Error& e) {
    Reporta(e);
    return false;
  }
}

long long PuertoTrabajoJet::Cuenta(const SeleccionFilas& s) {
  try {
    return FilasDe(s).Cuenta(s.donde, s.entre);
  } catch (const jet::Error& e) {
    Reporta(e);
    return 0;
  }
}

double PuertoTrabajoJet::Suma(const SeleccionFilas& s, std::string_view expresion) {
  try {
    return FilasDe(s).Suma(expresion, s.donde, s.entre, s.recordada);
  } catch (const jet::Error& e) {
    Reporta(e);
    return 0.0;
  }
}

bool PuertoTrabajoSinBase::Borra(const std::vector<SeleccionFilas>&) {
  ReportaSinBase();
  return false;
}

long long PuertoTrabajoSinBase::Cuenta(const SeleccionFilas&) {
  ReportaSinBase();
  return 0;
}

double PuertoTrabajoSinBase::Suma(const SeleccionFilas&, std::string_view) {
  ReportaSinBase();
  return 0.0;
}

}  // namespace declaracion
