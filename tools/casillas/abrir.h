// The driver's "abrir" line: the working copies of the declaration's detail tables, as the
// opening of the form makes them, with what they leave printed (see casillas --help).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calculos.h"
#include "database.h"
#include "datos_formulario.h"

namespace casillas {

// Whether the line is an "abrir" line ("abrir" or "abrir CORRELATIVO").
bool EsAbrir(std::string_view linea);

// Runs the copies for the form's taxpayer (f.m.sRuc, the key of f), of the sent copy with the
// correlative the line gives; prints each working table's row count, the annexes' totals, the
// REI flag and, with a chart of accounts chosen, the trial balance's totals. Returns the reason
// when the line is refused (no database, a failed copy: nothing is then changed).
std::optional<std::string> Abre(std::string_view linea, jet::Database* db, declaracion::Formulario& f,
                                declaracion::DatosFormulario& datos, std::ostream& out);

}  // namespace casillas
