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

// The lines of a file, as UTF-8. CR LF, a lone LF and a lone CR each end a line; a last line
// without a line end counts; a line end at the very end does not start another line.
// nullopt when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);

// The lines of a text: CR LF, LF and CR each end one; the piece after the last line end is
// kept even when empty (so an empty text is one empty line).
std::vector<std::string_view> SplitLines(std::string_view text);

// Opens `path` with the open(2) `flags` given (O_CREAT and O_CLOEXEC are added), creating it
// readable and writable by its owner only whatever the umask; a file that existed is made so
// before the caller writes a byte into it. For files that hold a secret or taxpayer data. The
// descriptor, or -1 with errno set (a file that cannot be made its owner's only is not opened).
int OpenOwnerOnly(const std::filesystem::path& path, int flags);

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

  // Writes the text in Windows-1252 (characters it lacks become '?'), then CR LF.
  void WriteLine(std::string_view utf8);
  // Writes the text in Windows-1252 without a line end.
  void Write(std::string_view utf8);

  // Closes the file. True when it was opened and everything reached the disk (an error
  // flushing the last buffer counts). Calling it again gives the same answer.
  bool Close();

 private:
  void WriteBytes(std::string_view bytes);

  std::FILE* file_ = nullptr;
  bool opened_ = false;
  bool failed_ = false;
};

// Writes the lines (each followed by CR LF) into a new or truncated file.
bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace textfile
