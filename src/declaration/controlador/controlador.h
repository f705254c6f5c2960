// The declaration form's controller: what runs when the user (or code, as the user would)
// answers a question, ticks a check box, picks a combo item, edits an identification text,
// presses a section's button or works a grid. The handlers are plain functions listed in one
// table {control, event → handler}, put together from each group's own list; a control and
// event listed twice is a fault of the table and refused when it is built. The controller
// installs itself as the model's event hooks, so a selection made from code runs its handler
// exactly as a click does; the window only forwards what the model cannot see (buttons, grids,
// focus).
//
// A handler that re-runs another group's handler does so through Dispara, never by calling it
// by name: the groups stay independent of one another.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

// The chain and the window's port are the handlers' as much as the controller's.
#include "cadena.h"
#include "controles.h"
#include "puerto_vista.h"
#include "teclas_casillas.h"

namespace jet {
class Value;
}

namespace declaracion {

class Controlador;
class DeclaracionEnCurso;
class Modelo;
class PuertoTrabajo;
struct Formulario;
struct PeticionDetalle;

enum class Evento : std::uint8_t {
  Click,         // option arrays and check boxes (the index), combos (the selected item), buttons
  Change,        // a text box's or date's text, a combo's edited text
  GotFocus,      // the control received the focus
  DblClick,      // a grid was double-clicked
  FilaCambia,    // a grid's current row changed (the new row)
};

using Manejador = void (*)(Controlador& c, int indice);

struct EnlaceEvento {
  Control control;
  Evento evento;
  Manejador manejador;
};

class Controlador {
 public:
  // Builds the index of `tabla` (std::logic_error for a control and event listed twice) and
  // installs the model's hooks.
  Controlador(DeclaracionEnCurso& form, Cadena& cadena, PuertoTrabajo& trabajo, PuertoVista& vista,
              std::span<const EnlaceEvento> tabla);
  Controlador(const Controlador&) = delete;
  Controlador& operator=(const Controlador&) = delete;

  // Runs the handler of the control's event; false when the table has none.
  bool Dispara(Control c, Evento e, int indice = 0);
  // What the window forwards: a button pressed (its index in the array).
  bool Click(Control c, int indice = 0) { return Dispara(c, Evento::Click, indice); }

  // The open declaration, as its handlers see it.
  DeclaracionEnCurso& form;
  Modelo& m;
  Formulario& f;
  Cadena& cadena;
  PuertoTrabajo& trabajo;
  PuertoVista& vista;
  // Each grid's current row (0 the first; -1 none), as the window reports it.
  std::map<Control, int> fila;
  // Opens a detail window by its dispatch key and returns what it hands back (the window sets
  // the detail dispatcher); none: the window is reported as not available.
  std::function<jet::Value(const PeticionDetalle&)> abreDetalle;
  // The identification-tab check (ValidaContForm1) the main tab control runs on entry; none:
  // nothing is checked.
  std::function<bool()> validaContForm1;

 private:
  std::map<std::pair<Control, Evento>, Manejador> indice_;
};

// The form's events, every group's list joined (with the form: it sees every group).
std::span<const EnlaceEvento> TablaControlador();

// ---- Each group's list (its own source file) ----
// The identification texts and combos the opening and loading rely on.
std::span<const EnlaceEvento> EventosIdentificacion();
// The identification questions: rectification, benefits and agreement, the Amazon regime.
std::span<const EnlaceEvento> EventosPreguntasIdentificacion();
std::span<const EnlaceEvento> EventosPreguntasRegimen();  // regime, ITF/ITAN, other questions
// The annex sections' questions, buttons and grids (anexos.h).
std::span<const EnlaceEvento> EventosAnexos();
std::span<const EnlaceEvento> EventosPestanas();  // pestanas.cpp
std::span<const EnlaceEvento> EventosMineria();  // anexos_mineria.cpp
// The trial-balance tab and the two answers that govern it (balance_comandos.cpp).
std::span<const EnlaceEvento> EventosBalance();

}  // namespace declaracion
