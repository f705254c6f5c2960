#include "line_edit.h"

#include <QAction>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace ui {
namespace {

using Base = KeyedControl<QLineEdit>;

bool IsPaste(const QKeyEvent& e) { return e.matches(QKeySequence::Paste); }

// Ctrl+Shift+Insert pastes the selection where the platform has one, as QLineEdit does.
QClipboard::Mode PasteModeOf(const QKeyEvent& e) {
  const bool selection = e.key() == Qt::Key_Insert && e.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
  return selection && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                        : QClipboard::Clipboard;
}

}  // namespace

const KeyPressHandler& KeyedLineEdit::Filter() const {
  static const KeyPressHandler kCodePageOnly = [](int&) {};
  return KeyPress ? KeyPress : kCodePageOnly;
}

void KeyedLineEdit::Paste(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString kept = FilterText(QGuiApplication::clipboard()->text(mode), Filter());
  // Nothing left: as with a refused key, the text and its selection stay as they are.
  if (!kept.isEmpty()) insert(kept);
}

void KeyedLineEdit::keyPressEvent(QKeyEvent* e) {
  // Ctrl+A selects the whole text, whatever the box's KeyPress would make of its code: the
  // filters of the entry rules refuse control codes, and that would leave the key dead.
  if (e->matches(QKeySequence::SelectAll)) {
    RouteKeyPress(*e, KeyDown, nullptr, [this](QKeyEvent& key) { QLineEdit::keyPressEvent(&key); });
    return;
  }
  RouteKeyPress(*e, KeyDown, Filter(), [this](QKeyEvent& key) {
    if (IsPaste(key)) {
      Paste(PasteModeOf(key));
      key.accept();
      return;
    }
    QLineEdit::keyPressEvent(&key);
  });
}

void KeyedLineEdit::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  if (menu == nullptr) return;
  // The standard "Paste" calls QLineEdit::paste, which would insert the clipboard unfiltered.
  // Qt connects it by name; a connection by pointer is undone as well.
  for (QAction* action : menu->actions()) {
    const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
    const bool byPointer = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
    if (byName || byPointer) connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void KeyedLineEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    Paste(QClipboard::Selection);
    e->accept();
    return;
  }
  Base::mouseReleaseEvent(e);
}

void KeyedLineEdit::dropEvent(QDropEvent* e) {
  const QMimeData* data = e->mimeData();
  if (isReadOnly() || data == nullptr || !data->hasText()) {
    Base::dropEvent(e);
    return;
  }
  const QString kept = FilterText(data->text(), Filter());
  if (kept.isEmpty()) {
    e->ignore();  // a move from elsewhere then leaves the source as it was
    return;
  }
  QMimeData filtered;
  filtered.setText(kept);
  QDropEvent drop(e->position(), e->possibleActions(), &filtered, e->buttons(), e->modifiers(), e->type());
  drop.setDropAction(e->dropAction());
  Base::dropEvent(&drop);
  e->setDropAction(drop.dropAction());
  e->setAccepted(drop.isAccepted());
}

void KeyedLineEdit::inputMethodEvent(QInputMethodEvent* e) {
  if (isReadOnly() || e->commitString().isEmpty()) {
    Base::inputMethodEvent(e);
    return;
  }
  const QString kept = FilterText(e->commitString(), Filter());
  QInputMethodEvent filtered(e->preeditString(), e->attributes());
  // A commit of which nothing is left replaces nothing either.
  if (kept.isEmpty()) filtered.setCommitString(kept);
  else filtered.setCommitString(kept, e->replacementStart(), e->replacementLength());
  Base::inputMethodEvent(&filtered);
  e->setAccepted(filtered.isAccepted());
}

}  // namespace ui
