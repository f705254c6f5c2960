/*
 * Wraps three Qt widgets with UTF-8 captions and gives the button its keyboard rules. Access key,
 * Enter and mouse all end in Qt's clicked signal, which calls the Click handler.
 */
#include "basic_controls.h"

#include <QKeyEvent>
#include <QShortcutEvent>

namespace ui {
namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::string Frame::Caption() const { return title().toStdString(); }

void Frame::SetCaption(std::string_view caption) { setTitle(ToQ(caption)); }

std::string Label::Caption() const { return text().toStdString(); }

void Label::SetCaption(std::string_view caption) { setText(ToQ(caption)); }

CommandButton::CommandButton(QWidget* parent) : Control<QPushButton>(parent) {
  // Otherwise, in a dialog, Enter pressed in another control could press this button.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    // Looked up at each click, so Click may be set later or left empty; calling an empty
    // std::function would throw.
    if (Click) Click();
  });
}

bool CommandButton::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::ShortcutFocusReason);
    // Moving the focus may have run code that disabled or hid the button, so both are checked
    // after setFocus.
    if (isEnabled() && isVisible()) click();  // unless the leave rule shut the button
    return true;
  }
  return Control<QPushButton>::event(e);
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // Enter on the numeric pad carries KeypadModifier, which must not count as a held modifier.
  const Qt::KeyboardModifiers otras = e->modifiers() & ~Qt::KeypadModifier;
  if (enter && otras == Qt::NoModifier) {
    e->accept();
    // A key held down presses once; its repeats are accepted but do nothing.
    if (!e->isAutoRepeat() && isEnabled() && isVisible()) click();
    return;
  }
  Control<QPushButton>::keyPressEvent(e);
}

std::string CommandButton::Caption() const { return text().toStdString(); }

void CommandButton::SetCaption(std::string_view caption) { setText(ToQ(caption)); }

}  // namespace ui
