// The amount box of the assistants: a text box into which nothing can be pasted. Ctrl+V,
// Shift+Insert, the middle button (the selection of the X window system) and dropping do
// nothing, and the box has no context menu; the system clipboard itself is left alone.
#pragma once

#include "text_box.h"

namespace anexos {

class CajaImporte : public ui::TextBox {
 public:
  explicit CajaImporte(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace anexos
