// What a file looks like at the moment its first byte would be written: `write` runs in a
// child process that may not write a single byte to any file (and has no umask), so the child
// ends at its first write and the files it created stay as they were at that moment. Tests
// read their permissions from there.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace testutils {

// Runs `write` in such a child and waits for it; the child's process id.
inline pid_t RunUntilFirstWrite(const std::function<void()>& write) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &none);
    ::signal(SIGXFSZ, SIG_DFL);
    ::umask(0);
    try {
      write();
    } catch (...) {
    }
    ::_exit(0);
  }
  EXPECT_GT(pid, 0);
  int status = 0;
  if (pid > 0) {
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  }
  return pid;
}

// The permission bits of a file; -1 when it does not exist.
inline int Permissions(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

}  // namespace testutils
