#include "send_tab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

namespace ui {

void SendTab() {
  QMetaObject::invokeMethod(
      qApp,
      [] {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
          if (QWidget* window = QApplication::activeWindow()) target = window->focusWidget();
        }
        if (target == nullptr) return;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(target, &tab);
      },
      Qt::QueuedConnection);
}

}  // namespace ui
