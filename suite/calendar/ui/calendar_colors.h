#pragma once
// Colours of the calendar's painted views, read from the current light or dark palette.
#include <QColor>
#include <QString>

namespace calendar {

namespace calcolors {

QColor chip(const QString &eventColor);
// The event colour mixed into the page: the fill of boxes and pills.
QColor tint(const QString &eventColor);
// Text on a tint: the event colour, darkened on light pages and lightened on dark ones.
QColor onTint(const QString &eventColor);
QColor today();      // orange-500
QColor current();    // blue-500
QColor nowLine();    // red-500
QColor gridLine();
QColor faintFill();  // days of other months, hours off work
QColor hoverFill();

} // namespace calcolors

} // namespace calendar
