// The working rows (the TMP copies of the detail tables) as the question and annex handlers of
// the declaration form see them: deletions, counts and sums of a family's rows through its
// repository (esquema::Filas; deletions told to the form's notices once committed); each failure reported to the user as the form reports a failed statement ("Error
// Número : n" LF description, titled "Error al Ejecutar Sentencia SQL") and answered false, so
// the handler can go on or stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "filas.h"

namespace declaracion {

// The rows `donde` and `entre` name of a family's rows of one declaration (all of them when
// both are empty), in the copy `copia` says.
struct SeleccionFilas {
  std::string familia;
  esquema::ClaveDeclaracion clave;
  esquema::Igualdades donde{};
  esquema::Copia copia = esquema::Copia::Trabajo;
  std::vector<esquema::Entre> entre{};
  // A sum the connection may answer as it remembers it (esquema::Filas::Suma).
  bool recordada = false;
};

class PuertoTrabajo {
 public:
  virtual ~PuertoTrabajo();
  // Deletes the rows of each, in one transaction: all of them or none; false when one failed
  // (reported), nothing of them then stays.
  virtual bool Borra(const std::vector<SeleccionFilas>& borrados) = 0;
  // How many rows it selects; 0 on a failure (reported).
  virtual long long Cuenta(const SeleccionFilas& s) = 0;
  // The sum of an expression over its rows; 0 without rows or on a failure (reported).
  virtual double Suma(const SeleccionFilas& s, std::string_view expresion) = 0;
};

// Over the form's database; the changes of rows are told to `avisos` (none without).
class PuertoTrabajoJet final : public PuertoTrabajo {
 public:
  explicit PuertoTrabajoJet(jet::Database& db, esquema::Avisos* avisos = nullptr) : db_(db), avisos_(avisos) {}
  bool Borra(const std::vector<SeleccionFilas>& borrados) override;
  long long Cuenta(const SeleccionFilas& s) override;
  double Suma(const SeleccionFilas& s, std::string_view expresion) override;

 private:
  esquema::Filas FilasDe(const SeleccionFilas& s) { return {db_, s.familia, s.clave, s.copia, avisos_}; }

  jet::Database& db_;
  esquema::Avisos* avisos_;
};

// Without a database: every statement fails as a missing database does (reported).
class PuertoTrabajoSinBase final : public PuertoTrabajo {
 public:
  bool Borra(const std::vector<SeleccionFilas>& borrados) override;
  long long Cuenta(const SeleccionFilas& s) override;
  double Suma(const SeleccionFilas& s, std::string_view expresion) override;
};

}  // namespace declaracion
