#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "decimal.h"
#include "utf8.h"
#include "vb.h"

namespace vb {

namespace {

enum class Kind { Zero, Hash, Point, Comma, Literal };

struct Token {
  Kind kind;
  std::string text;  // for literals
};

using Section = std::vector<Token>;

bool IsPlaceholder(const Token& t) { return t.kind == Kind::Zero || t.kind == Kind::Hash; }

// Splits a picture into its sections (";") and each section into tokens. Quoted text and
// the character after "\" are literals, even when they look like placeholders or ";".
std::vector<Section> ParsePicture(std::string_view picture) {
  std::vector<Section> sections(1);
  for (std::size_t pos = 0; pos < picture.size();) {
    const char c = picture[pos];
    auto& section = sections.back();
    if (c == ';') {
      sections.emplace_back();
      ++pos;
    } else if (c == '"') {
      const auto close = picture.find('"', pos + 1);
      const auto end = close == std::string_view::npos ? picture.size() : close;
      section.push_back({Kind::Literal, std::string(picture.substr(pos + 1, end - pos - 1))});
      pos = close == std::string_view::npos ? end : end + 1;
    } else if (c == '\\') {
      ++pos;
      if (pos < picture.size()) {
        const auto size = detail::DecodeUtf8(picture, pos).size;
        section.push_back({Kind::Literal, std::string(picture.substr(pos, size))});
        pos += size;
      }
    } else if (c == '0' || c == '#' || c == '.' || c == ',') {
      const Kind kind = c == '0' ? Kind::Zero : c == '#' ? Kind::Hash : c == '.' ? Kind::Point : Kind::Comma;
      section.push_back({kind, {}});
      ++pos;
    } else {
      const auto size = detail::DecodeUtf8(picture, pos).size;
      section.push_back({Kind::Literal, std::string(picture.substr(pos, size))});
      pos += size;
    }
  }
  return sections;
}

// Formats a non-negative value with one section.
std::string FormatSection(double magnitude, Section section) {
  // The first "." is the decimal point; later ones are plain text. A "," between two
  // placeholders of the integer part turns on grouping; any other "," is plain text.
  std::size_t point = section.size();
  for (std::size_t i = 0; i < section.size(); ++i) {
    if (section[i].kind != Kind::Point) continue;
    if (point == section.size()) {
      point = i;
    } else {
      section[i] = {Kind::Literal, "."};
    }
  }
  bool grouping = false;
  std::vector<char> integer_places;   // '0' or '#', left to right
  std::vector<char> fraction_places;
  for (std::size_t i = 0; i < section.size(); ++i) {
    auto& t = section[i];
    if (IsPlaceholder(t)) {
      (i < point ? integer_places : fraction_places).push_back(t.kind == Kind::Zero ? '0' : '#');
    } else if (t.kind == Kind::Comma) {
      const bool between = i < point && !integer_places.empty() &&
                           std::any_of(section.begin() + static_cast<long>(i) + 1,
                                       section.begin() + static_cast<long>(point), IsPlaceholder);
      if (between) {
        grouping = true;
      } else {
        t = {Kind::Literal, ","};
      }
    }
  }

  const int decimals = static_cast<int>(fraction_places.size());
  detail::Decimal d = detail::ToDecimal(magnitude);
  detail::Round(d, decimals, detail::Rounding::HalfAwayFromZero);

  // Integer digits: every significant one, padded with zeros up to the leftmost "0".
  std::string integer = detail::IntegerDigits(d);
  const std::size_t places = integer_places.size();
  for (std::size_t i = 0; i < places; ++i) {
    if (integer_places[i] == '0' && places - i > integer.size()) {
      integer.insert(0, places - i - integer.size(), '0');
    }
  }

  // Decimals: trailing zeros go where the placeholder is "#" with no "0" to its right.
  std::size_t shown = fraction_places.size();
  while (shown > 0 && fraction_places[shown - 1] == '#' &&
         detail::FractionDigit(d, static_cast<int>(shown - 1)) == '0') {
    --shown;
  }

  std::string out;
  // Emits integer digits from index `from` to `to` (exclusive), with group separators.
  auto emit_integer = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      out += integer[i];
      const std::size_t from_right = integer.size() - 1 - i;
      if (grouping && from_right > 0 && from_right % 3 == 0) out += ',';
    }
  };

  std::size_t integer_seen = 0;
  std::size_t fraction_seen = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const Token& t = section[i];
    if (i < point && IsPlaceholder(t)) {
      // Placeholder k from the right shows digit k from the right; the leftmost one also
      // shows every digit beyond the placeholders.
      const std::size_t from_right = places - 1 - integer_seen++;
      if (from_right < integer.size()) {
        const std::size_t at = integer.size() - 1 - from_right;
        emit_integer(from_right == places - 1 ? 0 : at, at + 1);
      }
    } else if (i > point && IsPlaceholder(t)) {
      if (fraction_seen < shown) out += detail::FractionDigit(d, static_cast<int>(fraction_seen));
      ++fraction_seen;
    } else if (t.kind == Kind::Point) {
      if (places == 0) emit_integer(0, integer.size());
      if (shown > 0) out += '.';
    } else if (t.kind == Kind::Literal) {
      out += t.text;
    }
  }
  return out;
}

}  // namespace

std::string Format(double v, std::string_view picture) {
  if (!std::isfinite(v)) return NumberText(v);
  auto sections = ParsePicture(picture);
  const auto has = [&](std::size_t i) { return i < sections.size() && !sections[i].empty(); };
  if (v < 0) {
    if (has(1)) return FormatSection(-v, sections[1]);
    return "-" + FormatSection(-v, sections[0]);
  }
  if (v == 0 && has(2)) return FormatSection(0, sections[2]);
  return FormatSection(v, sections[0]);
}

std::string Format(std::string_view text, std::string_view picture) {
  const auto number = ToNumber(text);
  return number ? Format(*number, picture) : std::string(text);
}

}  // namespace vb
