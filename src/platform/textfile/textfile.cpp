/*
 * Moves text between Windows-1252 files and UTF-8 strings. Reading goes from ReadBytes, which
 * loads the file under a byte limit, through LinesOf, which converts it, to SplitLines, which cuts
 * it into views. Writing goes through Writer, which converts each piece and hands it to a stdio
 * stream; the first failure is remembered, so a caller may write everything and ask Close() once.
 * Failures are kept as errno values, which Cause() puts into words.
 */
#include "textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "vb.h"

namespace textfile {

FileBytes ReadBytes(const std::filesystem::path& path, std::uintmax_t limit) {
  FileBytes r;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    r.error = errno != 0 ? errno : EIO;
    return r;
  }
  // The size a regular file tells (a device or a pipe tells none): refused at once, or taken
  // whole, so that the bytes never hold room they do not need.
  const auto told_size = [file]() -> std::uintmax_t {
    struct stat st {};
    if (::fstat(::fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
    return static_cast<std::uintmax_t>(st.st_size);
  };
  const auto too_large = [file](std::uintmax_t seen) {
    std::fclose(file);
    return FileBytes{FileBytes::Status::TooLarge, {}, seen, 0};
  };
  const std::uintmax_t size = told_size();
  if (size > limit) return too_large(size);
  r.bytes.reserve(static_cast<std::size_t>(size));
  char buf[65536];
  std::size_t n = 0;
  errno = 0;
  while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) {
    // The subtraction cannot wrap, since the bytes held never pass the limit. With a limit of
    // 100000 and 65536 bytes held, 34464 more fit; a read of 40000 is refused and reports 105536,
    // or the file's present size if that is larger.
    if (n > limit - r.bytes.size()) return too_large(std::max<std::uintmax_t>(r.bytes.size() + n, told_size()));
    r.bytes.append(buf, n);
  }
  // errno is taken before fclose, which may change it.
  const int error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(file);
  if (error != 0) return FileBytes{FileBytes::Status::CannotRead, {}, 0, error};
  r.status = FileBytes::Status::Ok;
  r.size = r.bytes.size();
  return r;
}

std::string TooLargeText(std::string_view shown, std::uintmax_t size, std::uintmax_t limit) {
  const auto bytes = [](std::uintmax_t n) { return vb::Format(static_cast<double>(n), "###,###,##0"); };
  return "El archivo " + std::string(shown) + " tiene " + bytes(size) + " bytes y pasa del tamaño admitido de " +
         bytes(limit) + " bytes.";
}

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path, Bom bom) {
  const FileBytes read = ReadBytes(path, std::numeric_limits<std::uintmax_t>::max());
  if (read.status != FileBytes::Status::Ok) return std::nullopt;
  return LinesOf(read.bytes, bom);
}

std::vector<std::string> LinesOf(std::string_view bytes, Bom bom) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (bom == Bom::Skip && bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  // CR and LF are the same bytes in both encodings, so the split can follow the conversion.
  const std::string text = vb::FromCp1252(bytes);
  std::vector<std::string_view> pieces = SplitLines(text);
  // SplitLines gives at least one piece, so back() exists. "a" CR LF splits into "a" and an empty
  // piece, which is dropped; empty input ends as no lines at all.
  if (pieces.back().empty()) pieces.pop_back();  // a final line end does not start a line
  // The pieces are views into the local text, so they are copied into strings before it goes away.
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line. LF
    // followed by CR still counts as two line ends.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

int OpenOwnerOnly(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // A file just made has these permissions already; one that was there gets them now.
  struct stat st {};
  // Also puts back owner bits that the umask took from a new file. When the mode is already 0600,
  // fchmod is not called.
  if (::fstat(fd, &st) != 0 || ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

std::string Cause(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "No hay espacio suficiente en el disco";
    case EACCES:
    case EPERM: return "Permiso denegado";
    case EROFS: return "El disco es de sólo lectura";
    case ENOENT: return "No existe la carpeta o el archivo";
    case ENOTDIR: return "La ruta no es una carpeta";
    case EISDIR: return "Es una carpeta, no un archivo";
    case ENAMETOOLONG: return "El nombre es demasiado largo";
    case EIO: return "Error de entrada o salida del dispositivo";
    default: return "Error del sistema (" + std::to_string(error) + ")";
  }
}

bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

namespace {

std::FILE* Open(const std::filesystem::path& path, Writer::Mode mode, Writer::Access access) {
  const bool append = mode == Writer::Mode::Append;
  if (access == Writer::Access::Shared) return std::fopen(path.c_str(), append ? "ab" : "wb");
  // The truncation has to be asked for here: fdopen with "wb" does not empty the file as fopen
  // does.
  const int fd = OpenOwnerOnly(path, O_WRONLY | (append ? O_APPEND : O_TRUNC));
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

// file_ is declared first and so initialized first; the other two members read its result, and
// errno is still the one Open left.
Writer::Writer(const std::filesystem::path& path, Mode mode, Access access)
    : file_(Open(path, mode, access)), opened_(file_ != nullptr), error_(file_ != nullptr ? 0 : (errno != 0 ? errno : EIO)) {}

Writer::~Writer() { Close(); }

Writer::Writer(Writer&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      opened_(std::exchange(other.opened_, false)),
      failed_(std::exchange(other.failed_, false)),
      error_(std::exchange(other.error_, 0)) {}

Writer& Writer::operator=(Writer&& other) noexcept {
  if (this != &other) {
    // The file held until now is closed first and its outcome dropped; a caller who needs it must
    // call Close() before assigning.
    Close();
    file_ = std::exchange(other.file_, nullptr);
    opened_ = std::exchange(other.opened_, false);
    failed_ = std::exchange(other.failed_, false);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

void Writer::Fail() {
  // Only the first errno is kept, as later failures are often just its consequences.
  if (!failed_ && error_ == 0) error_ = errno != 0 ? errno : EIO;
  failed_ = true;
}

void Writer::WriteBytes(std::string_view bytes) {
  if (!ok()) {
    // A write refused because the file never opened, was closed or had failed still makes Close()
    // answer false.
    failed_ = true;
    return;
  }
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail();
}

void Writer::WriteLine(std::string_view utf8) { WriteBytes(vb::ToCp1252(utf8) + "\r\n"); }

void Writer::Write(std::string_view utf8) { WriteBytes(vb::ToCp1252(utf8)); }

bool Writer::Close() {
  if (file_ != nullptr) {
    errno = 0;
    // fclose writes out what stdio still buffers, so a full disk may show only here. The stream is
    // gone even when this fails, hence the null pointer, which also lets the destructor call
    // Close() again.
    if (std::fclose(file_) != 0) Fail();
    file_ = nullptr;
  }
  return opened_ && !failed_;
}

bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  Writer writer(path);
  for (const auto& line : lines) writer.WriteLine(line);
  return writer.Close();
}

}  // namespace textfile
