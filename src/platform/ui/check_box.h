// The check box of the original controls: Value 0 unchecked, 1 checked, 2 grayed. Click is
// raised whenever Value changes, by the user or by code. The user toggles between unchecked
// and checked; only code grays the box.
#pragma once

#include <QCheckBox>
#include <functional>
#include <string>
#include <string_view>

#include "control.h"

namespace ui {

enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox : public Control<QCheckBox> {
 public:
  explicit CheckBox(QWidget* parent = nullptr);

  int Value() const;
  // 0, 1 or 2; std::invalid_argument for any other value.
  void SetValue(int value);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  std::function<void()> Click;

 protected:
  void nextCheckState() override;
};

}  // namespace ui
