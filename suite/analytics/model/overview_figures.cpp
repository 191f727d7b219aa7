/*
 * Turns the records held by the other applications into the sidebar badges, the overview's totals,
 * trends and recent list, and the rows of the CSV report. Records are read through orEmpty, so an
 * application without data gives zeros instead of a null access. Archived tasks, notes and
 * contacts are left out by the same small counters in badges, overview and report, which keeps
 * those numbers equal. Nothing is kept between calls, so the functions can run in any order.
 */
#include "figures.h"
#include "tally.h"

#include "suite/board/model/boards_state.h"
#include "suite/contacts/model/contacts_state.h"
#include "suite/drive/model/drive_state.h"
#include "suite/forms/model/forms_state.h"
#include "suite/frame/model/library/suite_document.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/notes/model/notes_state.h"
#include "suite/tasks/model/tasks_state.h"

#include <algorithm>

namespace analytics {

namespace {

int activeContactCount(const Sources &sources)
{
    const auto &contacts = orEmpty(sources.contacts).contacts;
    return int(std::count_if(contacts.begin(), contacts.end(), [](const contacts::Contact &c) { return !c.archived; }));
}

int activeTaskCount(const Sources &sources)
{
    const auto &all = orEmpty(sources.tasks).tasks;
    return int(std::count_if(all.begin(), all.end(), [](const tasks::Task &t) { return !t.archived; }));
}

int activeNoteCount(const Sources &sources)
{
    const auto &all = orEmpty(sources.notes).notes;
    return int(std::count_if(all.begin(), all.end(), [](const notes::Note &n) { return !n.archived; }));
}

// Puts documents, unarchived tasks and unarchived notes in one list, then keeps the 8 newest. As
// topBy is stable, records with the same time stay in the order documents, tasks, notes.
QList<RecentItem> recentItems(const Sources &sources)
{
    // The sort time travels beside the item because it may come from createdAt, while the item
    // itself carries updatedAt, which can be empty.
    struct Dated
    {
        qint64 ms;
        RecentItem item;
    };
    QList<Dated> all;
    for (const frame::SuiteDocument &doc : orEmpty(sources.documents))
        all.append({updatedOrCreated(doc.updatedAt, doc.createdAt), {RecentKind::Document, doc.id, doc.title, doc.type, doc.updatedAt}});
    for (const tasks::Task &task : orEmpty(sources.tasks).tasks)
        if (!task.archived)
            all.append({updatedOrCreated(task.updatedAt, task.createdAt), {RecentKind::Task, task.id, task.title, QStringLiteral("tasks"), task.updatedAt}});
    for (const notes::Note &note : orEmpty(sources.notes).notes)
        if (!note.archived)
            all.append({updatedOrCreated(note.updatedAt, note.createdAt), {RecentKind::Note, note.id, note.title, QStringLiteral("notes"), note.updatedAt}});
    // kNoTime is the smallest qint64, so a record without a readable date sorts last and is shown
    // when fewer than 8 dated ones exist.
    const QList<Dated> newest = topBy(all, 8, [](const Dated &d) { return d.ms; });
    QList<RecentItem> items;
    for (const Dated &d : newest)
        items.append(d.item);
    return items;
}

} // namespace

DriveCounts driveCounts(const Sources &sources)
{
    DriveCounts counts;
    for (const drive::DriveItem &item : orEmpty(sources.drive).items) {
        // A trashed item is counted here and nowhere else: it adds neither to the stars nor to the
        // used bytes.
        if (item.isTrashed()) {
            ++counts.trashed;
            continue;
        }
        ++(item.isFolder() ? counts.folders : counts.files);
        if (item.starred)
            ++counts.starred;
        // A negative size counts as 0, so it cannot lower the total.
        counts.usedBytes += qMax<qint64>(item.size, 0);
    }
    return counts;
}

SectionBadges sectionBadges(const Sources &sources)
{
    const DriveCounts drive = driveCounts(sources);
    // Filled by position: documents, drive, tasks, contacts, boards. Reordering the fields of
    // SectionBadges means reordering this list too.
    return {int(orEmpty(sources.documents).size()), drive.files + drive.folders, activeTaskCount(sources),
            activeContactCount(sources), int(orEmpty(sources.boards).boards.size())};
}

OverviewFigures overviewFigures(const Sources &sources, const Period &period)
{
    OverviewFigures f;
    const Timeline timeline(period.range, period.nowMs());
    const auto &docs = orEmpty(sources.documents);
    QList<qint64> docTimes;
    docTimes.reserve(docs.size());
    Tally types;
    for (const frame::SuiteDocument &doc : docs) {
        // Dated by last change, so editing an old document moves it into the current period of
        // both the trend and the activity chart.
        docTimes.append(updatedOrCreated(doc.updatedAt, doc.createdAt));
        types.add(doc.type);
    }
    f.documents = int(docs.size());
    f.documentsTrend = trendOf(docTimes, period.range, period.nowMs());
    f.documentActivity = timeline.count(docTimes);
    f.documentsByType = types.ranked();
    // The share is taken of all documents, not of the five types shown, so the shares may add up
    // to less than 100. With 3 documents of a type out of 8, 37.5 rounds to 38.
    for (const Count &c : types.ranked(5))
        f.topApps.append({c.key, c.value, wholePercent(c.value, f.documents)});

    // An active task without a readable date still adds an entry, kNoTime. The list's size is
    // therefore the full active count, while trendOf passes over that entry.
    QList<qint64> taskTimes;
    for (const tasks::Task &task : orEmpty(sources.tasks).tasks)
        if (!task.archived)
            taskTimes.append(updatedOrCreated(task.updatedAt, task.createdAt));
    f.activeTasks = int(taskTimes.size());
    f.tasksTrend = trendOf(taskTimes, period.range, period.nowMs());

    // Rooms are dated by creation, so this trend compares new rooms, unlike the two above.
    QList<qint64> roomTimes;
    for (const meetings::MeetingRoom &room : orEmpty(sources.meetings).rooms)
        roomTimes.append(timeOf(room.createdAt));
    f.meetingRooms = int(roomTimes.size());
    f.roomsTrend = trendOf(roomTimes, period.range, period.nowMs());

    f.activeContacts = activeContactCount(sources);
    f.whiteboards = int(orEmpty(sources.boards).boards.size());
    f.forms = int(orEmpty(sources.forms).forms.size());
    f.activeNotes = activeNoteCount(sources);
    f.drive = driveCounts(sources);
    f.recent = recentItems(sources);
    return f;
}

CsvTable reportTable(const Sources &sources, const QDateTime &now)
{
    const QString today = now.toLocalTime().date().toString(Qt::ISODate);
    const DriveCounts drive = driveCounts(sources);
    CsvTable table;
    table.header = {QStringLiteral("Métrique"), QStringLiteral("Valeur"), QStringLiteral("Date")};
    // The order here is the order of the report's rows. Storage is given in units of 1024 × 1024
    // bytes, rounded half up: 1572864 bytes are 1.5 and are written as 2, and anything under half
    // a unit as 0.
    const QList<QPair<QString, qint64>> metrics = {
        {QStringLiteral("Documents"), orEmpty(sources.documents).size()},
        {QStringLiteral("Tâches actives"), activeTaskCount(sources)},
        {QStringLiteral("Notes actives"), activeNoteCount(sources)},
        {QStringLiteral("Contacts actifs"), activeContactCount(sources)},
        {QStringLiteral("Tableaux blancs"), orEmpty(sources.boards).boards.size()},
        {QStringLiteral("Salles de réunion"), orEmpty(sources.meetings).rooms.size()},
        {QStringLiteral("Stockage utilisé (Mo)"), roundHalfUp(double(drive.usedBytes) / (1024.0 * 1024.0))},
    };
    for (const auto &[name, value] : metrics)
        table.rows.append({name, QString::number(value), today});
    table.fileName = QStringLiteral("nimbeo-rapport-") + now.toUTC().date().toString(Qt::ISODate) + QStringLiteral(".csv");
    return table;
}

} // namespace analytics
