// UTF-8 walking shared by the string and code-page functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vb::detail {

struct Decoded {
  char32_t code = 0;    // the code point; the byte itself when not valid
  std::size_t size = 1; // bytes taken
  bool valid = false;   // false for a byte that does not start a well-formed sequence
};

// Decodes the character that starts at byte `pos` (pos < s.size()). A malformed sequence
// yields its first byte alone, so that every byte of any text belongs to one character.
Decoded DecodeUtf8(std::string_view s, std::size_t pos);

void AppendUtf8(std::string& out, char32_t code);

// Byte offset where character number `count` (from 0) starts; s.size() when the text is
// shorter.
std::size_t ByteOffset(std::string_view s, std::size_t count);

}  // namespace vb::detail
