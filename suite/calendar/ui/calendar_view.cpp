/*
 * Small stateless helpers that turn times, days and bar ends into what the views paint.
 */
#include "calendar_view.h"

namespace calendar {

QString clockText(qint64 wallMs) { return wall::time(wallMs).toString(QStringLiteral("HH:mm")); }

QPainterPath barShape(const QRectF &rect, double radius, bool roundLeft, bool roundRight)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(rect, radius, radius);
    // Covers both left corners to square them; the winding fill keeps the overlap solid.
    if (!roundLeft)
        path.addRect(QRectF(rect.left(), rect.top(), radius * 2, rect.height()));
    if (!roundRight)
        path.addRect(QRectF(rect.right() - radius * 2, rect.top(), radius * 2, rect.height()));
    return path.simplified();
}

QString weekdayFromList(const QStringList &sundayFirst, QDate day)
{
    // Qt counts Monday as 1 and Sunday as 7, so 7 % 7 puts Sunday at index 0.
    return sundayFirst.value(day.dayOfWeek() % 7);
}

} // namespace calendar
