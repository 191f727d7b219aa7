/*
 * Converts message times between ISO 8601 text and milliseconds since 1970. Reading tries a
 * fixed-position parser for the two common UTC forms and falls back to QDateTime for the rest.
 * Writing produces UTC with milliseconds, the 24-character form the quick parser accepts.
 */
#include "mail_time.h"

namespace mail {

namespace mailtime {

namespace {

// Accepts ASCII digits only and does not check the length; the caller must know that n characters
// exist.
bool digits(const QChar *p, int n, int &value)
{
    value = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// "YYYY-MM-DDTHH:MM:SS.sssZ" or "YYYY-MM-DDTHH:MM:SSZ".
qint64 fastUtc(const QString &iso)
{
    const int n = int(iso.size());
    // The length is tested first, which keeps the fixed positions read below inside the text.
    if ((n != 24 && n != 20) || iso.at(n - 1) != u'Z' || iso.at(4) != u'-' || iso.at(7) != u'-'
        || iso.at(10) != u'T' || iso.at(13) != u':' || iso.at(16) != u':')
        return invalid;
    const QChar *p = iso.constData();
    int y, mo, d, h, mi, s, ms = 0;
    if (!digits(p, 4, y) || !digits(p + 5, 2, mo) || !digits(p + 8, 2, d) || !digits(p + 11, 2, h)
        || !digits(p + 14, 2, mi) || !digits(p + 17, 2, s))
        return invalid;
    if (n == 24 && (p[19] != u'.' || !digits(p + 20, 3, ms)))
        return invalid;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return invalid;
    // Days from civil date (proleptic Gregorian), after H. Hinnant.
    const int yy = y - (mo <= 2 ? 1 : 0);
    // Years start in March here, so a leap day falls at the end. For 1970-01-01, yy is 1969, era
    // 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives day 0.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const qint64 days = qint64(era) * 146097 + doe - 719468;
    return ((days * 24 + h) * 60 + mi) * 60000LL + s * 1000LL + ms;
}

} // namespace

qint64 toMs(const QString &iso)
{
    const qint64 fast = fastUtc(iso);
    if (fast != invalid)
        return fast;
    QDateTime time = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(iso, Qt::ISODate);
    return time.isValid() ? time.toMSecsSinceEpoch() : invalid;
}

QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

QString isoFromMs(qint64 ms) { return iso(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)); }

} // namespace mailtime

} // namespace mail
