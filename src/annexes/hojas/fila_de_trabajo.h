// What the dialogs that keep one row of a working table of their own share (the addition or
// deduction row, the legal distribution of a concession): a box's text as a column's value, and
// the write that updates the row or adds it.
#pragma once

#include <string_view>

#include "filas.h"

namespace anexos {

// A column's value from a box's text, through `picture` when one is given; a text that is or
// becomes empty is stored as no value (the columns take no zero-length text).
jet::Value ColumnaDeTexto(std::string_view texto, std::string_view picture = {});

// Sets `valores` in the row `donde` names; when there is none, adds it with `donde`, `alAnadir`
// and `valores`. Runs inside the caller's transaction.
void ActualizaOAnade(esquema::Filas& filas, const esquema::Igualdades& donde, const esquema::Igualdades& valores,
                     const esquema::Igualdades& alAnadir = {});

}  // namespace anexos
