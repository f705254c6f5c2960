#include <array>

#include "utf8.h"
#include "vb.h"

namespace vb {

namespace {

// Characters of the codes 0x80..0x9F; 0 marks the five codes the code page leaves unassigned.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

bool IsUnassigned(unsigned char b) { return b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] == 0; }

// Code point of a byte. The unassigned bytes become the C1 control of the same number, so a
// file read and written back keeps its bytes.
char32_t Decode(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0) return kHighControls[b - 0x80];
  return b;
}

// Byte of a code point, or -1 when the code page has no such character. The C1 controls of
// the unassigned codes map back to their byte.
int Encode(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  if (c <= 0x9F) return IsUnassigned(static_cast<unsigned char>(c)) ? static_cast<int>(c) : -1;
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

}  // namespace

int Asc(std::string_view s) {
  if (s.empty()) return -1;
  const auto d = detail::DecodeUtf8(s, 0);
  if (!d.valid) return -1;
  const int code = Encode(d.code);
  if (code < 0 || IsUnassigned(static_cast<unsigned char>(code))) return -1;
  return code;
}

std::string Chr(int code) {
  if (code < 0 || code > 255 || IsUnassigned(static_cast<unsigned char>(code))) return {};
  std::string out;
  detail::AppendUtf8(out, Decode(static_cast<unsigned char>(code)));
  return out;
}

std::string ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto d = detail::DecodeUtf8(utf8, pos);
    const int code = d.valid ? Encode(d.code) : -1;
    out += code < 0 ? '?' : static_cast<char>(code);
    pos += d.size;
  }
  return out;
}

std::string FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char b : bytes) detail::AppendUtf8(out, Decode(static_cast<unsigned char>(b)));
  return out;
}

}  // namespace vb
