/*
 * Stores each item in two forms: the display role holds the part that Legible cuts out, and a
 * second role holds the whole string that List and Text give back. User choices reach Click
 * through Qt's activated signal, while SetListIndex raises it for code. Methods that take an
 * existing item's index pass it through CheckIndex before Qt sees it.
 */
#include "combo_box.h"

#include <QAbstractItemView>
#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

constexpr int kItemDataRole = Qt::UserRole;
// The whole item; the display role holds its readable part.
constexpr int kItemTextRole = Qt::UserRole + 1;

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::string ComboBox::Legible(std::string_view item) {
  static const std::string relleno(kBlancosRelleno, ' ');
  const std::size_t fin = item.find(relleno);
  // With no long run of blanks, find gives npos and substr keeps the whole item. "Factura", 25
  // blanks and "01" shows "Factura"; with only 3 blanks between them everything shows.
  std::string_view legible = item.substr(0, fin);
  while (!legible.empty() && legible.back() == ' ') legible.remove_suffix(1);
  return std::string(legible);
}

ComboBox::ComboBox(QWidget* parent) : KeyedControl<QComboBox>(parent) {
  setEditable(false);
  // Qt emits activated for the user's choices only, not for setCurrentIndex, so SetListIndex can
  // call Click itself without raising it twice.
  connect(this, &QComboBox::activated, this, [this](int) {
    if (Click) Click();
  });
}

void ComboBox::AddItem(std::string_view text) { AddItem(text, count()); }

void ComboBox::AddItem(std::string_view text, int index) {
  if (index < 0 || index > count()) throw std::out_of_range("combo item index out of range");
  const int selected = currentIndex();
  // insertItem files its user data under Qt::UserRole, which is kItemDataRole, so ItemData reads 0
  // until set.
  insertItem(index, ToQ(Legible(text)), QVariant::fromValue(0L));
  setItemData(index, ToQ(text), kItemTextRole);
  new_index_ = index;
  // Qt selects the first item put into an empty list; the original left the list unselected.
  if (selected < 0) setCurrentIndex(-1);
}

void ComboBox::RemoveItem(int index) {
  CheckIndex(index);
  // Read before removeItem, because Qt then makes a neighbouring item current.
  const bool wasSelected = index == currentIndex();
  removeItem(index);
  if (wasSelected) setCurrentIndex(-1);
}

void ComboBox::Clear() {
  clear();
  new_index_ = -1;
}

void ComboBox::CheckIndex(int index) const {
  if (index < 0 || index >= count()) throw std::out_of_range("combo item index out of range");
}

std::string ComboBox::List(int index) const {
  CheckIndex(index);
  return itemData(index, kItemTextRole).toString().toStdString();
}

void ComboBox::SetListIndex(int index) {
  if (index == -1) {
    setCurrentIndex(-1);
    return;
  }
  CheckIndex(index);
  setCurrentIndex(index);
  if (Click) Click();
}

long ComboBox::ItemData(int index) const {
  CheckIndex(index);
  return itemData(index, kItemDataRole).value<long>();
}

void ComboBox::SetItemData(int index, long data) {
  CheckIndex(index);
  setItemData(index, QVariant::fromValue(data), kItemDataRole);
}

std::string ComboBox::Text() const { return currentIndex() < 0 ? std::string() : List(currentIndex()); }

int ComboBox::DroppedWidth() const { return std::max(view()->minimumWidth(), width()); }

void ComboBox::SetDroppedWidth(int pixels) { view()->setMinimumWidth(pixels); }

}  // namespace ui
