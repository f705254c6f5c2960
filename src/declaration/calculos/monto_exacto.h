// Amounts of the trial balance summed exactly: each stored text is read as its leading number
// (the reading of Val: blanks ignored, a sign, digits, one decimal point, an exponent) without
// passing through a binary fraction, and any number of accounts add up without rounding.
// Whole units go far beyond what twenty characters can hold; the fraction keeps 19 decimal
// places (a text with more has the rest cut).
#pragma once

#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace declaracion {

class MontoExacto {
 public:
  MontoExacto() = default;
  // The leading number of the text; 0 when there is none. std::overflow_error for a number of
  // more than 30 whole digits (written with an exponent).
  static MontoExacto DeTexto(std::string_view texto);
  // A whole amount (a box read in whole units).
  static MontoExacto DeUnidades(double unidades);

  MontoExacto& operator+=(const MontoExacto& otro);
  friend MontoExacto operator+(MontoExacto a, const MontoExacto& b) { return a += b; }
  friend bool operator==(const MontoExacto&, const MontoExacto&) = default;
  // The fraction is kept between 0 and 1, so the whole units decide first.
  friend std::strong_ordering operator<=>(const MontoExacto&, const MontoExacto&) = default;
  MontoExacto operator-() const {
    MontoExacto m = *this;
    m.Niega();
    return m;
  }
  friend MontoExacto operator-(MontoExacto a, const MontoExacto& b) { return a += -b; }

  // The amount as plain text: no grouping, "." before the decimals, no trailing decimal zeros,
  // "-" when negative: "1500", "-0.5", "12.25".
  std::string Texto() const;

 private:
  void Niega();
  // The value is unidades_ + fraccion_ / 10^19, with 0 <= fraccion_ < 10^19.
  __int128 unidades_ = 0;
  __int128 fraccion_ = 0;
};

// The totals of the fourteen amount columns of the trial balance, in their order (saldos_ini_d,
// saldos_ini_h, mov_ejerci_d, ..., result_nat_g); element 0 is the first column.
using SumasBalance = std::array<MontoExacto, 14>;

}  // namespace declaracion
