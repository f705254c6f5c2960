// frmGastosNoDomDet: one expense subject to withholding that the declarant paid to a
// non-domiciled beneficiary (TMPF909GNDOMRRTA), one row per service of code table 842. The
// service's percentages decide which boxes the user types: the base share P (a number, "999.99"
// when the user types the base, none when the user types the percentage) and the withholding
// rate R (none when the user types the tax). Every amount is taken to two decimals before it is
// multiplied, whichever box changed and in whatever order, also when a stored row is loaded, so
// that the same figures always give the same base and tax.
#pragma once

#include <string>
#include <string_view>

#include "frm_entrada_detalle.h"

namespace anexos {

// The service item of code table 842: the code left-aligned in 12, five blanks, the name
// (Funcion 1-70) in 70, 60 blanks, then P (Funcion 71-76, from position 148), five blanks and R
// (Funcion 78-83, from 159). For the countries treated apart ("9764", "9211", "9149") R is
// blanked for code "34" and both are for every other code.
std::string ItemServicio(std::string_view codigo, std::string_view funcion, std::string_view pais);
// P and R of an item, trimmed.
std::string BaseDelItem(std::string_view item);
std::string TasaDelItem(std::string_view item);

// The amount of a box's text (group separators allowed) taken to two decimals; 0 when empty.
double ADosDecimales(std::string_view texto);
// `porcentaje` % of `monto` taken to two decimals, shown "###,###,###,##0.00".
std::string Porcion(double porcentaje, std::string_view monto);

const DescriptorEntrada& EntradaGastosNoDom();

}  // namespace anexos
