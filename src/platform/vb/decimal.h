// Doubles seen as the original runtime saw them: 15 significant decimal digits. Rounding,
// Str and Format work on these digits, so 2.675 rounds as written rather than as the nearest
// binary fraction (2.67499999...).
#pragma once

#include <string>

namespace vb::detail {

// value = 0.digits x 10^point; digits has no leading or trailing zeros and is empty for zero.
struct Decimal {
  std::string digits;
  int point = 0;
};

// The 15 significant digits of a finite, non-negative double.
Decimal ToDecimal(double magnitude);

enum class Rounding { HalfAwayFromZero, HalfEven };

// Rounds to `decimals` places after the point (negative: to tens, hundreds...). Returns false
// when no digit had to be cut, leaving `d` as it was.
bool Round(Decimal& d, int decimals, Rounding mode);

// The nearest double; infinity when too large.
double ToDouble(const Decimal& d);

// Digits before the point, "" when the value is below one.
std::string IntegerDigits(const Decimal& d);
// Digit number `index` (from 0) after the point.
char FractionDigit(const Decimal& d, int index);

}  // namespace vb::detail
