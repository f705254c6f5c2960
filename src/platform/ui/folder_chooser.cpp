/*
 * Keeps the chosen folder, the text box and the list of the found file in step. Typed text, the
 * browse button and calls from code all go through SetFolder, which stores the folder, updates the
 * box, searches again through Refresh and then raises Change. The dialog behind Browse comes from
 * AskFolder, which prefers an installed one to the program's own.
 */
#include "folder_chooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>

#include "find_file.h"
#include "send_tab.h"
#include "text_box.h"

namespace ui {
namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The program's own folder dialog: the machine's folders as a tree, Spanish captions only.
std::string OwnFolderDialog(QWidget* parent, const std::string& start) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Seleccionar directorio"));
  auto* model = new QFileSystemModel(&dialog);
  model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  // The model reads no folders until it has a root path.
  model->setRootPath(QDir::rootPath());
  auto* tree = new QTreeView(&dialog);
  tree->setModel(model);
  tree->setHeaderHidden(true);
  // Column 0 is the name; the others hold details such as size and date.
  for (int column = 1; column < model->columnCount(); ++column) tree->hideColumn(column);
  // A start that is empty or does not exist gives an invalid index, and the tree then opens with
  // nothing preselected.
  const QModelIndex inicio = model->index(ToQ(start));
  if (inicio.isValid()) {
    tree->setCurrentIndex(inicio);
    tree->scrollTo(inicio);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(tree);
  layout->addWidget(buttons);
  dialog.resize(420, 380);
  // Cancelling and accepting without a current folder both return "", which Browse takes as no
  // change. The path is read while the dialog, which owns the tree and model, is still alive.
  if (dialog.exec() != QDialog::Accepted || !tree->currentIndex().isValid()) return {};
  return model->filePath(tree->currentIndex()).toStdString();
}

// A static inside the function is built on first use, so a dialog can be installed at any point of
// program start.
FolderDialog& InstalledDialog() {
  static FolderDialog dialog;
  return dialog;
}

}  // namespace

void SetFolderDialog(FolderDialog dialog) { InstalledDialog() = std::move(dialog); }

std::string AskFolder(QWidget* parent, const std::string& start) {
  const FolderDialog& dialog = InstalledDialog();
  return dialog ? dialog(parent, start) : OwnFolderDialog(parent, start);
}

FolderChooser::FolderChooser(QWidget* parent)
    : QWidget(parent),
      folderBox(new TextBox(this)),
      browseButton(new QPushButton(QStringLiteral("E&xaminar..."), this)),
      fileList(new QListWidget(this)) {
  folderBox->setObjectName("txtDirectorio");
  // While showing_ is set the text comes from SetFolder itself, and handling it here would enter
  // SetFolder a second time.
  folderBox->Change = [this] {
    if (!showing_) SetFolder(folderBox->Text());
  };
  folderBox->KeyPress = [](int& key) {
    if (key == 13) {
      SendTab();
      // Code 0 cancels the key, so the box does not handle Enter as well.
      key = 0;
    }
  };
  browseButton->setObjectName("cmdExaminar");
  // Inside a QDialog, an auto-default button could be pressed by Enter.
  browseButton->setAutoDefault(false);
  fileList->setObjectName("flFiles");
  fileList->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(folderBox);
  layout->addWidget(browseButton, 0, Qt::AlignLeft);
  layout->addWidget(fileList);
  connect(browseButton, &QPushButton::clicked, this, [this] { Browse(); });
}

void FolderChooser::SetExpectedFile(std::string_view name) {
  expected_ = std::string(name);
  Refresh();
}

void FolderChooser::SetFolder(std::string_view folder) {
  // Compared before folder_ is overwritten; afterwards the two would always be equal.
  const bool changed = folder != folder_;
  folder_ = std::string(folder);
  // When the user types, the box already holds this text, so it is not written again under the
  // cursor.
  if (folderBox->Text() != folder_) {
    showing_ = true;
    folderBox->SetText(folder_);
    showing_ = false;
  }
  // The search runs even for an unchanged folder, and before Change, so a handler already reads
  // the new FoundFile.
  Refresh();
  if (changed && Change) Change();
}

void FolderChooser::Refresh() {
  // Keeps the spelling on disk: expecting "DATOS.TXT" in a folder that holds "datos.txt" shows
  // "datos.txt".
  const auto found = textfile::FindFileNoCase(folder_, expected_);
  found_ = found ? found->filename().string() : std::string();
  fileList->clear();
  if (!found_.empty()) fileList->addItem(ToQ(found_));
}

void FolderChooser::Browse() {
  const std::string chosen = AskFolder(window(), folder_);
  if (!chosen.empty()) SetFolder(chosen);
}

}  // namespace ui
