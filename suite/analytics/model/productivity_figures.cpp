/*
 * Computes the productivity section from three independent parts: tasks with their milestones,
 * notes, and forms with their responses. Each part walks its records once, counting into a result
 * struct and Tally objects, and then derives percentages and rankings. The public function at the
 * end supplies the two notions of time they need: a day for the milestones and a Timeline for the
 * responses.
 */
#include "figures.h"
#include "tally.h"

#include "suite/forms/model/forms_state.h"
#include "suite/notes/model/notes_state.h"
#include "suite/tasks/model/tasks_state.h"

#include <algorithm>

namespace analytics {

namespace {

TaskFigures taskFigures(const tasks::TasksState &state, const QDate &today)
{
    TaskFigures f;
    // A project without columns has no done column, so none of its tasks is done.
    QHash<QString, QString> doneColumns;
    Tally priorities, tags;
    for (const tasks::Task &task : state.tasks) {
        // Added before the archive test, so time logged on archived tasks stays in the total.
        f.loggedMinutes += task.loggedMinutes();
        if (task.archived) {
            ++f.archived;
            continue;
        }
        ++f.active;
        // The done column is looked up once per project and remembered, as many tasks share a
        // project.
        auto done = doneColumns.find(task.projectId);
        if (done == doneColumns.end())
            done = doneColumns.insert(task.projectId, state.doneColumnId(task.projectId));
        // The empty test matters: a project without a done column would otherwise match a task
        // without a column, and count it as done.
        if (!task.columnId.isEmpty() && task.columnId == *done)
            ++f.done;
        for (const tasks::Subtask &subtask : task.subtasks) {
            ++f.subtasks;
            if (subtask.done)
                ++f.subtasksDone;
        }
        priorities.add(task.priority.isEmpty() ? QStringLiteral("none") : task.priority);
        for (const QString &tag : task.tags)
            tags.add(tag);
    }
    f.inProgress = f.active - f.done;
    f.completionPercent = wholePercent(f.done, f.active);
    // Zero counts are kept, so the four rows are present even without tasks. A priority outside
    // these keys has no row.
    f.byPriority = priorities.inOrder({QStringLiteral("high"), QStringLiteral("medium"), QStringLiteral("low"), QStringLiteral("none")}, false);
    f.topTags = tags.ranked(8);
    for (const tasks::TaskMilestone &milestone : state.milestones) {
        const tasks::TaskProject *project = state.project(milestone.projectId);
        // The first ten characters are the date part of an ISO text. A milestone due today is not
        // late yet, and one whose date cannot be read is not marked late.
        const QDate due = QDate::fromString(milestone.dueDate.left(10), Qt::ISODate);
        f.milestones.append({milestone.name, project ? project->name : QString(), milestone.dueDate, due.isValid() && due < today});
    }
    // ISO texts sort by time when compared as text. Milestones without a date go last, and equal
    // dates keep their stored order.
    std::stable_sort(f.milestones.begin(), f.milestones.end(), [](const MilestoneRow &a, const MilestoneRow &b) {
        return !a.dueDate.isEmpty() && (b.dueDate.isEmpty() || a.dueDate < b.dueDate);
    });
    return f;
}

NoteFigures noteFigures(const notes::NotesState &state)
{
    NoteFigures f;
    f.notebooks = int(state.notebooks.size());
    Tally notebooks, colours, tags;
    for (const notes::Note &note : state.notes) {
        if (note.archived)
            continue;
        ++f.active;
        if (note.pinned)
            ++f.pinned;
        notebooks.add(note.notebookId);
        colours.add(note.color);
        for (const QString &tag : note.tags)
            tags.add(tag);
    }
    // Unlimited ranking, so that ids without a notebook do not take one of the five places.
    for (Count c : notebooks.ranked()) {
        const notes::Notebook *notebook = state.notebook(c.key);
        if (!notebook)
            continue;
        c.label = notebook->name;
        f.topNotebooks.append(c);
        if (f.topNotebooks.size() == 5)
            break;
    }
    f.byColour = colours.ranked();
    f.topTags = tags.ranked(5);
    return f;
}

FormFigures formFigures(const forms::FormsState &state, const Timeline &timeline)
{
    FormFigures f;
    f.forms = int(state.forms.size());
    f.responses = int(state.responses.size());
    // Rounded to one decimal by scaling by ten: 7 responses over 3 forms give 23.3, then 23, then
    // 2.3.
    f.responsesPerForm = f.forms > 0 ? double(roundHalfUp(double(f.responses) * 10.0 / f.forms)) / 10.0 : 0.0;
    Tally fieldTypes;
    for (const forms::Form &form : state.forms) {
        if (form.quizMode)
            ++f.quizForms;
        for (const forms::FormField &field : form.fields)
            fieldTypes.add(field.type);
    }
    f.topFieldTypes = fieldTypes.ranked(10);
    QList<qint64> submitted;
    submitted.reserve(state.responses.size());
    qint64 percentSum = 0;
    int scored = 0;
    for (const forms::FormResponse &response : state.responses) {
        submitted.append(timeOf(response.submittedAt));
        // This test also guards the division and the dereference below. A response with a maximum
        // but no score counts as 0 percent.
        if (response.maxScore.value_or(0) > 0) {
            // Each response is rounded before averaging: 2 of 3 and 1 of 2 give 67 and 50, whose
            // mean of 58.5 becomes 59.
            percentSum += roundHalfUp(response.score.value_or(0) / *response.maxScore * 100.0);
            ++scored;
        }
    }
    if (scored > 0)
        f.averageScore = int(roundHalfUp(double(percentSum) / scored));
    f.responsesOverTime = timeline.count(submitted);
    return f;
}

} // namespace

ProductivityFigures productivityFigures(const Sources &sources, const Period &period)
{
    const Timeline timeline(period.range, period.nowMs());
    // Milestones are judged against the local calendar day, while the timeline counts in UTC days.
    return {taskFigures(orEmpty(sources.tasks), period.now.toLocalTime().date()), noteFigures(orEmpty(sources.notes)),
            formFigures(orEmpty(sources.forms), timeline)};
}

} // namespace analytics
