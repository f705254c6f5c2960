// Shared routines every part of the main program relies on: the settings file, statement
// execution with its error message, and the row control code.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "modal_host.h"
#include "recordset.h"

namespace ModFuncionesGenerales {

// Section and keys of the family's settings file.
inline constexpr std::string_view kSeccionOpciones = "Options";
// The workgroup account with which the family's programs open the database. It is a setting
// of the family, never a text of the program.
inline constexpr std::string_view kClaveUsuarioGrupo = "WorkgroupUser";
inline constexpr std::string_view kClaveClaveGrupo = "WorkgroupPassword";
// How long, in whole seconds, a program of the family waits for another one's lock on the
// database before it reports it (0 to 3600; 60 when missing or not such a number).
inline constexpr std::string_view kClaveEsperaBloqueo = "LockWaitSeconds";

// The run-time error of an object that is not there (no open database, no control).
inline constexpr int kErrorObjetoNoEstablecido = 91;
inline constexpr std::string_view kDescObjetoNoEstablecido = "Variable de objeto o bloque With no establecida";

// A failed database or run-time operation as the program reports it: "Error Número : <n>", a
// line feed and the description, in a message box with the given title.
void MuestraErrorBD(int numero, std::string_view descripcion, std::string_view titulo, int icono = ui::vbCritical);

// The message of a database that could not be opened, titled "Error de Conección": for a
// database held by another program the number with its sign blank followed by `bloqueada`,
// otherwise the description, a line feed and the number.
void MensajeConexion(const jet::Error& e, std::string_view bloqueada);

// A folder setting ends with "/" so that names can be appended to it ("" stays "").
std::string ConSeparador(std::string carpeta);

// Reads one key of section Options: at most 254 characters, trimmed, "" when missing.
std::string LeeClave(std::string_view key);

// The lock wait of the settings (key LockWaitSeconds), in milliseconds.
int LeeEsperaBloqueoMs();

// Reads the settings into the shared state (gsRutaSistema, gsRutaTmp, gsRutaBD, gsRutaRpt,
// gsUsuario, giEsperaBloqueoMs) and makes the system folder the current folder. Values are
// not checked here.
void LeeIni();

// Why the settings file cannot be read, naming it; "" when it can be read or does not exist.
std::string ProblemaArchivoConfiguracion();
// Why `carpeta` cannot serve as the system folder, naming it; "" when it can.
std::string ProblemaCarpetaSistema(const std::string& carpeta);

// Writes key SystemDB of section Options: the workgroup file in the system folder.
// Returns whether the settings file could be written.
bool RegistraSystemDB();
// Full path of the workgroup file: gsRutaSistema + "DC000.MDW".
std::string RutaSystemDB();

// Records the workgroup file in the settings (SystemDB; when the settings file cannot be
// written, says so and goes on), then opens gsRutaBD shared with the family's workgroup
// account into goBaseDatos, waiting giEsperaBloqueoMs for another program's lock. On failure
// it shows the connection message ("Error de Conección") and returns false: the caller ends
// the program.
bool AbreBaseDatos();

// Runs one user action (a command, a button). A database error it raises is shown as
// "Error Número : <n>" LF <description>, titled `titulo`, with the critical icon; any other
// failure is shown too. Nothing escapes to the window system and the program goes on. True
// when the action ended normally.
bool ProtegeAccion(std::string_view titulo, const std::function<void()>& accion);

// Runs one action statement with bound parameters on goBaseDatos. A failure is shown as
// "Error Número : <n>" LF <description>, titled "Error al Ejecutar Sentencia SQL", with the
// critical icon, and never reaches the caller; the result says whether the statement ran.
bool EjecutaSQL(std::string_view sql, const jet::Params& params = {});

// The six-digit row control code of the row in hand (the row being added or edited, or the
// current row): the first n fields give the first three digits, the fields after them except
// the last give the other three.
std::string CalculaCNumero(jet::Recordset& rs, int n);
// The same rule over a row's values in the table's column order (the last one, normally
// cNumero itself, is left out), for a row that is written without a recordset.
std::string CalculaCNumero(const std::vector<jet::Value>& fila, int n);

}  // namespace ModFuncionesGenerales
