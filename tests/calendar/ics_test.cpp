/*
 * Checks calendar export and import through their text form. The writer tests compare the produced
 * lines octet by octet, the round-trip test feeds write's output to read and then into a store,
 * and the reader tests start from a fixture file or literal text. Events hold UTC instants while
 * the text holds local times, so the expected values assume a Paris clock: one hour ahead of UTC
 * in winter, two in summer. The helpers supply a sample event, split output into lines and load
 * fixtures.
 */
#include "paris_time.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/calendar/model/ics_reader.h"
#include "suite/calendar/model/ics_writer.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Lasts from 10:00 to 11:30 in Paris, as 14 April is in summer time. The id is the same at each
// call, so a test that compares UIDs gives its second event another one.
CalendarEvent event(const QString &title)
{
    CalendarEvent e;
    e.id = QStringLiteral("abc");
    e.title = title;
    e.startDate = QStringLiteral("2026-04-14T08:00:00.000Z");
    e.endDate = QStringLiteral("2026-04-14T09:30:00.000Z");
    // The exported lines carry no calendar id, so this value does not survive a round trip: the
    // imported event lands in cal-perso.
    e.calendarId = QStringLiteral("cal-work");
    return e;
}

// Splits on LF and checks that a CR stood before each one, so callers can compare plain lines and
// still have the CRLF endings verified.
QList<QByteArray> lines(const QByteArray &text)
{
    QList<QByteArray> out = text.split('\n');
    // Text that ends in CRLF leaves one empty piece after the last LF. It has no CR and would fail
    // the check below.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray &line : out) {
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        line.chop(1);
    }
    return out;
}

// The macro must be a string literal, since it is joined to "/" at compile time. EXPECT is used
// because ASSERT cannot be used in a function that returns a value; after a failed open the result
// is empty.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(NIMBEO_CALENDAR_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(IcsWriter, ExactLinesOfAnExport)
{
    CalendarEvent timed = event(QStringLiteral("Point; budget, T1"));
    timed.description = QStringLiteral("Ligne 1\nLigne 2 \\ fin");
    timed.location = QStringLiteral("Salle A");
    // Minutes before the start. A whole day is still written in minutes: 1440 gives
    // TRIGGER:-PT1440M.
    timed.reminders = {10, 1440};
    timed.recurrence = Recurrence::Weekly;
    timed.recurrenceInterval = 2;
    // The last day counts in full: 23:59:59 on 31 May in Paris is 21:59:59 UTC, hence
    // UNTIL=20260531T215959Z.
    timed.recurrenceEnd = QDate(2026, 5, 31);
    // Two weeks after the start, so it names a real occurrence of the series. 08:00 UTC is written
    // as 10:00 Paris time in EXDATE.
    timed.excludedStarts = {QStringLiteral("2026-04-28T08:00:00.000Z")};
    CalendarEvent day = event(QStringLiteral("Congés"));
    day.id = QStringLiteral("d1");
    day.allDay = true;
    day.startDate = QStringLiteral("2026-04-20");
    // The model's last day is included, while DTEND in the file is the day after: 22 April is
    // written as 20260423.
    day.endDate = QStringLiteral("2026-04-22");
    day.recurrence = Recurrence::Yearly;

    // A fixed stamp makes the DTSTAMP lines predictable.
    const QDateTime stamp(QDate(2026, 4, 1), QTime(10, 0), QTimeZone::utc());
    QList<QByteArray> got = lines(ics::write({timed, day}, QStringLiteral("Mon agenda"), LocalClock(), stamp));
    // The zone the times are written in is defined once, before the events, with the
    // rules of today's changes (last Sunday of March and of October).
    const qsizetype zoneStart = got.indexOf("BEGIN:VTIMEZONE");
    const qsizetype zoneEnd = got.indexOf("END:VTIMEZONE");
    // Six header lines come first. A missing block gives -1 and stops the test here, before the
    // positions are used to cut the list.
    ASSERT_EQ(zoneStart, 6);
    ASSERT_GT(zoneEnd, zoneStart);
    const QList<QByteArray> zone = got.mid(zoneStart, zoneEnd - zoneStart + 1);
    EXPECT_EQ(zone[1], "TZID:Europe/Paris");
    EXPECT_TRUE(zone.contains("RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3"));
    EXPECT_TRUE(zone.contains("RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10"));
    EXPECT_LT(zone.size(), 40) << "the zone's older history is left out";
    // With the zone block taken out, the rest can be compared as one exact list. The zone list is
    // a copy, so it stays valid.
    got.remove(zoneStart, zone.size());
    const QList<QByteArray> expected = {
        "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Nimbeo//Calendar//FR", "X-WR-CALNAME:Mon agenda",
        "CALSCALE:GREGORIAN", "METHOD:PUBLISH",
        "BEGIN:VEVENT", "UID:abc@nimbeo.local", "DTSTAMP:20260401T100000Z",
        "DTSTART;TZID=Europe/Paris:20260414T100000", "DTEND;TZID=Europe/Paris:20260414T113000",
        "SUMMARY:Point\\; budget\\, T1", "DESCRIPTION:Ligne 1\\nLigne 2 \\\\ fin", "LOCATION:Salle A",
        "RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20260531T215959Z", "EXDATE;TZID=Europe/Paris:20260428T100000",
        "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Rappel : Point\\; budget\\, T1", "TRIGGER:-PT10M", "END:VALARM",
        "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Rappel : Point\\; budget\\, T1", "TRIGGER:-PT1440M", "END:VALARM",
        "END:VEVENT",
        "BEGIN:VEVENT", "UID:d1@nimbeo.local", "DTSTAMP:20260401T100000Z", "DTSTART;VALUE=DATE:20260420",
        "DTEND;VALUE=DATE:20260423", "SUMMARY:Congés", "RRULE:FREQ=YEARLY", "END:VEVENT",
        "END:VCALENDAR",
    };
    EXPECT_EQ(got, expected);
}

TEST(IcsWriter, FoldsAtSeventyFiveOctetsWithoutCuttingCharacters)
{
    // 8 octets of "SUMMARY:" and 100 letters make 108. The first line takes 75 of them, and the
    // other 33 follow the space that marks a continuation.
    const QString title = QString(100, QLatin1Char('a'));
    const QByteArray folded = ics::foldLine(QStringLiteral("SUMMARY:") + title);
    const QList<QByteArray> parts = lines(folded);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].size(), 75);
    EXPECT_EQ(parts[1], " " + QByteArray(33, 'a'));

    // "é" is two octets: a line may end before 75 rather than split one.
    const QByteArray accents = ics::foldLine(QStringLiteral("SUMMARY:") + QString(8, QLatin1Char('x')) + QString(150, QChar(0xe9)));
    // 16 octets come before the first "é", so 29 of them reach octet 74 and the next would
    // straddle the limit.
    for (const QByteArray &part : lines(accents)) {
        EXPECT_LE(part.size(), 75);
        // Decoding replaces a broken sequence with another character, so a cut piece would not
        // encode back to the same octets.
        EXPECT_TRUE(QString::fromUtf8(part).toUtf8() == part) << "every piece is whole UTF-8";
    }
    // Undoes the folding as a reader does; trimmed() then drops the final CRLF.
    QByteArray unfolded = accents;
    unfolded.replace("\r\n ", "");
    EXPECT_EQ(QString::fromUtf8(unfolded).trimmed(), QStringLiteral("SUMMARY:") + QString(8, QLatin1Char('x')) + QString(150, QChar(0xe9)));

    // Accented letters, spaces and the slash each become one underscore, and runs are not merged:
    // " / é" gives four.
    EXPECT_EQ(ics::fileName(QStringLiteral("Été 2026 / équipe")), QStringLiteral("_t__2026____quipe.ics"));
    EXPECT_EQ(ics::fileName({}), QStringLiteral("calendrier.ics"));
}

TEST(IcsRoundTrip, OurExportComesBackWhole)
{
    CalendarEvent timed = event(QString(100, QChar(0xe9)));
    // Holds the characters that need escaping: line break, comma, semicolon and backslash.
    timed.description = QStringLiteral("Ordre du jour :\n1. budget, planning; divers \\ fin");
    timed.location = QStringLiteral("Paris, salle 3");
    timed.reminders = {30, 5};
    timed.recurrence = Recurrence::Weekly;
    timed.recurrenceInterval = 2;
    timed.recurrenceEnd = QDate(2026, 5, 31);
    CalendarEvent day = event(QStringLiteral("Salon"));
    day.allDay = true;
    day.startDate = QStringLiteral("2026-04-14");
    day.endDate = QStringLiteral("2026-04-16");
    day.recurrence = Recurrence::Monthly;
    day.recurrenceEnd = QDate(2026, 9, 30);

    const LocalClock clock;
    const ics::ReadResult back = ics::read(ics::write({timed, day}, QStringLiteral("x"), clock), clock);
    ASSERT_EQ(back.events.size(), 2);
    const CalendarEvent &a = back.events[0];
    EXPECT_EQ(a.title, timed.title);
    EXPECT_EQ(a.description, timed.description);
    EXPECT_EQ(a.location, timed.location);
    EXPECT_EQ(a.startDate, timed.startDate);
    EXPECT_EQ(a.endDate, timed.endDate);
    EXPECT_EQ(a.reminders, timed.reminders);
    EXPECT_EQ(a.recurrence, Recurrence::Weekly);
    EXPECT_EQ(a.recurrenceInterval, 2);
    // The end travels as a UTC instant and must come back as the same local day.
    EXPECT_EQ(a.recurrenceEnd, QDate(2026, 5, 31));
    const CalendarEvent &b = back.events[1];
    EXPECT_TRUE(b.allDay);
    EXPECT_EQ(b.startDate, QStringLiteral("2026-04-14"));
    EXPECT_EQ(b.endDate, QStringLiteral("2026-04-16"));
    EXPECT_EQ(b.recurrenceEnd, QDate(2026, 9, 30));

    frame::MemoryKeyValueStore kv;
    CalendarStore store(&kv);
    EXPECT_EQ(store.importEvents(back.events).added, 2);
    // Imported events are appended, so the last one is "Salon".
    const CalendarEvent &stored = store.events().last();
    EXPECT_EQ(stored.calendarId, QStringLiteral("cal-perso"));
    EXPECT_EQ(stored.color, QStringLiteral("blue"));
}

TEST(IcsReader, FileFromAnotherProgram)
{
    const LocalClock clock;
    const ics::ReadResult result = ics::read(fixture("other_program.ics"), clock);
    EXPECT_EQ(result.skipped, 1) << "the event without SUMMARY";
    ASSERT_EQ(result.events.size(), 5);

    // 09:00 in New York (UTC-4 in April) is 15:00 in Paris.
    const CalendarEvent &call = result.events[0];
    EXPECT_EQ(call.startDate, QStringLiteral("2026-04-10T13:00:00.000Z"));
    EXPECT_EQ(call.endDate, QStringLiteral("2026-04-10T14:00:00.000Z"));
    EXPECT_EQ(call.reminders, (QList<int>{15, 1440})) << "a trigger in days counts in days";
    EXPECT_EQ(call.timeZone, QString()) << "a single event keeps no zone of its own";

    const CalendarEvent &holiday = result.events[1];
    EXPECT_TRUE(holiday.allDay);
    EXPECT_EQ(holiday.startDate, QStringLiteral("2026-04-20"));
    EXPECT_EQ(holiday.endDate, QStringLiteral("2026-04-22"));

    const CalendarEvent &workshop = result.events[2];
    EXPECT_EQ(workshop.title, QStringLiteral("Atelier, conception"));
    EXPECT_EQ(workshop.description,
              QStringLiteral("Ordre du jour : accueil; présentations\nPuis ateliers en petits groupes autour des "
                             "maquettes, avec une pause café vers dix heures et un retour en plénière."));

    const CalendarEvent &review = result.events[3];
    EXPECT_EQ(review.recurrence, Recurrence::Weekly);
    EXPECT_EQ(review.recurrenceInterval, 2);
    // The model holds a last day, not a count, so the reader works out the fourth date: 4 May plus
    // three steps of two weeks.
    EXPECT_EQ(review.recurrenceEnd, QDate(2026, 6, 15)) << "COUNT=4: 4 and 18 May, 1 and 15 June";

    // The file defines its own zone (UTC+05:30): 14:00 there is 08:30 UTC.
    EXPECT_EQ(result.events[4].startDate, QStringLiteral("2026-10-28T08:30:00.000Z"));
}

TEST(IcsReader, LooseInputRules)
{
    // Bare LF endings, a repeated SUMMARY of which the last wins, a blank title that drops its
    // event, and a date without VALUE=DATE. No event has an end: the timed one gets an hour, the
    // date a single day.
    const QByteArray text = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Premier\nSUMMARY:Remplacé\n"
                            "DTSTART:20260410T090000\nRRULE:FREQ=HOURLY;COUNT=3\nEND:VEVENT\n"
                            "BEGIN:VEVENT\nSUMMARY:   \nDTSTART:20260410\nEND:VEVENT\n"
                            "BEGIN:VEVENT\nSUMMARY:Date seule\nDTSTART:20260411\nEND:VEVENT\nEND:VCALENDAR\n";
    const LocalClock clock;
    const ics::ReadResult result = ics::read(text, clock);
    // Every hour is no series the model holds: three single events.
    ASSERT_EQ(result.events.size(), 4);
    EXPECT_EQ(result.events[0].title, QStringLiteral("Remplacé"));
    EXPECT_EQ(result.events[0].recurrence, Recurrence::None);
    // The third hourly occurrence: 11:00 in Paris, two hours after the first.
    EXPECT_EQ(result.events[2].startDate, QStringLiteral("2026-04-10T09:00:00.000Z"));
    ASSERT_EQ(result.conversions.size(), 1);
    EXPECT_EQ(result.conversions[0].kind, ics::RuleConversion::Kind::Singles);
    EXPECT_EQ(result.conversions[0].parts, 3);
    // A floating time is local: 09:00 in Paris, one hour long.
    EXPECT_EQ(result.events[0].startDate, QStringLiteral("2026-04-10T07:00:00.000Z"));
    EXPECT_EQ(result.events[0].endDate, QStringLiteral("2026-04-10T08:00:00.000Z"));
    EXPECT_TRUE(result.events[3].allDay);
    EXPECT_EQ(result.events[3].endDate, QStringLiteral("2026-04-11"));
    EXPECT_TRUE(ics::read("garbage", clock).events.isEmpty());
}
