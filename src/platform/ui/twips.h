// Window geometry of the program's rules is written in twips: 1440 to the inch at the
// screen's logical resolution (15 twips to the pixel at 96 dots per inch).
#pragma once

class QWidget;

namespace ui {

// Pixels for a length in twips, and back, rounded to the nearest whole unit.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// Places a control within its parent: left, top, width and height in twips.
void PlaceInTwips(QWidget* control, int left, int top, int width, int height);

}  // namespace ui
