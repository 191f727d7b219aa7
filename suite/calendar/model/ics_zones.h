#pragma once
// Time zones of iCalendar files: TZIDs read through the file's own VTIMEZONE or the zone
// database (Windows names included), and VTIMEZONE components written from libical's
// zone data.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

typedef struct icalcomponent_impl icalcomponent;

namespace calendar {

namespace ics {

class ZoneResolver
{
public:
    explicit ZoneResolver(const QByteArray &text);
    ~ZoneResolver();
    ZoneResolver(const ZoneResolver &) = delete;
    ZoneResolver &operator=(const ZoneResolver &) = delete;

    // The instant (UTC ms) of a local time of the zone; nullopt for an unknown zone.
    std::optional<qint64> toUtc(const QString &tzid, QDate date, QTime time) const;
    // The IANA id a TZID stands for, or empty when the zone database does not know it.
    QString ianaId(const QString &tzid) const;

private:
    icalcomponent *m_root = nullptr;
};

// The VTIMEZONE of an IANA zone with the rules in force from `from` on (TZID = the id),
// lines ended by CR LF; empty for a zone libical does not know.
QByteArray vtimezone(const QString &ianaId, QDate from);

} // namespace ics

} // namespace calendar
