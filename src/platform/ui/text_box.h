// The single-line text box of the original controls over QLineEdit.
//  - Change is raised at once, by user or by code, whenever the text becomes a different
//    text; setting the same text raises nothing.
//  - KeyPress receives the Windows-1252 code of the character typed (key_ascii.h); typed,
//    pasted or dropped text keeps to that code page (line_edit.h).
//  - Locked makes the text read-only; the box still takes the focus and raises its events.
//  - MaxLength limits what the user types or pastes; 0 means no limit. Text set by code is
//    never cut, and lowering MaxLength keeps the text as it is.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

#include "line_edit.h"

class QValidator;

namespace ui {

class TextBox : public KeyedLineEdit {
 public:
  explicit TextBox(QWidget* parent = nullptr);

  std::string Text() const;
  void SetText(std::string_view text);

  bool Locked() const { return isReadOnly(); }
  void SetLocked(bool on) { setReadOnly(on); }

  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);

  // The selection: start (0-based), length in characters, and the selected text.
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;

  std::function<void()> Change;

 private:
  class Limit;
  friend class Limit;
  void OnTextChanged(const QString& text);

  QString last_text_;
  int max_length_ = 0;
  bool setting_by_code_ = false;
};

}  // namespace ui
