// The frame, the label and the command button of the original controls.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>
#include <string_view>

#include "control.h"

namespace ui {

// A group box; its own Enabled and Visible flags read back what was set.
class Frame : public Control<QGroupBox> {
 public:
  explicit Frame(QWidget* parent = nullptr) : Control<QGroupBox>(parent) {}
  std::string Caption() const;
  void SetCaption(std::string_view caption);
};

class Label : public Control<QLabel> {
 public:
  explicit Label(QWidget* parent = nullptr) : Control<QLabel>(parent) {}
  std::string Caption() const;
  void SetCaption(std::string_view caption);
};

// A push button; "&" in the caption marks the mnemonic letter (Alt+letter clicks it).
// Its access key (the letter after "&" with Alt) moves the focus to the button and then presses
// it at once, as a click does: the box left first runs its leave rule (an amount formatted), so
// the button sees what a mouse click would have shown it.
class CommandButton : public Control<QPushButton> {
 public:
  explicit CommandButton(QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(std::string_view caption);

  std::function<void()> Click;

 protected:
  bool event(QEvent* e) override;
  // Enter (either key) on the focused button presses it, as Space does; it never moves the
  // focus on, as it does from the other controls.
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace ui
