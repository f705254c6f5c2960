// The choice of the folder that holds an import file: the chosen folder, which the user may also
// type (each change of the text is the folder chosen; Enter moves on to the next control), a
// button that asks for another one through the folder dialog, and a disabled list that shows
// the expected file when the folder holds it (its name compared without regard to case), so the
// user sees whether the import will find it.
//
// The folder dialog is a seam: the program's own dialog (a tree of the machine's folders, all
// in Spanish) unless a test installs one that answers by itself.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

class QListWidget;
class QPushButton;

namespace ui {

class TextBox;

// Asks for a folder, starting at `start`; returns the folder chosen, "" when the user cancels.
using FolderDialog = std::function<std::string(QWidget* parent, const std::string& start)>;

// Installs the folder dialog (tests); an empty one puts the program's own dialog back.
void SetFolderDialog(FolderDialog dialog);
// Runs the folder dialog in force.
std::string AskFolder(QWidget* parent, const std::string& start);

class FolderChooser : public QWidget {
 public:
  explicit FolderChooser(QWidget* parent = nullptr);

  // The file the chooser looks for in the folder.
  void SetExpectedFile(std::string_view name);
  const std::string& ExpectedFile() const { return expected_; }

  const std::string& Folder() const { return folder_; }
  // Shows `folder` and looks for the expected file in it; raises Change when the folder differs.
  void SetFolder(std::string_view folder);
  // The expected file's name as the folder spells it; "" when the folder does not hold it.
  const std::string& FoundFile() const { return found_; }
  // Looks for the expected file again (it may have been put there meanwhile).
  void Refresh();

  // Asks for a folder with the folder dialog, starting at the current one; a folder chosen
  // becomes the current one.
  void Browse();

  TextBox* folderBox;
  QPushButton* browseButton;
  QListWidget* fileList;  // disabled: it only shows

  std::function<void()> Change;

 private:
  std::string expected_;
  std::string folder_;
  std::string found_;
  bool showing_ = false;  // the box shows a folder set by code
};

}  // namespace ui
