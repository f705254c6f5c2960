// Text files exchanged with users and other programs (imports, exports, error reports):
// Windows-1252 bytes on disk, CR LF line ends; UTF-8 in memory.
#pragma once

#include <cstdint>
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

// The most an import reads of a file a user prepared elsewhere (a trial balance, a list of a
// box's counterparties or of partners). Far above any real one: a trial balance of a few
// thousand accounts is well under a megabyte, and this holds some 480,000 counterparties' lines
// of the widest layout they can be stored with. A file read whole becomes its bytes, their
// UTF-8 text and its lines at once, a few times its size in memory: a larger file is refused
// before a byte of it is read.
inline constexpr std::uintmax_t kMaxImportBytes = 64 * 1024 * 1024;

// A whole file's bytes, read only when it holds no more than a limit.
struct FileBytes {
  enum class Status { Ok, CannotRead, TooLarge };
  Status status = Status::CannotRead;
  std::string bytes;        // the file's bytes, when Ok
  std::uintmax_t size = 0;  // how many bytes it holds: those read (Ok), or the most seen past
                            // the limit, its size or how far the reading got (TooLarge)
  int error = 0;            // the errno of the failure, when CannotRead
};

// Reads the file whole when it holds at most `limit` bytes. Its size is looked at before any
// byte is read, and the reading stops past the limit whatever that size said (a file that
// grows meanwhile, a device), so no more than the limit is ever held.
FileBytes ReadBytes(const std::filesystem::path& path, std::uintmax_t limit);

// The words that refuse a file for its size, naming it as `shown` and both sizes in bytes
// grouped by thousands.
std::string TooLargeText(std::string_view shown, std::uintmax_t size, std::uintmax_t limit);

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
