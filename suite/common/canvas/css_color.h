#pragma once
// Colours as documents store them: "#rgb", "#rrggbb", "#rrggbbaa" (alpha last),
// "rgb(…)", "rgba(…)", "transparent" and the named colours.
#include <QColor>
#include <QString>

namespace canvaskit {

// An unreadable text gives `fallback`.
QColor cssColor(const QString &text, const QColor &fallback = QColor());
bool isTransparent(const QString &text);

} // namespace canvaskit
