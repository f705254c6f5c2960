// Places a control of a window at its design position and size, in twips.
#pragma once

#include <QWidget>

#include "twips.h"

namespace registro {

inline void Ubica(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(ui::TwipsToPixels(left), ui::TwipsToPixels(top), ui::TwipsToPixels(width),
                       ui::TwipsToPixels(height));
}

}  // namespace registro
