#pragma once
// The rules of the properties panel for one element: ranges, what a value removes, and
// how a table follows a new size or row and column count. Each returns false when the
// value is ignored.
#include "slide_element.h"

namespace deck {

namespace elementedit {

// At least 10; a table's columns (rows) are scaled in proportion, each rounded and at
// least 10, and its width (height) becomes their sum.
bool setWidth(SlideElement &e, double width);
bool setHeight(SlideElement &e, double height);
void setRotation(SlideElement &e, double degrees);    // −180 to 180
void raise(SlideElement &e);                          // zIndex + 1
void lower(SlideElement &e);                          // zIndex − 1, not below 0
void setFontSize(SlideElement &e, double size);       // 8 to 200
void setTextBackground(SlideElement &e, const QString &color); // white removes it
void setOpacityPercent(SlideElement &e, double percent);      // 0 to 100, stored / 100
void setStrokeWidth(SlideElement &e, double width);   // 0 to 20
void setBorderRadius(SlideElement &e, double radius); // 0 to 100

// On: {"linear", the current fill, "#ffffff", 90}; off: removed.
void setGradientEnabled(SlideElement &e, bool on);
// The shadow, started from the defaults when the element has none yet.
ElementShadow &touchShadow(SlideElement &e);
// The shadow's values within their ranges.
void clampShadow(ElementShadow &shadow);

// Rows and columns, 1 to 20; a value below 1 or equal to the current count is ignored.
// New rows are as high as row 0 (40 without one), new columns as wide as column 0 (100
// without one); their cells read "Cellule {row},{col}", both 1-based with the header as
// row 1. Removing keeps the first ones.
bool setTableRows(SlideElement &e, int rows);
bool setTableCols(SlideElement &e, int cols);
bool setCellText(SlideElement &e, int row, int col, const QString &text);

} // namespace elementedit

} // namespace deck
