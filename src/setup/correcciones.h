// The field-setting corrections the set-up program applies after creating the tables: the
// text fields that must accept a zero-length text, and the ranges of fields in which date and
// byte fields become not required and every other field accepts a zero-length text.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace setup {

struct FilaVacios {
  std::vector<std::string_view> tablas;
  std::vector<std::string_view> campos;
};
// The rows of the zero-length correction; the first row naming a table gives its fields.
std::span<const FilaVacios> FilasPermiteVacios();
// The tables the set-up run gives the zero-length correction, in order.
std::span<const std::string_view> TablasPermiteVacios();

struct RangoCampos {
  std::string_view tabla;
  int primero;      // position of the first field of the range, counted from 0
  int excluidos;    // number of last fields left outside it
};
std::span<const RangoCampos> RangosCampos();

}  // namespace setup
