/*
 * Radio buttons whose exclusion is done by SetValue instead of Qt, and an indexed set of them.
 * User clicks and code both pass through SetValue, which clears the siblings before raising the
 * event, so a handler sees the final selection. A button added to an array reports to the array
 * through a private callback.
 */
#include "option_button.h"

#include <stdexcept>

namespace ui {

// With Qt's auto-exclusion on, the checked button of a group refuses to be unchecked, so
// SetValue(false) would have no effect.
OptionButton::OptionButton(QWidget* parent) : Control<QRadioButton>(parent) { setAutoExclusive(false); }

void OptionButton::SetValue(bool on) {
  setChecked(on);
  if (!on) return;
  if (QWidget* container = parentWidget()) {
    for (OptionButton* other : container->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
      if (other != this) other->setChecked(false);
    }
  }
  if (array_click_) {
    array_click_();
  } else if (Click) {
    Click();
  }
}

// A click of the user selects the button, also when it is selected already.
void OptionButton::nextCheckState() { SetValue(true); }

std::string OptionButton::Caption() const { return text().toStdString(); }

void OptionButton::SetCaption(std::string_view caption) {
  setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

OptionButton& OptionArray::Add(int index, OptionButton& button) {
  button.index_ = index;
  // The callback holds the array's address, so the array must outlive any further selection of the
  // button.
  button.array_click_ = [this, index] {
    if (Click) Click(index);
  };
  buttons_[index] = &button;
  return button;
}

OptionButton& OptionArray::operator()(int index) const {
  const auto it = buttons_.find(index);
  // The QPointer turns null when the button is destroyed, but its entry stays in the map.
  if (it == buttons_.end() || it->second.isNull()) {
    throw std::out_of_range("no option button " + std::to_string(index) + " in the array");
  }
  return *it->second;
}

bool OptionArray::Contains(int index) const {
  const auto it = buttons_.find(index);
  return it != buttons_.end() && !it->second.isNull();
}

int OptionArray::LBound() const { return buttons_.empty() ? 0 : buttons_.begin()->first; }

int OptionArray::UBound() const { return buttons_.empty() ? -1 : buttons_.rbegin()->first; }

int OptionArray::Selected() const {
  for (const auto& [index, button] : buttons_) {
    if (!button.isNull() && button->Value()) return index;
  }
  return -1;
}

}  // namespace ui
