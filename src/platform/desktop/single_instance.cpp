#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace desktop {
namespace {

// $XDG_RUNTIME_DIR when set, else /tmp/dc917-<uid>, which must be a folder of this user that
// nobody else can enter (it is created so, and put right when it is ours but open to others).
std::optional<std::filesystem::path> RuntimeFolder() {
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && xdg[0] == '/') return xdg;
  const uid_t uid = getuid();
  const std::filesystem::path folder = "/tmp/dc917-" + std::to_string(uid);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return std::nullopt;
  if ((st.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return std::nullopt;
  return folder;
}

}  // namespace

SingleInstance::~SingleInstance() { Release(); }

void SingleInstance::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool SingleInstance::Acquire(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("SingleInstance: nombre de bloqueo no válido");
  }
  Release();
  const std::optional<std::filesystem::path> folder = RuntimeFolder();
  if (!folder) return true;
  const std::filesystem::path file = *folder / (std::string(name) + ".lock");
  // Close-on-exec: a program started from this one (a browser, the help viewer) must not keep
  // the lock after this process ends.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  int rc = 0;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
  }
  fd_ = fd;
  return true;
}

}  // namespace desktop
