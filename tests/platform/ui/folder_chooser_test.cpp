// The folder chooser of the import windows and the amount boxes that refuse a paste.
#include "folder_chooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "no_paste.h"
#include "text_box.h"

namespace {

// Runs the chooser against real folders and files under a temporary directory, with the folder
// dialog replaced by a function that records where it was asked to start and returns a prepared
// answer. Each test drives the chooser by call, button click or keystroke, then compares its
// folder, its file list and the number of Change calls. The replacement holds the fixture's
// pointer, so it is installed before each test and removed after it. The paste test needs none of
// this and compares a blocked box with a plain one.
class FolderChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetFolderDialog([this](QWidget*, const std::string& start) {
      // Recorded even when the dialog ends up cancelled; the answer is read at each click, so a
      // test can change it between two clicks.
      starts_.push_back(start);
      return answer_;
    });
  }
  void TearDown() override { ui::SetFolderDialog({}); }
  std::filesystem::path Folder(const std::string& name) const {
    const std::filesystem::path p = std::filesystem::path(dir_.path().toStdString()) / name;
    // A folder that already exists is no error, so a test may ask for the same name again.
    std::filesystem::create_directories(p);
    return p;
  }

  QTemporaryDir dir_;
  std::string answer_;
  std::vector<std::string> starts_;
};

TEST_F(FolderChooserTest, BrowsingStartsAtTheCurrentFolderAndTakesTheChosenOne) {
  ui::FolderChooser chooser;
  int changes = 0;
  chooser.Change = [&] { ++changes; };
  chooser.SetFolder("/inicio");
  EXPECT_EQ(changes, 1);
  chooser.SetFolder("/inicio");
  EXPECT_EQ(changes, 1) << "the same folder is no change";

  chooser.browseButton->click();  // cancelled
  EXPECT_EQ(chooser.Folder(), "/inicio");
  answer_ = Folder("datos").string();
  chooser.browseButton->click();
  EXPECT_EQ(starts_, (std::vector<std::string>{"/inicio", "/inicio"}));
  EXPECT_EQ(chooser.Folder(), answer_);
  EXPECT_EQ(chooser.folderBox->text().toStdString(), answer_);
  // One change from the first SetFolder and one from the folder picked; the repeated folder and
  // the cancelled dialog add none.
  EXPECT_EQ(changes, 2);
}

TEST_F(FolderChooserTest, TheMarkShowsTheExpectedFileWhateverTheCaseOfItsName) {
  ui::FolderChooser chooser;
  chooser.SetExpectedFile("0917201000666032009.TXT");
  const std::filesystem::path datos = Folder("datos");
  chooser.SetFolder(datos.string());
  EXPECT_EQ(chooser.FoundFile(), "");
  EXPECT_EQ(chooser.fileList->count(), 0);

  std::ofstream(datos / "0917201000666032009.txt") << "x";
  // A decoy: its name only begins with the expected one, so the list must still hold a single
  // entry.
  std::filesystem::create_directories(datos / "0917201000666032009.TXT.d");
  chooser.Refresh();
  // The name comes back as it is on disk, in lower case, not as it was asked for.
  EXPECT_EQ(chooser.FoundFile(), "0917201000666032009.txt");
  ASSERT_EQ(chooser.fileList->count(), 1);
  EXPECT_EQ(chooser.fileList->item(0)->text(), "0917201000666032009.txt");
  EXPECT_FALSE(chooser.fileList->isEnabled());

  // No Refresh here: a new expected name must by itself drop the old match.
  chooser.SetExpectedFile("0917201000666032010.TXT");
  EXPECT_EQ(chooser.fileList->count(), 0);
}

TEST_F(FolderChooserTest, ATypedFolderIsTheChosenOneAndEnterMovesOn) {
  QWidget window;
  auto* chooser = new ui::FolderChooser(&window);
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  int changes = 0;
  chooser->Change = [&] { ++changes; };
  chooser->SetExpectedFile("0917201000666032009.TXT");
  const std::filesystem::path datos = Folder("datos");
  std::ofstream(datos / "0917201000666032009.TXT") << "x";
  chooser->SetFolder(dir_.path().toStdString());
  // The SetFolder above counts as a change, so the count restarts before typing.
  changes = 0;

  chooser->folderBox->setFocus();
  // Puts the cursor at the end with nothing selected, so the keys extend the path instead of
  // replacing it.
  chooser->folderBox->end(false);
  QTest::keyClicks(chooser->folderBox, "/datos");
  EXPECT_EQ(chooser->Folder(), datos.string());
  EXPECT_EQ(chooser->FoundFile(), "0917201000666032009.TXT");
  EXPECT_EQ(chooser->fileList->count(), 1);
  // "/datos" is six characters, and the unfinished paths such as "/da" count too.
  EXPECT_EQ(changes, 6) << "every keystroke changes the folder";

  QTest::keyClick(chooser->folderBox, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(chooser->Folder(), datos.string()) << "Enter types nothing";
  EXPECT_TRUE(chooser->browseButton->hasFocus()) << "Enter moves on";
}

TEST(BlockPasteTest, TypingWorksPastingDoesNotAndTheClipboardStays) {
  QWidget window;
  auto* box = new ui::TextBox(&window);
  auto* plain = new ui::TextBox(&window);
  ui::BlockPaste(*box);
  window.show();
  // Differs from the typed "12", so a paste by any of the routes below would show in the text.
  QApplication::clipboard()->setText("77");
  QTest::keyClicks(box, "12");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(box, Qt::MiddleButton);
  EXPECT_EQ(box->Text(), "12");
  EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_FALSE(box->acceptDrops());
  EXPECT_EQ(QApplication::clipboard()->text(), "77");
  // A box without the block pastes: the keys the test sends do paste.
  QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(plain->Text(), "77");
}

}  // namespace
