/*
 * Turns a pattern of digit places and literals into a Qt input mask and works on the displayed
 * text, prompts included. The constructor records the literals and the prompt, by which ClipText
 * and FirstFree tell typed digits from the rest. Change compares displayed texts, so setting the
 * same date again raises nothing.
 */
#include "masked_date.h"

#include <QMouseEvent>

namespace ui {
namespace {

constexpr std::string_view kMascaraFecha = "##/##/####";

}  // namespace

MaskedDate::MaskedDate(QWidget* parent) : MaskedDate(parent, kMascaraFecha, '_') {}

MaskedDate::MaskedDate(QWidget* parent, std::string_view mascara, char prompt) : KeyedLineEdit(parent) {
  QString qt;
  literales_.clear();
  for (const char c : mascara) {
    if (c == '#') {
      qt += u'0';
    } else {
      // The backslash keeps a literal from acting as a mask character: "##/##" becomes "00\/00".
      qt += u'\\';
      qt += QChar::fromLatin1(c);
      literales_ += QChar::fromLatin1(c);
    }
  }
  prompt_ = QChar::fromLatin1(prompt);
  setInputMask(qt + u';' + prompt_);
  last_text_ = displayText();
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
    const QString shown = displayText();
    if (shown == last_text_) return;
    last_text_ = shown;
    if (Change) Change();
  });
}

std::string MaskedDate::Text() const { return displayText().toStdString(); }

void MaskedDate::SetText(std::string_view text) {
  setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string MaskedDate::ClipText() const {
  QString typed;
  for (const QChar c : displayText()) {
    if (c != prompt_ && !literales_.contains(c)) typed += c;
  }
  return typed.toStdString();
}

int MaskedDate::FirstFree() const {
  const QString shown = displayText();
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (shown[i] == prompt_ && !literales_.contains(shown[i])) return static_cast<int>(i);
  return -1;
}

void MaskedDate::mousePressEvent(QMouseEvent* e) {
  KeyedLineEdit::mousePressEvent(e);
  if (e->button() != Qt::LeftButton || hasSelectedText()) return;
  const int free = FirstFree();
  // A caret at or before the first free place stays put, so typed digits can still be corrected.
  if (free >= 0 && cursorPosition() > free) setCursorPosition(free);
}

}  // namespace ui
