// The save command of the declaration form ("&Grabar") without widgets: over the model, the
// database and the modal host.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "database.h"
#include "grabacion_casillas.h"
#include "modelo.h"

namespace declaracion {

// What the save uses of other parts of the program, handed in by the window.
struct ServiciosGrabacion {
  std::function<bool()> validaDeclaracion;                      // the whole check, stop at the first: true consistent
  std::function<void(const std::string& ruc)> borraAnexosRenta;  // the stored income-tax annexes of the declaration
  std::function<bool()> grabaFechaVersion;                      // the version-date box; false when its write failed
  std::function<bool(std::string_view ruc)> validaRuc;
  std::function<bool(std::string_view tipo, std::string_view numero)> numeroDocValido;
  std::function<bool(std::string_view control, std::string_view p1, std::string_view p2)> validaNumeroOrden;
  std::function<std::string(int codigo)> mensajeError;          // MensajeError
  std::function<std::string()> saldoDeudaTrib;                  // SaldoDeudaTrib
  std::function<std::string()> hoy;                             // today, "dd/mm/yyyy"
  std::function<void()> cierraFormulario;                       // after a registered order number
};

// The year, form and chart of the open declaration (gsPeriodo, gsFormulario, gsPlan).
struct DeclaracionAbierta {
  std::string periodo, formulario, plan;
};

// Runs the save. True when the declaration (or a sent copy's order number) was stored; false
// when a check stopped it or the database refused a write (everything then rolled back, the
// engine's message shown, AlgunCambio and the validation state as they were).
bool CmdGrabar_Click(jet::Database& db, Modelo& m, const ServiciosGrabacion& s, const DeclaracionAbierta& d);

// The text shown when the messages table has no confirmation of a save.
inline constexpr std::string_view kGrabadaSinMensaje = "La declaración fue grabada.";

}  // namespace declaracion
