// Shared routines every part of the main program relies on: the settings file, statement
// execution with its error message, and the row control code.
#pragma once

#include <string>
#include <string_view>

#include "database.h"
#include "recordset.h"

namespace ModFuncionesGenerales {

// Section and keys of the family's settings file.
inline constexpr std::string_view kSeccionOpciones = "Options";
// The workgroup account with which the family's programs open the database. It is a setting
// of the family, never a text of the program.
inline constexpr std::string_view kClaveUsuarioGrupo = "WorkgroupUser";
inline constexpr std::string_view kClaveClaveGrupo = "WorkgroupPassword";

// Reads one key of section Options: at most 254 characters, trimmed, "" when missing.
std::string LeeClave(std::string_view key);

// Reads the settings into the shared state (gsRutaSistema, gsRutaTmp, gsRutaBD, gsRutaRpt,
// gsUsuario) and makes the system folder the current folder. Values are not checked here.
void LeeIni();

// Writes key SystemDB of section Options: the workgroup file in the system folder.
// Returns whether the settings file could be written.
bool RegistraSystemDB();
// Full path of the workgroup file: gsRutaSistema + "DC000.MDW".
std::string RutaSystemDB();

// Records the workgroup file in the settings (SystemDB), then opens gsRutaBD shared with the
// family's workgroup account into goBaseDatos. On failure it shows the connection message
// ("Error de Conección") and returns false: the caller ends the program.
bool AbreBaseDatos();
// How long opening waits for another program's lock before it reports the database as locked.
inline int giEsperaBloqueoMs = 2000;

// Runs one action statement with bound parameters on goBaseDatos. A failure is shown as
// "Error Número : <n>" LF <description>, titled "Error al Ejecutar Sentencia SQL", with the
// critical icon, and never reaches the caller; the result says whether the statement ran.
bool EjecutaSQL(std::string_view sql, const jet::Params& params = {});

// The six-digit row control code of the row in hand (the row being added or edited, or the
// current row): the first n fields give the first three digits, the fields after them except
// the last give the other three.
std::string CalculaCNumero(jet::Recordset& rs, int n);

}  // namespace ModFuncionesGenerales
