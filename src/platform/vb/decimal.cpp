/*
 * Does decimal rounding on digit text instead of on binary fractions. ToDecimal produces the
 * digits and the place of the point, Round cuts them in place, and the result is either turned
 * back into a double or read digit by digit. ToDecimal and Round both finish by stripping trailing
 * zeros, and the exact-half test in Round relies on that.
 */
#include "decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace vb::detail {

namespace {

constexpr int kSignificantDigits = 15;

// Resetting the whole value also clears the point, so zero has a single form.
void StripTrailingZeros(Decimal& d) {
  const auto last = d.digits.find_last_not_of('0');
  if (last == std::string::npos) {
    d = Decimal{};
  } else {
    d.digits.resize(last + 1);
  }
}

}  // namespace

Decimal ToDecimal(double magnitude) {
  if (magnitude == 0) return {};
  // A whole number below 10^15 has at most 15 digits: they are its digits exactly, without
  // the scientific text.
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(magnitude));
    Decimal d;
    d.digits.assign(buf, res.ptr);
    d.point = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
  }
  // "d.dddddddddddddde+xx"
  char buf[64];
  // The precision counts digits after the point, so 14 gives 15 in all: 2.675 becomes
  // "2.67500000000000e+00", stored as "2675" with point 1.
  const auto res =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = text.find('e');
  Decimal d;
  d.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  int exponent = 0;
  const char* first = text.data() + e + 1;
  // from_chars accepts a minus sign but no plus.
  if (*first == '+') ++first;
  std::from_chars(first, text.data() + text.size(), exponent);
  d.point = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

bool Round(Decimal& d, int decimals, Rounding mode) {
  // Index of the first digit to cut: 2.675 to 2 places keeps 1 + 2 = 3 digits and cuts the final
  // 5.
  const long long keep = static_cast<long long>(d.point) + decimals;
  if (keep >= static_cast<long long>(d.digits.size())) return false;
  if (keep < 0) {
    d = Decimal{};
    return true;
  }
  const auto k = static_cast<std::size_t>(keep);
  const char first_cut = d.digits[k];
  bool up = first_cut > '5';
  if (first_cut == '5') {
    const bool exact_half = k + 1 == d.digits.size();  // no trailing zeros are stored
    if (mode == Rounding::HalfAwayFromZero || !exact_half) {
      up = true;
    } else {
      // With no digit kept the previous one counts as an even 0, so 0.5 gives 0, while 2.5 gives 2
      // and 3.5 gives 4.
      const char previous = k == 0 ? '0' : d.digits[k - 1];
      up = (previous - '0') % 2 == 1;
    }
  }
  d.digits.resize(k);
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    // The carry ran through every kept digit: 9.99 to one place turns "99" into "00", then "100"
    // with point 2, which is 10.
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i - 1];
    }
  }
  StripTrailingZeros(d);
  return true;
}

double ToDouble(const Decimal& d) {
  if (d.digits.empty()) return 0;
  const std::string text = "0." + d.digits + "e" + std::to_string(d.point);
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec == std::errc::result_out_of_range)
    return d.point > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return value;
}

std::string IntegerDigits(const Decimal& d) {
  if (d.point <= 0) return {};
  const auto n = static_cast<std::size_t>(d.point);
  if (n <= d.digits.size()) return d.digits.substr(0, n);
  return d.digits + std::string(n - d.digits.size(), '0');
}

char FractionDigit(const Decimal& d, int index) {
  // A negative point means zeros right after the decimal point: 0.05 is "5" with point -1, so
  // index 0 gives '0' and index 1 gives '5'.
  const long long at = static_cast<long long>(d.point) + index;
  if (at < 0 || at >= static_cast<long long>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(at)];
}

}  // namespace vb::detail
