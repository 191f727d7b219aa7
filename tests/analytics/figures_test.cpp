/*
 * Checks the analytics figures by building small stores in memory, passing them as Sources with a
 * range and a fixed present moment, and comparing the results with numbers worked out by hand.
 * Seeded supplies the shared records for documents, tasks, files, mail and contacts; quizzes,
 * events, meetings and boards are built inside their own tests. Sources only points at the stores,
 * so these must outlive it, and a store left out counts as empty. The expected numbers hang
 * together, so changing one seeded record can shift totals in several tests.
 */
#include "suite/analytics/model/figures.h"

#include "suite/board/model/boards_state.h"
#include "suite/calendar/model/calendar_state.h"
#include "suite/contacts/model/contacts_state.h"
#include "suite/drive/model/drive_state.h"
#include "suite/forms/model/forms_state.h"
#include "suite/frame/model/library/suite_document.h"
#include "suite/mail/model/mail_records.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/tasks/model/tasks_state.h"

#include <gtest/gtest.h>

using namespace analytics;

namespace {

// A fixed present keeps ages, buckets and file names the same on each run. It lies just after New
// Year, so the month range reaches back into the previous year.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2027-01-02T12:00:00.000Z"), Qt::ISODateWithMs);

QString at(qint64 msBeforeNow) { return kNow.addMSecs(-msBeforeNow).toString(Qt::ISODateWithMs); }

// The counter runs on for the whole process, so ids are unique but depend on which tests ran
// before. Tests should find documents by position or title, not by id.
frame::SuiteDocument document(const QString &type, qint64 createdAgo, qint64 updatedAgo, const QString &title = QStringLiteral("Doc"))
{
    static int n = 0;
    frame::SuiteDocument doc;
    doc.id = QStringLiteral("doc-%1").arg(++n);
    doc.title = title;
    doc.type = type;
    doc.createdAt = at(createdAgo);
    doc.updatedAt = at(updatedAgo);
    return doc;
}

tasks::Task task(const QString &project, const QString &column, bool archived = false)
{
    tasks::Task t;
    t.id = tasks::newTaskId();
    t.projectId = project;
    t.columnId = column;
    t.archived = archived;
    t.createdAt = t.updatedAt = at(kDayMs);
    return t;
}

// One set of stores for every case: records just inside and just outside each boundary.
struct Seeded
{
    // Positions matter: documents 0 to 14 are writer, 15 to 24 sheets, 25 is "Inside" and 26
    // "Outside".
    QList<frame::SuiteDocument> documents;
    drive::DriveState drive;
    tasks::TasksState tasks;
    forms::FormsState forms;
    calendar::CalendarState calendar;
    QList<mail::MailMessage> mail;
    contacts::ContactsState contacts;

    Seeded()
    {
        // 15 documents changed in the last 30 days, 10 in the 30 before.
        for (int i = 0; i < 15; ++i)
            documents.append(document(QStringLiteral("writer"), 2 * kDayMs, i * kDayMs));
        for (int i = 0; i < 10; ++i)
            documents.append(document(QStringLiteral("sheets"), 70 * kDayMs, 31 * kDayMs + i * kDayMs));
        // The two decks are created 1 ms on either side of the 30-day limit. Their last change
        // lies 61 days back, outside both the current 30 days and the 30 before, so they leave the
        // 15 against 10 of the trend alone.
        documents.append(document(QStringLiteral("deck"), 30 * kDayMs - 1, 61 * kDayMs, QStringLiteral("Inside")));
        documents.append(document(QStringLiteral("deck"), 30 * kDayMs + 1, 61 * kDayMs, QStringLiteral("Outside")));

        // Columns listed out of order: the done column is the one with the highest order.
        for (const auto &[id, order] : QList<std::pair<const char *, int>>{{"done", 2}, {"todo", 0}, {"doing", 1}}) {
            tasks::TaskColumn column;
            column.id = QLatin1String(id);
            column.projectId = QStringLiteral("with-columns");
            column.order = order;
            tasks.columns.append(column);
        }
        // Four live tasks and one archived. The fourth sits in a column called "done", but its
        // project has no columns, so nothing marks that column as the final one.
        tasks.tasks = {task(QStringLiteral("with-columns"), QStringLiteral("done")), task(QStringLiteral("with-columns"), QStringLiteral("done")),
                       task(QStringLiteral("with-columns"), QStringLiteral("doing")), task(QStringLiteral("no-columns"), QStringLiteral("done")),
                       task(QStringLiteral("with-columns"), QStringLiteral("done"), true)};
        tasks.tasks[0].timeEntries.append({QStringLiteral("t1"), 90, {}, at(0), {}});
        tasks.tasks[4].timeEntries.append({QStringLiteral("t2"), 45, {}, at(0), {}});

        for (int i = 0; i < 3; ++i) {
            drive::DriveItem item;
            item.id = QStringLiteral("file-%1").arg(i);
            item.name = QStringLiteral("Fichier %1").arg(i);
            item.type = QStringLiteral("pdf");
            // Sizes are 1, 2 and 3 MiB. The largest goes to the trash below, which leaves 3 MiB in
            // use and 2 MiB as the heaviest file.
            item.size = (i + 1) * 1024 * 1024;
            item.createdAt = item.updatedAt = at(i * kDayMs);
            drive.items.append(item);
        }
        drive.items[2].trashedAt = at(0);
        drive::DriveItem folder;
        folder.id = QStringLiteral("folder");
        folder.type = QStringLiteral("folder");
        folder.createdAt = at(0);
        drive.items.append(folder);

        // Unread inbox, read inbox, unread trash and read sent, once the two read flags below are
        // set.
        for (const char *folderName : {"inbox", "inbox", "trash", "sent"}) {
            mail::MailMessage message;
            message.folder = QLatin1String(folderName);
            mail.append(message);
        }
        mail[1].read = true;
        mail[3].read = true;

        // Of the three active contacts two have a phone, which gives 67 percent. The archived one
        // has none and would pull it down to 50 if it were counted.
        for (const auto &[phone, archived] : QList<std::pair<const char *, bool>>{{"+33 6", false}, {"", false}, {"+33 7", false}, {"", true}}) {
            contacts::Contact contact;
            contact.id = QString::number(contacts.contacts.size());
            contact.phone = QLatin1String(phone);
            contact.archived = archived;
            contacts.contacts.append(contact);
        }
    }

    // The pointers lead into this object, so call it on a named Seeded that outlives the result.
    // Meetings and boards are not set here.
    Sources sources() const
    {
        Sources s;
        s.documents = &documents;
        s.drive = &drive;
        s.tasks = &tasks;
        s.forms = &forms;
        s.calendar = &calendar;
        s.mail = &mail;
        s.contacts = &contacts;
        return s;
    }
};

TEST(FiguresTest, DocumentTrendAgainstThePreviousPeriod)
{
    const Seeded seeded;
    // The trend compares last changes: 15 now against 10 before is 5 / 10, or 50 percent more.
    const OverviewFigures month = overviewFigures(seeded.sources(), {Range::Month, kNow});
    ASSERT_TRUE(month.documentsTrend);
    EXPECT_EQ(month.documentsTrend->current, 15);
    EXPECT_EQ(month.documentsTrend->previous, 10);
    EXPECT_EQ(month.documentsTrend->percent, 50);
    EXPECT_EQ(month.documentActivity.size(), 30);

    // The full range has no period before it to compare with, so the trends are absent and not
    // zero. Activity then has 24 buckets in place of one for each of 30 days.
    const OverviewFigures all = overviewFigures(seeded.sources(), {Range::All, kNow});
    EXPECT_FALSE(all.documentsTrend);
    EXPECT_FALSE(all.tasksTrend);
    EXPECT_EQ(all.documentActivity.size(), 24);
    EXPECT_EQ(all.documents, 27);
    ASSERT_FALSE(all.topApps.isEmpty());
    EXPECT_EQ(all.topApps.first().type, QStringLiteral("writer"));
    EXPECT_EQ(all.topApps.first().percent, 56); // 15 / 27
}

TEST(FiguresTest, CreationsCountOnlyDocumentsInsideTheRange)
{
    const Seeded seeded;
    // A week: the writers of two days ago; the sheets and decks were created before it.
    const DocumentFigures f = documentFigures(seeded.sources(), {Range::Week, kNow});
    int total = 0;
    for (int n : f.creations)
        total += n;
    EXPECT_EQ(total, 15);
    const DocumentFigures month = documentFigures(seeded.sources(), {Range::Month, kNow});
    int deckCreations = 0;
    for (const Series &s : month.creationsByType)
        if (s.key == QLatin1String("deck"))
            for (int n : s.values)
                deckCreations += n;
    // Thirty daily buckets ending on 2 January start on 4 December, while "Inside" was created on
    // 3 December, 1 ms after noon UTC. The range counts back in milliseconds and the buckets in
    // whole days, so the two can disagree at the edge.
    EXPECT_EQ(deckCreations, 0); // "Inside" is in the range but before the first daily bucket
    EXPECT_TRUE(inRange(timeOf(seeded.documents.at(25).createdAt), Range::Month, kNow.toMSecsSinceEpoch()));
    EXPECT_FALSE(inRange(timeOf(seeded.documents.at(26).createdAt), Range::Month, kNow.toMSecsSinceEpoch()));
}

TEST(FiguresTest, LatestAndStaleDocuments)
{
    const Seeded seeded;
    const DocumentFigures f = documentFigures(seeded.sources(), {Range::Month, kNow});
    // The list stops at 10 of the 27 documents, the most recently changed first.
    ASSERT_EQ(f.latest.size(), 10);
    EXPECT_EQ(f.latest.first().updatedAt, at(0));
    // Only three types are seeded, so apps without documents keep an entry as well.
    EXPECT_EQ(f.perApp.size(), 7);
    EXPECT_EQ(f.perApp.at(0).value, 15);
    // 10 sheets from 31 days, two decks at 61: oldest first.
    ASSERT_EQ(f.stale.size(), 12);
    EXPECT_EQ(f.stale.first().ageDays, 61);
    EXPECT_EQ(f.stale.last().ageDays, 31);
    const CsvTable csv = f.latestCsv();
    EXPECT_EQ(csv.header, (QStringList{QStringLiteral("Titre"), QStringLiteral("Type"), QStringLiteral("Créé le"), QStringLiteral("Modifié le")}));
    EXPECT_EQ(csv.fileName, QStringLiteral("documents-recents.csv"));
}

TEST(FiguresTest, TaskInAProjectWithoutColumnsIsNeverDone)
{
    const Seeded seeded;
    const TaskFigures f = productivityFigures(seeded.sources(), {Range::Month, kNow}).tasks;
    // Active leaves out the archived task, and completion is 2 of 4. The task without project
    // columns falls under in progress.
    EXPECT_EQ(f.active, 4);
    EXPECT_EQ(f.done, 2);
    EXPECT_EQ(f.inProgress, 2);
    EXPECT_EQ(f.archived, 1);
    EXPECT_EQ(f.completionPercent, 50);
    // 90 + 45: time logged on the archived task still counts.
    EXPECT_EQ(f.loggedMinutes, 135);
}

// Empty input must give 0 and not a division by zero. The average score is the exception: it stays
// absent, so that no score can be told from a score of 0.
TEST(FiguresTest, RatiosWithNothingToDivideByAreZero)
{
    const Sources none;
    const ProductivityFigures p = productivityFigures(none, {Range::Month, kNow});
    EXPECT_EQ(p.tasks.completionPercent, 0);
    EXPECT_EQ(p.forms.responsesPerForm, 0.0);
    EXPECT_FALSE(p.forms.averageScore);
    const CollaborationFigures c = collaborationFigures(none, {Range::Month, kNow});
    EXPECT_EQ(c.mail.readPercent, 0);
    EXPECT_EQ(c.calendar.averageMinutes, 0);
    EXPECT_EQ(c.meetings.averageSeconds, 0);
    const ContactFigures contacts = contactFigures(none);
    for (const Completeness &field : contacts.completeness)
        EXPECT_EQ(field.percent, 0);

    // There are messages here, but the read share leaves the trash out, so its divisor is still 0.
    QList<mail::MailMessage> trashOnly(2);
    trashOnly[0].folder = trashOnly[1].folder = QStringLiteral("trash");
    Sources mailOnly;
    mailOnly.mail = &trashOnly;
    EXPECT_EQ(collaborationFigures(mailOnly, {Range::Month, kNow}).mail.readPercent, 0);
}

TEST(FiguresTest, MailDriveAndContactFigures)
{
    const Seeded seeded;
    const MailFigures mail = collaborationFigures(seeded.sources(), {Range::Month, kNow}).mail;
    // The total includes the trash, unlike the unread count and the read share.
    EXPECT_EQ(mail.total, 4);
    EXPECT_EQ(mail.unread, 1);       // the trash's unread message does not count
    EXPECT_EQ(mail.readPercent, 67); // 2 of 3 outside the trash
    ASSERT_EQ(mail.perFolder.size(), 3);
    EXPECT_EQ(mail.perFolder.at(0).key, QStringLiteral("inbox"));

    const StorageFigures drive = storageFigures(seeded.sources(), {Range::Week, kNow});
    EXPECT_EQ(drive.counts.files, 2);
    EXPECT_EQ(drive.counts.folders, 1);
    EXPECT_EQ(drive.counts.trashed, 1);
    // 1 + 2 MiB; the trashed 3 MiB file is left out here and from the heaviest list.
    EXPECT_EQ(drive.counts.usedBytes, 3 * 1024 * 1024);
    ASSERT_EQ(drive.heaviest.size(), 2);
    EXPECT_EQ(drive.heaviest.first().size, 2 * 1024 * 1024);
    // The last bucket is today, which holds file-0 alone; file-1 was added a day earlier.
    EXPECT_EQ(drive.filesAdded.last(), 1); // the folder is not a file
    EXPECT_EQ(drive.heaviestCsv(u"fr").rows.first().at(2), QStringLiteral("2,0 Mo"));

    const ContactFigures contacts = contactFigures(seeded.sources());
    EXPECT_EQ(contacts.active, 3);
    EXPECT_EQ(contacts.completeness.first().field, QStringLiteral("phone"));
    EXPECT_EQ(contacts.completeness.first().percent, 67);
}

TEST(FiguresTest, QuizScoreIsTheMeanOfWholePercentages)
{
    forms::FormsState state;
    forms::Form quiz;
    quiz.id = QStringLiteral("quiz");
    quiz.quizMode = true;
    state.forms = {quiz, forms::Form{}};
    // 3 of 4 is 75 percent and 1 of 3 is 33. The response with a maximum of 0 has no percentage
    // and stays out of the mean, but it still counts as a response: 3 over 2 forms is 1.5.
    for (const auto &[score, max] : QList<std::pair<double, double>>{{3, 4}, {1, 3}, {5, 0}}) {
        forms::FormResponse response;
        response.formId = quiz.id;
        response.score = score;
        response.maxScore = max;
        response.submittedAt = at(0);
        state.responses.append(response);
    }
    Sources sources;
    sources.forms = &state;
    const FormFigures f = productivityFigures(sources, {Range::Week, kNow}).forms;
    EXPECT_EQ(f.quizForms, 1);
    EXPECT_EQ(f.responsesPerForm, 1.5);
    ASSERT_TRUE(f.averageScore);
    EXPECT_EQ(*f.averageScore, 54); // (75 + 33) / 2
    EXPECT_EQ(f.responsesOverTime.last(), 3);
}

TEST(FiguresTest, CalendarAverageLeavesOutEmptyAndDayLongEvents)
{
    calendar::CalendarState state;
    // Each pair is days from now and length in minutes. The empty event and the one of 1440
    // minutes, a full day, stay out of the average, leaving (30 + 90 + 60) / 3 = 60.
    const QList<std::pair<int, int>> startsAndMinutes = {{-2, 30}, {-3, 90}, {-4, 0}, {-5, 1440}, {2, 60}};
    for (const auto &[days, minutes] : startsAndMinutes) {
        calendar::CalendarEvent event;
        const QDateTime start = kNow.addDays(days);
        event.startDate = start.toString(Qt::ISODateWithMs);
        event.endDate = start.addSecs(minutes * 60).toString(Qt::ISODateWithMs);
        state.events.append(event);
    }
    state.events[0].recurrence = calendar::Recurrence::Weekly;
    Sources sources;
    sources.calendar = &state;
    const CalendarFigures f = collaborationFigures(sources, {Range::Month, kNow}).calendar;
    EXPECT_EQ(f.averageMinutes, 60); // 30, 90 and 60
    EXPECT_EQ(f.recurring, 1);
    // Only the event two days ahead counts. The weekly one began two days ago and would come round
    // again in five, but repeats are not worked out.
    EXPECT_EQ(f.nextSevenDays, 1);
    EXPECT_EQ(f.timed, 5);
    int perDay = 0;
    for (int n : f.perWeekday)
        perDay += n;
    // The average skips two events, but the weekday counts take in all five.
    EXPECT_EQ(perDay, 5);
}

TEST(FiguresTest, ReportHasOneRowPerFigureAndTodaysName)
{
    const Seeded seeded;
    const CsvTable report = reportTable(seeded.sources(), kNow);
    EXPECT_EQ(report.fileName, QStringLiteral("nimbeo-rapport-2027-01-02.csv"));
    EXPECT_EQ(report.header, (QStringList{QStringLiteral("Métrique"), QStringLiteral("Valeur"), QStringLiteral("Date")}));
    ASSERT_EQ(report.rows.size(), 7);
    EXPECT_EQ(report.rows.at(0).at(1), QStringLiteral("27"));
    EXPECT_EQ(report.rows.at(1).at(1), QStringLiteral("4"));
    // The rows have a fixed order: documents first, active tasks second, storage in use last.
    EXPECT_EQ(report.rows.at(6).at(1), QStringLiteral("3")); // 3 MiB outside the trash
    // The date column uses the local day, so the expected value is converted as well and holds in
    // any time zone.
    EXPECT_EQ(report.rows.at(0).at(2), kNow.toLocalTime().date().toString(Qt::ISODate));
}

TEST(FiguresTest, MeetingRoomsAndRecordings)
{
    meetings::MeetingsState state;
    // The room from 40 days ago falls in the previous 30 days and the other two in the current
    // ones, so the trend is 2 against 1, or 100 percent.
    for (int days : {40, 3, 1})
        state.rooms.append({QStringLiteral("r%1").arg(days), QStringLiteral("Salle %1").arg(days), at(days * kDayMs), {}, {}});
    state.recordings.append({QStringLiteral("a"), QStringLiteral("r3"), QStringLiteral("Salle 3"), at(kDayMs), 42.4, QByteArray(1000, 'x'), {}});
    state.recordings.append({QStringLiteral("b"), QStringLiteral("r1"), QStringLiteral("Salle 1"), at(0), 3600, QByteArray(500, 'x'), {}});
    Sources sources;
    sources.meetings = &state;
    const MeetingFigures f = collaborationFigures(sources, {Range::Month, kNow}).meetings;
    EXPECT_EQ(f.rooms, 3);
    EXPECT_EQ(f.recordings, 2);
    // 42.4 + 3600 is 3642.4 seconds and half of that is 1821.2; both are given as whole seconds.
    EXPECT_EQ(f.totalSeconds, 3642);
    EXPECT_EQ(f.averageSeconds, 1821);
    EXPECT_EQ(f.totalBytes, 1500);
    ASSERT_EQ(f.latestRecordings.size(), 2);
    // Newest first: the recording made now comes before yesterday's, although it was added second.
    EXPECT_EQ(f.latestRecordings.first().room, QStringLiteral("Salle 1"));
    EXPECT_EQ(f.latestRooms.first().name, QStringLiteral("Salle 1"));
    const std::optional<Trend> rooms = overviewFigures(sources, {Range::Month, kNow}).roomsTrend;
    ASSERT_TRUE(rooms);
    EXPECT_EQ(rooms->current, 2);
    EXPECT_EQ(rooms->previous, 1);
    EXPECT_EQ(rooms->percent, 100);
}

TEST(FiguresTest, BoardsCountElementsStickiesAndConnectors)
{
    board::BoardsState state;
    state.folders.append(board::BoardFolder{});
    for (const auto &[title, types] : QList<std::pair<const char *, QStringList>>{
             {"Atelier", {QStringLiteral("sticky"), QStringLiteral("sticky"), QStringLiteral("shape")}}, {"Vide", {}},
             {"Carte", {QStringLiteral("frame"), QStringLiteral("sticky"), QStringLiteral("text"), QStringLiteral("draw")}}}) {
        board::Board b;
        b.title = QLatin1String(title);
        for (const QString &type : types) {
            board::BoardElement element;
            element.type = type;
            element.color = QStringLiteral("pink");
            b.elements.append(element);
        }
        state.boards.append(b);
    }
    // Every element was made pink, shapes and text included. With this one yellow, the three
    // stickies make two pink and one yellow, so pink leads.
    state.boards[0].elements[0].color = QStringLiteral("yellow");
    state.boards[2].connectors.append(board::BoardConnector{});
    Sources sources;
    sources.boards = &state;
    const BoardFigures f = boardFigures(sources);
    EXPECT_EQ(f.boards, 3);
    // 3 + 0 + 4 elements. The empty board adds none but still counts among the boards and in the
    // full list.
    EXPECT_EQ(f.elements, 7);
    EXPECT_EQ(f.connectors, 1);
    EXPECT_EQ(f.folders, 1);
    ASSERT_EQ(f.perType.size(), 5); // no image, no group
    EXPECT_EQ(f.perType.first().key, QStringLiteral("sticky"));
    EXPECT_EQ(f.perType.first().value, 3);
    ASSERT_EQ(f.stickyColours.size(), 2);
    EXPECT_EQ(f.stickyColours.first().key, QStringLiteral("pink"));
    // "Carte" leads with four elements against three for "Atelier"; its connector is counted
    // separately.
    EXPECT_EQ(f.mostElements.first().title, QStringLiteral("Carte"));
    EXPECT_EQ(f.all.size(), 3);
    EXPECT_EQ(sectionBadges(sources).boards, 3);
}

} // namespace
