// Reading one file out of a compressed archive that came from outside the program, safely:
// only the entry asked for is read, into memory, and nothing is ever written to disk. The
// entry is refused when its stored name could lead anywhere but the one plain file asked for
// (a folder part, "..", an absolute or drive path), when it is a link or a folder, when it is
// encrypted, or when it holds more than the limit, whatever its header claims.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace zipfile {

// The most an entry may hold: the program's compressed imports carry a few dozen lines.
inline constexpr std::size_t kMaxEntryBytes = 1024 * 1024;

enum class Status {
  Ok,
  CannotOpen,  // the archive file cannot be opened or is not a regular file (error says why)
  NotArchive,  // not a ZIP archive, or its directory is damaged
  NoEntry,     // no entry has the base name asked for
  Unsafe,      // the entry's name has a folder part or a drive, it is a link or a folder, or
               // several entries have the base name asked for
  Encrypted,   // the entry is encrypted
  TooLarge,    // the entry claims or yields more than the limit
  ReadFailed,  // the entry's data is damaged (bad compressed data, wrong check sum)
};

struct Entry {
  Status status = Status::NotArchive;
  std::string data;       // the entry's bytes, when status is Ok
  std::error_code error;  // the system's reason, when status is CannotOpen
};

// Reads the entry of `archive` whose base name (after the last "/", "\" or ":") equals
// `baseName` without regard to letter case (ASCII letters), as long as the whole stored name
// is that base name. Reads at most `limit` bytes.
Entry ReadEntry(const std::filesystem::path& archive, std::string_view baseName,
                std::size_t limit = kMaxEntryBytes);

}  // namespace zipfile
