// Combos and grid columns filled from the code tables of PARAM, in the item layouts the
// windows read back by position, and the selectors that find an item's code again.
//
// Document-type item (table 044): positions 1-2 the code as two digits, 3-7 "  -  ", 8-67 the
// name left-aligned in 60 characters, then the document length (68-69), a blank, TipoDato
// (71), a blank and TipoLongitud (73).
// Code-table item: with the description first, the description left-aligned in 170 characters
// followed by the code as stored (its last 10 characters, trimmed, are the code); with the
// code first, the code left-aligned in 15 characters, five blanks and the description.
// Code-pattern item: the code left-aligned in 12 characters, five blanks and the description.
// The description is the slice of Funcion asked for, as stored; a slice whose first 15
// characters are blanks counts as no description. A blank first item is 75 blanks.
//
// Every value reaches the database as a bound parameter. Database errors reach the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listas_param.h"

namespace ui {
class ComboBox;
class ListGrid;
}  // namespace ui

namespace combos {
// The document types of table 044 with "1" at `posicionMarca` of Funcion, in the order of
// Funcion positions 56-57, leaving out types 02 and 03, with their short names (32-42).
void LlenaTipoDocCorto(ui::ComboBox& combo, int posicionMarca, int blancoPrimero);

// The same with the long names (Funcion positions 1-30), leaving out the types of `excluidos`
// (02 and 03 unless told).
void LlenaTipoDocLargo(ui::ComboBox& combo, int posicionMarca, int blancoPrimero,
                       const std::vector<std::string>& excluidos = {"02", "03"});

// The rows of code table `tabla`, less those whose code is one of `codigosExcluidos`, with
// the slice of Funcion of `longitud` characters from `inicio`, ordered by the code
// (columnaOrden 1) or by the slice (2), compared as text without regard to case.
void LlenaComboParam(ui::ComboBox& combo, std::string_view tabla, const std::vector<std::string>& codigosExcluidos,
                     int longitud, int inicio, int descripcionPrimero, int blancoPrimero, int columnaOrden);

// A condition on one position of Funcion: the character at `posicion` is `valor`.
using MarcaFuncion = listas_param::MarcaFuncion;

// As LlenaComboParam, for the rows whose code matches `patronCodigo` ("*" stands for any text,
// every other character for itself, without regard to case) and, when given, that meet
// `marca`; each row gives a code-pattern item.
void LlenaComboParamLike(ui::ComboBox& combo, std::string_view tabla, std::string_view patronCodigo, int longitud,
                         int inicio, int blancoPrimero, int columnaOrden,
                         const std::optional<MarcaFuncion>& marca = std::nullopt);

// Select each item in turn from the first (every step raises the combo's Click once), and stop
// at the first whose key equals `valor` (both without blanks before and after). The key is the item's first `n` characters (Inicio), or the first `n`
// characters of the item's last 10 characters without blanks before and after (Final). When
// no item matches, the last item stays selected; an empty combo is left as it is.
void SeleccionaComboInicio(ui::ComboBox& combo, std::string_view valor, int n);
void SeleccionaComboFinal(ui::ComboBox& combo, std::string_view valor, int n);

// Value items for a grid column, one per row of the table in the order of the code's numeric
// value: the code's number shown as the type's short name (table 044), or the code as stored
// (or its number when `valoresNumericos`) shown as the slice of Funcion asked for.
void ListaTipoDocGrilla(ui::ListGrid& grilla, std::string_view columna);
// `marca` above 0 keeps only the codes whose Funcion has "1" at that position.
void ListaParamGrilla(ui::ListGrid& grilla, std::string_view columna, std::string_view tabla, int inicio,
                      int longitud, bool valoresNumericos, int marca = 0);

}  // namespace combos
