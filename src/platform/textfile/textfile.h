// Text files exchanged with users and other programs (imports, exports, error reports):
// Windows-1252 bytes on disk, CR LF line ends; UTF-8 in memory.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textfile {

// What a reader does with a UTF-8 byte-order mark at the very start (editors write one when
// they save as UTF-8): kept as the three characters it reads as, or skipped. Every import of a
// file a user prepared skips it; the rest of the file is read as Windows-1252 all the same.
enum class Bom { Keep, Skip };

// The lines of a file, as UTF-8. CR LF, a lone LF and a lone CR each end a line; a last line
// without a line end counts; a line end at the very end does not start another line.
// nullopt when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path, Bom bom = Bom::Keep);

// The same lines of a file's bytes already read (an archive's entry, a whole file).
std::vector<std::string> LinesOf(std::string_view bytes, Bom bom = Bom::Keep);

// The lines of a text: CR LF, LF and CR each end one; the piece after the last line end is
// kept even when empty (so an empty text is one empty line).
std::vector<std::string_view> SplitLines(std::string_view text);

// Opens `path` with the open(2) `flags` given (O_CREAT and O_CLOEXEC are added), creating it
// readable and writable by its owner only whatever the umask; a file that existed is made so
// before the caller writes a byte into it. For files that hold a secret or taxpayer data. The
// descriptor, or -1 with errno set (a file that cannot be made its owner's only is not opened).
int OpenOwnerOnly(const std::filesystem::path& path, int flags);

// The Spanish words for why a file could not be made or written, from its errno: a full disk
// (a file that may grow no further counts as one), a refused permission, a missing folder...
std::string Cause(int error);
// Whether `error` tells that the disk (or the file's allowed size) is full.
bool IsDiskFull(int error);

class Writer {
 public:
  enum class Mode { Truncate, Append };
  // Who may read a file the writer creates: whoever the umask lets, or its owner only (a file
  // with taxpayer data), from its first byte (an existing file is made so too).
  enum class Access { Shared, OwnerOnly };

  explicit Writer(const std::filesystem::path& path, Mode mode = Mode::Truncate, Access access = Access::Shared);
  ~Writer();  // closes, ignoring the outcome: call Close() to learn it
  Writer(Writer&& other) noexcept;
  Writer& operator=(Writer&& other) noexcept;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // True while the file is open and every write so far succeeded.
  bool ok() const { return file_ != nullptr && !failed_; }
  // The errno of the first failure (opening, writing or closing); 0 when there was none.
  int error() const { return error_; }

  // Writes the text in Windows-1252 (characters it lacks become '?'), then CR LF.
  void WriteLine(std::string_view utf8);
  // Writes the text in Windows-1252 without a line end.
  void Write(std::string_view utf8);

  // Closes the file. True when it was opened and everything reached the disk (an error
  // flushing the last buffer counts). Calling it again gives the same answer.
  bool Close();

 private:
  void WriteBytes(std::string_view bytes);
  void Fail();

  std::FILE* file_ = nullptr;
  bool opened_ = false;
  bool failed_ = false;
  int error_ = 0;
};

// Writes the lines (each followed by CR LF) into a new or truncated file.
bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace textfile
