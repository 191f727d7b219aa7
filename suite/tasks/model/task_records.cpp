/*
 * Converts the task records to and from JSON and supplies the fixed choices for labels, colours
 * and icons. Each fromJson() reads the fields it knows and keeps the remaining ones in extra; each
 * toJson() starts from extra and writes the known fields over it, so data this code does not know
 * survives a load and save. Nested lists go through the same pairs of methods. A new field
 * therefore belongs in toJson(), in fromJson() and in the list of names passed to json::without.
 */
#include "task_records.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QUuid>

namespace tasks {

namespace {

using L = QLatin1String;

// Optional fields are absent rather than empty in the JSON. The key is removed, not just skipped,
// because the object began as a copy of extra and could already hold it.
void putOptional(QJsonObject &object, QLatin1StringView key, const QString &value)
{
    if (value.isEmpty())
        object.remove(key);
    else
        object.insert(key, value);
}

} // namespace

// A random UUID as text, without the surrounding braces Qt adds by default.
QString newTaskId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QJsonObject Subtask::toJson() const
{
    // Starting from extra and inserting afterwards means the typed fields win if a name occurs in
    // both.
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("title"), title);
    object.insert(L("done"), done);
    return object;
}

Subtask Subtask::fromJson(const QJsonObject &object)
{
    // The braces fill the members by position, and neighbours often have the same type. Reordering
    // the struct without this list could swap values with no compile error.
    return {json::text(object, L("id")), json::text(object, L("title")), json::boolean(object, L("done")),
            json::without(object, {L("id"), L("title"), L("done")})};
}

QJsonObject TimeEntry::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("durationMin"), durationMin);
    // Only the note is optional; the other keys are written even when their value is empty.
    putOptional(object, L("note"), note);
    object.insert(L("loggedAt"), loggedAt);
    return object;
}

TimeEntry TimeEntry::fromJson(const QJsonObject &object)
{
    return {json::text(object, L("id")), json::integer(object, L("durationMin")), json::text(object, L("note")),
            json::text(object, L("loggedAt")),
            json::without(object, {L("id"), L("durationMin"), L("note"), L("loggedAt")})};
}

QJsonObject TaskComment::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("text"), text);
    object.insert(L("author"), author);
    object.insert(L("createdAt"), createdAt);
    return object;
}

TaskComment TaskComment::fromJson(const QJsonObject &object)
{
    // A comment stored without an author gets this name, and the next save writes it out.
    return {json::text(object, L("id")), json::text(object, L("text")), json::text(object, L("author"), QStringLiteral("Demo")),
            json::text(object, L("createdAt")),
            json::without(object, {L("id"), L("text"), L("author"), L("createdAt")})};
}

QJsonObject TaskActivity::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("type"), type);
    // The three change fields are written only when they hold something. An old value that was
    // empty and one that was not recorded look alike after a reload.
    putOptional(object, L("field"), field);
    putOptional(object, L("oldValue"), oldValue);
    putOptional(object, L("newValue"), newValue);
    object.insert(L("createdAt"), createdAt);
    return object;
}

TaskActivity TaskActivity::fromJson(const QJsonObject &object)
{
    return {json::text(object, L("id")), json::text(object, L("type")), json::text(object, L("field")),
            json::text(object, L("oldValue")), json::text(object, L("newValue")), json::text(object, L("createdAt")),
            json::without(object, {L("id"), L("type"), L("field"), L("oldValue"), L("newValue"), L("createdAt")})};
}

QJsonObject TaskMilestone::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("projectId"), projectId);
    object.insert(L("name"), name);
    object.insert(L("color"), color);
    // A milestone without a due date is stored without the key, and reads back as an empty string.
    putOptional(object, L("dueDate"), dueDate);
    object.insert(L("createdAt"), createdAt);
    return object;
}

TaskMilestone TaskMilestone::fromJson(const QJsonObject &object)
{
    return {json::text(object, L("id")), json::text(object, L("projectId")), json::text(object, L("name")),
            json::text(object, L("color")), json::text(object, L("dueDate")), json::text(object, L("createdAt")),
            json::without(object, {L("id"), L("projectId"), L("name"), L("color"), L("dueDate"), L("createdAt")})};
}

QJsonObject TaskProject::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("name"), name);
    object.insert(L("color"), color);
    object.insert(L("icon"), icon);
    object.insert(L("createdAt"), createdAt);
    return object;
}

TaskProject TaskProject::fromJson(const QJsonObject &object)
{
    // "Folder" stands in for a missing icon; it is also the first entry of projectIcons().
    return {json::text(object, L("id")), json::text(object, L("name")), json::text(object, L("color")),
            json::text(object, L("icon"), QStringLiteral("Folder")), json::text(object, L("createdAt")),
            json::without(object, {L("id"), L("name"), L("color"), L("icon"), L("createdAt")})};
}

QJsonObject TaskColumn::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("projectId"), projectId);
    object.insert(L("title"), title);
    object.insert(L("color"), color);
    object.insert(L("order"), order);
    // No limit is stored as a missing key, so no special number has to mean "unlimited".
    if (wipLimit)
        object.insert(L("wipLimit"), *wipLimit);
    else
        object.remove(L("wipLimit"));
    return object;
}

TaskColumn TaskColumn::fromJson(const QJsonObject &object)
{
    // wipLimit is named in the list for json::without although it is set further down. Otherwise
    // the raw value would also stay in extra.
    TaskColumn column{json::text(object, L("id")), json::text(object, L("projectId")), json::text(object, L("title")),
                      json::text(object, L("color")), json::integer(object, L("order")), std::nullopt,
                      json::without(object, {L("id"), L("projectId"), L("title"), L("color"), L("order"), L("wipLimit")})};
    const int limit = json::integer(object, L("wipLimit"));
    // Zero and negative limits count as no limit, and disappear from the JSON at the next save.
    if (limit > 0)
        column.wipLimit = limit;
    return column;
}

// Adds up the entries on each call, so there is no stored total to go stale. Entries of 30 and 45
// give 75; no entries give 0.
int Task::loggedMinutes() const
{
    int total = 0;
    for (const TimeEntry &entry : timeEntries)
        total += entry.durationMin;
    return total;
}

// Lists are written even when empty, while the single optional texts are dropped when empty.
QJsonObject Task::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("projectId"), projectId);
    object.insert(L("columnId"), columnId);
    object.insert(L("title"), title);
    object.insert(L("description"), description);
    object.insert(L("priority"), priority);
    object.insert(L("tags"), QJsonArray::fromStringList(tags));
    object.insert(L("subtasks"), json::fromRecords(subtasks));
    object.insert(L("color"), color);
    object.insert(L("order"), order);
    object.insert(L("createdAt"), createdAt);
    object.insert(L("updatedAt"), updatedAt);
    object.insert(L("archived"), archived);
    object.insert(L("pinned"), pinned);
    object.insert(L("timeEntries"), json::fromRecords(timeEntries));
    object.insert(L("comments"), json::fromRecords(comments));
    object.insert(L("activity"), json::fromRecords(activity));
    object.insert(L("blockedBy"), QJsonArray::fromStringList(blockedBy));
    object.insert(L("blocks"), QJsonArray::fromStringList(blocks));
    putOptional(object, L("dueDate"), dueDate);
    putOptional(object, L("recurrence"), recurrence);
    putOptional(object, L("recurrenceEndDate"), recurrenceEndDate);
    putOptional(object, L("assignee"), assignee);
    putOptional(object, L("milestoneId"), milestoneId);
    // An optional, not a zero test, so an estimate of 0 hours is kept apart from no estimate.
    if (estimatedHours)
        object.insert(L("estimatedHours"), *estimatedHours);
    else
        object.remove(L("estimatedHours"));
    putOptional(object, L("reminder"), reminder);
    return object;
}

// Starts from a default Task, whose own priority and colour serve as fallbacks where the object
// has none.
Task Task::fromJson(const QJsonObject &object)
{
    Task task;
    task.id = json::text(object, L("id"));
    task.projectId = json::text(object, L("projectId"));
    task.columnId = json::text(object, L("columnId"));
    task.title = json::text(object, L("title"));
    task.description = json::text(object, L("description"));
    task.priority = json::text(object, L("priority"), task.priority);
    task.tags = json::strings(object, L("tags"));
    task.subtasks = json::records<Subtask>(object, L("subtasks"));
    task.color = json::text(object, L("color"), task.color);
    task.order = json::integer(object, L("order"));
    task.createdAt = json::text(object, L("createdAt"));
    // A task without updatedAt takes its creation time, so createdAt has to be read first.
    task.updatedAt = json::text(object, L("updatedAt"), task.createdAt);
    task.archived = json::boolean(object, L("archived"));
    task.pinned = json::boolean(object, L("pinned"));
    task.timeEntries = json::records<TimeEntry>(object, L("timeEntries"));
    task.comments = json::records<TaskComment>(object, L("comments"));
    task.activity = json::records<TaskActivity>(object, L("activity"));
    task.blockedBy = json::strings(object, L("blockedBy"));
    task.blocks = json::strings(object, L("blocks"));
    task.dueDate = json::text(object, L("dueDate"));
    task.recurrence = json::text(object, L("recurrence"));
    task.recurrenceEndDate = json::text(object, L("recurrenceEndDate"));
    task.assignee = json::text(object, L("assignee"));
    task.milestoneId = json::text(object, L("milestoneId"));
    // Only a JSON number counts. Any other type leaves the estimate unset, and since the key is
    // listed below, it is not kept in extra either.
    if (object.value(L("estimatedHours")).isDouble())
        task.estimatedHours = object.value(L("estimatedHours")).toDouble();
    task.reminder = json::text(object, L("reminder"));
    // Names every field read above. A field missing here would be held twice, and its old copy in
    // extra could return to the JSON once the optional field is cleared.
    task.extra = json::without(
        object, {L("id"), L("projectId"), L("columnId"), L("title"), L("description"), L("priority"), L("tags"),
                 L("subtasks"), L("color"), L("order"), L("createdAt"), L("updatedAt"), L("archived"), L("pinned"),
                 L("timeEntries"), L("comments"), L("activity"), L("blockedBy"), L("blocks"), L("dueDate"),
                 L("recurrence"), L("recurrenceEndDate"), L("assignee"), L("milestoneId"), L("estimatedHours"),
                 L("reminder")});
    return task;
}

// Turns the stored key into the French label used in the export. An empty or unknown priority
// reads as "Aucune".
QString priorityLabel(const QString &priority)
{
    if (priority == L("high"))
        return QStringLiteral("Haute");
    if (priority == L("medium"))
        return QStringLiteral("Moyenne");
    if (priority == L("low"))
        return QStringLiteral("Basse");
    return QStringLiteral("Aucune");
}

namespace {
// One task colour: the key stored in the task, the French label and the palette step. The label is
// UTF-16 because it can hold accents; the other two are plain ASCII.
struct ColorChoice
{
    const char *key;
    const char16_t *label;
    const char *step;
};
// "default" has to stay first, since colorChoice() returns the first entry for a key it does not
// find.
constexpr ColorChoice colorChoices[] = {
    {"default", u"Défaut", "slate-300"}, {"red", u"Rouge", "red-400"},     {"orange", u"Orange", "orange-400"},
    {"yellow", u"Jaune", "amber-400"},   {"green", u"Vert", "green-400"}, {"blue", u"Bleu", "blue-400"},
    {"purple", u"Violet", "purple-400"},
};
// The reference points into the constant table, so it stays valid. An unknown colour is shown as
// the default, but the task's own text is not changed.
const ColorChoice &colorChoice(const QString &color)
{
    for (const ColorChoice &choice : colorChoices)
        if (color == QLatin1String(choice.key))
            return choice;
    return colorChoices[0];
}
} // namespace

QString taskColorLabel(const QString &color) { return QString::fromUtf16(colorChoice(color).label); }
QString taskColorStep(const QString &color) { return QString::fromLatin1(colorChoice(color).step); }

// Built on the first call and then shared, so the returned reference stays valid while the program
// runs. The other lists below work the same way.
const QStringList &projectIcons()
{
    static const QStringList icons{"Folder", "Briefcase", "Star",  "Zap",       "Globe",  "Home",
                                   "Heart",  "Rocket",    "Code2", "Lightbulb", "Target", "Layers"};
    return icons;
}

const QStringList &projectColors()
{
    static const QStringList colors{"#6366f1", "#3b82f6", "#10b981", "#f59e0b", "#ef4444", "#ec4899", "#8b5cf6", "#64748b"};
    return colors;
}

// The project colours without "#6366f1", in a different order. An index into one list does not fit
// the other, so pass the colour text around, not its position.
const QStringList &columnColors()
{
    static const QStringList colors{"#64748b", "#3b82f6", "#10b981", "#f59e0b", "#ef4444", "#8b5cf6", "#ec4899"};
    return colors;
}

const QStringList &milestoneColors()
{
    static const QStringList colors{"#f43f5e", "#f97316", "#eab308", "#22c55e", "#06b6d4", "#6366f1", "#a855f7", "#64748b"};
    return colors;
}

} // namespace tasks
