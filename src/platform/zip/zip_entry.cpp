#include "zip_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <memory>

namespace zipfile {
namespace {

// An open archive (discarding it writes nothing) and an open entry.
struct Discard {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct Close {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, Discard>;
using EntryFile = std::unique_ptr<zip_file_t, Close>;

Entry Fail(Status status, std::error_code error = {}) { return {status, {}, error}; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// What follows the last folder or drive separator of a stored name.
std::string_view BaseName(std::string_view name) {
  const auto cut = name.find_last_of("/\\:");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// A link, a folder or any other special file, by the attributes its maker's system stored.
bool IsSpecialFile(zip_t* z, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, index, 0, &system, &attributes) != 0) return true;
  constexpr zip_uint32_t kDosFolder = 0x10;
  if (system == ZIP_OPSYS_UNIX) {
    const zip_uint32_t type = (attributes >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG;
  }
  if (system == ZIP_OPSYS_DOS || system == ZIP_OPSYS_WINDOWS_NTFS) return (attributes & kDosFolder) != 0;
  return false;
}

// Opens the archive file for reading only; a pipe or a device is not an archive, and opening
// one never waits.
Entry OpenArchive(const std::filesystem::path& path, zip_t*& z) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail(Status::CannotOpen, std::error_code(errno, std::generic_category()));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const std::error_code error(errno, std::generic_category());
    ::close(fd);
    return Fail(Status::CannotOpen, error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return S_ISDIR(st.st_mode) ? Fail(Status::CannotOpen, std::make_error_code(std::errc::is_a_directory))
                               : Fail(Status::NotArchive);
  }
  int error = ZIP_ER_OK;
  // The checks read names, sizes and flags from the central directory, which is also what the
  // reading goes by; the library's extra comparison with the local headers is not asked for.
  z = zip_fdopen(fd, 0, &error);
  if (!z) {
    ::close(fd);  // left to us when the open fails
    return Fail(Status::NotArchive);
  }
  return {Status::Ok, {}, {}};
}

}  // namespace

Entry ReadEntry(const std::filesystem::path& archivePath, std::string_view baseName, std::size_t limit) {
  zip_t* opened = nullptr;
  if (Entry open = OpenArchive(archivePath, opened); open.status != Status::Ok) return open;
  const Archive archive(opened);
  zip_t* z = archive.get();

  const zip_int64_t count = zip_get_num_entries(z, 0);
  zip_int64_t found = -1;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name || !SameNameNoCase(BaseName(name), baseName)) continue;
    if (found >= 0) return Fail(Status::Unsafe);  // which of them would be meant is anyone's guess
    found = i;
  }
  if (found < 0) return Fail(Status::NoEntry);
  const auto index = static_cast<zip_uint64_t>(found);

  const std::string_view name = zip_get_name(z, index, ZIP_FL_ENC_GUESS);
  if (name != BaseName(name) || IsSpecialFile(z, index)) return Fail(Status::Unsafe);

  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0) return Fail(Status::NotArchive);
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) return Fail(Status::Encrypted);
  if ((st.valid & ZIP_STAT_SIZE) && st.size > limit) return Fail(Status::TooLarge);

  const EntryFile file(zip_fopen_index(z, index, 0));
  if (!file.get()) {
    const int error = zip_error_code_zip(zip_get_error(z));
    return Fail(error == ZIP_ER_NOPASSWD || error == ZIP_ER_ENCRNOTSUPP ? Status::Encrypted : Status::ReadFailed);
  }
  Entry entry{Status::Ok, {}, {}};
  char buffer[16 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) return Fail(Status::ReadFailed);
    if (n == 0) break;
    if (entry.data.size() + static_cast<std::size_t>(n) > limit) return Fail(Status::TooLarge);
    entry.data.append(buffer, static_cast<std::size_t>(n));
  }
  return entry;
}

}  // namespace zipfile
