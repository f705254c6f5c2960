// Tabs of the original controls over QTabWidget: tabs are addressed by their index, which a
// tab keeps while it is hidden and shown again. Click(previousTab) is raised whenever the
// current tab changes, by the user or by code.
#pragma once

#include <QTabWidget>
#include <functional>
#include <string>
#include <string_view>

#include "control.h"

namespace ui {

class TabControl : public Control<QTabWidget> {
 public:
  explicit TabControl(QWidget* parent = nullptr);

  // Adds a page at the end; returns its index. The control takes the page as its child.
  int AddTab(QWidget* page, std::string_view caption);
  int Tabs() const { return count(); }

  int Tab() const { return currentIndex(); }
  // std::out_of_range outside 0..Tabs()-1.
  void SetTab(int index);

  std::string TabCaption(int index) const;
  void SetTabCaption(int index, std::string_view caption);
  bool TabVisible(int index) const;
  void SetTabVisible(int index, bool on);
  bool TabEnabled(int index) const;
  void SetTabEnabled(int index, bool on);

  std::function<void(int previousTab)> Click;

 private:
  void CheckIndex(int index) const;
  int current_ = -1;
};

}  // namespace ui
