// Small checks and conversions of what the user types or the program reads: dates, e-mail
// addresses, a counter, the last position of a character.
#pragma once

#include <string>
#include <string_view>

#include "vb.h"

namespace validaciones {

// Today's date, from the system clock unless another clock was set.
vb::Date Hoy();
using Reloj = vb::Date (*)();
// Sets the clock Hoy reads (gfReloj; tests); nullptr goes back to the system clock.
void FijaReloj(Reloj reloj);

// True when the "dd/mm/yyyy" date is today or earlier. Year (last four characters), month
// (characters 4-5) and day (first two) are compared as numbers, in this order; the text is not
// checked to be a date.
bool FechaNoPosterior(std::string_view fecha);

// Adds `incremento` to `contador` and returns the new value as text without blanks.
std::string SumaContador(int& contador, int incremento);

// "yyyymmdd" as "dd/mm/yyyy". The empty text, and any text whose first eight characters are
// not the digits of a valid date, come back unchanged.
std::string FechaDeTexto(std::string_view texto);

// Whether the text, trimmed and in small letters, is an e-mail address: letters a-z, digits
// and "_", "-", ".", "@" only; exactly one "@"; after it only letters, dots and hyphens, in
// labels of two characters or more, with a last label of two or three characters after the
// last dot. None of "_", "-", "." and "@" may start the address or follow another of them.
bool CorreoValido(std::string_view correo);

// Position (from 1, in characters) of the last occurrence of the one-character text
// `caracter` in `texto`; 0 when there is none.
int UltimaPosicion(std::string_view texto, std::string_view caracter);

}  // namespace validaciones
