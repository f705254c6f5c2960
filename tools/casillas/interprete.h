// The box driver's lines and output (see kAyuda): the interpreter applies one line to the model
// through its own setters, so that the change chain runs as when the user types; a line it
// cannot apply is refused with the reason, and nothing of it is applied.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "lineas_preguntas.h"
#include "controlador.h"
#include "formulario911.h"
#include "modal_host.h"
#include "modelo.h"
#include "validacion.h"

namespace casillas {

// The whole help text: command line, line grammar, output and exit status.
std::string Ayuda();

// Message boxes written to `out` as they are shown; a Yes/No question takes the next reply
// given by a `reply` line, Yes when none is left.
class HostConsola final : public ui::ModalHost {
 public:
  explicit HostConsola(std::ostream& out) : out_(out) {}
  int messageBox(const ui::MessageRequest& r) override;
  // A modal window cannot be shown here: it is named.
  void modalWindow(std::string_view nombre, std::string_view queVe) override;
  std::ostream& Salida() { return out_; }
  std::deque<int> respuestas;

 private:
  std::ostream& out_;
};

class Interprete {
 public:
  Interprete(declaracion::Modelo& m, HostConsola& host) : m_(m), host_(host) {}
  // The checks that the lines `form` and `validar` set and run; without them those lines are
  // refused.
  void Validacion(declaracion::Validador* v, declaracion::VistaSimple* vista) {
    validador_ = v;
    vista_ = vista;
  }
  // The form whose controller the lines of tabs, questions, buttons and grids reach.
  void Formulario(declaracion::Formulario911* form) { form_ = form; }

  // The controller and the location picker that the question lines use.
  void Preguntas(declaracion::Controlador* c, SelectorUbigeo* selector) {
    controlador_ = c;
    selector_ = selector;
  }
  // The form's controller, which the annex lines (button, grid, dblclick) go through; without
  // it those lines are refused.
  void Controlador(declaracion::Controlador* c) { controlador_ = c; }

  // Applies one line (a trailing carriage return is ignored; a blank line does nothing).
  // Returns the reason when the line is refused.
  std::optional<std::string> Aplica(std::string_view linea);

 private:
  std::optional<std::string> Forma(std::string_view clave, std::string valor);
  std::optional<std::string> Valida(std::string_view modo);

  declaracion::Modelo& m_;
  HostConsola& host_;
  declaracion::Validador* validador_ = nullptr;
  declaracion::VistaSimple* vista_ = nullptr;
  declaracion::Controlador* controlador_ = nullptr;
  SelectorUbigeo* selector_ = nullptr;
  declaracion::Formulario911* form_ = nullptr;
};

// Lines "tab NOMBRE=i" and "focus NOMBRE" (lineas_pestanas.cpp): std::nullopt when the line is
// neither; else the reason it is refused, empty when it was applied.
std::optional<std::string> LineaPestanas(declaracion::Formulario911* form, std::string_view linea);
// The help topic, the default button, gbReiAnexos and the mining and hydrocarbon totals.
void ImprimePestanas(const declaracion::Modelo& m, std::ostream& out);

// Every box with its text and state, then the form's members and controls (see kAyuda).
void Imprime(const declaracion::Modelo& m, std::ostream& out);
// The declared controls that hold something: texts, selected options and items, ticked or
// grayed check boxes, in the catalogue's order, one "NOMBRE=valor" line each.
void ImprimeControles(const declaracion::Modelo& m, std::ostream& out);

}  // namespace casillas
