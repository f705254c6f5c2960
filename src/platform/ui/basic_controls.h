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
class CommandButton : public Control<QPushButton> {
 public:
  explicit CommandButton(QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(std::string_view caption);

  std::function<void()> Click;
};

}  // namespace ui
