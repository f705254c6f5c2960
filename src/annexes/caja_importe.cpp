/*
 * Swallows the paste keys and the middle button by accepting the event, so neither the text box
 * nor a parent widget acts on it.
 */
#include "caja_importe.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace anexos {

CajaImporte::CajaImporte(QWidget* parent) : ui::TextBox(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
}

void CajaImporte::keyPressEvent(QKeyEvent* e) {
  const bool shiftInsert = e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier;
  if (shiftInsert || e->matches(QKeySequence::Paste)) {
    e->accept();
    return;
  }
  ui::TextBox::keyPressEvent(e);
}

void CajaImporte::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) {
    e->accept();
    return;
  }
  ui::TextBox::mousePressEvent(e);
}

void CajaImporte::mouseReleaseEvent(QMouseEvent* e) {
  // Qt line edits paste the selection on release, so stopping the press alone would not do.
  if (e->button() == Qt::MiddleButton) {
    e->accept();
    return;
  }
  ui::TextBox::mouseReleaseEvent(e);
}

}  // namespace anexos
