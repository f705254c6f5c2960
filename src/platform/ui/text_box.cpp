/*
 * A line edit that reports real text changes and limits the user's edits. Each edit meets the
 * Limit validator first, which compares it with last_text_; the textChanged signal then updates
 * last_text_ and raises Change.
 */
#include "text_box.h"

#include <QValidator>

namespace ui {

// Refuses an edit by the user that makes the text longer than MaxLength. A text that is
// already longer (set by code) may still be shortened.
class TextBox::Limit : public QValidator {
 public:
  explicit Limit(TextBox* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int&) const override {
    const int max = box_->max_length_;
    if (box_->setting_by_code_ || max <= 0) return Acceptable;
    const auto length = input.size();
    // With a limit of 5 and 8 characters set by code, deleting down to 7 passes, while typing a
    // ninth is refused.
    return length > max && length > box_->last_text_.size() ? Invalid : Acceptable;
  }

 private:
  TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : KeyedLineEdit(parent) {
  setValidator(new Limit(this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { OnTextChanged(text); });
}

void TextBox::OnTextChanged(const QString& text) {
  if (text == last_text_) return;
  // Stored before Change runs, so a handler that sets the text again is compared with the current
  // text.
  last_text_ = text;
  if (Change) Change();
}

std::string TextBox::Text() const { return text().toStdString(); }

void TextBox::SetText(std::string_view text) {
  setting_by_code_ = true;
  setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  setting_by_code_ = false;
}

void TextBox::SetMaxLength(int length) { max_length_ = length < 0 ? 0 : length; }

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::SetSelStart(int start) { setCursorPosition(start); }

int TextBox::SelLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }

// Set the start first: moving the cursor in SetSelStart drops any selection.
void TextBox::SetSelLength(int length) { setSelection(SelStart(), length); }

std::string TextBox::SelText() const { return selectedText().toStdString(); }

}  // namespace ui
