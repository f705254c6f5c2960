#include "single_instance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

// Another process that asks for the lock and, when it gets it, holds it until told to go (or
// killed). Its answer comes back through a pipe; should it die, the pipe says so at once.
class Holder {
 public:
  explicit Holder(const std::string& name) {
    int up[2];
    int down[2];
    if (pipe(up) != 0 || pipe(down) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(up[0]);
      close(down[1]);
      static desktop::SingleInstance instance;
      const char answer = instance.Acquire(name) ? '1' : '0';
      if (write(up[1], &answer, 1) != 1) _exit(1);
      char ignored = 0;
      while (read(down[0], &ignored, 1) > 0) {
      }
      _exit(0);
    }
    close(up[1]);
    close(down[0]);
    release_ = down[1];
    char answer = 0;
    if (pid_ > 0 && read(up[0], &answer, 1) == 1) acquired_ = answer == '1';
    close(up[0]);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() { Stop(); }

  std::optional<bool> acquired() const { return acquired_; }

  void Stop() {
    if (release_ >= 0) close(release_);
    release_ = -1;
    Wait();
  }
  void Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    Wait();
  }

 private:
  void Wait() {
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int release_ = -1;
  std::optional<bool> acquired_;
};

// Every test gets a runtime folder of its own, so that it meets neither a running program
// nor another test.
class DesktopInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = ::testing::TempDir() + "desktop_instance_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::optional<std::string> saved_;
};

TEST_F(DesktopInstance, OneHolderAtATime) {
  {
    Holder first("dc917");
    ASSERT_EQ(first.acquired(), true);
    desktop::SingleInstance second;
    EXPECT_FALSE(second.Acquire("dc917"));
    EXPECT_TRUE(second.Acquire("upd917"));  // another name is another lock
    first.Stop();
    EXPECT_TRUE(second.Acquire("dc917"));
    EXPECT_EQ(Holder("dc917").acquired(), false);
    desktop::SingleInstance sameProcess;
    EXPECT_FALSE(sameProcess.Acquire("dc917"));
  }
  EXPECT_EQ(Holder("dc917").acquired(), true);  // the object that held it is gone
}

TEST_F(DesktopInstance, KilledHolderLetsGo) {
  Holder first("dc917");
  ASSERT_EQ(first.acquired(), true);
  first.Kill();
  desktop::SingleInstance second;
  EXPECT_TRUE(second.Acquire("dc917"));
}

TEST_F(DesktopInstance, ProgramsStartedByTheHolderDoNotKeepIt) {
  // Every end is closed on exec; `cat` gets its own copies as standard input and output.
  int status[2];
  int input[2];
  int output[2];
  ASSERT_EQ(pipe2(status, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Takes the lock, then becomes `cat`, which lives until its input is closed.
    static desktop::SingleInstance instance;
    const char answer = instance.Acquire("dc917") ? '1' : '0';
    if (write(status[1], &answer, 1) != 1 || dup2(input[0], STDIN_FILENO) < 0 || dup2(output[1], STDOUT_FILENO) < 0) {
      _exit(1);
    }
    execlp("cat", "cat", static_cast<char*>(nullptr));
    _exit(1);
  }
  close(status[1]);
  close(input[0]);
  close(output[1]);
  char answer = 0;
  EXPECT_EQ(read(status[0], &answer, 1), 1);
  EXPECT_EQ(answer, '1');
  close(status[0]);
  // An echo from `cat` means the exec is over, and with it the closing of the lock file.
  char echo = 'x';
  EXPECT_EQ(write(input[1], &echo, 1), 1);
  echo = 0;
  EXPECT_EQ(read(output[0], &echo, 1), 1);
  EXPECT_EQ(echo, 'x');

  desktop::SingleInstance second;
  EXPECT_TRUE(second.Acquire("dc917"));
  close(input[1]);
  close(output[0]);
  waitpid(pid, nullptr, 0);
}

TEST_F(DesktopInstance, NameMustBeAFileName) {
  desktop::SingleInstance instance;
  EXPECT_THROW(instance.Acquire(""), std::invalid_argument);
  EXPECT_THROW(instance.Acquire("../dc917"), std::invalid_argument);
  EXPECT_THROW(instance.Acquire(std::string_view("dc\0917", 6)), std::invalid_argument);
}

TEST(DesktopInstanceFallback, PrivateFolderUnderTmp) {
  std::optional<std::string> saved;
  if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved = old;
  unsetenv("XDG_RUNTIME_DIR");
  const std::string name = "desktop_test_" + std::to_string(getpid());
  {
    desktop::SingleInstance instance;
    EXPECT_TRUE(instance.Acquire(name));
    EXPECT_EQ(Holder(name).acquired(), false);
  }
  const std::filesystem::path folder = "/tmp/dc917-" + std::to_string(getuid());
  struct stat st {};
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_EQ(st.st_mode & 0777, 0700U);
  std::filesystem::remove(folder / (name + ".lock"));
  if (saved) setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
}

}  // namespace
