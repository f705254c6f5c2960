// Window geometry of the program's rules is written in twips, drawn for the old 8-point system
// font: 15 twips to the pixel at 96 dots per inch, where that font's dialog base units are
// 6 pixels of average letter width and 13 pixels of line height. On screen a length in twips
// scales by the ratio of the font in use (the application's) to that design font, as dialog
// units do: horizontal lengths by the average letter width, vertical ones by the line height,
// so that every label and box keeps its place relative to the others and every text fits.
// Printing does not use these conversions: its twips are the page's (platform/print).
#pragma once

#include <QSize>

class QWidget;

namespace ui {

// The design font's metrics at 96 dots per inch, in pixels.
inline constexpr double kDesignLetterWidth = 6.0;
inline constexpr double kDesignLineHeight = 13.0;

// Pixels for a horizontal (X) or vertical (Y) length in twips, and back, rounded to the nearest
// whole unit.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
// A size in twips (width, height) in pixels.
QSize SizeInTwips(int width, int height);

// Places a control within its parent: left, top, width and height in twips.
void PlaceInTwips(QWidget* control, int left, int top, int width, int height);

// The size a window opens at: its design size (in pixels) or, where the screen's available
// area is smaller, that area, less the window's frame.
QSize OpeningSize(const QWidget* window, QSize design);
// A window the user may enlarge, laid out at its design size of width and height in twips
// (its client area) and its controls anchored (AnchorInParent): it opens at that size, or at
// the screen's available area when that is smaller, and is never made smaller than that.
void OpenResizableInTwips(QWidget* window, int width, int height);
// A window of fixed size: its client area of width and height in twips, so that the window is
// never larger than the screen's available area (the caller's content then scrolls).
void FixSizeInTwips(QWidget* window, int width, int height);

// What a control does when its parent is resized after the control was placed: its right or
// bottom edge (or both) keep their distance to the parent's right or bottom edge, which makes
// the control grow with the parent; or the control moves so that its left (top) edge keeps
// that distance, which keeps it in the parent's bottom right corner.
enum Anchor : unsigned {
  kGrowWidth = 1,
  kGrowHeight = 2,
  kKeepRight = 4,
  kKeepBottom = 8,
  kGrow = kGrowWidth | kGrowHeight,
  kBottomRight = kKeepRight | kKeepBottom,
};
// Anchors a control placed in its parent (after it was placed, with the parent at its design
// size): the parent's resizes move or grow it as `anchor` says.
void AnchorInParent(QWidget* control, unsigned anchor);

}  // namespace ui
