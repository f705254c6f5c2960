#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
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

bool IsPlaceholder(const Token& t) { return t.kind == Kind::Zero || t.kind == Kind::Hash; }

// One section of a picture, read once: the tokens with the decimal point and the grouping
// commas told apart from the same characters as plain text, and the digit places on either
// side of the point.
struct Section {
  std::vector<Token> tokens;
  std::size_t point = 0;        // index of the decimal point; tokens.size() when there is none
  bool grouping = false;
  std::string integer_places;   // '0' or '#', left to right
  std::string fraction_places;
};

struct Picture {
  std::vector<Section> sections;
};

// Reads the meaning of one section's tokens. The first "." is the decimal point; later ones
// are plain text. A "," between two placeholders of the integer part turns on grouping; any
// other "," is plain text.
Section ReadSection(std::vector<Token> tokens) {
  Section s;
  s.tokens = std::move(tokens);
  auto& section = s.tokens;
  s.point = section.size();
  for (std::size_t i = 0; i < section.size(); ++i) {
    if (section[i].kind != Kind::Point) continue;
    if (s.point == section.size()) {
      s.point = i;
    } else {
      section[i] = {Kind::Literal, "."};
    }
  }
  for (std::size_t i = 0; i < section.size(); ++i) {
    auto& t = section[i];
    if (IsPlaceholder(t)) {
      (i < s.point ? s.integer_places : s.fraction_places) += t.kind == Kind::Zero ? '0' : '#';
    } else if (t.kind == Kind::Comma) {
      const bool between = i < s.point && !s.integer_places.empty() &&
                           std::any_of(section.begin() + static_cast<long>(i) + 1,
                                       section.begin() + static_cast<long>(s.point), IsPlaceholder);
      if (between) {
        s.grouping = true;
      } else {
        t = {Kind::Literal, ","};
      }
    }
  }
  return s;
}

// Splits a picture into its sections (";") and each section into tokens. Quoted text and
// the character after "\" are literals, even when they look like placeholders or ";".
Picture ParsePicture(std::string_view picture) {
  std::vector<std::vector<Token>> sections(1);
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
  Picture read;
  read.sections.reserve(sections.size());
  for (auto& tokens : sections) read.sections.push_back(ReadSection(std::move(tokens)));
  return read;
}

// The pictures already read, per thread. The program formats with a handful of pictures, so
// each is read once; a long run of distinct pictures starts the store afresh rather than
// growing it without end.
const Picture& PictureOf(std::string_view picture) {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  constexpr std::size_t kMaxPictures = 256;
  thread_local std::unordered_map<std::string, Picture, Hash, std::equal_to<>> read;
  if (const auto it = read.find(picture); it != read.end()) return it->second;
  if (read.size() >= kMaxPictures) read.clear();
  return read.emplace(std::string(picture), ParsePicture(picture)).first->second;
}

// Formats a non-negative value with one section.
std::string FormatSection(double magnitude, const Section& s) {
  const auto& section = s.tokens;
  const std::size_t point = s.point;
  const bool grouping = s.grouping;
  const std::string& integer_places = s.integer_places;
  const std::string& fraction_places = s.fraction_places;

  const int decimals = static_cast<int>(fraction_places.size());
  detail::Decimal d = detail::ToDecimal(magnitude);
  detail::Round(d, decimals, detail::Rounding::HalfAwayFromZero);

  // Integer digits: every significant one, padded with zeros up to the leftmost "0".
  std::string integer = detail::IntegerDigits(d);
  const std::size_t places = integer_places.size();
  const auto leftmost_zero = integer_places.find('0');
  if (leftmost_zero != std::string::npos && places - leftmost_zero > integer.size())
    integer.insert(0, places - leftmost_zero - integer.size(), '0');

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
  const auto& sections = PictureOf(picture).sections;
  const auto has = [&](std::size_t i) { return i < sections.size() && !sections[i].tokens.empty(); };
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
