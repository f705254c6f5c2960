// The rows of one table family for one declaration: the one place where statements on a
// declaration's rows are written. The statements come from the catalogue and the declaration
// key; every value is bound. Each change is told, once committed, to whoever listens to the
// declaration's notices (`Avisos`), so that lists, totals and checks over the family follow it
// without being refreshed by hand.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "database.h"
#include "recordset.h"

namespace esquema {

// Which table of the family: the working copy the open form edits (its rows under the
// declaration's working key, ClaveDeclaracion::DondeTrabajo), or the rows the key names (the
// stored table of a working declaration, the history table of a sent copy).
enum class Copia : std::uint8_t { Trabajo, Clave };

// A committed change of a family's rows of one declaration.
struct Aviso {
  std::string familia;  // the family's stem, as the catalogue spells it
  Copia copia;
  ClaveDeclaracion clave;
  bool operator==(const Aviso&) const = default;
};

// The notices of the changes of a declaration's rows. A change is told after the commit that
// makes it durable (at once when no transaction is open): the changes of one transaction reach
// each listener together, each family and copy once, in the order first changed; a transaction
// rolled back tells nothing. A listener that changes rows while told is told of them after.
class Avisos {
 public:
  using Oyente = std::function<void(std::span<const Aviso>)>;

  Avisos() = default;
  Avisos(const Avisos&) = delete;
  Avisos& operator=(const Avisos&) = delete;

  // Listens until the returned number is given to Deja.
  int Escucha(Oyente oyente);
  void Deja(int numero);

  // Notes a change made on `db`, to be told after its commit.
  void Anota(jet::Database& db, Aviso aviso);

 private:
  void Envia();

  std::vector<std::pair<int, Oyente>> oyentes_;
  int siguiente_ = 0;
  std::vector<Aviso> pendientes_;
  bool solicitado_ = false;  // a sending waits for the commit
  bool enviando_ = false;
};

// Equalities on columns of the rows, beyond the declaration key: column and value.
using Igualdades = std::vector<std::pair<std::string, jet::Value>>;
// A column read as a whole number (a box number) between two bounds, both included.
struct Entre {
  std::string columna;
  long long desde, hasta;
};

class Filas {
 public:
  // A working table without stored or history copy is a family of its own (its working copy
  // only). std::invalid_argument for a name of no family, or a copy the family lacks.
  Filas(jet::Database& db, std::string_view familia, ClaveDeclaracion clave, Copia copia = Copia::Clave,
        Avisos* avisos = nullptr);

  const std::string& Tabla() const { return tabla_; }
  const std::string& Familia() const { return familia_; }
  const ClaveDeclaracion& Clave() const { return clave_; }

  // The declaration's rows ("*" or a list of columns), narrowed by `donde` and `entre`, in
  // `orden` (an ORDER BY list of the table's columns) or as stored.
  jet::Recordset Lista(std::string_view columnas = "*", const Igualdades& donde = {}, std::string_view orden = {},
                       std::span<const Entre> entre = {});
  long long Cuenta(const Igualdades& donde = {}, std::span<const Entre> entre = {});
  // The sum of an expression over the rows (0 without rows); when `recordada`, as the connection
  // remembers it (jet::Database::LookupRemembered: added again only when the rows may have changed).
  double Suma(std::string_view expresion, const Igualdades& donde = {}, std::span<const Entre> entre = {},
              bool recordada = false);

  // Adds a row: the key columns from the declaration, the others from `valores`.
  void Inserta(const Igualdades& valores);
  // Sets `valores` in the rows `donde` names; the number of rows changed.
  long Actualiza(const Igualdades& donde, const Igualdades& valores);
  // Deletes the rows `donde` and `entre` name (all of the declaration's when both are empty);
  // the number deleted.
  long Borra(const Igualdades& donde = {}, std::span<const Entre> entre = {});

  // The condition that selects the declaration's rows, `donde` and `entre`, with its values.
  ClaveDeclaracion::Condicion Donde(const Igualdades& donde = {}, std::span<const Entre> entre = {}) const;

 private:
  void Avisa(long cambiadas);

  jet::Database& db_;
  std::string familia_, tabla_;
  ClaveDeclaracion clave_;
  Copia copia_;
  Avisos* avisos_;
};

}  // namespace esquema
