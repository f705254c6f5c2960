// The rows of one printed list, read whole by one bound query, and the values its layouts read:
// its columns (Columna{"col"}: the text, a date as "dd/mm/yyyy", Null as empty; with the forms
// of Referencia), the names of codes from the code tables, and two values worked out of a row:
//   Dato::Reorganizada  the company's name left in 45, or the person's, trimmed, left in 15
//   Dato::Persona       a person's surnames and names joined (cut at 30), or the company's
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "comandos.h"
#include "database.h"
#include "descripciones.h"
#include "plantilla.h"

namespace printing {

// The lists' amounts: grouped by thousands, a zero blank.
inline constexpr std::string_view kImporteLista = "###,###,###,###";

// A list's own condition on its rows: a column equal to a text or a number, or a column read
// as a whole number (a box number) equal to one.
struct Condicion {
  std::string_view columna = {};  // "" for none
  std::string_view texto = {};    // compared as text when not empty
  int numero = 0;                 // compared as a number otherwise
  bool entero = false;            // the column read as a whole number
  static constexpr Condicion Casilla(int casilla) { return {"CASILLA", {}, casilla, true}; }
};

class FilasLista {
 public:
  // The declaration's rows of the family of `tabla` (its stored table, or its history table for
  // a sent copy) that meet the condition, ordered by `orden` and then by the table's key.
  FilasLista(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view tabla,
             const Condicion& condicion = {}, std::string_view orden = {});

  int Filas() const { return static_cast<int>(filas_.size()); }
  const jet::Value& Columna(int fila, std::string_view columna) const;
  // A column of row `fila` as a layout reads it; with `fila` -1 whether the table has it.
  std::optional<Celda> Lee(int fila, std::string_view columna) const;
  // The layouts' data: the rows, and `dato` for the layout's own values (Dato::Titulo...).
  Datos ComoDatos(std::function<std::optional<std::string>(Dato)> dato = {});

 private:
  Descripciones descripciones_;
  std::map<std::string, std::size_t, std::less<>> columnas_;  // upper-case name -> index
  std::vector<std::vector<jet::Value>> filas_;
};

}  // namespace printing
