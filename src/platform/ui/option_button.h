// Option buttons as the original controls had them. The option buttons of one container (the
// same parent widget) exclude each other, and none of them need be selected. Setting Value to
// true selects the button, clears the others of its container without raising anything, and
// raises Click for the button, also when it was selected already; a click of the user does
// the same. Setting Value to false raises nothing.
//
// An OptionArray addresses the buttons of an indexed set by their index, OptPlan(1), and
// raises its own Click(index) for each of them.
#pragma once

#include <QPointer>
#include <QRadioButton>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "control.h"

namespace ui {

class OptionButton : public Control<QRadioButton> {
 public:
  explicit OptionButton(QWidget* parent = nullptr);

  bool Value() const { return isChecked(); }
  void SetValue(bool on);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  // The index within its OptionArray; -1 for a button outside an array.
  int Index() const { return index_; }

  // For a button of an array, the array raises its Click(index) instead.
  std::function<void()> Click;

 protected:
  void nextCheckState() override;

 private:
  friend class OptionArray;
  int index_ = -1;
  std::function<void()> array_click_;
};

class OptionArray {
 public:
  OptionArray() = default;
  OptionArray(const OptionArray&) = delete;
  OptionArray& operator=(const OptionArray&) = delete;

  // Makes `button` the element `index` of the array. The button stays owned by its parent.
  OptionButton& Add(int index, OptionButton& button);

  // The element of an index; std::out_of_range when there is none.
  OptionButton& operator()(int index) const;
  bool Contains(int index) const;
  int Count() const { return static_cast<int>(buttons_.size()); }
  int LBound() const;
  int UBound() const;
  // The index of the selected element, -1 when none is selected.
  int Selected() const;

  std::function<void(int index)> Click;

 private:
  std::map<int, QPointer<OptionButton>> buttons_;
};

}  // namespace ui
