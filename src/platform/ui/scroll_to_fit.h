// The content of a window that may not fit the screen: a scroll area without a frame that asks
// for its content's whole size, so that the window opens showing all of it where the screen
// has room, and scrolls it (the window's buttons, outside it, staying in view) where it has not.
#pragma once

#include <QScrollArea>

namespace ui {

class ScrollToFit final : public QScrollArea {
 public:
  // Takes `content` (which keeps its layout) into the area.
  explicit ScrollToFit(QWidget* content, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

}  // namespace ui
