// What every control of the program's windows has, as the original controls had it: its own
// Enabled and Visible flags, which read back what was set whatever the state of the window,
// frame or tab around it (Qt's isEnabled and isVisible also reflect those), and the focus
// events GotFocus and LostFocus. Keyed controls add KeyDown and KeyPress (key_events.h).
// The mouse wheel over a control that does not have the focus belongs to the page under it:
// the control neither takes the focus from the wheel nor changes its value (a combo would
// otherwise step through its items while the user scrolls the page); the wheel goes on to the
// scrolled page. Lists (scroll areas themselves) still scroll their own rows.
#pragma once

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <functional>
#include <type_traits>
#include <utility>

#include "key_events.h"

namespace ui {

template <class Base>
class Control : public Base {
 public:
  template <class... Args>
  explicit Control(Args&&... args) : Base(std::forward<Args>(args)...) {
    if (!kScrolls && this->focusPolicy() == Qt::WheelFocus) this->setFocusPolicy(Qt::StrongFocus);
  }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) {
    enabled_ = on;
    this->setEnabled(on);
  }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) {
    visible_ = on;
    this->setVisible(on);
  }
  void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

 protected:
  // Focus that only follows the window being activated or a pop-up (a combo's list) is no
  // focus change for the rules.
  static bool MovesFocus(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
  }
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    if (GotFocus && MovesFocus(e)) GotFocus();
  }
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    if (LostFocus && MovesFocus(e)) LostFocus();
  }
  void wheelEvent(QWheelEvent* e) override {
    if (!kScrolls && !this->hasFocus()) {
      e->ignore();
      return;
    }
    Base::wheelEvent(e);
  }

 private:
  static constexpr bool kScrolls = std::is_base_of_v<QAbstractScrollArea, Base>;

  bool enabled_ = true;
  bool visible_ = true;
};

template <class Base>
class KeyedControl : public Control<Base> {
 public:
  using Control<Base>::Control;

  KeyDownHandler KeyDown;
  KeyPressHandler KeyPress;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    RouteKeyPress(*e, KeyDown, KeyPress, [this](QKeyEvent& key) { Base::keyPressEvent(&key); });
  }
};

}  // namespace ui
