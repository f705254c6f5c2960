// The amount pictures and the reading of an amount that every assistant shares.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "vb.h"

namespace anexos {

// Number pictures of an amount box: bare while edited, grouped when shown, and a box's total
// in the display of a deduction.
inline constexpr std::string_view kPicEdicion = "#########0";
inline constexpr std::string_view kPicMuestra = "#,###,###,##0";
inline constexpr std::string_view kPicCasilla = "(###,###,###,##0)";
// Characters an amount box takes while edited, and once shown grouped.
inline constexpr int kLargoEdicion = 10;
inline constexpr int kLargoMuestra = 13;

// The texts of an amount box: on focus its text in `edicion` with MaxLength `largoEdicion`; on
// leaving in `muestra` with MaxLength `largoMuestra`. Without `edicion` the box keeps what is
// typed and its MaxLength is `largoMuestra`.
struct Pictures {
  std::string_view edicion;
  int largoEdicion = 0;
  std::string_view muestra;
  int largoMuestra = 0;
};
// Bare while edited, grouped when shown: the monthly assistants' cells and box 108's.
inline constexpr Pictures kPicturesImporte{kPicEdicion, kLargoEdicion, kPicMuestra, kLargoMuestra};

// An amount as the assistants read one, as the declaration's box calculations do: the text
// formatted bare and read as a number; empty, blank or not a number reads 0.
inline double Importe(std::string_view texto) { return vb::ToNumber(vb::Format(texto, kPicEdicion)).value_or(0); }

// What a dialog that changed nothing hands back: the incoming text's magnitude as plain digits,
// so that "1,234" and the deduction display "(1,234)" both give "1234"; a blank text gives "".
inline std::string MagnitudEnDigitos(std::string_view texto) {
  if (vb::Trim(texto).empty()) return {};
  return vb::Format(std::fabs(Importe(texto)), "###############0");
}

}  // namespace anexos
