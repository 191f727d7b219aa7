#pragma once
// The suite's look: light and dark palettes, the shared style sheet, and the colours
// that custom-painted widgets read.
#include <QColor>
#include <QAnyStringView>
#include <QString>

class QApplication;

namespace frame {

namespace theme {

// Switches the whole application at once.
void apply(QApplication &app, bool dark);
bool isDark();

QColor step(QAnyStringView paletteStep);

// Semantic colours of the current palette.
QColor background();
QColor surface();
QColor border();
QColor text();
QColor mutedText();
QColor accent();

} // namespace theme

} // namespace frame
