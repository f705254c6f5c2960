#include "scroll_to_fit.h"

#include <QScrollBar>

namespace ui {

ScrollToFit::ScrollToFit(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);  // the keyboard goes from control to control, not through the area
  setWidget(content);
}

QSize ScrollToFit::sizeHint() const {
  const QWidget* content = widget();
  if (content == nullptr) return QScrollArea::sizeHint();
  return content->sizeHint().expandedTo(content->minimumSizeHint());
}

// Some lines of the content and a scroll bar's width: the window may be smaller than its content.
QSize ScrollToFit::minimumSizeHint() const {
  const int linea = fontMetrics().height();
  const int barra = verticalScrollBar()->sizeHint().width();
  return QSize(12 * linea + barra, 4 * linea + barra).boundedTo(sizeHint() + QSize(barra, barra));
}

}  // namespace ui
