// The working rows (the TMP copies of the detail tables) as the question and annex handlers of
// the declaration form see them: deletions of a family's rows through its repository
// (esquema::Filas, told to the form's notices once committed), and statements with bound
// values; each failure reported to the user as the form reports a failed statement ("Error
// Número : n" LF description, titled "Error al Ejecutar Sentencia SQL") and answered false, so
// the handler can go on or stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "filas.h"

namespace declaracion {

// One statement and its values.
struct Sentencia {
  std::string sql;
  jet::Params valores;
};

// The rows `donde` names of a family's rows of one declaration (all of them when empty), in
// the working copy or the table the key names.
struct Borrado {
  std::string familia;
  esquema::ClaveDeclaracion clave;
  esquema::Igualdades donde{};
  esquema::Copia copia = esquema::Copia::Trabajo;
};

class PuertoTrabajo {
 public:
  virtual ~PuertoTrabajo();
  // Deletes the rows of each, in one transaction: all of them or none; false when one failed
  // (reported), nothing of them then stays.
  virtual bool Borra(const std::vector<Borrado>& borrados) = 0;
  // Runs one statement; false when it failed (reported).
  virtual bool Ejecuta(std::string_view sql, const jet::Params& valores = {}) = 0;
  // Runs the statements in one transaction: all of them or none; false when one failed
  // (reported), nothing of them then stays.
  virtual bool EjecutaTodas(const std::vector<Sentencia>& sentencias) = 0;
  // The first column of the first row as a number; 0 for no row, Null or a failure (reported).
  virtual double Valor(std::string_view sql, const jet::Params& valores = {}) = 0;
};

// Over the form's database; the changes of rows are told to `avisos` (none without).
class PuertoTrabajoJet final : public PuertoTrabajo {
 public:
  explicit PuertoTrabajoJet(jet::Database& db, esquema::Avisos* avisos = nullptr) : db_(db), avisos_(avisos) {}
  bool Borra(const std::vector<Borrado>& borrados) override;
  bool Ejecuta(std::string_view sql, const jet::Params& valores = {}) override;
  bool EjecutaTodas(const std::vector<Sentencia>& sentencias) override;
  double Valor(std::string_view sql, const jet::Params& valores = {}) override;

 private:
  jet::Database& db_;
  esquema::Avisos* avisos_;
};

// Without a database: every statement fails as a missing database does (reported).
class PuertoTrabajoSinBase final : public PuertoTrabajo {
 public:
  bool Borra(const std::vector<Borrado>& borrados) override;
  bool Ejecuta(std::string_view sql, const jet::Params& valores = {}) override;
  bool EjecutaTodas(const std::vector<Sentencia>& sentencias) override;
  double Valor(std::string_view sql, const jet::Params& valores = {}) override;
};

}  // namespace declaracion
