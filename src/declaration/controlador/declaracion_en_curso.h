// What an open declaration offers the handlers of its controller: its boxes and the values the
// calculations keep beside them, the database, the key of a taxpayer's rows, the data controls
// and the notices of changed rows, the trial balance's state, and the two handlers of the
// taxpayer's identification that are the form's own. The form (Formulario911) is one; the
// handlers see only this, so that they sit below the form.
#pragma once

#include <optional>
#include <string>

#include "balance_comprobacion.h"
#include "calculos.h"
#include "clave_declaracion.h"
#include "database.h"
#include "datos_formulario.h"
#include "modelo.h"

namespace declaracion {

class DeclaracionEnCurso {
 public:
  virtual ~DeclaracionEnCurso();

  // The model of the boxes and controls, and what the calculations work on.
  virtual Modelo& ModeloCasillas() = 0;
  virtual Formulario& FormularioCalculos() = 0;

  // The shared database (none: nullptr).
  virtual jet::Database* BaseDatos() const = 0;
  // The shared database (error 91 when there is none).
  virtual jet::Database& Base() = 0;
  virtual bool TieneBase() const = 0;

  // The working declaration's key of taxpayer `ruc` in the open declaration's year and form.
  virtual esquema::ClaveDeclaracion ClaveTrabajo(const std::string& ruc) const = 0;
  // The key of taxpayer `ruc`'s declaration as the form shows it: the sent copy's when it shows
  // one.
  virtual esquema::ClaveDeclaracion ClaveDe(const std::string& ruc) const = 0;
  // The taxpayer number as the screen shows it.
  virtual std::string RucEnPantalla() const = 0;
  // The working key of the trial balance's rows: the declaration's own, or, for a new
  // declaration while it has no taxpayer, one of this form alone (BalanceSinContribuyente).
  virtual esquema::ClaveDeclaracion ClaveBalance() = 0;

  // The data controls over the working tables.
  virtual DatosFormulario& Datos() = 0;
  // Tells the rows of `aviso` changed, as a committed change is told.
  virtual void AvisaCambio(const esquema::Aviso& aviso) = 0;

  // The trial balance's column totals, and whether it holds amounts (an import must ask first).
  virtual void PoneSumasBalance(const SumasBalance& sumas) = 0;
  virtual bool BalanceTieneDatos() const = 0;
  virtual void MarcaBalanceConDatos(bool conDatos) = 0;

  // The name box changed, and the user picked a taxpayer (also when code selects one).
  virtual void TxtRazon_Change() = 0;
  virtual void CmbRuc_Click() = 0;
};

}  // namespace declaracion
