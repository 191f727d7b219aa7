#include "icons.h"

#include "suite/frame/ui/theme/theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace frame {

namespace icons {

QPixmap pixmap(const QString &name, int size, const QColor &colour)
{
    const QColor ink = colour.isValid() ? colour : theme::text();
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Pages draw the same few icons over and over; parsing the SVG each time cost a page
    // open tens of milliseconds.
    const QString key = QStringLiteral("icon:%1:%2:%3:%4").arg(name).arg(size).arg(ink.rgba()).arg(ratio);
    QPixmap out;
    if (QPixmapCache::find(key, &out))
        return out;
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    svg.replace("currentColor", ink.name().toLatin1());
    QSvgRenderer renderer(svg);
    out = QPixmap(int(size * ratio), int(size * ratio));
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        renderer.render(&painter);
    }
    out.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, out);
    return out;
}

QIcon icon(const QString &name, const QColor &colour) { return QIcon(pixmap(name, 40, colour)); }

} // namespace icons

} // namespace frame
