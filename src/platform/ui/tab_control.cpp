#include "tab_control.h"

#include <stdexcept>

namespace ui {
namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TabControl::TabControl(QWidget* parent) : Control<QTabWidget>(parent) {
  // A tab's caption shows whole whatever the style would do; a strip too narrow for its tabs
  // scrolls.
  setElideMode(Qt::ElideNone);
  setUsesScrollButtons(true);
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = current_;
    current_ = index;
    // The first tab becoming current as the control is built is no change of tab.
    if (previous >= 0 && index >= 0 && Click) Click(previous);
  });
}

int TabControl::AddTab(QWidget* page, std::string_view caption) { return addTab(page, ToQ(caption)); }

void TabControl::CheckIndex(int index) const {
  if (index < 0 || index >= count()) throw std::out_of_range("tab index out of range");
}

void TabControl::SetTab(int index) {
  CheckIndex(index);
  setCurrentIndex(index);
}

std::string TabControl::TabCaption(int index) const {
  CheckIndex(index);
  return tabText(index).toStdString();
}

void TabControl::SetTabCaption(int index, std::string_view caption) {
  CheckIndex(index);
  setTabText(index, ToQ(caption));
}

bool TabControl::TabVisible(int index) const {
  CheckIndex(index);
  return isTabVisible(index);
}

void TabControl::SetTabVisible(int index, bool on) {
  CheckIndex(index);
  setTabVisible(index, on);
}

bool TabControl::TabEnabled(int index) const {
  CheckIndex(index);
  return isTabEnabled(index);
}

void TabControl::SetTabEnabled(int index, bool on) {
  CheckIndex(index);
  setTabEnabled(index, on);
}

}  // namespace ui
