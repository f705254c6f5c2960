#include "profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "textfile.h"

namespace profile {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// One line of the file and the line end that followed it ("" on a last line without one).
struct Line {
  std::string text;
  std::string eol;
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t nl = bytes.find('\n', pos);
    if (nl == std::string_view::npos) {
      lines.push_back({std::string(bytes.substr(pos)), ""});
      break;
    }
    const bool crlf = nl > pos && bytes[nl - 1] == '\r';
    const std::size_t end = crlf ? nl - 1 : nl;
    lines.push_back({std::string(bytes.substr(pos, end - pos)), std::string(crlf ? "\r\n" : "\n")});
    pos = nl + 1;
  }
  return lines;
}

enum class Kind { kBlank, kComment, kSection, kKey, kOther };

struct LineInfo {
  Kind kind = Kind::kOther;
  std::string_view name;        // section or key name, without the blanks around it
  std::size_t value_begin = 0;  // key lines: where the value starts in the line's text
  std::string_view value;       // key lines: the value without the blanks around it
};

LineInfo Classify(std::string_view text, bool first_line) {
  const std::size_t start = (first_line && text.starts_with(kUtf8Bom)) ? kUtf8Bom.size() : 0;
  const std::string_view body = TrimBlanks(text.substr(start));
  LineInfo info;
  if (body.empty()) {
    info.kind = Kind::kBlank;
  } else if (body.front() == ';') {
    info.kind = Kind::kComment;
  } else if (body.front() == '[') {
    const std::size_t close = body.find(']');
    if (close != std::string_view::npos) {
      info.kind = Kind::kSection;
      info.name = TrimBlanks(body.substr(1, close - 1));
    }
  } else if (const std::size_t eq = text.find('=', start); eq != std::string_view::npos) {
    info.kind = Kind::kKey;
    info.name = TrimBlanks(text.substr(start, eq - start));
    std::size_t v = eq + 1;
    while (v < text.size() && IsBlank(text[v])) ++v;
    info.value_begin = v;
    info.value = TrimBlanks(text.substr(v));
  }
  return info;
}

// Where a section and a key stand: the first header of the section, the first line of the key
// inside it, and the index past the section's last line.
struct Location {
  std::optional<std::size_t> section;
  std::optional<std::size_t> key;
  std::size_t section_end = 0;
};

Location Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Location at;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineInfo info = Classify(lines[i].text, i == 0);
    if (info.kind == Kind::kSection) {
      if (at.section) {
        at.section_end = i;
        return at;
      }
      if (SameName(info.name, section)) at.section = i;
    } else if (at.section && !at.key && info.kind == Kind::kKey && SameName(info.name, key)) {
      at.key = i;
    }
  }
  at.section_end = lines.size();
  return at;
}

std::string_view WithoutEnclosingQuotes(std::string_view v) {
  if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'')) return v.substr(1, v.size() - 2);
  return v;
}

// The first `max_chars` code points of a UTF-8 text.
std::string_view FirstChars(std::string_view s, std::size_t max_chars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool starts_char = (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    if (starts_char && chars++ == max_chars) return s.substr(0, i);
  }
  return s;
}

// Only a regular file is read: a pipe or a device could make the read wait or never end
// (opening without blocking, then looking at what was opened, leaves no moment to swap it).
std::optional<std::string> ReadAll(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.emplace();
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        bytes->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        bytes.reset();
        break;
      }
    }
  } else {
    errno = EINVAL;
  }
  ::close(fd);
  return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes a temporary file beside `target` and renames it over `target`, so that a reader sees
// either the old file or the new one whole. The temporary file is readable by its owner only
// from the moment it exists (the settings hold a password); `mode` then gives it the
// permissions of the file being replaced, while a new file stays owner-only.
bool ReplaceFile(const fs::path& target, std::string_view bytes, std::optional<mode_t> mode) {
  static std::atomic<unsigned> serial{0};
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                     std::to_string(serial++) + ".tmp");
    fd = textfile::OpenOwnerOnly(temp, O_WRONLY | O_EXCL);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && (!mode || ::fchmod(fd, *mode & 07777) == 0) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
  }
  return ok;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

FileState StateOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::kMissing : FileState::kUnreadable;
  if (!S_ISREG(st.st_mode)) return FileState::kNotRegular;
  return ReadAll(file) ? FileState::kReadable : FileState::kUnreadable;
}

fs::path SettingsFilePath() {
  if (const char* file = std::getenv("DC000_INI"); file && *file) return file;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return fs::path(config) / "dc000" / "DC000.INI";
  return HomeFolder() / ".config" / "dc000" / "DC000.INI";
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view default_value,
                                    const fs::path& file) {
  const std::optional<std::string> bytes = ReadAll(file);
  if (!bytes) return std::string(default_value);
  const std::vector<Line> lines = SplitLines(*bytes);
  const Location at = Find(lines, section, key);
  if (!at.key) return std::string(default_value);
  return std::string(WithoutEnclosingQuotes(Classify(lines[*at.key].text, *at.key == 0).value));
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view default_value,
                                    const fs::path& file, std::size_t buffer_size) {
  if (buffer_size == 0) return {};
  const std::string value = GetPrivateProfileString(section, key, default_value, file);
  return std::string(FirstChars(value, buffer_size - 1));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const fs::path& file) {
  // Names that the file could not give back as written are refused.
  if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) {
    errno = EINVAL;
    return false;
  }

  // A settings file reached through a link is changed where it lives; the link stays.
  std::error_code ec;
  struct stat st {};
  const bool is_link = ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  const fs::path target = is_link ? fs::canonical(file, ec) : file;
  if (ec) return false;

  std::optional<mode_t> mode;
  std::string bytes;
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      errno = EINVAL;
      return false;
    }
    // A file made read-only stays as it is, even where the folder would let it be replaced
    // (and even for an account that may write anything).
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0) {
      errno = EACCES;
      return false;
    }
    std::optional<std::string> read = ReadAll(target);
    if (!read) return false;
    bytes = std::move(*read);
    mode = st.st_mode;
  } else if (errno == ENOENT) {
    if (target.has_parent_path()) {
      fs::create_directories(target.parent_path(), ec);
      if (ec) return false;
    }
  } else {
    return false;
  }

  std::vector<Line> lines = SplitLines(bytes);
  std::string eol = "\n";
  for (const Line& line : lines) {
    if (!line.eol.empty()) {
      eol = line.eol;
      break;
    }
  }
  const std::string key_line = std::string(key) + "=" + std::string(value);

  const Location at = Find(lines, section, key);
  if (at.key) {
    Line& line = lines[*at.key];
    line.text = line.text.substr(0, Classify(line.text, *at.key == 0).value_begin) + std::string(value);
  } else if (at.section) {
    std::size_t last = *at.section;
    for (std::size_t i = last + 1; i < at.section_end; ++i)
      if (Classify(lines[i].text, false).kind != Kind::kBlank) last = i;
    if (lines[last].eol.empty()) lines[last].eol = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), Line{key_line, eol});
  } else {
    if (!lines.empty()) {
      if (lines.back().eol.empty()) lines.back().eol = eol;
      if (Classify(lines.back().text, lines.size() == 1).kind != Kind::kBlank) lines.push_back({"", eol});
    }
    lines.push_back({"[" + std::string(section) + "]", eol});
    lines.push_back({key_line, eol});
  }

  std::string out;
  out.reserve(bytes.size() + key_line.size() + section.size() + 8);
  for (const Line& line : lines) out += line.text + line.eol;
  // A value the file already holds leaves it as it is: nothing is replaced or synced.
  if (mode && out == bytes) return true;
  return ReplaceFile(target, out, mode);
}

}  // namespace profile
