// The box driver's lines and output (see kAyuda): the interpreter applies one line to the model
// through its own setters, so that the change chain runs as when the user types; a line it
// cannot apply is refused with the reason, and nothing of it is applied.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "modal_host.h"
#include "modelo.h"

namespace casillas {

// The whole help text: command line, line grammar, output and exit status.
std::string Ayuda();

// Message boxes written to `out` as they are shown; a Yes/No question takes the next reply
// given by a `reply` line, Yes when none is left.
class HostConsola final : public ui::ModalHost {
 public:
  explicit HostConsola(std::ostream& out) : out_(out) {}
  int messageBox(const ui::MessageRequest& r) override;
  std::deque<int> respuestas;

 private:
  std::ostream& out_;
};

class Interprete {
 public:
  Interprete(declaracion::Modelo& m, HostConsola& host) : m_(m), host_(host) {}

  // Applies one line (a trailing carriage return is ignored; a blank line does nothing).
  // Returns the reason when the line is refused.
  std::optional<std::string> Aplica(std::string_view linea);

 private:
  declaracion::Modelo& m_;
  HostConsola& host_;
};

// Every box with its text and state, then the form's members and controls (see kAyuda).
void Imprime(const declaracion::Modelo& m, std::ostream& out);
// The declared controls that hold something: texts, selected options and items, ticked or
// grayed check boxes, in the catalogue's order, one "NOMBRE=valor" line each.
void ImprimeControles(const declaracion::Modelo& m, std::ostream& out);

}  // namespace casillas
