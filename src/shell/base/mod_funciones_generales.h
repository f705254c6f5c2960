// Shared routines every part of the main program relies on: the settings file, statement
// execution with its error message, and the row control code.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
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

// The values LeeIni keeps in the shared state, under the names they have there.
struct Ajustes {
  std::string gsRutaSistema;
  std::string gsRutaTmp;
  std::string gsRutaBD;
  std::string gsRutaRpt;
  std::string gsUsuario;
  int giEsperaBloqueoMs = jet::kDefaultBusyTimeoutMs;
};

// Reads the settings and makes the system folder the current folder, touching no other
// shared state. Values are not checked here.
Ajustes LeeAjustes();
// Puts the settings read in the shared state.
void AplicaAjustes(const Ajustes& ajustes);
// Reads the settings into the shared state (gsRutaSistema, gsRutaTmp, gsRutaBD, gsRutaRpt,
// gsUsuario, giEsperaBloqueoMs) and makes the system folder the current folder. Values are
// not checked here.
void LeeIni();

// Runs `trabajo` on a thread of its own; where no thread can be started, when its result is
// asked for.
template <class Trabajo>
auto EnOtroHilo(Trabajo trabajo) {
  try {
    return std::async(std::launch::async, trabajo);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(trabajo));
  }
}

// Why the settings file cannot be read, naming it; "" when it can be read or does not exist.
std::string ProblemaArchivoConfiguracion();
// Why `carpeta` cannot serve as the system folder, naming it; "" when it can.
std::string ProblemaCarpetaSistema(const std::string& carpeta);
// Why the program cannot work with the settings read and `carpeta` as its system folder: the
// settings file unreadable, no system folder given, or one that cannot serve; "" when it can.
std::string ProblemaConfiguracion(const std::string& carpeta);

// Writes key SystemDB of section Options: the workgroup file in the system folder.
// Returns whether the settings file could be written.
bool RegistraSystemDB();
// Full path of the workgroup file: gsRutaSistema + "DC000.MDW".
std::string RutaSystemDB();

// What opening the shared database came to, before anything is shown: whether SystemDB
// could be recorded in the settings, and the database or the error that refused it.
struct Apertura {
  bool systemDbGrabada = true;
  bool systemDbSoloLectura = false;  // the settings file is read-only or may not be modified
  std::unique_ptr<jet::Database> base;
  std::optional<jet::Error> error;
};
// Records the workgroup file of system folder `carpeta` in the settings (SystemDB) and opens
// `rutaBD` shared with the family's workgroup account, waiting `esperaBloqueoMs` for another
// program's lock; the two go on at once. Shows nothing and touches no shared state, so that it
// may run on any thread.
Apertura AbreConCuentaDelGrupo(const std::string& carpeta, const std::string& rutaBD, int esperaBloqueoMs);
// Shows what went wrong, in order: that SystemDB could not be recorded (the program goes on),
// then the connection message ("Error de Conección"). Puts the database in goBaseDatos; false
// when there is none.
bool AceptaApertura(Apertura apertura);

// Records the workgroup file in the settings (SystemDB) and opens gsRutaBD shared with the
// family's workgroup account into goBaseDatos, waiting giEsperaBloqueoMs for another program's
// lock (AbreConCuentaDelGrupo, then AceptaApertura): when the settings file could not be
// written it says so and goes on; on failure it shows the connection message ("Error de
// Conección") and returns false: the caller ends the program.
bool AbreBaseDatos();

// Closes a program's database (the program's end): when the program wrote, the write-ahead log
// is first folded into the database file (jet::Database::Checkpoint), so that a copy of that
// file alone is whole. A failure is shown as "Error Número : <n>" LF the description and what
// it leaves in the log, titled "Error al Cerrar la Base de Datos", and the database is closed
// all the same; the program then ends with a failure code. False on failure; true, doing
// nothing, when `base` holds no database.
bool CierraBaseDatos(std::unique_ptr<jet::Database>& base);

// What the main window's load does before it needs a window, kept to be shown and applied on
// the GUI thread: the settings read, why they cannot serve, and (only when they can) the
// opening of the database.
struct Arranque {
  Ajustes ajustes;
  std::string problema;
  std::optional<Apertura> apertura;
};
// Reads the settings (entering the system folder), checks them and, when they serve, opens the
// database as AbreBaseDatos does. Shows nothing and touches no shared state but the current
// folder, so that it may run on a worker thread while the window is built.
Arranque PreparaArranque();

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
// the last give the other three. A working table's row is read without its last column, the
// mark of its declaration (esquema::kMarcaTrabajo): it gets the code its stored row gets.
std::string CalculaCNumero(jet::Recordset& rs, int n);
// The same rule over a row's values in the table's column order (the last one, normally
// cNumero itself, is left out), for a row that is written without a recordset.
std::string CalculaCNumero(const std::vector<jet::Value>& fila, int n);

// The same rule inside SQLite, for rows written by INSERT ... SELECT: registers on `db` (once;
// again does nothing) the function that LlamadaCNumero calls. It reads each value as a field of
// its type (a date, a Yes/No flag) and gives the code CalculaCNumero gives over those values.
void RegistraCNumero(jet::Database& db);
// One value of the row the code is computed over: its SQL expression and the field type a
// record set would read it as (jet::dbDate, jet::dbBoolean; 0 or any other type: as it is).
struct ValorCodigo {
  std::string expresion;
  int tipo = 0;
};
// The SQL expression of the code of a row of `fila`'s values, in the table's column order
// (the last one, normally cNumero itself, is left out, as CalculaCNumero leaves it).
std::string LlamadaCNumero(int n, const std::vector<ValorCodigo>& fila);

}  // namespace ModFuncionesGenerales
