// The drop-down list combo of the original controls over QComboBox.
//  - ListIndex is -1 when no item is selected; adding items never selects one.
//  - Every assignment of ListIndex that selects an item raises Click at once, also when that
//    item was selected already (the selectors that walk a list rely on a Click per step);
//    setting -1 raises nothing. A selection by the user raises Click too.
//  - Each item carries a whole number, ItemData (0 unless set).
//  - Text is the selected item's text, "" when none is selected.
//  - An item shows its readable part: the text before the first run of kBlancosRelleno blanks
//    or more, without blanks after it. The item layouts pad a description to a fixed width
//    before the columns the windows read back by position (a code table's code, a document
//    type's lengths); those stay in the item, which List and Text return whole.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>

#include "control.h"

namespace ui {

class ComboBox : public KeyedControl<QComboBox> {
 public:
  static constexpr int kBlancosRelleno = 20;
  // What an item of this text shows.
  static std::string Legible(std::string_view item);

  explicit ComboBox(QWidget* parent = nullptr);

  // Adds an item at the end, or before item `index`.
  void AddItem(std::string_view text);
  void AddItem(std::string_view text, int index);
  // Removing the selected item leaves no item selected.
  void RemoveItem(int index);
  void Clear();

  int ListCount() const { return count(); }
  // The text of an item; std::out_of_range outside 0..ListCount()-1.
  std::string List(int index) const;
  // The index of the item added last, -1 before any.
  int NewIndex() const { return new_index_; }

  int ListIndex() const { return currentIndex(); }
  // -1..ListCount()-1; std::out_of_range otherwise.
  void SetListIndex(int index);

  long ItemData(int index) const;
  void SetItemData(int index, long data);

  std::string Text() const;

  // Width of the drop-down list in pixels; the list is never narrower than the combo.
  int DroppedWidth() const;
  void SetDroppedWidth(int pixels);

  std::function<void()> Click;

 private:
  void CheckIndex(int index) const;
  int new_index_ = -1;
};

}  // namespace ui
