/*
 * Maps Qt's three check states to numeric values. Clicks and code both go through SetValue, so
 * Click runs on each real change, whoever made it.
 */
#include "check_box.h"

#include <stdexcept>

namespace ui {

CheckBox::CheckBox(QWidget* parent) : Control<QCheckBox>(parent) { setTristate(true); }

int CheckBox::Value() const {
  switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
  }
}

void CheckBox::SetValue(int value) {
  if (value < vbUnchecked || value > vbGrayed) throw std::invalid_argument("check box value must be 0, 1 or 2");
  // Setting the present value does not call Click, so a handler may set it again without
  // recursing.
  if (value == Value()) return;
  setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  if (Click) Click();
}

// Replaces Qt's three-state cycle: a user's click never gives gray, and a grayed box becomes
// checked (2, 1, 0, 1).
void CheckBox::nextCheckState() { SetValue(Value() == vbChecked ? vbUnchecked : vbChecked); }

std::string CheckBox::Caption() const { return text().toStdString(); }

void CheckBox::SetCaption(std::string_view caption) {
  setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

}  // namespace ui
