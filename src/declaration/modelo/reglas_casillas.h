// The number rules of the declaration's boxes, in one place: how a text reads as a whole
// amount, the pictures in which the boxes show amounts, and the ways a rule opens and closes a
// box. Each name has one meaning; where two rules differ only in the order of their steps,
// each order has its own name, because the text's change runs its chain in between.
#pragma once

#include <initializer_list>
#include <string_view>

#include "modelo.h"
#include "vb.h"

namespace declaracion {

// ---- Pictures ----
// An amount: "1,234"; a negative one keeps its minus sign.
inline constexpr std::string_view kPicImporte = "###,###,###,##0";
// An amount shown as a deduction, in parentheses: "(1,234)".
inline constexpr std::string_view kPicDeduccion = "(###,###,###,##0)";
// The same with one digit more before the first group.
inline constexpr std::string_view kPicDeduccionAncha = "(####,###,###,##0)";
// A positive amount plain, a negative one in parentheses: "1,234" / "(1,234)".
inline constexpr std::string_view kPicConSigno = "###,###,###,##0;(###,###,###,##0)";
// The mining balance: positive without groups, negative in parentheses with groups.
inline constexpr std::string_view kPicSaldoMinero = "#############;(####,###,###,##0)";
// An amount with one and three digits more before the first group (mining debt, assets).
inline constexpr std::string_view kPicImporteAncho = "####,###,###,##0";
inline constexpr std::string_view kPicActivos = "######,###,###,##0";
// A whole number without groups: "-1234".
inline constexpr std::string_view kPicEntero = "###########0";
// A percentage as stored: two decimals (box 291).
inline constexpr std::string_view kPicPorcentaje = "##0.00";
// The advance-payment coefficient, four decimals.
inline constexpr std::string_view kPicCoeficiente = "###,###,###,##0.###0;(###,###,###,##0.###0)";

// ---- Reading ----
// A box or stored text in whole units: "," groups, a text in parentheses is negative, rounded
// half away from zero; an empty text or one that is no number is 0.
inline double Unidades(std::string_view texto) { return vb::ToNumber(vb::Format(texto, kPicEntero)).value_or(0); }

// ---- Opening and closing boxes ----
// Opens: enabled, white background. Text and Locked stay.
inline void Abre(Modelo& m, int casilla) {
  m.SetEnabled(casilla, true);
  m.SetFondo(casilla, Fondo::Blanco);
}

// Closes: disabled, button-face background. Text and Locked stay.
inline void Cierra(Modelo& m, int casilla) {
  m.SetEnabled(casilla, false);
  m.SetFondo(casilla, Fondo::Boton);
}

// Empties the text first (its change runs its chain), then closes: what that chain opened
// again ends closed.
inline void VaciaYCierra(Modelo& m, int casilla) {
  m.SetTexto(casilla, "");
  Cierra(m, casilla);
}

// Closes first, then empties the text: the chain that the emptying runs may open it again.
inline void CierraYVacia(Modelo& m, int casilla) {
  Cierra(m, casilla);
  m.SetTexto(casilla, "");
}

// Closes boxes whose text a declaration being loaded keeps: all disabled, then, unless the form
// is loading, all emptied in order, then all given the button-face background.
inline void CierraSalvoCargando(Modelo& m, std::initializer_list<int> casillas) {
  for (int n : casillas) m.SetEnabled(n, false);
  if (!m.bCargando)
    for (int n : casillas) m.SetTexto(n, "");
  for (int n : casillas) m.SetFondo(n, Fondo::Boton);
}

}  // namespace declaracion
