// The main program's shared state: the variables that more than one window or module reads
// or writes, under their established names. Nothing else in the program is global.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "cutilitario.h"
#include "database.h"

// The utility component, from start-up to exit.
inline std::unique_ptr<cUtilitario> goUtil;
// The one connection to the shared database.
inline std::unique_ptr<jet::Database> goBaseDatos;

inline std::string gsFormulario;   // form number, "0917"
inline std::string gsPeriodo;      // fiscal year, "2009"
inline std::string gsRutaSistema;  // system folder, ending with "/"
inline std::string gsRutaTmp;      // gsRutaSistema + "TMP/"
inline std::string gsRutaRpt;      // gsRutaSistema + "RPT" (users append "/" and the file name)
inline std::string gsRutaBD;       // full path of the shared database
inline std::string gsUsuario;      // current user
inline std::string gsSQL;          // the shared SQL text buffer
inline std::int16_t giOpcionMenu = 0;
inline bool gbRecupera = false;
inline bool gbHistoricoImpresion = false;
inline std::string gsArchivoSalida;
inline std::string gsVersion;
inline std::string gsFechaVersion;

// Clears every shared variable (tests; the program sets them at start-up).
void ResetSharedState();
