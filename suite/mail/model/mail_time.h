#pragma once
// Message times are ISO 8601 texts; lists of thousands sort and filter on them, so the
// usual UTC form is read without QDateTime's parser.
#include <QDateTime>
#include <QString>
#include <limits>

namespace mail {

namespace mailtime {

constexpr qint64 invalid = std::numeric_limits<qint64>::min();

// Milliseconds since 1970 (UTC), or `invalid` for an unreadable text.
qint64 toMs(const QString &iso);
QString iso(const QDateTime &time);
QString isoFromMs(qint64 ms);

} // namespace mailtime

} // namespace mail
