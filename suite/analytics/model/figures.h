#pragma once
// The figures of every dashboard section, computed from the sources for one period.
// Lists come sorted as they are shown; keys (application types, folders, priorities…)
// are the stored ones, for the page to name and colour.
#include "csv_export.h"
#include "sources.h"
#include "time_buckets.h"

#include <QDateTime>
#include <optional>

namespace analytics {

struct Count
{
    QString key;   // a stored key, or the name of a record
    int value = 0;
    QString label; // a name to show as is, when the key is an id
};

struct Series
{
    QString key; // application type
    QList<int> values;
};

struct DocumentRow
{
    QString id;
    QString title;
    QString type;
    QString createdAt;
    QString updatedAt;
    int ageDays = 0;
};

// "Apps les plus utilisées": a type with its share of all documents.
struct AppShare
{
    QString type;
    int count = 0;
    int percent = 0;
};

enum class RecentKind { Document, Task, Note };

struct RecentItem
{
    RecentKind kind;
    QString id;
    QString title;
    QString app; // writer, sheets … for documents; "tasks" or "notes"
    QString updatedAt;
};

struct DriveCounts
{
    int files = 0;
    int folders = 0;
    int starred = 0;
    int trashed = 0;
    qint64 usedBytes = 0;
};

struct OverviewFigures
{
    int documents = 0;
    std::optional<Trend> documentsTrend;
    int activeTasks = 0;
    std::optional<Trend> tasksTrend;
    int meetingRooms = 0;
    std::optional<Trend> roomsTrend;
    int activeContacts = 0;
    int whiteboards = 0;
    int forms = 0;
    int activeNotes = 0;
    DriveCounts drive;
    QList<int> documentActivity;
    QList<Count> documentsByType; // most first, only non-zero
    QList<AppShare> topApps;      // five at most
    QList<RecentItem> recent;     // eight at most, newest first
};

struct DocumentFigures
{
    QList<Count> perApp;          // writer, sheets, deck, mail, calendar, notes, tasks
    QList<Count> byType;          // every type present, most first
    QList<int> creations;         // all types, per bucket
    QList<Series> creationsByType; // types with a non-zero bucket
    QList<DocumentRow> latest;    // ten most recently updated
    QList<DocumentRow> stale;     // not updated for more than 30 days, oldest first
    CsvTable latestCsv() const;
};

struct DriveRow
{
    QString name;
    QString type;
    qint64 size = 0;
    QString updatedAt;
};

struct KindShare
{
    QString kind;    // folder, image, pdf, writer, sheets, deck, file
    qint64 value = 0;
    bool bySize = true; // false: the kind holds no sizes and is counted
};

struct StorageFigures
{
    DriveCounts counts;
    QList<int> filesAdded;
    QList<KindShare> byKind; // non-zero kinds only
    QList<DriveRow> heaviest; // ten largest files with a size
    CsvTable heaviestCsv(QStringView lang) const;
};

struct MilestoneRow
{
    QString name;
    QString project; // empty when the project is gone
    QString dueDate;
    bool overdue = false;
};

struct TaskFigures
{
    int active = 0;
    int done = 0;
    int inProgress = 0;
    int archived = 0;
    int completionPercent = 0;
    qint64 loggedMinutes = 0;
    int subtasksDone = 0;
    int subtasks = 0;
    QList<Count> byPriority; // high, medium, low, none
    QList<Count> topTags;    // eight
    QList<MilestoneRow> milestones;
};

struct NoteFigures
{
    int active = 0;
    int notebooks = 0;
    int pinned = 0;
    QList<Count> topNotebooks; // five
    QList<Count> byColour;
    QList<Count> topTags; // five
};

struct FormFigures
{
    int forms = 0;
    int responses = 0;
    double responsesPerForm = 0; // one decimal
    int quizForms = 0;
    std::optional<int> averageScore; // none without a scored response
    QList<int> responsesOverTime;
    QList<Count> topFieldTypes; // ten
};

struct ProductivityFigures
{
    TaskFigures tasks;
    NoteFigures notes;
    FormFigures forms;
};

struct CalendarFigures
{
    int thisMonth = 0;
    int thisWeek = 0;
    int nextSevenDays = 0;
    int recurring = 0;
    int averageMinutes = 0;
    QList<int> perWeekday; // Monday first
    QList<Count> perCalendar;
    int timed = 0;
    int allDay = 0;
};

struct RecordingRow
{
    QString room;
    QString createdAt;
    qint64 durationSeconds = 0;
};

struct RoomRow
{
    QString name;
    QString createdAt;
};

struct MeetingFigures
{
    int rooms = 0;
    int recordings = 0;
    qint64 totalSeconds = 0;
    qint64 averageSeconds = 0;
    qint64 totalBytes = 0;
    QList<RecordingRow> latestRecordings; // five
    QList<RoomRow> latestRooms;           // five
};

struct ChatFigures
{
    int conversations = 0;
    int messages = 0;
    int pinned = 0;
};

struct MailFigures
{
    int total = 0;
    int unread = 0;
    int withAttachments = 0;
    int scheduled = 0;
    int readPercent = 0;
    int starred = 0;
    QList<Count> perFolder; // inbox, sent, drafts, archive, trash, spam; non-zero only
};

struct CollaborationFigures
{
    CalendarFigures calendar;
    MeetingFigures meetings;
    ChatFigures chat;
    MailFigures mail;
};

struct Completeness
{
    QString field; // phone, company, jobTitle, website, linkedin, avatar
    int percent = 0;
};

struct ContactFigures
{
    int active = 0;
    int groups = 0;
    int withEmail = 0;
    int favourites = 0;
    int manual = 0;
    int fromMail = 0;
    QList<Count> largestGroups; // five
    QList<Completeness> completeness;
    QList<Count> topTags;    // eight
    QList<Count> topSenders; // five, positive counts only
};

struct BoardRow
{
    QString title;
    int elements = 0;
    int connectors = 0;
};

struct BoardFigures
{
    int boards = 0;
    int elements = 0;
    int connectors = 0;
    int folders = 0;
    QList<Count> perType;       // non-zero only
    QList<Count> stickyColours; // non-zero only
    QList<BoardRow> mostElements; // eight
    QList<BoardRow> all;
};

// The badges beside the sections.
struct SectionBadges
{
    int documents = 0;
    int drive = 0;
    int tasks = 0;
    int contacts = 0;
    int boards = 0;
};

// What every computation reads: the sources, the period and the moment.
struct Period
{
    Range range = Range::Month;
    QDateTime now; // UTC
    qint64 nowMs() const { return now.toMSecsSinceEpoch(); }
};

SectionBadges sectionBadges(const Sources &sources);
OverviewFigures overviewFigures(const Sources &sources, const Period &period);
DocumentFigures documentFigures(const Sources &sources, const Period &period);
StorageFigures storageFigures(const Sources &sources, const Period &period);
ProductivityFigures productivityFigures(const Sources &sources, const Period &period);
CollaborationFigures collaborationFigures(const Sources &sources, const Period &period);
ContactFigures contactFigures(const Sources &sources);
BoardFigures boardFigures(const Sources &sources);

// "Exporter CSV": one row per headline figure, dated today.
CsvTable reportTable(const Sources &sources, const QDateTime &now);

} // namespace analytics
