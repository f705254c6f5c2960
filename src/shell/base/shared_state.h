// The main program's shared state: the variables that more than one window or module reads
// or writes, under their established names. Nothing else in the program is global.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cutilitario.h"
#include "database.h"
#include "vb.h"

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
inline std::int16_t giOpcionMenu = 0;
inline bool gbRecupera = false;
inline std::string gsArchivoSalida;
inline std::string gsVersion;
inline std::string gsFechaVersion;
// The program's help file, set when the main window loads; F1 and the help menu open it.
inline std::string gsArchivoAyuda;
// How long a statement waits for another program's lock before it reports it (key
// LockWaitSeconds of the settings, read by LeeIni).
inline int giEsperaBloqueoMs = jet::kDefaultBusyTimeoutMs;

// ---- Values passed between windows of different parts of the program ----
inline std::string gsPlan;         // chart-of-accounts plan of the open declaration, "1" or "2"
inline std::string gsRuc;          // taxpayer number of the declaration printed or imported for
inline bool gbImportado = false;   // the last compressed-file import replaced its rows
// The folder last chosen for an import file; the import windows start there (the user's home
// folder while it is empty).
inline std::string gsCarpetaImportacion;
inline std::string gsMarcaConsist;         // "A" once the inconsistency list was acknowledged
inline std::string gsTasaRenta;            // income-tax rate of the open declaration
inline std::int16_t giEstadoValidacion = 0;
inline bool gbReiAnexos = false;

// Values of the income-distribution boxes 430 to 440 by row 476 to 486, shared by the
// declaration form and the income-distribution window. An index outside those ranges throws
// std::out_of_range.
class Distribucion {
 public:
  static constexpr int kFilaDesde = 476, kFilaHasta = 486;
  static constexpr int kCasillaDesde = 430, kCasillaHasta = 440;

  std::string& operator()(int fila, int casilla) { return valores_[Indice(fila, casilla)]; }
  const std::string& operator()(int fila, int casilla) const { return valores_[Indice(fila, casilla)]; }
  void Limpia();

 private:
  static constexpr std::size_t kCasillas = kCasillaHasta - kCasillaDesde + 1;
  static std::size_t Indice(int fila, int casilla);
  std::array<std::string, (kFilaHasta - kFilaDesde + 1) * kCasillas> valores_;
};
inline Distribucion gaDistribucion;

// The open declaration form (not owned here: the form's opener creates and releases it).
class Frm911;
inline Frm911* goFrm911 = nullptr;

// The main window's status bar, while the main window exists (it sets and clears it).
class BarradeEstadoGVX;
inline BarradeEstadoGVX* goBarraEstado = nullptr;

// The windows that the program registers at start for the detail-window dispatcher and the
// openers (ModObjetos, mod_objetos.h): they live above the shell, which knows them only so.
// Created by the first registration; none registered while it is empty.
namespace ModObjetos {
struct Registro;
}
inline std::shared_ptr<ModObjetos::Registro> goRegistroVentanas;

// The clock that today's date is read from (validaciones::Hoy); none: the system clock.
inline vb::Date (*gfReloj)() = nullptr;

// Clears every shared variable (tests; the program sets them at start-up).
void ResetSharedState();
