#pragma once
// Line icons of the compiled-in set, by their names ("file-text", "layout-grid" …).
#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace frame {

namespace icons {

// Drawn in `colour`, or in the palette's text colour when none is given.
QPixmap pixmap(const QString &name, int size, const QColor &colour = {});
QIcon icon(const QString &name, const QColor &colour = {});

} // namespace icons

} // namespace frame
