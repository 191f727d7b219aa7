#include "icons.h"

#include "suite/frame/ui/theme/theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace frame {

namespace icons {

QPixmap pixmap(const QString &name, int size, const QColor &colour)
{
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QColor ink = colour.isValid() ? colour : theme::text();
    QByteArray svg = file.readAll();
    svg.replace("currentColor", ink.name().toLatin1());
    QSvgRenderer renderer(svg);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap out(int(size * ratio), int(size * ratio));
    out.fill(Qt::transparent);
    QPainter painter(&out);
    renderer.render(&painter);
    out.setDevicePixelRatio(ratio);
    return out;
}

QIcon icon(const QString &name, const QColor &colour) { return QIcon(pixmap(name, 40, colour)); }

} // namespace icons

} // namespace frame
