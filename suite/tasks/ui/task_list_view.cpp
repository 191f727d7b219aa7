/*
 * Paints the filtered tasks as a sortable table and turns mouse presses into store calls.
 * rebuild() copies the matching tasks into m_rows in sorted order, and painting and hit-testing
 * then work by index into that copy until the next rebuild(). Nothing is a child widget per row:
 * columns() computes the x positions from the viewport width, and the rectangle helpers combine
 * them with the scroll value, so drawing and clicking share one geometry. Filter, project
 * selection and done state are read live from the store, so rebuild() has to follow a change there
 * to keep the rows in step.
 */
#include "task_list_view.h"

#include "board_painting.h"
#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QCollator>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace tasks {
namespace {

// Gives high 0, medium 1, low 2 and none 3. An unknown value ranks like none instead of getting
// -1, which would put it ahead of high.
int priorityRank(const QString &priority)
{
    static const QStringList order = {QStringLiteral("high"), QStringLiteral("medium"), QStringLiteral("low"), QStringLiteral("none")};
    const qsizetype rank = order.indexOf(priority);
    return rank < 0 ? 3 : int(rank);
}

} // namespace

// Takes the list by value, so the caller's order is untouched. Both paths use a stable sort, so
// tasks that compare equal keep their incoming order in either direction.
QList<Task> sortedTasks(QList<Task> tasks, ListSort sort, bool ascending, const QHash<QString, QString> &projectNames)
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "Task 2" comes before "Task 10".
    collator.setNumericMode(true);
    const auto text = [&](const Task &task) {
        return sort == ListSort::Project ? projectNames.value(task.projectId) : task.title;
    };
    // Sort keys once: the collator's comparison is the expensive part with thousands of rows.
    QList<std::pair<QCollatorSortKey, int>> keyed;
    // Only the keys and indexes are moved while sorting; the tasks are copied once at the end, in
    // the order of the sorted indexes.
    if (sort == ListSort::Title || sort == ListSort::Project) {
        keyed.reserve(tasks.size());
        for (int i = 0; i < tasks.size(); ++i)
            keyed.append({collator.sortKey(text(tasks.at(i))), i});
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto &a, const auto &b) {
            // Descending flips the comparison rather than reversing the finished list, which would
            // also reverse ties. Both tests are strict, as std::stable_sort requires.
            const int c = a.first.compare(b.first);
            return ascending ? c < 0 : c > 0;
        });
        QList<Task> out;
        out.reserve(tasks.size());
        for (const auto &[key, index] : keyed)
            out.append(tasks.at(index));
        return out;
    }
    std::stable_sort(tasks.begin(), tasks.end(), [&](const Task &a, const Task &b) {
        if (sort == ListSort::Priority) {
            // Ascending means most urgent first, because high has the lowest rank.
            const int x = priorityRank(a.priority), y = priorityRank(b.priority);
            return ascending ? x < y : x > y;
        }
        // Missing due dates sort after every date, in either direction.
        if (a.dueDate.isEmpty() != b.dueDate.isEmpty())
            return b.dueDate.isEmpty();
        // Compares the dates as strings, which gives calendar order for a format such as
        // yyyy-MM-dd. Two missing dates also end up here and count as equal.
        return ascending ? a.dueDate < b.dueDate : a.dueDate > b.dueDate;
    });
    return tasks;
}

TaskListView::TaskListView(frame::FrameContext &frame, TasksStore &store, QWidget *parent)
    : QAbstractScrollArea(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("taskList"));
    setFrameShape(QFrame::NoFrame);
    // Without tracking, move events would arrive only while a button is held, and the hover row
    // would not follow the pointer.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TaskListView::inTrash() const { return m_store.state().selectedFilter == QLatin1String("trash"); }

// With no project selected the rows can come from several projects, so the project column is
// shown.
bool TaskListView::showsProject() const { return m_store.state().selectedProjectId.isEmpty(); }

void TaskListView::rebuild()
{
    const TasksState &state = m_store.state();
    QHash<QString, QString> names;
    for (const TaskProject &project : state.projects)
        names.insert(project.id, project.name);
    m_rows = sortedTasks(filteredTasks(state, state.selectedFilter, today()), m_sort, m_ascending, names);
    updateScrollBar();
    viewport()->update();
}

void TaskListView::sortBy(ListSort sort)
{
    // The direction has to be worked out before m_sort is overwritten. Pressing the current column
    // flips it; another column starts ascending, so Title, Title, Due gives descending titles and
    // then ascending dates.
    m_ascending = m_sort == sort ? !m_ascending : true;
    m_sort = sort;
    rebuild();
}

QStringList TaskListView::rowIds() const
{
    QStringList ids;
    for (const Task &task : m_rows)
        ids.append(task.id);
    return ids;
}

void TaskListView::updateScrollBar()
{
    // The scroll value is in pixels. The content is the header, the rows and 24 pixels of space
    // below them; when that fits the viewport, the range collapses to 0.
    const int content = kHeaderHeight + int(m_rows.size()) * kRowHeight + 24;
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(kRowHeight);
}

void TaskListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

// The header stays in place while the rows move, so the viewport is repainted as a whole instead
// of having its pixels shifted.
void TaskListView::scrollContentsBy(int, int) { viewport()->update(); }

TaskListView::Columns TaskListView::columns() const
{
    const int left = 24, right = viewport()->width() - 24;
    // The trash needs the wider strip for its two buttons; elsewhere there is just the archive
    // button.
    const int actions = right - (inTrash() ? 250 : 96);
    // Beside the detail panel the list is narrow: the date, priority and project columns
    // give up room before the titles do.
    int due = 130, priority = 110, project = showsProject() ? 170 : 0;
    const int titleRoom = actions - left - 36 - (due + priority + project);
    constexpr int kMinTitle = 220;
    if (titleRoom < kMinTitle) {
        // Shrinks the three columns by one factor so the title keeps about 220 pixels, but never
        // below 60 percent. With a viewport of 700, outside the trash and with projects shown,
        // actions is 580 and 520 remain; 300 / 410 gives 0.73 and widths of 95, 80 and 124,
        // leaving 221 for the title. At 600 the factor would be 0.49, so 0.6 applies and the title
        // gets less than 220.
        const double keep = std::max(0.6, double(actions - left - 36 - kMinTitle) / (due + priority + project));
        due = int(due * keep);
        priority = int(priority * keep);
        project = int(project * keep);
    }
    const int dueX = actions - due;
    const int priorityX = dueX - priority;
    // Positions are laid out from the right edge inwards. Without a project column its width is 0,
    // so project equals priority and the title runs up to the priority column.
    return {left, left + 36, priorityX - project, priorityX, dueX, actions, right};
}

// Takes a y in viewport coordinates and returns -1 over the header, even if a row has scrolled
// beneath it, and below the last row.
int TaskListView::rowAt(int y) const
{
    const int content = y + verticalScrollBar()->value() - kHeaderHeight;
    if (y < kHeaderHeight || content < 0)
        return -1;
    const int row = content / kRowHeight;
    return row < m_rows.size() ? row : -1;
}

// The result is in viewport coordinates and may lie outside the visible area when the row is
// scrolled away. An id that is not listed gives a null rectangle.
QRect TaskListView::rowRect(const QString &taskId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == taskId)
            return {16, kHeaderHeight + i * kRowHeight - verticalScrollBar()->value(), viewport()->width() - 32, kRowHeight};
    return {};
}

QRect TaskListView::doneCircleRect(const QString &taskId) const
{
    const QRect row = rowRect(taskId);
    return row.isNull() ? QRect() : QRect(columns().circle, row.center().y() - 9, 18, 18);
}

// Used for both painting and clicks, so the buttons react where they are drawn. An action that
// does not apply in the current view gets a null rectangle, which contains no point.
QRect TaskListView::actionRectAt(int row, RowAction action) const
{
    const Columns c = columns();
    const int y = kHeaderHeight + row * kRowHeight - verticalScrollBar()->value() + (kRowHeight - 28) / 2;
    if (!inTrash())
        return action == RowAction::Archive ? QRect(c.actions, y, c.right - c.actions, 28) : QRect();
    if (action == RowAction::Restore)
        return {c.actions, y, 84, 28};
    // Restore takes 84 pixels and a gap of 6 follows, so this button starts at 90 and fills the
    // remaining 160 of the 250.
    if (action == RowAction::Delete)
        return {c.actions + 90, y, c.right - c.actions - 90, 28};
    return {};
}

QRect TaskListView::actionRect(const QString &taskId, RowAction action) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == taskId)
            return actionRectAt(i, action);
    return {};
}

// Each heading reaches to the start of the next column, so the areas do not overlap and a press
// matches at most one of them. A hidden project column gives a null rectangle, which paintHeader()
// skips.
QRect TaskListView::headerRect(ListSort sort) const
{
    const Columns c = columns();
    switch (sort) {
    case ListSort::Title: return {c.title, 0, c.project - c.title, kHeaderHeight};
    case ListSort::Project: return showsProject() ? QRect(c.project, 0, c.priority - c.project, kHeaderHeight) : QRect();
    case ListSort::Priority: return {c.priority, 0, c.due - c.priority, kHeaderHeight};
    case ListSort::Due: return {c.due, 0, c.actions - c.due, kHeaderHeight};
    }
    return {};
}

void TaskListView::scrollToRow(const QString &taskId)
{
    const int index = int(rowIds().indexOf(taskId));
    // Puts the row directly below the header. The scroll bar clamps the value, so rows near the
    // end of the list appear further down.
    if (index >= 0)
        verticalScrollBar()->setValue(index * kRowHeight);
}

void TaskListView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(viewport()->rect(), frame::theme::background());
    const Columns c = columns();
    if (m_rows.isEmpty()) {
        paintHeader(p);
        p.setPen(frame::theme::mutedText());
        p.drawText(QRect(0, kHeaderHeight, viewport()->width(), 120), Qt::AlignCenter, text(m_frame, u"noTasks"));
        return;
    }
    const int scroll = verticalScrollBar()->value();
    // Only rows that can be visible are painted. The upper bound leaves the header height out of
    // account, so it may include rows just below the viewport but misses none.
    const int first = std::max(0, (scroll) / kRowHeight);
    const int last = std::min(int(m_rows.size()) - 1, (scroll + viewport()->height()) / kRowHeight);
    // One card holding every row.
    const QRect card(16, kHeaderHeight - scroll - 4, viewport()->width() - 32, int(m_rows.size()) * kRowHeight + 8);
    p.setPen(QPen(frame::theme::border(), 1));
    p.setBrush(frame::theme::surface());
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    for (int i = first; i <= last; ++i)
        paintRow(p, c, m_rows.at(i), QRect(16, kHeaderHeight + i * kRowHeight - scroll, viewport()->width() - 32, kRowHeight),
                 i == m_hoverRow);
    // Drawn last so that it lies over rows that have scrolled up.
    paintHeader(p);
}

void TaskListView::paintHeader(QPainter &p)
{
    // Stops 4 pixels short of the header height because the card starts there when the list is at
    // the top; a full fill would cut off its rounded upper edge.
    p.fillRect(QRect(0, 0, viewport()->width(), kHeaderHeight - 4), frame::theme::background());
    const QFont font = smallFont(this->font(), true);
    p.setFont(font);
    auto head = [&](ListSort sort, QStringView key) {
        const QRect rect = headerRect(sort);
        if (rect.isNull())
            return;
        const bool active = m_sort == sort;
        p.setPen(active ? frame::theme::text() : frame::theme::mutedText());
        QString label = text(m_frame, key).toUpper();
        if (active)
            label += m_ascending ? QStringLiteral("  ↑") : QStringLiteral("  ↓");
        p.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, label);
    };
    head(ListSort::Title, u"colTitle");
    head(ListSort::Project, u"colProject");
    head(ListSort::Priority, u"colPriority");
    head(ListSort::Due, u"colDue");
}

void TaskListView::paintRow(QPainter &p, const Columns &c, const Task &task, const QRect &rect, bool hovered)
{
    const TasksState &state = m_store.state();
    if (hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(softFill());
        p.drawRect(rect.adjusted(1, 0, -1, 0));
    }
    p.setPen(frame::theme::border());
    // The first row of an unscrolled list starts exactly at the header height and gets no line,
    // since the card's edge already closes it off.
    if (rect.top() > kHeaderHeight)
        p.drawLine(rect.left() + 12, rect.top(), rect.right() - 12, rect.top());
    const int cy = rect.center().y();
    if (!inTrash())
        paintDoneCircle(p, QRect(c.circle, cy - 9, 18, 18), state.isDone(task));
    else
        p.drawPixmap(c.circle, cy - 8, cachedIcon(QStringLiteral("archive"), 16, frame::theme::mutedText()));

    const QFont title = titleFont(font()), small = smallFont(font());
    p.setFont(title);
    const bool done = state.isDone(task);
    p.setPen(task.title.isEmpty() || done ? frame::theme::mutedText() : frame::theme::text());
    const int titleRoom = c.project - c.title - 16;
    // The title may use two thirds of its column, which leaves room for tags: a column of 300
    // elides the title at 200.
    QString shown = QFontMetrics(title).elidedText(displayTitle(m_frame, task), Qt::ElideRight, titleRoom * 2 / 3);
    QFont drawn = title;
    drawn.setStrikeOut(done);
    p.setFont(drawn);
    p.drawText(QRect(c.title, rect.y(), titleRoom, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    int tx = c.title + QFontMetrics(title).horizontalAdvance(shown) + 10;
    const QColor tagFill = frame::theme::isDark() ? frame::theme::step("slate-700") : frame::theme::step("slate-100");
    for (qsizetype i = 0; i < std::min<qsizetype>(3, task.tags.size()); ++i) {
        const QString tag = QFontMetrics(small).elidedText(task.tags.at(i), Qt::ElideRight, 70);
        // Stops at the first tag that would come within 8 pixels of the next column; later,
        // shorter tags are not tried.
        if (tx + QFontMetrics(small).horizontalAdvance(tag) + 14 > c.project - 8)
            break;
        tx += paintPill(p, {tx, cy - 10}, tag, tagFill, frame::theme::mutedText(), small) + 4;
    }
    if (showsProject()) {
        if (const TaskProject *project = state.project(task.projectId)) {
            p.setPen(Qt::NoPen);
            p.setBrush(hexColor(project->color));
            p.drawEllipse(QPointF(c.project + 5, cy), 4.5, 4.5);
            p.setFont(small);
            p.setPen(frame::theme::text());
            p.drawText(QRect(c.project + 16, rect.y(), c.priority - c.project - 24, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(small).elidedText(project->name, Qt::ElideRight, c.priority - c.project - 24));
        }
    }
    if (task.priority != QLatin1String("none")) {
        QColor fill = priorityColor(task.priority);
        fill.setAlpha(frame::theme::isDark() ? 60 : 34);
        paintPill(p, {c.priority, cy - 10}, priorityText(m_frame, task.priority), fill,
                  frame::theme::isDark() ? priorityColor(task.priority).lighter(140) : priorityColor(task.priority).darker(115),
                  smallFont(font(), true));
    } else {
        p.setFont(small);
        p.setPen(frame::theme::mutedText());
        p.drawText(QRect(c.priority, rect.y(), c.due - c.priority, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   priorityText(m_frame, task.priority));
    }
    if (!task.dueDate.isEmpty()) {
        // A finished task is not marked red, however old its date is.
        const bool overdue = isOverdue(task.dueDate, today()) && !done;
        const QColor colour = overdue ? frame::theme::step("red-500") : frame::theme::mutedText();
        p.drawPixmap(c.due, cy - 7, cachedIcon(QStringLiteral("calendar"), 14, colour));
        p.setFont(small);
        p.setPen(colour);
        p.drawText(QRect(c.due + 20, rect.y(), c.actions - c.due - 20, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   dueLabel(task.dueDate, today()));
    }
    p.setFont(small);
    // Recovers the row index from the rectangle paintEvent() computed, so that actionRectAt() can
    // be reused. The header height and scroll value cancel out, and the division leaves no
    // remainder.
    const int row = int((rect.y() + verticalScrollBar()->value() - kHeaderHeight) / kRowHeight);
    auto action = [&](RowAction which, QStringView key, const QColor &colour) {
        const QRect r = actionRectAt(row, which);
        p.setPen(QPen(frame::theme::border(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        p.setPen(colour);
        p.drawText(r, Qt::AlignCenter, text(m_frame, key));
    };
    // In the trash both buttons are always visible; elsewhere the archive button appears only on
    // the hovered row.
    if (inTrash()) {
        action(RowAction::Restore, u"restore", frame::theme::text());
        action(RowAction::Delete, u"deleteForever", frame::theme::step("red-500"));
    } else if (hovered) {
        action(RowAction::Archive, u"archive", frame::theme::mutedText());
    }
}

void TaskListView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The header is checked first because rows can lie beneath it; a press there never reaches a
    // row, even if it hits no heading.
    if (pos.y() < kHeaderHeight) {
        for (ListSort sort : {ListSort::Title, ListSort::Project, ListSort::Priority, ListSort::Due})
            if (headerRect(sort).contains(pos))
                sortBy(sort);
        return;
    }
    const int row = rowAt(pos.y());
    if (row < 0)
        return;
    // Copied, because rebuild() replaces m_rows and a reference into it would dangle if a store
    // call led there.
    const Task task = m_rows.at(row);
    if (event->button() == Qt::RightButton) {
        if (!inTrash())
            Q_EMIT contextMenuRequested(task.id, event->globalPosition().toPoint());
        return;
    }
    if (inTrash()) {
        if (actionRectAt(row, RowAction::Restore).contains(pos))
            m_store.restoreTask(task.id);
        else if (actionRectAt(row, RowAction::Delete).contains(pos))
            m_frame.dialogs.confirm(text(m_frame, u"deleteForeverQuestion"), [this, id = task.id] { m_store.deleteTask(id); });
        else
            m_store.selectTask(task.id);
        return;
    }
    // Widens the 18 pixel circle by 6 on either side. The row is already known from y, so the
    // height of 1 << 20 just makes the test depend on x alone.
    if (QRect(columns().circle - 6, 0, 30, 1 << 20).contains(pos))
        toggleDone(task);
    else if (actionRectAt(row, RowAction::Archive).contains(pos))
        m_store.archiveTask(task.id);
    else
        m_store.selectTask(task.id);
}

void TaskListView::toggleDone(const Task &task)
{
    // A tracked change of column: no blockers' question and no next repetition.
    const TasksState &state = m_store.state();
    const QList<TaskColumn> columns = state.projectColumns(task.projectId);
    if (columns.isEmpty())
        return;
    // A done task returns to the first column, not to the one it was in before; an open one goes
    // straight to the last, skipping those between. With a single column both cases name the same
    // target.
    const QString target = state.isDone(task) ? columns.first().id : columns.last().id;
    m_store.updateTask(task.id, {{QStringLiteral("columnId"), target}});
}

void TaskListView::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint().y());
    // Tracking delivers many moves within one row, so a repaint is requested only when the row
    // changes. Leaving the rows gives -1, which removes the highlight.
    if (row != m_hoverRow) {
        m_hoverRow = row;
        viewport()->update();
    }
    viewport()->setCursor(row >= 0 || event->position().y() < kHeaderHeight ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace tasks
