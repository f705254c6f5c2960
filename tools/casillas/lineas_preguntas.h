// The box driver's lines of the identification questions: ticking a check box, choosing a
// combo's item or editing its text, pressing the location button and answering its picker;
// and the printing of the questions' state (see the help).
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "controlador.h"
#include "modelo.h"

namespace casillas {

// The location picker without a window: each `ubigeo=CODE` line queues the code that the next
// picker accepts; with none queued the picker is cancelled.
class SelectorUbigeo {
 public:
  std::deque<std::string> codigos;
  // The picker titled `titulo`: writes "VENTANA titulo -> CODE" and puts the code into `codigo`,
  // or writes "VENTANA titulo -> Cancelar" and leaves it. True when a code was accepted.
  bool Elige(const std::string& titulo, std::ostream& out, std::string& codigo);
};

// What became of a line: not one of these (mia false), or applied, or refused with the reason
// (and nothing of it applied).
struct ResultadoLinea {
  bool mia = false;
  std::optional<std::string> rechazo;
};

// `check NOMBRE=v`, `combo NOMBRE=texto`, `click CmdZona1`, `ubigeo=CODIGO`. The button needs
// the controller; without one (or without a picker for `ubigeo`) the line is refused.
ResultadoLinea LineaPreguntas(std::string_view linea, declaracion::Modelo& m, declaracion::Controlador* c,
                              SelectorUbigeo* selector);

// Each option button's selection and enabled state, each check box, each combo, each tab of
// SSTab1 to SSTab7 visible and enabled, every answer field, gsTasaRenta and the form's location
// code (under its established name gsUbigeo).
void ImprimePreguntas(const declaracion::Modelo& m, std::ostream& out);

// The help's block of these lines, and that of this printing.
std::string AyudaPreguntas();
std::string AyudaSalidaPreguntas();

}  // namespace casillas
