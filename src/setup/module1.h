// The set-up program: brings the family's shared database up to what form 0917 needs. Every
// step passes over what exists or writes the same values again, so it may run any number of
// times with the same result.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "database.h"

namespace Module1 {

// Start of the program; the result is the process's exit code: 0 when the run completed, every
// statement ran and the database file holds the run's work (its write-ahead log folded in), 1
// otherwise (each failure was shown; a damaged file is one of them, and nothing is written to
// it). No database error escapes it.
int Main();

// Opens the database of the system folder with the family's workgroup account and checks that
// the file is sound (SQLite's quick check) before anything is written to it. On failure it
// shows the connection message and returns nullptr; a damaged file (found by the opening or by
// the check) is left as it was, and the message says so and names the remedy.
std::unique_ptr<jet::Database> AbreBaseDatos(const std::string& carpeta);

// Puts the database in write-ahead logging, creates the missing tables, corrects field
// settings and loads the reference data. A statement that fails is shown and the run goes on,
// except where the database cannot be written at all (read-only, locked past the wait, disk
// full, damaged): the run stops there with one message. No database error escapes but a
// refused account's, for a database opened with the account checked alongside (its work is
// then undone, and no message shown). False when
// the run stopped (those errors, or the list of tables to send could not be loaded) or any
// statement failed. A working table is made again only when its columns or key are not the
// catalogue's, its rows carried across (a row of a layout without the mark gets the mark "", the
// working declaration's); when the rows of such a table cannot be carried (they lack the
// declaration's key) and another program holds the database, the run says so, naming each such
// table and its rows, and stops before changing anything.
bool ActualizaBaseDatos(jet::Database& db, const std::string& carpeta);

void CreaTablas(jet::Database& db);
// Loads the reference data: the PARAM steps, the report catalogue, the chart of accounts and
// the list of tables to send. A part whose data and rows are as the last load recorded them
// (table CARGA917) is passed over; any other is compared with its rows and only the rows that
// differ are written. False when the list of tables to send could not be read.
bool CargaDatos(jet::Database& db, const std::string& carpeta);

// Registers on `db` (again does nothing) the functions the run's statements call: the
// aggregate SelloFilas917(columns...), the stamp of the rows it reads, in whatever order.
void RegistraFunciones(jet::Database& db);

// Runs one statement; a failure is shown ("Error Número : ...") unless the engine's error is
// one the set-up passes over (an object that exists already or a key or relationship that is
// not there). True when the statement ran. An error after which nothing can be written
// (read-only, locked past the wait, disk full, damaged database) is thrown on, unshown, for
// the run to stop.
bool EjecutaSQL(jet::Database& db, std::string_view sql, const jet::Params& params = {});
// The same filter around any database operation (table definitions).
bool Ejecuta(const std::function<void()>& operacion);

// True when a table's name, turned to upper case, equals `nombre` (given in upper case).
bool ExisteTabla(jet::Database& db, std::string_view nombre);
void PermiteVacios(jet::Database& db, std::string_view tabla);
void AjustaRangoCampos(jet::Database& db, std::string_view tabla, int primero, int excluidos);

bool ExisteParam(jet::Database& db, std::string_view numero, std::string_view argumento);
void GrabaParam(jet::Database& db, std::string_view numero, std::string_view argumento, std::string_view funcion,
                std::string_view correl);
void ActualizaParam(jet::Database& db, std::string_view numero, std::string_view argumento,
                    std::string_view funcion, std::string_view correl);
void GrabaReporte(jet::Database& db, std::string_view codigo, std::string_view descripcion);
void GrabaCuenta(jet::Database& db, std::string_view plan, std::string_view codigo, std::string_view descripcion,
                 std::string_view indica);

// Loads the list of tables to send from `archivo`: all its lines or, when the file is missing
// or a line is damaged, none (the message names the file and the line). Only the rows that
// differ from the lines are written.
bool CargaEnvio(jet::Database& db, const std::filesystem::path& archivo);

// Path of the list of tables to send in a system folder.
std::filesystem::path RutaEnvio(const std::string& carpeta);

}  // namespace Module1
