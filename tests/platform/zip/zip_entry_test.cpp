// Reading the one expected file out of an archive from outside: the good cases, and every
// hostile or broken shape refused without anything written anywhere.
#include "zip_entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zip_fixture.h"

namespace {

namespace fs = std::filesystem;
using testutils::ZipMember;
using zipfile::Status;

constexpr const char* kName = "79179999999999_PC.001";
const std::string kData = "200901|100|||||50|\r\n200902|7|||||0|\r\n";

// Gives each test a fresh folder and the path of an archive in it; the archive itself exists only
// once the test has written it.
class ZipEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zip-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and folder_
    // may be set only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    archive_ = folder_ / "79179999999999_PC.ZIP";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Compares the folder's listing before and after the read, so each status check made through it
  // also shows that a refusal left no file behind.
  zipfile::Entry Read(std::size_t limit = zipfile::kMaxEntryBytes) {
    const auto before = testutils::ListTree(folder_);
    zipfile::Entry e = zipfile::ReadEntry(archive_, kName, limit);
    EXPECT_EQ(testutils::ListTree(folder_), before) << "reading writes nothing beside the archive";
    return e;
  }

  fs::path folder_;
  fs::path archive_;
};

TEST_F(ZipEntry, ReadsTheEntryWhoseNameMatchesWithoutRegardToCaseCompressedOrStored) {
  // Four archives: stored or deflated, with the name in the case asked for or in the other. A
  // neighbour comes first, so taking the archive's first entry would fail.
  for (const bool store : {false, true}) {
    for (const char* stored : {kName, "79179999999999_pc.001"}) {
      SCOPED_TRACE(std::string(stored) + (store ? " stored" : " deflated"));
      testutils::WriteZip(archive_, {{"LEEME.TXT", "otro"}, store ? ZipMember(stored, kData).Stored() : ZipMember(stored, kData)});
      const zipfile::Entry e = Read();
      EXPECT_EQ(e.status, Status::Ok);
      EXPECT_EQ(e.data, kData);
    }
  }
}

TEST_F(ZipEntry, AnEntryOfExactlyTheLimitIsReadAndOneByteMoreIsRefused) {
  // The limit is inclusive: 100 bytes pass under a limit of 100 and fail under 99.
  testutils::WriteZip(archive_, {{kName, std::string(100, 'x')}});
  EXPECT_EQ(Read(100).status, Status::Ok);
  EXPECT_EQ(Read(99).status, Status::TooLarge);
}

TEST_F(ZipEntry, NamesThatLeadAnywhereButThePlainFileAreRefused) {
  // All these names end in the wanted file name, so the answer is Unsafe and not NoEntry.
  // Backslashes and drive letters count as paths on this platform too.
  const std::string base = kName;
  for (const std::string& stored :
       {"../" + base, "/tmp/" + base, "sub/" + base, "..\\" + base, "C:\\" + base, "C:" + base, "./" + base}) {
    SCOPED_TRACE(stored);
    testutils::WriteZip(archive_, {{stored, kData}});
    EXPECT_EQ(Read().status, Status::Unsafe);
  }
}

TEST_F(ZipEntry, ALinkOrFolderUnderTheNameIsRefused) {
  // The name is the plain one asked for, so only the file type in the Unix mode bits can cause the
  // refusal.
  for (const std::uint32_t mode : {std::uint32_t{S_IFLNK | 0777}, std::uint32_t{S_IFDIR | 0755}}) {
    SCOPED_TRACE(mode);
    testutils::WriteZip(archive_, {ZipMember(kName, "/etc/passwd").Mode(mode)});
    EXPECT_EQ(Read().status, Status::Unsafe);
  }
  testutils::WriteZip(archive_, {ZipMember(kName, kData).Mode(S_IFREG | 0644)});
  EXPECT_EQ(Read().status, Status::Ok) << "a plain file with Unix attributes is fine";
}

TEST_F(ZipEntry, TwoEntriesWithTheNameAreRefusedRatherThanOneChosen) {
  // The names differ only in case and so both match, with different amounts inside; returning
  // either one would hide the conflict.
  testutils::WriteZip(archive_, {{kName, kData}, {"79179999999999_pc.001", "200901|999999|||||0|\r\n"}});
  EXPECT_EQ(Read().status, Status::Unsafe);
}

TEST_F(ZipEntry, OnlyTheEntryAskedForIsReadHostileNeighboursAreLeftAlone) {
  // The process id keeps this path apart from that of a test run going on at the same time.
  const fs::path escape = fs::temp_directory_path() / ("escape-" + std::to_string(::getpid()));
  testutils::WriteZip(archive_, {{"../fuera.txt", "x"}, {escape.string(), "x"}, {kName, kData}});
  const zipfile::Entry e = Read();
  EXPECT_EQ(e.status, Status::Ok);
  EXPECT_EQ(e.data, kData);
  EXPECT_FALSE(fs::exists(escape));
  // Unpacked relative to the folder, "../fuera.txt" would land in its parent.
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "fuera.txt"));
}

TEST_F(ZipEntry, AHeaderClaimingTwoGibibytesIsRefusedBeforeAnythingIsRead) {
  testutils::WriteZip(archive_, {ZipMember(kName, kData).Stored()});
  // One more than the largest signed 32-bit number: a size kept in a signed int would turn
  // negative and slip under the limit.
  testutils::ClaimSize(archive_, 0x80000000u);
  EXPECT_EQ(Read().status, Status::TooLarge);
}

TEST_F(ZipEntry, AHeaderClaimingLessThanItHoldsStillYieldsNoMoreThanTheLimit) {
  // 2 MiB of text that deflates to a few kilobytes, under a header claiming 100 bytes.
  testutils::WriteZip(archive_, {{kName, std::string(2 * 1024 * 1024, '7')}});
  // A claim of 100 bytes passes any check of the header, so only counting the bytes as they are
  // inflated can stop this entry.
  testutils::ClaimSize(archive_, 100);
  const zipfile::Entry e = Read();
  // This library inflates past the claim and meets the limit; another may stop at the claim
  // and find the stream inconsistent. Either way nothing is handed over.
  EXPECT_TRUE(e.status == Status::TooLarge || e.status == Status::ReadFailed) << static_cast<int>(e.status);
  EXPECT_TRUE(e.data.empty());
}

TEST_F(ZipEntry, EncryptedEntriesAreRefused) {
  if (!testutils::CanEncrypt()) GTEST_SKIP() << "the library cannot write encrypted members here";
  testutils::WriteZip(archive_, {ZipMember(kName, kData).Password("clave")});
  EXPECT_EQ(Read().status, Status::Encrypted);
}

TEST_F(ZipEntry, DamagedDataNoArchiveAndNoEntryAreToldApart) {
  // Stored data has no compressed stream that could break, so changed bytes show only against the
  // entry's checksum.
  testutils::WriteZip(archive_, {ZipMember(kName, kData).Stored()});
  testutils::DamageData(archive_);
  EXPECT_EQ(Read().status, Status::ReadFailed);

  for (const std::string& bytes : {std::string("200901|100|||||50|\r\n"), std::string()}) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Read opens it.
    std::ofstream(archive_, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(Read().status, Status::NotArchive) << "'" << bytes << "'";
  }

  // A path under another folder is Unsafe only when its last part is the wanted name; here neither
  // entry has that name.
  testutils::WriteZip(archive_, {{"79179999999999_PC.002", kData}, {"otro/LEEME.TXT", "x"}});
  EXPECT_EQ(Read().status, Status::NoEntry);
}

TEST_F(ZipEntry, AnArchiveThatCannotBeOpenedSaysWhy) {
  // Called directly because Read always takes archive_.
  zipfile::Entry e = zipfile::ReadEntry(folder_ / "no-existe.zip", kName);
  EXPECT_EQ(e.status, Status::CannotOpen);
  EXPECT_EQ(e.error, std::errc::no_such_file_or_directory);

  // POSIX lets a folder be opened for reading, so a successful open alone does not settle that
  // this is an archive file.
  e = zipfile::ReadEntry(folder_, kName);
  EXPECT_EQ(e.status, Status::CannotOpen);
  EXPECT_EQ(e.error, std::errc::is_a_directory);

  // Root passes permission checks and would open the file regardless. The clean-up still works
  // afterwards, since deleting a file depends on its folder's permissions.
  if (::geteuid() != 0) {
    testutils::WriteZip(archive_, {{kName, kData}});
    fs::permissions(archive_, fs::perms::none);
    e = zipfile::ReadEntry(archive_, kName);
    EXPECT_EQ(e.status, Status::CannotOpen);
    EXPECT_EQ(e.error, std::errc::permission_denied);
  }
}

}  // namespace
