/*
 * Checks the reading and writing of text files whose bytes are Windows-1252 with CR LF line ends,
 * while the program handles UTF-8. The fixture gives each test a folder and plain byte access, so
 * what the writer left is compared without going through the reader, and the reader is fed bytes
 * the writer would not make. The later tests cover what cannot be opened, read or flushed, and the
 * limit on files read whole.
 */
#include "textfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two random numbers in the name keep parallel runs apart without relying on the test's name.
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("dc917_textfile_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void PutBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
  }

  fs::path dir_;
};

TEST_F(TextFileTest, WritesWindows1252WithCrLfAndReadsItBack) {
  // The dash and the euro sign have a byte of their own in Windows-1252, 0x96 and 0x80. The arrow
  // has none and becomes a question mark, so that line does not come back as it was.
  const std::vector<std::string> lines = {"AÑO–2009", "", "á € fin", "x→y"};
  ASSERT_TRUE(textfile::WriteLines(Path("out.txt"), lines));
  // The literal is split after \x96 because a hex escape takes in all the hex digits that follow,
  // and would swallow the 2009.
  EXPECT_EQ(Bytes(Path("out.txt")), "A\xD1O\x96" "2009\r\n\r\n\xE1 \x80 fin\r\nx?y\r\n");

  const auto back = textfile::ReadLines(Path("out.txt"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, (std::vector<std::string>{"AÑO–2009", "", "á € fin", "x?y"}));
}

TEST_F(TextFileTest, WriterAppendsAndWritesWithoutLineEnd) {
  {
    textfile::Writer w(Path("a.txt"));
    ASSERT_TRUE(w.ok());
    w.Write("Año ");
    w.WriteLine("1");
    // Close gives the result of the whole writing. A second call repeats that answer, though the
    // writer is no longer ok for more output.
    EXPECT_TRUE(w.Close());
    EXPECT_TRUE(w.Close());  // same answer again
    EXPECT_FALSE(w.ok());
  }
  {
    textfile::Writer w(Path("a.txt"), textfile::Writer::Mode::Append);
    w.WriteLine("Ñ");
    EXPECT_TRUE(w.Close());
  }
  EXPECT_EQ(Bytes(Path("a.txt")), "A\xF1o 1\r\n\xD1\r\n");

  {
    textfile::Writer w(Path("a.txt"));  // truncates
    w.Write("z");
  }  // closed on destruction
  EXPECT_EQ(Bytes(Path("a.txt")), "z");
}

TEST_F(TextFileTest, MovedWriterKeepsTheFile) {
  textfile::Writer first(Path("m.txt"));
  textfile::Writer second(std::move(first));
  EXPECT_FALSE(first.ok());
  second.WriteLine("x");
  textfile::Writer third(Path("other.txt"));
  // The target already has other.txt open and must let go of it to take over m.txt; both lines
  // then land in the one file, in order.
  third = std::move(second);
  third.WriteLine("y");
  EXPECT_TRUE(third.Close());
  EXPECT_EQ(Bytes(Path("m.txt")), "x\r\ny\r\n");
}

TEST_F(TextFileTest, LineEnds) {
  // CR LF is one line end, and CR or LF alone is one too. So LF CR makes two ends with an empty
  // line between them, and CR CR LF is a CR followed by a CR LF. An end at the close of the file
  // starts no further line: "a" with two ends gives "a" and one empty line.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\xD1\x96\x80\n\xE1", {"Ñ–€", "á"}},
  };
  int n = 0;
  for (const auto& [bytes, expected] : cases) {
    const auto p = Path("in" + std::to_string(n++) + ".txt");
    PutBytes(p, bytes);
    const auto lines = textfile::ReadLines(p);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, expected) << '"' << bytes << '"';
  }
}

TEST_F(TextFileTest, UnopenablePaths) {
  EXPECT_FALSE(textfile::ReadLines(Path("missing.txt")).has_value());
  EXPECT_FALSE(textfile::ReadLines(dir_).has_value());  // a folder opens but cannot be read

  textfile::Writer w(Path("no_such_folder") / "x.txt");
  EXPECT_FALSE(w.ok());
  // Writing to a file that did not open is harmless, and the failure still shows in Close, so a
  // caller may check once at the end.
  w.WriteLine("x");
  EXPECT_FALSE(w.Close());
  EXPECT_FALSE(textfile::WriteLines(Path("no_such_folder") / "x.txt", {"x"}));
}

// A file is read whole only when it holds no more than the limit: its size is looked at first,
// so a sparse file far past it is refused without a byte read, and the reading stops past the
// limit whatever the size said (a device tells none and never ends).
TEST_F(TextFileTest, ReadBytesRefusesAFileLargerThanTheLimit) {
  using Status = textfile::FileBytes::Status;
  PutBytes(Path("ten.txt"), "0123456789");
  PutBytes(Path("empty.txt"), "");
  PutBytes(Path("sparse.txt"), "");
  constexpr std::uintmax_t kThreeGiB = 3ull << 30;
  fs::resize_file(Path("sparse.txt"), kThreeGiB);
  // The limit itself is allowed: ten bytes pass with 10 and are refused with 9. A refusal still
  // tells the real size but hands over no bytes, not even those that would fit.
  const struct {
    const char* what;
    fs::path path;
    std::uintmax_t limit;
    Status status;
    std::uintmax_t size;
    std::string bytes;
  } cases[] = {
      {"at the limit", Path("ten.txt"), 10, Status::Ok, 10, "0123456789"},
      {"one byte past it", Path("ten.txt"), 9, Status::TooLarge, 10, ""},
      {"empty", Path("empty.txt"), 0, Status::Ok, 0, ""},
      {"3 GiB, sparse", Path("sparse.txt"), textfile::kMaxImportBytes, Status::TooLarge, kThreeGiB, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const textfile::FileBytes read = textfile::ReadBytes(c.path, c.limit);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.size, c.size);
    EXPECT_EQ(read.bytes, c.bytes);
  }
  if (fs::exists("/dev/zero")) {
    const textfile::FileBytes endless = textfile::ReadBytes("/dev/zero", 100000);
    EXPECT_EQ(endless.status, Status::TooLarge);
    // With no size to go by, the figure is what had been read when the limit was passed, so just
    // its lower bound is known.
    EXPECT_GT(endless.size, 100000u);
    EXPECT_TRUE(endless.bytes.empty());
  }
  const textfile::FileBytes missing = textfile::ReadBytes(Path("missing.txt"), 10);
  EXPECT_EQ(missing.status, Status::CannotRead);
  // The error is the system's errno, which lets a caller tell a missing file from a folder.
  EXPECT_EQ(missing.error, ENOENT);
  const textfile::FileBytes folder = textfile::ReadBytes(dir_, textfile::kMaxImportBytes);
  EXPECT_EQ(folder.status, Status::CannotRead);
  EXPECT_EQ(folder.error, EISDIR);
}

TEST_F(TextFileTest, FailedFlushIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  textfile::Writer w("/dev/full");
  // The device opens normally and refuses data as if the disk were full. The short line waits in
  // the buffer, so the failure first appears when Close flushes it.
  ASSERT_TRUE(w.ok());
  w.WriteLine("data that only reaches the device when the buffer is flushed");
  EXPECT_FALSE(w.Close());
  EXPECT_FALSE(textfile::WriteLines("/dev/full", {"x"}));
}

}  // namespace
