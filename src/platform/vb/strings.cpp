/*
 * Works on UTF-8 text by characters, where std::string and its views count bytes. The slicing
 * functions turn a character number into a byte offset with ByteOffset and then cut with substr,
 * so no cut splits a well-formed sequence. The case functions walk the text with DecodeUtf8, map
 * one code point at a time and encode it again. The view helpers borrow from their argument, and
 * the public functions return copies of their own.
 */
#include "utf8.h"
#include "vb.h"

namespace vb {

namespace {

using detail::ByteOffset;
using detail::DecodeUtf8;

std::string_view LTrimView(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view RTrimView(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

// Case pairs of the Windows-1252 letters outside ASCII and Latin-1's regular block.
struct CasePair {
  char32_t upper;
  char32_t lower;
};
constexpr CasePair kExtraPairs[] = {
    {0x0160, 0x0161},  // Š š
    {0x0152, 0x0153},  // Œ œ
    {0x017D, 0x017E},  // Ž ž
    {0x0178, 0x00FF},  // Ÿ ÿ
};

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xDF (ß) lies just below this range and stays as it is; 0xFF lies just above it and reaches
  // 0x0178 through kExtraPairs.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ except ÷
  for (const auto& p : kExtraPairs)
    if (c == p.lower) return p.upper;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À..Þ except ×
  for (const auto& p : kExtraPairs)
    if (c == p.upper) return p.lower;
  return c;
}

template <typename Map>
std::string MapCase(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    const auto d = DecodeUtf8(s, pos);
    // A malformed byte is copied raw, because encoding it as a code point would turn it into two
    // bytes.
    if (d.valid)
      detail::AppendUtf8(out, map(d.code));
    else
      out += s[pos];
    pos += d.size;
  }
  return out;
}

}  // namespace

std::string Trim(std::string_view s) { return std::string(RTrimView(LTrimView(s))); }
std::string LTrim(std::string_view s) { return std::string(LTrimView(s)); }
std::string RTrim(std::string_view s) { return std::string(RTrimView(s)); }

std::size_t Len(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += DecodeUtf8(s, pos).size) ++count;
  return count;
}

std::string Mid(std::string_view s, std::size_t start) {
  const std::size_t from = ByteOffset(s, start == 0 ? 0 : start - 1);
  return std::string(s.substr(from));
}

std::string Mid(std::string_view s, std::size_t start, std::size_t length) {
  // The second offset is measured inside `rest`, so it serves as a byte length: Mid("año", 2, 1)
  // skips 1 byte, then takes the 2 bytes of "ñ".
  const auto rest = s.substr(ByteOffset(s, start == 0 ? 0 : start - 1));
  return std::string(rest.substr(0, ByteOffset(rest, length)));
}

std::string Left(std::string_view s, std::size_t length) {
  return std::string(s.substr(0, ByteOffset(s, length)));
}

std::string Right(std::string_view s, std::size_t length) {
  const std::size_t total = Len(s);
  // Returning here also keeps the unsigned total - length below from wrapping.
  if (length >= total) return std::string(s);
  return std::string(s.substr(ByteOffset(s, total - length)));
}

std::string UCase(std::string_view s) { return MapCase(s, ToUpper); }
std::string LCase(std::string_view s) { return MapCase(s, ToLower); }

std::string Space(std::size_t n) { return std::string(n, ' '); }

}  // namespace vb
