/*
 * Checks what desktop::OpenHelpFile and desktop::OpenUrl hand to the desktop and what they answer,
 * without opening anything. The fixture installs its own handler with SetUrlOpener; it records
 * each URL in opened_ and returns answer_. The count in opened_ thus tells a call refused
 * beforehand from one the handler turned down.
 */
#include "opener.h"

#include <unistd.h>

#include <QString>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's handler: records what it is given and answers as told.
class DesktopOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this, so TearDown must put the previous one back before the fixture is
    // destroyed.
    previous_ = desktop::SetUrlOpener([this](const QUrl& url) {
      opened_.push_back(url);
      return answer_;
    });
    std::string folder = ::testing::TempDir() + "desktop_opener_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder_ = folder;
  }
  void TearDown() override {
    desktop::SetUrlOpener(previous_);
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path HelpFile(const std::filesystem::path& relative) {
    const std::filesystem::path file = folder_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(file) << "ayuda";
    return file;
  }

  std::vector<QUrl> opened_;
  bool answer_ = true;
  std::filesystem::path folder_;

 private:
  desktop::UrlOpener previous_;
};

TEST_F(DesktopOpener, HelpFileOpensOnlyWhenItIsThere) {
  EXPECT_FALSE(desktop::OpenHelpFile(folder_ / "0917" / "Dc917.hlp"));
  std::filesystem::create_directories(folder_ / "Dc917.hlp");
  EXPECT_FALSE(desktop::OpenHelpFile(folder_ / "Dc917.hlp"));  // a folder is no help file
  EXPECT_TRUE(opened_.empty());

  // The blank and the ñ must survive the way into a URL and back.
  const std::filesystem::path file = HelpFile("Sistema Año/0917/Dc917.hlp");
  EXPECT_TRUE(desktop::OpenHelpFile(file));
  ASSERT_EQ(opened_.size(), 1U);
  EXPECT_TRUE(opened_[0].isLocalFile());
  EXPECT_EQ(opened_[0].toLocalFile(), QString::fromStdString(file.string()));

  answer_ = false;
  EXPECT_FALSE(desktop::OpenHelpFile(file));
}

TEST_F(DesktopOpener, RelativeHelpPathIsTakenFromTheCurrentFolder) {
  const std::filesystem::path file = HelpFile("0917/Dc917.hlp");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  const bool opened = desktop::OpenHelpFile("0917/Dc917.hlp");
  // Restored before any check: the current folder belongs to the whole process, and TearDown
  // deletes this one.
  std::filesystem::current_path(before);
  EXPECT_TRUE(opened);
  ASSERT_EQ(opened_.size(), 1U);
  // The expected path is canonical because the current folder is reported with symbolic links
  // resolved, and the temporary folder may lie behind one.
  EXPECT_EQ(opened_[0].toLocalFile(), QString::fromStdString(std::filesystem::canonical(file).string()));
}

TEST_F(DesktopOpener, VersionPageGoesOutWhole) {
  const std::string page =
      "https://www.example.com/gvx/gvxdown/zazevozadurevo/zazevozadurevo.htm?p=0917&v=1.0&f=10012009#p917";
  EXPECT_TRUE(desktop::OpenUrl(page));
  ASSERT_EQ(opened_.size(), 1U);
  EXPECT_EQ(opened_[0].toString(QUrl::FullyEncoded).toStdString(), page);
  EXPECT_EQ(opened_[0].query().toStdString(), "p=0917&v=1.0&f=10012009");
  EXPECT_EQ(opened_[0].fragment().toStdString(), "p917");

  answer_ = false;
  EXPECT_FALSE(desktop::OpenUrl(page));
  EXPECT_FALSE(desktop::OpenUrl(""));
  EXPECT_FALSE(desktop::OpenUrl("gvx/gvxdown/zazevozadurevo.htm"));
  EXPECT_FALSE(desktop::OpenUrl("https://www.example.com/a b%zz"));
  // Only the two calls with the full page reached the handler; the empty, relative and malformed
  // addresses were refused before it.
  EXPECT_EQ(opened_.size(), 2U);
}

}  // namespace
