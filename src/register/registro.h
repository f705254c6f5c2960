// The declaration register without windows: the queries of the lists of working declarations
// and of sent copies, and the delete of one declaration or one sent copy from every table
// that holds its rows. The windows of the register (FrmContAbrir, FrmContAbrirEnv) are views
// over these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "database.h"

namespace registro {

// A list query with its values to bind.
struct Consulta {
  std::string sql;
  jet::Params params;
};

// Whose taxpayers a list shows: every taxpayer for a user of type "0", else those whose
// USUARIO in CONT is the user.
struct Alcance {
  std::string periodo;
  std::string formulario;
  std::string tipoUsuario;
  std::string usuario;
};

// The working declarations (CAB) of the year and form whose taxpayer is in CONT, by RUC:
// DOC_ID_D, NOMBRE, PERIODO, FORMULARIO, ESTADO.
Consulta ListaDeclaraciones(const Alcance& alcance);

// The sent copies (HCAB) of the year and form whose taxpayer is in CONT, by RUC and, for one
// taxpayer, the latest send first: DOC_ID_D, NOMBRE, PERIODO, FORMULARIO, NORDEN, FEC_ENV,
// CONTROL, CORREL.
Consulta ListaEnviadas(const Alcance& alcance);

// Every table that holds rows of a declaration: the stored tables of the catalogue's families
// for a working declaration, their history tables for a sent copy.
std::vector<std::string> TablasDeclaracion(bool historicas);

// Deletes the declaration's rows (a working declaration, or one sent copy by its correlative)
// from every table of TablasDeclaracion, in one transaction: all of them or, when a statement
// fails, none (the jet::Error is raised on). Other declarations keep their rows.
void EliminaDeclaracion(jet::Database& db, const esquema::ClaveDeclaracion& clave);

}  // namespace registro
