// The two help lines at the foot of the declaration form (TxtAyuda, TxtAyuda1): over a
// computed box they show its formula in dark blue; elsewhere a general reminder in black, or
// on the complementary-information tab that the information is obligatory. They change only
// when the mouse moves over a box, the form's background or the frames that pass it on.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "modelo.h"

namespace declaracion {

// Colours of the lines, as the form writes them.
inline constexpr std::uint32_t kColorFormula = 0xC00000;
inline constexpr std::uint32_t kColorNegro = 0x000000;

// What the two lines show.
struct LineasAyuda {
  std::string txtAyuda;
  std::string txtAyuda1;
  std::uint32_t color = kColorNegro;  // both lines share it

  bool operator==(const LineasAyuda&) const = default;
};

// What the second line of a formula gets.
enum class Segunda : std::uint8_t {
  Vacia,      // emptied
  Texto,      // the row's text
  SinCambio,  // keeps what it showed
  Calculada,  // both lines come from what the form knows (boxes 111 and 113)
};

// One row of the formula table.
struct FormulaAyuda {
  int casilla;
  std::string_view primera;
  Segunda segunda = Segunda::Vacia;
  std::string_view texto2 = {};
  bool tocaColor = true;  // box 610 leaves the colour as it was
};

// The formula rows, ascending.
std::span<const FormulaAyuda> FormulasAyuda();

// What the help reads beside the model: the fiscal year and the rate of box 113 (gsPeriodo,
// gsTasaRenta).
struct DatosAyuda {
  std::string_view periodo;
  std::string_view tasaRenta;
};

// The form's background, a frame of Frame1 or Frame17: the general text.
void AyudaGeneral(const Modelo& m, LineasAyuda& a);
// The mouse over box n: its formula, or the general text for a box without one.
void TxtValor_MouseMove(const Modelo& m, const DatosAyuda& d, int casilla, LineasAyuda& a);

}  // namespace declaracion
