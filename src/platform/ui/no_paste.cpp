/*
 * Closes a line edit's paste routes: BlockPaste turns off its context menu and drops, and an event
 * filter, owned by the box, swallows the paste keys and the middle button.
 */
#include "no_paste.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>

namespace ui {
namespace {

class PasteBlocker final : public QObject {
 public:
  explicit PasteBlocker(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool paste = key->matches(QKeySequence::Paste) ||
                           (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier);
        // Returning true ends the event here, so the box never sees the key; other keys go on to
        // it.
        if (paste) return true;
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        // Qt's line edit pastes the selection on the middle button's release, so stopping the
        // press alone would not do.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void BlockPaste(QLineEdit& box) {
  box.setContextMenuPolicy(Qt::NoContextMenu);
  box.setAcceptDrops(false);
  box.installEventFilter(new PasteBlocker(&box));
}

}  // namespace ui
