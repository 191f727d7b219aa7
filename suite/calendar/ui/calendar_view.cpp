/*
 * Formats wall times as HH:mm and wraps Qt's Sunday, 7, to list index 0.
 */
#include "calendar_view.h"

QString clockText(qint64 wallMs) { return wall::time(wallMs).toString(QStringLiteral("HH:mm")); }

QString weekdayFromList(const QStringList &sundayFirst, QDate day)
{
    return sundayFirst.value(day.dayOfWeek() % 7);
}
