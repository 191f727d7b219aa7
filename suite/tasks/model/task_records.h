#pragma once
// The records of the Tasks store. Optional texts are empty when absent and are then left
// out of the JSON; every record keeps the fields it does not know in `extra`.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tasks {

// Member order matters in this and the other small records: their fromJson fills them by position.
struct Subtask
{
    QString id;
    QString title;
    bool done = false;
    QJsonObject extra;

    QJsonObject toJson() const;
    static Subtask fromJson(const QJsonObject &object);
    bool operator==(const Subtask &) const = default;
};

struct TimeEntry
{
    QString id;
    int durationMin = 0;
    QString note;
    QString loggedAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static TimeEntry fromJson(const QJsonObject &object);
    bool operator==(const TimeEntry &) const = default;
};

struct TaskComment
{
    QString id;
    QString text;
    QString author = QStringLiteral("Demo");
    QString createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static TaskComment fromJson(const QJsonObject &object);
    bool operator==(const TaskComment &) const = default;
};

struct TaskActivity
{
    QString id;
    QString type; // "created", "field_change", "status_change", "comment"
    // Optional, like the two values below.
    QString field;
    QString oldValue;
    QString newValue;
    QString createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static TaskActivity fromJson(const QJsonObject &object);
    bool operator==(const TaskActivity &) const = default;
};

struct TaskMilestone
{
    QString id;
    QString projectId;
    QString name;
    QString color;
    QString dueDate;
    QString createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static TaskMilestone fromJson(const QJsonObject &object);
    bool operator==(const TaskMilestone &) const = default;
};

struct TaskProject
{
    QString id;
    QString name;
    QString color;
    QString icon = QStringLiteral("Folder");
    QString createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static TaskProject fromJson(const QJsonObject &object);
    bool operator==(const TaskProject &) const = default;
};

struct TaskColumn
{
    QString id;
    QString projectId;
    QString title;
    QString color;
    // Columns of a project are shown in ascending order; equal numbers keep their place in the
    // stored list.
    int order = 0;
    // Empty means no limit. Loading never yields zero or a negative limit.
    std::optional<int> wipLimit;
    QJsonObject extra;

    QJsonObject toJson() const;
    static TaskColumn fromJson(const QJsonObject &object);
    bool operator==(const TaskColumn &) const = default;
};

struct Task
{
    QString id;
    QString projectId;
    QString columnId;
    QString title;
    QString description;
    // "high", "medium" or "low"; any other text is labelled as no priority.
    QString priority = QStringLiteral("none");
    QStringList tags;
    QList<Subtask> subtasks;
    // A key of the fixed task colours, not a hex value.
    QString color = QStringLiteral("default");
    int order = 0;
    QString createdAt;
    QString updatedAt;
    // Archived tasks stay in the list but get no reminders and do not count as active in their
    // column.
    bool archived = false;
    bool pinned = false;
    QList<TimeEntry> timeEntries;
    QList<TaskComment> comments;
    QList<TaskActivity> activity;
    QStringList blockedBy;
    QStringList blocks;
    QString dueDate;
    QString recurrence;
    QString recurrenceEndDate;
    QString assignee;
    QString milestoneId;
    // Empty means not estimated, which differs from an estimate of 0.
    std::optional<double> estimatedHours;
    // Local ISO date and time such as "2025-03-10T09:30"; empty when none is set.
    QString reminder;
    QJsonObject extra;

    int loggedMinutes() const;

    QJsonObject toJson() const;
    static Task fromJson(const QJsonObject &object);
    bool operator==(const Task &) const = default;
};

// The record with the patch's fields replaced; a null or empty value removes an optional
// field. The id never changes.
template <class Record>
Record patched(const Record &record, const QJsonObject &patch)
{
    // The patch uses JSON key names and is applied to the JSON form, so fromJson's fallbacks and
    // checks hold for it too: a null priority on a Task becomes "none", and a wipLimit of 0 on a
    // column clears the limit. A list replaces the old one whole, and an unknown key ends up in
    // extra. No timestamp is updated here; the caller must put updatedAt in the patch if it should
    // change.
    QJsonObject object = record.toJson();
    for (auto it = patch.constBegin(); it != patch.constEnd(); ++it) {
        if (it.key() == QLatin1String("id"))
            continue;
        if (it.value().isNull() || it.value().isUndefined())
            object.remove(it.key());
        else
            object.insert(it.key(), it.value());
    }
    return Record::fromJson(object);
}

// A random version-4 UUID without braces.
QString newTaskId();

// Labels of the fixed choices, in French.
QString priorityLabel(const QString &priority);
QString taskColorLabel(const QString &color);
// Palette step of a task colour ("slate-300" for default).
QString taskColorStep(const QString &color);

// These return references to lists that live as long as the program.
const QStringList &projectIcons();
const QStringList &projectColors();
const QStringList &columnColors();
const QStringList &milestoneColors();

} // namespace tasks
