// The rows of one printed list, read whole by one bound query, and the values its layouts name.
//
// A value's name is a column of the table, or a column behind a prefix that says how it is
// shown:
//   "col"                 the column's text; a date as "dd/mm/yyyy"; Null as empty
//   "corte:N:col"         its first N characters
//   "tipodoc:col"         the document type's short name
//   "activo:col"          the asset type's name
//   "param:TTT:N:col"     the first N characters of the name in code table TTT
//   "socio:col"           the partner type: "PN Dom.", "PJ Dom.", "PN No Dom.", "PJ No Dom."
//   "respuesta:col"       "1" "SI", "0" "NO", anything else two blanks
//   "plazo:col"           "1" "SI", anything else (Null included) "NO"
//   "porcentaje:col"      the number as "###,##0.00", right-aligned in 15 by the left fill
//   "reorganizada"        the company's name left in 45, or the person's, trimmed, left in 15
//   "persona"             a person's surnames and names joined (cut at 30), or the company's
//   "categoria:col"       the vehicle category's text
#pragma once

#include <map>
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

// A row field of a list, on the row's text line at x: its named value formatted by `formato`
// and padded to `ancho`; with `omiteNulo`, nothing at all for a Null.
constexpr Campo ColumnaLista(std::int16_t x, std::string_view fuente, int ancho,
                             Alineacion alineacion = Alineacion::Izquierda, std::string_view formato = {},
                             bool omiteNulo = false) {
  return {x, 0, {}, fuente, formato, ancho, alineacion, false, 8, omiteNulo};
}
// The lists' amounts: grouped by thousands, a zero blank.
inline constexpr std::string_view kImporteLista = "###,###,###,###";

// A list's own condition: a SQL condition with one "?" and the value bound to it.
struct Condicion {
  std::string_view sql;         // "" for none
  std::string_view texto = {};  // bound as text when not empty
  int numero = 0;               // bound as a number otherwise
};

class FilasLista {
 public:
  // The declaration's rows of the family of `tabla` (its stored table, or its history table for
  // a sent copy) that meet the condition, ordered by `orden` and then by the table's key.
  FilasLista(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view tabla,
             const Condicion& condicion = {}, std::string_view orden = {});

  int Filas() const { return static_cast<int>(filas_.size()); }
  std::string Valor(int fila, std::string_view nombre);
  bool Nulo(int fila, std::string_view nombre) const;
  const jet::Value& Columna(int fila, std::string_view columna) const;
  // The layouts' data: the rows' named values, and `valor` for the layout's own names.
  Datos ComoDatos(std::function<std::string(std::string_view)> valor);

 private:
  Descripciones descripciones_;
  std::map<std::string, std::size_t, std::less<>> columnas_;  // upper-case name -> index
  std::vector<std::vector<jet::Value>> filas_;
};

// Writes the fields of one row at text line `y`: each at its x and y + its own y, its text the
// row's named value (or its literal) formatted and padded; a field that omits Nulls writes
// nothing for one.
void EscribeFila(Comandos& comandos, std::span<const Campo> campos, std::int16_t y, FilasLista& filas, int fila,
                 std::int16_t hoja);

}  // namespace printing
