// Places a control of a window at its design position and size, in twips.
#pragma once

#include <QWidget>

#include "twips.h"

namespace registro {

inline void Ubica(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(ui::TwipsToPixelsX(left), ui::TwipsToPixelsY(top), ui::TwipsToPixelsX(width),
                       ui::TwipsToPixelsY(height));
}

}  // namespace registro
