#include "masked_date.h"

namespace ui {
namespace {

constexpr char kMask[] = "00/00/0000;_";
constexpr QChar kPlaceholder = u'_';
constexpr QChar kLiteral = u'/';

}  // namespace

MaskedDate::MaskedDate(QWidget* parent) : KeyedLineEdit(parent) {
  setInputMask(QString::fromLatin1(kMask));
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
    if (c != kPlaceholder && c != kLiteral) typed += c;
  }
  return typed.toStdString();
}

}  // namespace ui
