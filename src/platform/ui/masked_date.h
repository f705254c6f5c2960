// The masked date box of the original controls, with the mask "__/__/____" (or another mask
// of digit positions and literals, "####" for a year, and its prompt character): only digits
// can be typed and they fill the mask from the left. Text is the text as shown, the placeholders
// of the positions not yet typed included ("12/0_/____"); ClipText is what was typed, without
// the literals and placeholders ("120"). Change is raised as by the text box: at once, and
// only when the text becomes a different text. A click beyond the first position not yet typed
// puts the caret there, so that the digits typed next fill the mask instead of being dropped.
#pragma once

#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

#include "line_edit.h"

namespace ui {

class MaskedDate : public KeyedLineEdit {
 public:
  explicit MaskedDate(QWidget* parent = nullptr);
  // A box of the mask given: '#' a digit, any other character a literal shown as it stands.
  MaskedDate(QWidget* parent, std::string_view mascara, char prompt);

  std::string Text() const;
  // Takes "dd/mm/yyyy", the digits alone, or "" to empty the mask.
  void SetText(std::string_view text);
  std::string ClipText() const;

  bool Locked() const { return isReadOnly(); }
  void SetLocked(bool on) { setReadOnly(on); }

  std::function<void()> Change;

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  // The first position whose placeholder is still shown; -1 when every position is typed.
  int FirstFree() const;

  QString last_text_;
  QString literales_ = QStringLiteral("/");
  QChar prompt_ = u'_';
};

}  // namespace ui
