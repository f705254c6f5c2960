// The answers the declaration stores as boxes: the yes/no questions, the other option arrays
// and the two ITAN check boxes. One row each names the box, the control and how the answer is
// written in the box; the loading pushes a stored answer into its control by it, the save writes
// the control's answer into its box by it, and the checks read the control it names. A control
// that is no answer is refused, never passed over.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "controles.h"

namespace declaracion {

class Modelo;

// How an answer is written in its box, and what pushing a stored one into its control does.
enum class Codificacion : std::uint8_t {
  SiNo,       // option 0 "0", option 1 "1"
  Zona,       // as SiNo; pushed, it also opens the location button
  Moneda,     // option 1 "1", option 2 "2"
  Check,      // the check box of `indice`: "1" ticked, "0" not
  Plan,       // option 1 "1", option 2 "2"; pushed, it also sets the chart of the declaration
  Arrastre,   // as SiNo; pushed, its frame is shown first
  Rectifica,  // as SiNo; a pushed "0" also disables "Rubro del Beneficio :" when no benefit is chosen
  Autos,      // as SiNo; a pushed "0" or nothing disables the vehicles' section
  Sistema,    // option 0 "A", option 1 "B"
};

// When the save stores the answer: always, when the income-tax part is in scope, or then only
// while its frame shows (the loss carry-forward system).
enum class SeGuarda : std::uint8_t { Siempre, Renta, RentaArrastre };

struct DefRespuesta {
  int casilla;
  Control control;
  Codificacion codificacion;
  SeGuarda cuando = SeGuarda::Renta;
  int indice = -1;  // the element of a check box array
};

// Every answer, in the order the loading pushes them into their controls.
std::span<const DefRespuesta> Respuestas();

// The answer of a control (and element, for a check box array); std::out_of_range for a control
// that is no answer.
const DefRespuesta& RespuestaDe(Control c, int indice = -1);

// The box text of the answer the control shows now ("" when none is chosen).
std::string CodigoRespuesta(const Modelo& m, const DefRespuesta& r);

}  // namespace declaracion
