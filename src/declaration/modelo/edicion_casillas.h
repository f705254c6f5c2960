// Entering and leaving a box of TxtValor: on entry the box shows the bare number to edit and
// takes its typing limit; on exit it shows its amount formatted again (groups, and parentheses
// for the amounts that subtract). Each rewrite of a different text runs the box's chain, as a
// typed change does; one that keeps the box's value (MismoValor) leaves the declaration
// unmodified. The groups of boxes are data, below.
#pragma once

#include <span>
#include <string_view>

#include "modelo.h"

namespace declaracion {

// How a box is prepared for editing.
enum class Entrada {
  Deduccion,        // D1: a blank stays blank; else the bare magnitude
  DeduccionSiempre, // D2: the bare magnitude, 0 for a blank
  Casilla103,       // "###########0", up to 15 characters
  Casilla113,       // "###########0", up to 17 characters
  Casilla137,       // one character, as it is
  Casilla208,       // "########", up to 11 characters
  Casilla224,       // as it is, up to 10 characters
  Documento226,     // as it is, up to the length of the representative's document type
  DosDigitos,       // "#0", up to 2 characters
  Casilla291,       // as it is, up to 6 characters
  Casilla317,       // as it is, up to 20 characters
  Texto,            // as typed, up to 12 characters
  Importe,          // "###########0", up to 12 characters
};

// How a box is shown again when the user leaves it.
enum class Salida {
  Deduccion,         // L1: a blank stays blank; else "(1,234)"
  DeduccionSiempre,  // L2: "(1,234)", "(0)" for a blank
  Casilla208,        // "########", up to 11 characters
  Documento226,      // as it is; the limit of the document type (none without one)
  SinCambio,         // as it is (texts, 224, 291)
  Importe,           // "#####,###,###,##0", up to 17 characters
};

// The group lists, ascending.
std::span<const int> CasillasD1();
std::span<const int> CasillasD2();
std::span<const int> CasillasL1();
std::span<const int> CasillasL2();
std::span<const int> CasillasTexto();

Entrada EntradaDe(int casilla);
Salida SalidaDe(int casilla);

// The document length the representative's document-type item gives (its characters 68 and
// 69, rounded to a whole number; 0 when it gives none).
int LargoDocumento(const Modelo& m);

// Whether two texts of box n hold the same value: an amount that subtracts (D1, D2) by its
// magnitude, since its entry text drops the parentheses its display shows; any other box by
// what the box table stores of it (ValorAlmacenado). So "(1,234)" and "1234" are one value of
// box 123, "1,500" and "1500" of box 300; a blank and "0" are not.
bool MismoValor(int casilla, std::string_view antes, std::string_view despues);

// The box receives the focus (also called directly for a disabled box 180, which is then
// prepared as if it had it). A locked box, and an assisted box whose assistant is not built
// (Modelo::AsistenteDisponible), are left as they are.
void TxtValor_GotFocus(Modelo& m, int casilla);
// The box loses the focus. A locked box and an assisted box whose assistant is not built are
// left as they are; any other ends trimmed.
void TxtValor_LostFocus(Modelo& m, int casilla);

}  // namespace declaracion
