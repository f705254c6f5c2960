/*
 * Checks how settings are read from and written to INI files, byte for byte, and how the path of
 * the settings file is chosen. ProfileRead and ProfileWrite are the same fixture under two names:
 * a test puts exact bytes in a folder of its own, calls the profile functions and looks at the
 * value returned, the bytes left, and the file's inode and permissions. Where a call could hang,
 * or must be caught halfway, it runs in a child process. The last test needs no folder and works
 * by changing environment variables.
 */
#include "profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "first_write.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together keep test programs running at the same time out of
    // each other's folders. What an earlier process with the same id may have left is removed
    // before the folder is made.
    dir_ = fs::temp_directory_path() /
           ("profile_test-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const std::string& name = "DC000.INI") const { return dir_ / name; }

  // The stream is closed on return, so the bytes are in the file before the function under test
  // opens it. Truncating lets a loop reuse one file for all its cases.
  static void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string Get(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

using ProfileRead = TempFolder;
using ProfileWrite = TempFolder;

TEST_F(ProfileRead, FindsValuesWithTheOriginalRules) {
  struct Case {
    std::string file, section, key, expected;
  };
  // Section and key match without regard to case, and blanks around names and values are dropped.
  // One outer pair of equal quotes goes and the blanks inside it stay, so "a" and "b" loses just
  // its first and last quote; a lone quote is no pair. The first section of a name is the one
  // searched, so a key that stands in a second [S] gives the default. A key with nothing after its
  // equals sign gives an empty text, not the default, while a line without the sign is no key.
  const std::vector<Case> cases = {
      {"[Rutas]\nDatos=/srv/dc\n", "RUTAS", "datos", "/srv/dc"},
      {"[S]\n  Key \t=\t  two  words \t\n", "s", "KEY", "two  words"},
      {"[  Sec Name\t]\nk=v\n", "sec name", "k", "v"},
      {"[S]\nk=a=b\n", "S", "k", "a=b"},
      {"[S]\nk=\"  quoted \"\n", "S", "k", "  quoted "},
      {"[S]\nk= 'single' \n", "S", "k", "single"},
      {"[S]\nk=\"open\n", "S", "k", "\"open"},
      {"[S]\nk=\"mixed'\n", "S", "k", "\"mixed'"},
      {"[S]\nk=\"a\" and \"b\"\n", "S", "k", "a\" and \"b"},
      {"[S]\nk=\"\n", "S", "k", "\""},
      {"[S]\nk=\"\"\n", "S", "k", ""},
      {"[S]\nk=\n", "S", "k", ""},
      {"[S]\n;k=commented\nk=real\n", "S", "k", "real"},
      {"[S]\n  ; k=commented\n", "S", "k", "DEF"},
      {"k=outside\n[S]\n", "S", "k", "DEF"},
      {"[A]\nk=other\n[S]\nj=y\n", "S", "k", "DEF"},
      {"[S]\nkey2=x\nkey=y\n", "S", "key", "y"},
      {"[SS]\nk=x\n[S]\nk=y\n", "S", "k", "y"},
      {"[S]\nk=first\nK=second\n", "S", "k", "first"},
      {"[S]\nk=1\n[T]\nk=2\n[s]\nk=3\n", "S", "k", "1"},
      {"[S]\nj=1\n[S]\nk=2\n", "S", "k", "DEF"},
      {"[S]\nk\n", "S", "k", "DEF"},
      {"[S]\r\nk=v \r\n[T]\r\n", "S", "k", "v"},
      {"[S]\nk=no final line end", "S", "k", "no final line end"},
      {"[Empresa]\nRazón=Compañía Ñandú S.A.\n", "Empresa", "Razón", "Compañía Ñandú S.A."},
      {"\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
      {"", "S", "k", "DEF"},
  };
  for (const Case& c : cases) {
    Put(File(), c.file);
    EXPECT_EQ(profile::GetPrivateProfileString(c.section, c.key, "DEF", File()), c.expected)
        << "file: " << c.file << " [" << c.section << "] " << c.key;
  }
}

// A missing folder counts like a missing file: the default comes back and nothing is thrown.
TEST_F(ProfileRead, MissingFileGivesTheDefault) {
  EXPECT_EQ(profile::GetPrivateProfileString("S", "k", "por defecto", File("NADA.INI")), "por defecto");
  EXPECT_EQ(profile::GetPrivateProfileString("S", "k", "", dir_ / "no" / "DC000.INI", 255), "");
}

TEST_F(ProfileRead, BufferKeepsOneCharacterLessThanItsSize) {
  const auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    std::string value;
    std::size_t buffer;
    std::string expected;
  };
  // One place of the buffer is kept for a terminator: 255 leaves 254 characters, so a value of 254
  // fits whole and one of 300 is cut. Sizes 1 and 0 both give an empty text; the size is unsigned,
  // so taking one from 0 unchecked would wrap to a huge count.
  const std::vector<Case> cases = {
      {repeat("a", 300), 255, repeat("a", 254)},
      {repeat("a", 254), 255, repeat("a", 254)},
      {repeat("ñ", 300), 255, repeat("ñ", 254)},  // counted in characters, not bytes
      {"abc", 3, "ab"},
      {"abc", 1, ""},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) {
    Put(File(), "[S]\nk=" + c.value + "\n");
    EXPECT_EQ(profile::GetPrivateProfileString("S", "k", "", File(), c.buffer), c.expected)
        << c.value.size() << " bytes, buffer " << c.buffer;
  }
  // The default goes through the same buffer.
  EXPECT_EQ(profile::GetPrivateProfileString("S", "missing", "ñandú", File(), 3), "ña");
}

TEST_F(ProfileWrite, ChangesOnlyWhatIsNeeded) {
  struct Case {
    std::string before, section, key, value, after;
  };
  // New lines take the line ends the file already uses, and a last line without one is completed
  // before anything is added after it. With repeated keys or sections the first is changed, since
  // that is the one a read finds. Blanks that trailed the old value go with it. A blank line
  // already at the end is not doubled before a new section, and an empty file gets none.
  const std::vector<Case> cases = {
      // The key line gets the new value; its spelling and the blanks before the value stay.
      {"; DC000\n[Rutas]\n  DataPath = /old  \n\n[Otra]\nx=1\n", "rutas", "DATAPATH", "/new",
       "; DC000\n[Rutas]\n  DataPath = /new\n\n[Otra]\nx=1\n"},
      {"[S]\nk=\nj=2\n", "S", "k", "v", "[S]\nk=v\nj=2\n"},
      {"[S]\nk=\"q\"\n", "S", "k", "", "[S]\nk=\n"},
      {"[S]\r\nk=old\r\n\r\n[T]\r\nk=t\r\n", "S", "k", "new", "[S]\r\nk=new\r\n\r\n[T]\r\nk=t\r\n"},
      {"[S]\nk=first\nk=second\n", "S", "k", "x", "[S]\nk=x\nk=second\n"},
      {"[S]\nj=1\n[S]\nk=2\n", "S", "k", "x", "[S]\nj=1\nk=x\n[S]\nk=2\n"},
      {"\xEF\xBB\xBFk0=z\n[S]\nk=1\n", "S", "k", "2", "\xEF\xBB\xBFk0=z\n[S]\nk=2\n"},
      // A missing key goes after the last non-blank line of its section.
      {"[A]\nx=1\n\n\n[B]\ny=2\n", "A", "k", "v", "[A]\nx=1\nk=v\n\n\n[B]\ny=2\n"},
      {"[A]\nx=1\n; nota\n\n[B]\n", "a", "Nueva", "v", "[A]\nx=1\n; nota\nNueva=v\n\n[B]\n"},
      {"[A]\n\n[B]\n", "A", "k", "v", "[A]\nk=v\n\n[B]\n"},
      {"[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\n"},
      {"[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
      {"[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      // A missing section goes at the end, after a blank line.
      {"[A]\nx=1\n", "Nueva", "k", "v", "[A]\nx=1\n\n[Nueva]\nk=v\n"},
      {"[A]\nx=1\n\n", "N", "k", "v", "[A]\nx=1\n\n[N]\nk=v\n"},
      {"[A]\nx=1", "N", "k", "v", "[A]\nx=1\n\n[N]\nk=v\n"},
      {"[A]\r\nx=1\r\n", "N", "k", "v", "[A]\r\nx=1\r\n\r\n[N]\r\nk=v\r\n"},
      {"", "N", "k", "v", "[N]\nk=v\n"},
  };
  for (const Case& c : cases) {
    Put(File(), c.before);
    ASSERT_TRUE(profile::WritePrivateProfileString(c.section, c.key, c.value, File())) << c.before;
    EXPECT_EQ(Get(File()), c.after) << "before: " << c.before;
    // Reading back must give the value written, which holds for these values because none has
    // outer blanks or quotes for the read to strip.
    EXPECT_EQ(profile::GetPrivateProfileString(c.section, c.key, "DEF", File()), c.value) << c.before;
  }
}

TEST_F(ProfileWrite, CreatesAMissingFileAndItsFolder) {
  const fs::path file = dir_ / "config" / "dc000" / "DC000.INI";
  ASSERT_TRUE(profile::WritePrivateProfileString("Empresa", "Razón", "Compañía Ñandú", file));
  EXPECT_EQ(Get(file), "[Empresa]\nRazón=Compañía Ñandú\n");
  // The new key joins its section, and the next call opens a second section after a blank line, so
  // the three calls together build the file checked below.
  ASSERT_TRUE(profile::WritePrivateProfileString("Empresa", "RUC", "20100066603", file));
  ASSERT_TRUE(profile::WritePrivateProfileString("Rutas", "Datos", "/srv", file));
  EXPECT_EQ(Get(file), "[Empresa]\nRazón=Compañía Ñandú\nRUC=20100066603\n\n[Rutas]\nDatos=/srv\n");
}

TEST_F(ProfileWrite, ReplacesTheFileWholeAndKeepsItsPermissions) {
  Put(File(), "[S]\nk=1\n");
  ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::stat(File().c_str(), &before), 0);

  ASSERT_TRUE(profile::WritePrivateProfileString("S", "k", "2", File()));

  struct stat after {};
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  // The temporary file and the old one exist side by side until the rename, so their inode numbers
  // cannot be the same. A reader then finds the old content or the new, not a half-written file.
  EXPECT_NE(after.st_ino, before.st_ino) << "the file must be replaced by rename, not rewritten in place";
  // The mask drops the file type from the mode and keeps the permission bits. The new inode has to
  // be given the old mode, as a rename does not carry it over.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"DC000.INI"}) << "no temporary file may be left behind";
}

// Writing the value a key already holds leaves the file untouched (every start of the program
// records the same SystemDB); a file its user made read-only still refuses the write.
TEST_F(ProfileWrite, TheValueAlreadyHeldLeavesTheFileUntouched) {
  const std::string bytes = "; family\r\n[Options]\r\nSystemDB=/gvx/DC000.MDW\r\nSysPath=/gvx/\r\n";
  Put(File(), bytes);
  struct stat before {};
  ASSERT_EQ(::stat(File().c_str(), &before), 0);
  // Section and key are spelled in another case than in the file, and still the line found holds
  // this value, so there is nothing to write. The same inode afterwards is what shows it: equal
  // bytes alone would also result from a replacement.
  EXPECT_TRUE(profile::WritePrivateProfileString("options", "systemdb", "/gvx/DC000.MDW", File()));
  struct stat after {};
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged file must not be replaced";
  EXPECT_EQ(Get(File()), bytes);

  // Another value, or the same one differently spaced, is written as before.
  ASSERT_TRUE(profile::WritePrivateProfileString("Options", "SysPath", " /gvx/", File()));
  EXPECT_EQ(Get(File()), "; family\r\n[Options]\r\nSystemDB=/gvx/DC000.MDW\r\nSysPath= /gvx/\r\n");

  ASSERT_EQ(::chmod(File().c_str(), 0444), 0);
  // Cleared first, so that the code found afterwards was set by this call and not by an earlier
  // one.
  errno = 0;
  EXPECT_FALSE(profile::WritePrivateProfileString("Options", "SystemDB", "/gvx/DC000.MDW", File()));
  EXPECT_EQ(errno, EACCES);
}

// The settings hold the workgroup password: neither the file nor the temporary file it is
// written through may be readable by another user at any moment, whatever the umask.
TEST_F(ProfileWrite, TheSettingsAreTheirOwnersOnlyFromTheFirstByte) {
  // Finds the hidden file a given process writes through, or gives an empty path. The dot after
  // the process id keeps id 12 from matching a file of 123.
  const auto Temporary = [&](pid_t writer) {
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".DC000.INI." + std::to_string(writer) + ".")) return entry.path();
    }
    return fs::path();
  };
  // Replacing a file that is its owner's only: the child stops at the first byte it writes.
  Put(File(), "[Options]\nWorkgroupPassword=secreta\n");
  ASSERT_EQ(::chmod(File().c_str(), 0600), 0);
  const pid_t writer =
      testutils::RunUntilFirstWrite([&] { profile::WritePrivateProfileString("Options", "SystemDB", "/x", File()); });
  const fs::path temporary = Temporary(writer);
  ASSERT_FALSE(temporary.empty()) << "the writer stopped before making its temporary file";
  // Looked at while the content is still to come, so a file made open to others and narrowed later
  // would be caught here.
  EXPECT_EQ(testutils::Permissions(temporary), 0600);
  fs::remove(temporary);

  // A new file, written whole with no umask to help.
  const fs::path nuevo = dir_ / "nuevo" / "DC000.INI";
  // With no umask a file gets exactly the mode its creator asks for, so 0600 below can come from
  // the code alone. The umask belongs to the whole process and is put back before the first
  // ASSERT, which leaves the test on failure and would otherwise pass the 0 on to the tests that
  // follow.
  const mode_t umask = ::umask(0);
  const bool written = profile::WritePrivateProfileString("Options", "WorkgroupPassword", "secreta", nuevo);
  ::umask(umask);
  ASSERT_TRUE(written);
  EXPECT_EQ(testutils::Permissions(nuevo), 0600);
}

// A settings file its user made read-only stays as it is, even where its folder would let it
// be replaced, and the caller learns why.
TEST_F(ProfileWrite, AReadOnlyFileIsNotReplaced) {
  Put(File(), "[Options]\nSysPath=/gvx/\n");
  ASSERT_EQ(::chmod(File().c_str(), 0444), 0);
  errno = 0;
  // A rename asks for write permission on the folder and not on the file, so it would succeed
  // here; the refusal needs a check of the file itself.
  EXPECT_FALSE(profile::WritePrivateProfileString("Options", "SystemDB", "/gvx/DC000.MDW", File()));
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(Get(File()), "[Options]\nSysPath=/gvx/\n");
  EXPECT_EQ(testutils::Permissions(File()), 0444);
}

// Only a regular file is read: a pipe would make the read wait for a writer that never comes,
// a device could give bytes without end. Each read runs in a child with a generous deadline.
TEST_F(ProfileRead, OnlyARegularFileIsRead) {
  const fs::path pipe = File("fifo.ini");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A pipe without a writer, a device without an end and a folder: all three must read as the
  // default and refuse the write.
  for (const fs::path& file : {pipe, fs::path("/dev/zero"), dir_}) {
    SCOPED_TRACE(file.string());
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child answers through its exit code alone and leaves by _exit, so it runs none of the
    // test program's own cleanup. If a call blocks, the alarm's signal ends the child, and the
    // parent tells that apart from a wrong answer.
    if (pid == 0) {
      ::alarm(60);
      const bool ok = profile::GetPrivateProfileString("Options", "SysPath", "DEF", file) == "DEF" &&
                      !profile::WritePrivateProfileString("Options", "SysPath", "x", file);
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "the read never ended" : "the read gave something");
    // This runs in the test process itself, without a deadline, so StateOf must tell the kind of
    // file without waiting on the pipe.
    EXPECT_EQ(profile::StateOf(file), profile::FileState::kNotRegular);
  }
  Put(File(), "[Options]\nSysPath=/gvx/\n");
  EXPECT_EQ(profile::StateOf(File()), profile::FileState::kReadable);
  EXPECT_EQ(profile::StateOf(File("no-existe.ini")), profile::FileState::kMissing);
  // A path below a regular file fails with another error than a missing name, but counts as
  // missing too.
  EXPECT_EQ(profile::StateOf(File() / "debajo.ini"), profile::FileState::kMissing);
}

TEST_F(ProfileWrite, WritesThroughALinkToTheLinkedFile) {
  Put(File("real.ini"), "[S]\nk=1\n");
  fs::create_symlink(File("real.ini"), File());
  ASSERT_TRUE(profile::WritePrivateProfileString("S", "k", "2", File()));
  // A rename onto the link's own path would put a regular file in its place and leave the linked
  // one with the old value.
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(Get(File("real.ini")), "[S]\nk=2\n");
}

// Each refused text would change the structure of the file. Key "k=j" with value "v" would read
// back as key "k" with value "j=v", a line break would start a line of its own, and a bracket
// would end the section name early. Empty section and key names are refused as well.
TEST_F(ProfileWrite, RefusesWhatItCannotWrite) {
  Put(File(), "[S]\nk=1\n");
  EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "two\nlines", File()));
  EXPECT_FALSE(profile::WritePrivateProfileString("S", "k\r", "v", File()));
  EXPECT_FALSE(profile::WritePrivateProfileString("S\n[T]", "k", "v", File()));
  EXPECT_FALSE(profile::WritePrivateProfileString("", "k", "v", File()));
  EXPECT_FALSE(profile::WritePrivateProfileString("S", "", "v", File()));
  EXPECT_FALSE(profile::WritePrivateProfileString("S]x", "k", "v", File()));
  EXPECT_FALSE(profile::WritePrivateProfileString("S", "k=j", "v", File()));
  EXPECT_EQ(Get(File()), "[S]\nk=1\n");

  // A folder that is a file, and a settings path that is a folder.
  EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "v", File() / "DC000.INI"));
  EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "v", dir_));
  EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "v", File() / "sub" / "DC000.INI"));
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
 public:
  // Copies the values at once, because the pointer from getenv may not outlive a later setenv. A
  // variable that is not set is kept as nullopt, apart from one set to an empty text, so that each
  // is put back as it was.
  explicit EnvironmentGuard(std::vector<std::string> names) : names_(std::move(names)) {
    for (const auto& n : names_) {
      const char* v = std::getenv(n.c_str());
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  // Runs also when an assertion leaves the test early. Just the names given to the constructor are
  // put back, so a test must list every variable it sets.
  ~EnvironmentGuard() {
    for (std::size_t i = 0; i < names_.size(); ++i) Set(names_[i], saved_[i]);
  }
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::string> names_;
  // Runs parallel to names_: the value at a position belongs to the name at the same position.
  std::vector<std::optional<std::string>> saved_;
};

TEST(ProfilePath, SettingsFileFollowsTheEnvironment) {
  EnvironmentGuard guard({"DC000_INI", "XDG_CONFIG_HOME", "HOME"});
  struct Case {
    std::optional<std::string> dc000, xdg, home;
    std::string expected;
  };
  // DC000_INI is taken as the whole path; the other two name a base folder to which the rest is
  // added. A variable set to an empty text counts as not set, so the choice passes on to the next
  // one.
  const std::vector<Case> cases = {
      {"/etc/dc/MIO.INI", "/xdg", "/home/u", "/etc/dc/MIO.INI"},
      {"", "/xdg", "/home/u", "/xdg/dc000/DC000.INI"},
      {std::nullopt, "/xdg", "/home/u", "/xdg/dc000/DC000.INI"},
      {std::nullopt, "", "/home/u", "/home/u/.config/dc000/DC000.INI"},
      {"", std::nullopt, "/home/u", "/home/u/.config/dc000/DC000.INI"},
  };
  // All three variables are set or removed for each case, so nothing carries over from the case
  // before.
  for (const Case& c : cases) {
    EnvironmentGuard::Set("DC000_INI", c.dc000);
    EnvironmentGuard::Set("XDG_CONFIG_HOME", c.xdg);
    EnvironmentGuard::Set("HOME", c.home);
    EXPECT_EQ(profile::SettingsFilePath(), fs::path(c.expected)) << c.expected;
  }
}

}  // namespace
