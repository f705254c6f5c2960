#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "decimal.h"
#include "vb.h"

namespace vb {

namespace {

using detail::Decimal;
using detail::Rounding;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentMark(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Value of `mantissa` (digits with at most one '.') times 10^exponent; nullopt when too
// large for a double. Too small a value gives 0.
std::optional<double> DecimalValue(std::string_view mantissa, long exponent) {
  // Up to 15 digits without a point or an exponent are a whole number a double holds exactly.
  if (exponent == 0 && mantissa.size() <= 15 && std::all_of(mantissa.begin(), mantissa.end(), IsDigit)) {
    std::uint64_t whole = 0;
    for (const char c : mantissa) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    return static_cast<double>(whole);
  }
  const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc::result_out_of_range) return value;
  // Out of range: the order of magnitude says whether it overflowed or underflowed.
  const auto dot = mantissa.find('.');
  const long before_point = static_cast<long>(dot == std::string_view::npos ? mantissa.size() : dot);
  long first_nonzero = 0;
  for (const char c : mantissa) {
    if (c != '0' && c != '.') break;
    if (c == '0') ++first_nonzero;
  }
  if (before_point - first_nonzero + exponent > 0) return std::nullopt;
  return 0.0;
}

// Reads decimal digits starting at `pos`, appending them to `out`; returns the count.
std::size_t ReadDigits(std::string_view s, std::size_t& pos, std::string& out) {
  const std::size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) out += s[pos++];
  return pos - start;
}

// Reads an exponent's value (sign and digits), clamped far beyond any double's range.
long ClampedExponent(bool negative, std::string_view digits) {
  long value = 0;
  for (const char c : digits) value = std::min(value * 10 + (c - '0'), 100000L);
  return negative ? -value : value;
}

// Val of "&H..." / "&O..." (the text after the "&"). Like the original, a value that fits in
// 16 bits is an Integer and one that fits in 32 bits a Long, so "&HFFFF" is -1.
double RadixValue(std::string_view s) {
  if (s.empty()) return 0;
  const char kind = Upper(s[0]);
  if (kind != 'H' && kind != 'O') return 0;
  const unsigned radix = kind == 'H' ? 16 : 8;
  std::uint64_t value = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = Upper(s[i]);
    unsigned digit = 0;
    if (IsDigit(c)) {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    if (digit >= radix) break;
    if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) break;
    value = value * radix + digit;
  }
  if (value <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  if (value <= 0xFFFFFFFF) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<double>(value);
}

bool IsValSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

double RoundTo(double v, int decimals, Rounding mode) {
  if (!std::isfinite(v)) return v;
  Decimal d = detail::ToDecimal(std::fabs(v));
  if (!detail::Round(d, decimals, mode)) return v;
  const double r = detail::ToDouble(d);
  return r == 0 ? 0.0 : std::copysign(r, v);
}

}  // namespace

double Val(std::string_view s) {
  // Blanks, tabs and line ends do not count anywhere in the text.
  std::string text;
  text.reserve(s.size());
  for (const char c : s)
    if (!IsValSpace(c)) text += c;

  if (!text.empty() && text[0] == '&') return RadixValue(std::string_view(text).substr(1));

  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  std::string mantissa;
  std::size_t digits = ReadDigits(text, pos, mantissa);
  if (pos < text.size() && text[pos] == '.') {
    mantissa += text[pos++];
    digits += ReadDigits(text, pos, mantissa);
  }
  if (digits == 0) return 0;

  long exponent = 0;
  if (pos < text.size() && IsExponentMark(text[pos])) {
    std::size_t p = pos + 1;
    bool exponent_negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) exponent_negative = text[p++] == '-';
    std::string exponent_digits;
    if (ReadDigits(text, p, exponent_digits) > 0) exponent = ClampedExponent(exponent_negative, exponent_digits);
  }
  const double magnitude = DecimalValue(mantissa, exponent).value_or(std::numeric_limits<double>::infinity());
  return negative ? -magnitude : magnitude;
}

std::optional<double> ToNumber(std::string_view s) {
  std::string_view t = s;
  t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
  t.remove_suffix(t.size() - std::min(t.find_last_not_of(' ') + 1, t.size()));
  bool negative = false;
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    negative = true;
    t = t.substr(1, t.size() - 2);
  } else if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }

  std::size_t pos = 0;
  std::string mantissa;
  std::size_t digits = ReadDigits(t, pos, mantissa);
  // Grouping commas: only after a first group, and only in groups of exactly three digits.
  while (digits > 0 && pos < t.size() && t[pos] == ',') {
    ++pos;
    if (ReadDigits(t, pos, mantissa) != 3) return std::nullopt;
    digits += 3;
  }
  if (pos < t.size() && t[pos] == '.') {
    mantissa += t[pos++];
    digits += ReadDigits(t, pos, mantissa);
  }
  if (digits == 0) return std::nullopt;

  long exponent = 0;
  if (pos < t.size() && IsExponentMark(t[pos])) {
    ++pos;
    bool exponent_negative = false;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) exponent_negative = t[pos++] == '-';
    std::string exponent_digits;
    if (ReadDigits(t, pos, exponent_digits) == 0) return std::nullopt;
    exponent = ClampedExponent(exponent_negative, exponent_digits);
  }
  if (pos != t.size()) return std::nullopt;

  const auto magnitude = DecimalValue(mantissa, exponent);
  if (!magnitude) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

bool IsNumeric(std::string_view s) { return ToNumber(s).has_value(); }

double RoundHalfAwayFromZero(double v, int decimals) { return RoundTo(v, decimals, Rounding::HalfAwayFromZero); }
double RoundHalfEven(double v, int decimals) { return RoundTo(v, decimals, Rounding::HalfEven); }

std::string NumberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
  const Decimal d = detail::ToDecimal(std::fabs(v));
  if (d.digits.empty()) return "0";
  std::string out = v < 0 ? "-" : "";
  if (d.point > 15 || d.point < -3) {
    // 1E+15, 1.5E-05
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int exponent = d.point - 1;
    const std::string e = std::to_string(std::abs(exponent));
    out += exponent < 0 ? "E-" : "E+";
    out += (e.size() < 2 ? "0" : "") + e;
    return out;
  }
  const std::string integer = detail::IntegerDigits(d);
  out += integer.empty() ? "0" : integer;
  const long long fraction_digits = static_cast<long long>(d.digits.size()) - d.point;
  if (fraction_digits > 0) {
    out += '.';
    for (int i = 0; i < fraction_digits; ++i) out += detail::FractionDigit(d, i);
  }
  return out;
}

std::string Str(double v) {
  std::string text = NumberText(v);
  return text[0] == '-' ? text : " " + text;
}

}  // namespace vb
