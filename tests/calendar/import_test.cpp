// Calendar files as two other programs write them, and our own export read by an
// independent reader. Run once with TZ=Europe/Paris and once with TZ=America/New_York:
// the occurrences are the same instants whatever the local zone.
#include "suite/calendar/model/calendar_store.h"
#include "suite/calendar/model/ics_reader.h"
#include "suite/calendar/model/ics_writer.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

// The file name is added to the failure message, since the tests here read more than one fixture.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(NIMBEO_CALENDAR_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// GoogleTest builds a new object for each test, so no event or count passes from one test to the
// next.
class CalendarImport : public ::testing::Test
{
protected:
    // Empties the event list so that shown() and the counts reflect only what the test imports.
    // The state is changed as a copy and handed back whole, which leaves its other parts as they
    // were.
    void SetUp() override
    {
        CalendarState state = store.state();
        state.events.clear();
        store.replace(state);
    }

    // Reads a fixture and stores its events in one step. The return value tells what the reader
    // did with the rules and alarms; what the store did with the events goes to counts, which the
    // next import overwrites.
    ics::ReadResult import(const char *name)
    {
        const ics::ReadResult result = ics::read(fixture(name), LocalClock());
        counts = store.importEvents(result.events);
        return result;
    }

    // "title|start" per occurrence of the first half of 2026: a date, or the UTC instant.
    QStringList shown() const
    {
        // Compares what a user would see rather than how it is stored: a rule split into several
        // series or into single events gives the same strings as one series would.
        QStringList out;
        const LocalClock clock;
        // The range also bounds series without an end.
        for (const EventOccurrence &o : store.occurrences(QDate(2026, 1, 1), QDate(2026, 6, 30))) {
            // An all-day entry has no instant, so its date is printed as it is. A timed one is
            // held in local wall time and is turned back into UTC, which makes the strings equal
            // under each TZ the tests run with.
            const QString start = o.allDay() ? o.startDay().toString(Qt::ISODate)
                                             : QDateTime::fromMSecsSinceEpoch(clock.wallToUtc(o.startWall), QTimeZone::utc())
                                                   .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
            out.append(o.event.title + QLatin1Char('|') + start);
        }
        // Sorting makes the result independent of storage order, so expected lists must be in
        // string order, not date order. A space sorts before "|", which puts "Point avec New York
        // (déplacé)" ahead of "Point avec New York".
        out.sort();
        return out;
    }

    // Gives the first event with exactly this title, or null. The parts of a split series share
    // their title, so this is the first part. The pointer leads into the store's list: copy what
    // you need before the next import.
    const CalendarEvent *find(const QString &title) const
    {
        for (const CalendarEvent &e : store.events())
            if (e.title == title)
                return &e;
        return nullptr;
    }

    // Declared before the store, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse.
    frame::MemoryKeyValueStore kv;
    CalendarStore store{&kv};
    CalendarStore::ImportCounts counts;
};

} // namespace

TEST_F(CalendarImport, GroupwareExportShowsTheOccurrencesItsProgramShows)
{
    const ics::ReadResult result = import("groupware_export.ics");
    // Local hours stay put while the UTC ones shift. 18:30 in Paris is 17:30 UTC up to 27 March
    // and 16:30 from 30 March, as the clocks change on the 29th; 09:00 in New York goes from 14:00
    // to 13:00 UTC after 8 March.
    const QStringList expected = {
        // The last Friday of each month, endless: single events.
        "Clôture du mois|2026-01-30T15:00:00Z", "Clôture du mois|2026-02-27T15:00:00Z",
        "Clôture du mois|2026-03-27T15:00:00Z", "Clôture du mois|2026-04-24T14:00:00Z",
        "Clôture du mois|2026-05-29T14:00:00Z", "Clôture du mois|2026-06-26T14:00:00Z",
        // Monday, Wednesday and Friday at 18:30 in Paris, until 10 April, not on 18 March.
        "Cours de yoga|2026-03-02T17:30:00Z", "Cours de yoga|2026-03-04T17:30:00Z", "Cours de yoga|2026-03-06T17:30:00Z",
        "Cours de yoga|2026-03-09T17:30:00Z", "Cours de yoga|2026-03-11T17:30:00Z", "Cours de yoga|2026-03-13T17:30:00Z",
        "Cours de yoga|2026-03-16T17:30:00Z", "Cours de yoga|2026-03-20T17:30:00Z", "Cours de yoga|2026-03-23T17:30:00Z",
        "Cours de yoga|2026-03-25T17:30:00Z", "Cours de yoga|2026-03-27T17:30:00Z", "Cours de yoga|2026-03-30T16:30:00Z",
        "Cours de yoga|2026-04-01T16:30:00Z", "Cours de yoga|2026-04-03T16:30:00Z", "Cours de yoga|2026-04-06T16:30:00Z",
        "Cours de yoga|2026-04-08T16:30:00Z", "Cours de yoga|2026-04-10T16:30:00Z",
        // Tuesdays at 09:00 in New York, which changes its clocks on 8 March: the 17th moved
        // to Wednesday 10:00, the 24th cancelled.
        "Point avec New York (déplacé)|2026-03-18T14:00:00Z", "Point avec New York|2026-03-03T14:00:00Z",
        "Point avec New York|2026-03-10T13:00:00Z", "Point avec New York|2026-03-31T13:00:00Z",
        "Point avec New York|2026-04-07T13:00:00Z",
        // The second Tuesday of five months.
        "Réunion d'équipe|2026-01-13T09:00:00Z", "Réunion d'équipe|2026-02-10T09:00:00Z",
        "Réunion d'équipe|2026-03-10T09:00:00Z", "Réunion d'équipe|2026-04-14T08:00:00Z",
        "Réunion d'équipe|2026-05-12T08:00:00Z",
        "Salon du livre|2026-01-08",
    };
    EXPECT_EQ(shown(), expected);

    const CalendarEvent *salon = find(QStringLiteral("Salon du livre"));
    ASSERT_TRUE(salon);
    // The last day, included. An entry over several days is still one occurrence, so shown() lists
    // it once, at its first day.
    EXPECT_EQ(salon->endDate, QStringLiteral("2026-01-12"));
    EXPECT_EQ(salon->reminders, QList<int>{1440});
    const CalendarEvent *yoga = find(QStringLiteral("Cours de yoga"));
    ASSERT_TRUE(yoga);
    EXPECT_EQ(yoga->reminders, QList<int>{30});
    EXPECT_EQ(yoga->location, QStringLiteral("Maison des associations, 12 rue de l'Église"));
    // The fold falls inside "é": the octets are joined before decoding.
    EXPECT_TRUE(yoga->description.endsWith(QStringLiteral("dix minutes avant le début."))) << qPrintable(yoga->description);
    // A series needs its own zone to repeat correctly. New York is usually six hours behind Paris
    // but only five between 8 and 29 March, so a fixed Paris hour would be wrong for those weeks.
    EXPECT_EQ(find(QStringLiteral("Point avec New York"))->timeZone, QStringLiteral("America/New_York"));

    // What the summary reports: the weekdays as three weekly series, the ordinal weekdays
    // as single events, the endless one up to a last day.
    ASSERT_EQ(result.conversions.size(), 3);
    EXPECT_EQ(result.conversions[0].title, QStringLiteral("Cours de yoga"));
    EXPECT_EQ(result.conversions[0].kind, ics::RuleConversion::Kind::Split);
    // One weekly series for each of Monday, Wednesday and Friday.
    EXPECT_EQ(result.conversions[0].parts, 3);
    EXPECT_EQ(result.conversions[1].kind, ics::RuleConversion::Kind::Singles);
    EXPECT_EQ(result.conversions[1].parts, 5);
    // This rule ends by itself after five dates, so nothing was cut off.
    EXPECT_FALSE(result.conversions[1].truncated);
    EXPECT_EQ(result.conversions[2].title, QStringLiteral("Clôture du mois"));
    EXPECT_TRUE(result.conversions[2].truncated);
    // A rule without an end would give single events forever, so the reader stops at its cap and
    // reports the last day reached. That day is a Friday, hence a real occurrence and not just a
    // cut-off date.
    EXPECT_EQ(result.conversions[2].parts, ics::kSingleEventCap);
    EXPECT_EQ(result.conversions[2].lastDay.dayOfWeek(), Qt::Friday);
}

TEST_F(CalendarImport, DesktopClientWithWindowsZoneNamesDurationsAndLongTriggers)
{
    const ics::ReadResult result = import("desktop_client.ics");
    // The Boston call starts on Thursday 5 March, so the Tuesday of that week is not part of it.
    // The following week is skipped for both days, which puts the first Tuesday on the 17th and
    // not on the 10th.
    const QStringList expected = {
        // Every other week on Tuesday and Thursday at 11:00 in New York, six times.
        "Appel client Boston|2026-03-05T16:00:00Z", "Appel client Boston|2026-03-17T15:00:00Z",
        "Appel client Boston|2026-03-19T15:00:00Z", "Appel client Boston|2026-03-31T15:00:00Z",
        "Appel client Boston|2026-04-02T15:00:00Z", "Appel client Boston|2026-04-14T15:00:00Z",
        // Tuesdays at 09:00 in Paris across its change on 29 March.
        "Comité de direction|2026-03-24T08:00:00Z", "Comité de direction|2026-03-31T07:00:00Z",
        "Comité de direction|2026-04-07T07:00:00Z",
        "Dîner de fin d'année|2026-01-09T20:00:00Z",
        "Formation sécurité|2026-01-12",
    };
    EXPECT_EQ(shown(), expected);

    const CalendarEvent *committee = find(QStringLiteral("Comité de direction"));
    ASSERT_TRUE(committee);
    EXPECT_EQ(committee->timeZone, QStringLiteral("Europe/Paris")) << "the Windows name read as its zone";
    EXPECT_EQ(committee->endDate, QStringLiteral("2026-03-24T09:30:00.000Z")) << "DURATION:PT1H30M";
    EXPECT_EQ(committee->reminders, QList<int>{15}) << "-P0DT0H15M0S";
    const CalendarEvent *call = find(QStringLiteral("Appel client Boston"));
    ASSERT_TRUE(call);
    // Reminders are kept as minutes before the start, so a trigger given as an instant is measured
    // against it: 15:45 to 16:00 UTC on 5 March is 15. The extra parentheses keep the macro from
    // splitting the braces at the comma.
    EXPECT_EQ(call->reminders, (QList<int>{60, 15})) << "-P0DT1H0M0S and a trigger at 15:45 UTC";
    const CalendarEvent *dinner = find(QStringLiteral("Dîner de fin d'année"));
    ASSERT_TRUE(dinner);
    EXPECT_EQ(dinner->endDate, QStringLiteral("2026-01-10T00:00:00.000Z")) << "four hours, past midnight";
    EXPECT_EQ(dinner->reminders, QList<int>{30});
    // Minutes before the start cannot express an alarm after it, so the reader drops it and counts
    // it.
    EXPECT_EQ(result.ignoredAlarms, 1) << "a reminder five minutes after the start";
    EXPECT_EQ(find(QStringLiteral("Formation sécurité"))->endDate, QStringLiteral("2026-01-14"));
    // 18 hours, in minutes.
    EXPECT_EQ(find(QStringLiteral("Formation sécurité"))->reminders, QList<int>{1080});
    ASSERT_EQ(result.conversions.size(), 1);
    EXPECT_EQ(result.conversions[0].kind, ics::RuleConversion::Kind::Split);
    // One series for Tuesday and one for Thursday. The six occurrences are shared between them,
    // three each, so the count cannot simply be copied to both.
    EXPECT_EQ(result.conversions[0].parts, 2);
}

TEST_F(CalendarImport, ARuleOnAUtcStartKeepsUtcClockAndSoDoesItsExport)
{
    // The series crosses the Paris change of 29 March. At a constant 17:00 UTC it moves from 18:00
    // to 19:00 in Paris; following the local clock instead would shift the last two occurrences to
    // 16:00 UTC.
    const QByteArray text = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:u1@example.org\r\nSUMMARY:Veille\r\n"
                            "DTSTART:20260323T170000Z\r\nDTEND:20260323T173000Z\r\n"
                            "RRULE:FREQ=WEEKLY;UNTIL=20260406T170000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const ics::ReadResult result = ics::read(text, LocalClock());
    ASSERT_EQ(result.events.size(), 1);
    EXPECT_EQ(result.events[0].timeZone, QStringLiteral("UTC"));
    store.importEvents(result.events);
    EXPECT_EQ(shown(), (QStringList{"Veille|2026-03-23T17:00:00Z", "Veille|2026-03-30T17:00:00Z",
                                    "Veille|2026-04-06T17:00:00Z"}));
    const QByteArray back = ics::write(store.events(), QStringLiteral("x"), LocalClock());
    // A series in UTC is written with a Z and no TZID, so other programs keep it in UTC as well.
    EXPECT_TRUE(back.contains("\r\nDTSTART:20260323T170000Z\r\n"));
    // The model keeps only the last day, so the hour of the original UNTIL is replaced by the end
    // of that day in UTC. This adds no occurrence, as the next would be on 13 April.
    EXPECT_TRUE(back.contains("\r\nRRULE:FREQ=WEEKLY;UNTIL=20260406T235959Z\r\n")) << back.constData();
}

TEST_F(CalendarImport, TheSameFileTwiceAddsNothingAndAChangedOneUpdatesInPlace)
{
    import("groupware_export.ics");
    // Copied now because the next import overwrites counts.
    const int first = counts.added;
    const QStringList before = shown();
    const qsizetype stored = store.events().size();
    // Holds because SetUp emptied the store: each stored event was added by this import.
    EXPECT_EQ(first, stored);

    import("groupware_export.ics");
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(counts.updated, 0);
    EXPECT_EQ(counts.unchanged, first);
    EXPECT_EQ(store.events().size(), stored);
    EXPECT_EQ(shown(), before);

    // The other program renamed the class and dropped the Friday: the stored series keep
    // their ids, one is updated, the Friday one goes.
    const QString yogaId = find(QStringLiteral("Cours de yoga"))->id;
    // Edits the text of the export, not the events, so the change takes the same path through the
    // reader as a new file would.
    QByteArray changed = fixture("groupware_export.ics");
    changed.replace("SUMMARY:Cours de yoga", "SUMMARY:Yoga doux");
    changed.replace("BYDAY=MO,WE,FR", "BYDAY=MO,WE");
    const ics::ReadResult again = ics::read(changed, LocalClock());
    counts = store.importEvents(again.events);
    EXPECT_EQ(counts.added, 0);
    // The Monday and Wednesday series take the new title; the Friday one no longer has a
    // counterpart in the file and is removed.
    EXPECT_EQ(counts.updated, 2);
    EXPECT_EQ(counts.removed, 1);
    EXPECT_FALSE(find(QStringLiteral("Cours de yoga")));
    ASSERT_TRUE(find(QStringLiteral("Yoga doux")));
    // Same id under the new title: the series was changed in place, not deleted and added again.
    EXPECT_EQ(find(QStringLiteral("Yoga doux"))->id, yogaId);

    // Our own export of these events comes back onto them, not beside them.
    const QByteArray ours = ics::write(store.events(), QStringLiteral("Agenda"), LocalClock());
    const qsizetype now = store.events().size();
    // Feeds the store its own events. A failed match would show up as added events and a longer
    // list.
    counts = store.importEvents(ics::read(ours, LocalClock()).events);
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(store.events().size(), now);
}

// Compares whole events through their JSON, so a field that toJson() writes is covered without
// being named here. Neither event sets a calendar id, as the exported text has no place for it.
TEST_F(CalendarImport, ExportThenImportKeepsEveryField)
{
    CalendarEvent series;
    series.id = QStringLiteral("s1");
    series.title = QStringLiteral("Cours du lundi");
    series.description = QStringLiteral("Ligne 1\nLigne 2; fin, \\ ici");
    series.location = QStringLiteral("Salle 3");
    series.startDate = QStringLiteral("2026-03-16T08:00:00.000Z");
    series.endDate = QStringLiteral("2026-03-16T09:30:00.000Z");
    // The reader gives a timed series its zone, so the sent event must name it too for the JSON to
    // match.
    series.timeZone = QStringLiteral("Europe/Paris");
    series.recurrence = Recurrence::Weekly;
    series.recurrenceEnd = QDate(2026, 4, 27);
    // An exclusion is the instant of the occurrence it removes. The series starts at 08:00 UTC,
    // but on 6 April Paris is in summer time and 09:00 there is 07:00 UTC.
    series.excludedStarts = {QStringLiteral("2026-04-06T07:00:00.000Z")};
    // Deliberately unsorted: the order must survive as well.
    series.reminders = {30, 5, 1440};
    CalendarEvent trip;
    trip.id = QStringLiteral("t1");
    trip.title = QStringLiteral("Voyage");
    trip.allDay = true;
    trip.startDate = QStringLiteral("2026-01-08");
    trip.endDate = QStringLiteral("2026-01-12");
    trip.recurrence = Recurrence::Yearly;
    trip.recurrenceInterval = 2;
    trip.reminders = {60};

    const QByteArray text = ics::write({series, trip}, QStringLiteral("x"), LocalClock());
    const ics::ReadResult back = ics::read(text, LocalClock());
    ASSERT_EQ(back.events.size(), 2);
    // Each rule we write is one the model can hold, so none needs splitting or expanding on the
    // way back.
    EXPECT_TRUE(back.conversions.isEmpty());
    for (int i = 0; i < 2; ++i) {
        CalendarEvent got = back.events[i];
        const CalendarEvent &sent = i == 0 ? series : trip;
        // The id travels inside the UID. The reader fills uid, which the sent events leave empty,
        // so id and uid are aligned before the comparison.
        EXPECT_EQ(got.uid, sent.id + QStringLiteral("@nimbeo.local"));
        got.id = sent.id;
        got.uid.clear();
        EXPECT_EQ(got.toJson(), sent.toJson()) << QJsonDocument(got.toJson()).toJson().constData() << QJsonDocument(sent.toJson()).toJson().constData();
    }
}

// Reading our export with our own reader could hide an error made the same way on both sides, so
// here a separate script expands the file.
TEST_F(CalendarImport, OurWeeklyParisSeriesReadsAt0900EveryWeekInAnIndependentReader)
{
    CalendarEvent series;
    series.id = QStringLiteral("w1");
    series.title = QStringLiteral("Cours");
    series.startDate = QStringLiteral("2026-03-16T08:00:00.000Z"); // 09:00 in Paris
    series.endDate = QStringLiteral("2026-03-16T09:00:00.000Z");
    series.timeZone = QStringLiteral("Europe/Paris");
    series.recurrence = Recurrence::Weekly;
    series.recurrenceEnd = QDate(2026, 4, 20);
    const QByteArray text = ics::write({series}, QStringLiteral("x"), LocalClock());
    // The line breaks around the text make it match a whole line, not part of a longer one.
    EXPECT_TRUE(text.contains("\r\nDTSTART;TZID=Europe/Paris:20260316T090000\r\n"));
    EXPECT_TRUE(text.contains("\r\nTZID:Europe/Paris\r\n"));
    EXPECT_TRUE(text.contains("\r\nDTSTAMP:"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing flushes the buffer; the script must find the complete file.
    file.close();
    QProcess reader;
    // The arguments are the script, the file, and the first and last day to expand.
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(NIMBEO_EXPAND_ICS), path,
                                                      QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")});
    // Also false if the program could not be started, which ends the test before its exit code is
    // read.
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().constData();
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Title, local time, UTC instant. The local time stays at 09:00 while the UTC hour drops from
    // 08:00 to 07:00 after 29 March. The list is not sorted, so the script's own order counts.
    const QStringList expected = {
        "Cours|2026-03-16T09:00|2026-03-16T08:00:00Z", "Cours|2026-03-23T09:00|2026-03-23T08:00:00Z",
        "Cours|2026-03-30T09:00|2026-03-30T07:00:00Z", "Cours|2026-04-06T09:00|2026-04-06T07:00:00Z",
        "Cours|2026-04-13T09:00|2026-04-13T07:00:00Z", "Cours|2026-04-20T09:00|2026-04-20T07:00:00Z",
    };
    EXPECT_EQ(lines, expected);
}
