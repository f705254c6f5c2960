#include "send_tab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// The Tabs sent and not yet delivered. A key the user typed after the Enter that sent one may
// reach the application before the Tab's turn comes (type-ahead while the Enter's handler ran):
// the keys then go where the Tab would have put the focus, not into the box just left, and a
// click made then is not undone by the Tab.
class TabsPendientes : public QObject {
 public:
  explicit TabsPendientes(QObject* padre) : QObject(padre) {}

  void Anota() { ++pendientes_; }

  // Delivers every Tab still waiting, oldest first.
  void Entrega() {
    while (pendientes_ > 0) {
      --pendientes_;
      QWidget* destino = QApplication::focusWidget();
      if (destino == nullptr) {
        if (QWidget* ventana = QApplication::activeWindow()) destino = ventana->focusWidget();
      }
      if (destino == nullptr) continue;
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
      entregando_ = true;
      QCoreApplication::sendEvent(destino, &tab);
      entregando_ = false;
    }
  }

 protected:
  bool eventFilter(QObject* receptor, QEvent* evento) override {
    // Nothing waits and no key is being handed on: every other event of the program passes here.
    if (entregando_ || (pendientes_ == 0 && dejado_.isNull())) return false;
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
      // A click after the Enter comes after its Tab: the focus ends where the user clicked. The
      // window gets the press before the control under the mouse takes the focus.
      Entrega();
      return false;
    }
    if (!receptor->isWidgetType()) return false;
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) return false;
    if (pendientes_ > 0) {
      dejado_ = QApplication::focusWidget();
      Entrega();
    }
    QWidget* ahora = QApplication::focusWidget();
    const bool alDejado = !dejado_.isNull() && receptor == dejado_.data();
    // A key press ends the key: whatever comes next is addressed afresh.
    if (tipo == QEvent::KeyPress) dejado_.clear();
    if (!alDejado || ahora == nullptr || ahora == receptor) return false;
    // The key was addressed to the box the focus has just left: hand it to the one it moved to.
    auto* tecla = static_cast<QKeyEvent*>(evento);
    QKeyEvent copia(tipo, tecla->key(), tecla->modifiers(), tecla->nativeScanCode(),
                    tecla->nativeVirtualKey(), tecla->nativeModifiers(), tecla->text(),
                    tecla->isAutoRepeat(), static_cast<quint16>(tecla->count()), tecla->device());
    copia.setAccepted(false);
    QCoreApplication::sendEvent(ahora, &copia);
    evento->setAccepted(copia.isAccepted());
    return true;
  }

 private:
  int pendientes_ = 0;
  bool entregando_ = false;
  // The control the Tabs just delivered moved the focus from, while the key that made them go
  // is still being delivered (its shortcut check and its press each name a receiver).
  QPointer<QWidget> dejado_;
};

TabsPendientes* Pendientes() {
  static QPointer<TabsPendientes> pendientes;
  if (pendientes.isNull()) {
    pendientes = new TabsPendientes(qApp);
    qApp->installEventFilter(pendientes);
  }
  return pendientes;
}

}  // namespace

void SendTab() {
  Pendientes()->Anota();
  QMetaObject::invokeMethod(
      qApp,
      [] {
        if (auto* pendientes = Pendientes()) pendientes->Entrega();
      },
      Qt::QueuedConnection);
}

}  // namespace ui
