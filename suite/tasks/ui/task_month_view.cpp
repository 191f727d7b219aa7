/*
 * Shows the selected project's due tasks as a hand-painted month and turns clicks into store
 * changes. TaskMonthView owns the title and the arrow buttons, while MonthGrid paints the days and
 * finds what lies under the mouse. Both take the month from the store's calendarDate, and the grid
 * keeps its own index of task ids by due day. Nothing here listens to the store, so a caller has
 * to run rebuild() after a change for it to show. Painting, hit testing and the public rectangle
 * lookups share the same geometry helpers, which keeps the drawn and clickable areas in step.
 */
#include "task_month_view.h"

#include "board_painting.h"
#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tasks {

// Works from a snapshot: rebuild() fills m_cells and m_due, and painting and mouse handling read
// them. Task details are still looked up in the store while painting, so m_due holds ids and not
// copies of tasks.
class MonthGrid : public QWidget
{
public:
    static constexpr int kHeadingHeight = 30;
    static constexpr int kChipHeight = 20;

    MonthGrid(frame::FrameContext &frame, TasksStore &store) : m_frame(frame), m_store(store)
    {
        setObjectName(QStringLiteral("monthGrid"));
        // Without tracking, move events arrive only while a button is held, and the hover tint and
        // cursor would not follow the mouse.
        setMouseTracking(true);
    }

    // Call this before relying on any rectangle, since the number of cells sets the row height. An
    // unreadable calendarDate falls back to the current month, as it does for the title in
    // TaskMonthView::rebuild(), so both show the same month.
    void rebuild()
    {
        const TasksState &state = m_store.state();
        const QDate month = QDate::fromString(state.calendarDate, Qt::ISODate);
        m_cells = calendarCells(month.isValid() ? month : QDate::currentDate());
        m_due.clear();
        // Only the first ten characters of dueDate count, so "2024-03-15T09:00" is filed under 15
        // March. Ids keep the order of state.tasks, which decides which ones get the visible
        // slots. Text that does not parse is filed under an invalid date, which painting and hit
        // testing skip.
        for (const Task &task : state.tasks)
            if (!task.archived && task.projectId == state.selectedProjectId && !task.dueDate.isEmpty())
                m_due[QDate::fromString(task.dueDate.left(10), Qt::ISODate)].append(task.id);
        update();
    }

    int weeks() const { return int(m_cells.size() / 7); }

    // Cells are counted row by row from the top left. In a 700 by 630 widget showing six weeks, a
    // cell is 100 by 100, so index 9 is column 2, row 1 and starts at (200, 130). The last pixel
    // on the right and bottom is left free for the grid lines. The lower bound of one week avoids
    // dividing by zero before the first rebuild().
    QRect cellRect(int index) const
    {
        const double w = width() / 7.0, h = (height() - kHeadingHeight) / double(std::max(1, weeks()));
        const int col = index % 7, row = index / 7;
        return QRectF(col * w, kHeadingHeight + row * h, w, h).toAlignedRect().adjusted(0, 0, -1, -1);
    }

    QRect dayRect(const QDate &date) const
    {
        const qsizetype index = m_cells.indexOf(date);
        return index < 0 ? QRect() : cellRect(int(index));
    }

    // Slots start 30 pixels below the cell's top, clear of the day number that ends at 27, and
    // follow every 23 pixels: 30, 53, 76. The slot after the last chip, at 99, holds the line that
    // counts the remaining tasks.
    QRect chipRect(int cell, int slot) const
    {
        const QRect rect = cellRect(cell);
        return {rect.x() + 5, rect.y() + 30 + slot * (kChipHeight + 3), rect.width() - 10, kChipHeight};
    }

    // Empty as well for a task beyond the first kChipsPerDay of its day, because no chip is drawn
    // for it.
    QRect chipRectOf(const QString &taskId) const
    {
        for (int i = 0; i < m_cells.size(); ++i) {
            const QStringList ids = m_due.value(m_cells.at(i));
            const qsizetype slot = ids.indexOf(taskId);
            if (slot >= 0 && slot < TaskMonthView::kChipsPerDay)
                return chipRect(i, int(slot));
        }
        return {};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TasksState &state = m_store.state();
        const TaskProject *project = state.project(state.selectedProjectId);
        const QColor projectColour = hexColor(project ? project->color : QString());
        const QStringList weekdays = m_frame.tr.list(u"tasks", u"weekdays");
        const QFont small = smallFont(font()), smallBold = smallFont(font(), true);
        p.setFont(smallBold);
        p.setPen(frame::theme::mutedText());
        // Each heading takes its x and width from the first-row cell below it, so the two stay
        // aligned at any width. value() gives an empty heading if the translated list is too
        // short.
        for (int d = 0; d < 7; ++d)
            p.drawText(QRect(cellRect(d).x(), 0, cellRect(d).width(), kHeadingHeight), Qt::AlignCenter,
                       weekdays.value(d).toUpper());
        // The grid sits on one rounded card.
        const QRect grid(0, kHeadingHeight, width() - 1, height() - kHeadingHeight - 1);
        p.setPen(QPen(frame::theme::border(), 1));
        p.setBrush(frame::theme::surface());
        p.drawRoundedRect(QRectF(grid).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const QDate now = today();
        for (int i = 0; i < m_cells.size(); ++i) {
            const QRect rect = cellRect(i);
            const QDate date = m_cells.at(i);
            // Weeks start on Monday, so columns 5 and 6 are the weekend. Invalid dates are the
            // padding cells around the month and get a fill of their own.
            if ((i % 7) >= 5 || !date.isValid()) {
                p.save();
                // The fill is clipped to the card's rounded shape, or corner cells would paint
                // over its curves. The save and restore around it keep the clip from affecting
                // later drawing.
                p.setClipPath([&] { QPainterPath path; path.addRoundedRect(QRectF(grid).adjusted(1, 1, -1, -1), 12, 12); return path; }());
                p.fillRect(rect.adjusted(1, 1, 0, 0), date.isValid() ? softFill() : (frame::theme::isDark() ? QColor(0x0f, 0x17, 0x2a) : QColor(0xf8, 0xfa, 0xfc)));
                p.restore();
            }
            p.setPen(frame::theme::border());
            // The first column and first row draw no line because the card's border is already
            // there. The extra pixel at the far end bridges the gap that cellRect() leaves between
            // cells.
            if (i % 7)
                p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() + 1);
            if (i >= 7)
                p.drawLine(rect.left(), rect.top(), rect.right() + 1, rect.top());
            if (!date.isValid())
                continue;
            // The day is tinted only while a click would create a task there; over a chip, a click
            // selects that task instead.
            if (i == m_hover && !m_hoverChip) {
                p.fillRect(rect.adjusted(1, 1, 0, 0), QColor(99, 102, 241, frame::theme::isDark() ? 40 : 18));
            }
            const QRect number(rect.x() + 6, rect.y() + 5, 22, 22);
            if (date == now) {
                p.setPen(Qt::NoPen);
                p.setBrush(frame::theme::step("indigo-500"));
                p.drawEllipse(number);
                p.setPen(Qt::white);
            } else {
                p.setPen((i % 7) >= 5 ? frame::theme::mutedText() : frame::theme::text());
            }
            p.setFont(smallBold);
            p.drawText(number, Qt::AlignCenter, QString::number(date.day()));
            const QStringList ids = m_due.value(date);
            for (int slot = 0; slot < std::min<qsizetype>(TaskMonthView::kChipsPerDay, ids.size()); ++slot) {
                // The ids date from the last rebuild() but the task is looked up now, so one that
                // has since gone is skipped and leaves its slot blank.
                const Task *task = state.task(ids.at(slot));
                if (!task)
                    continue;
                const QRect chip = chipRect(i, slot);
                const bool overdue = isOverdue(task->dueDate, now) && !state.isDone(*task);
                // A see-through fill with a solid three-pixel stripe on the left. Red replaces the
                // project's colour for an overdue task, but not once it is done.
                QColor fill = overdue ? frame::theme::step("red-500") : projectColour;
                fill.setAlpha(frame::theme::isDark() ? 70 : 40);
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawRoundedRect(chip, 5, 5);
                p.setBrush(overdue ? frame::theme::step("red-500") : projectColour);
                p.drawRoundedRect(QRect(chip.x(), chip.y(), 3, chip.height()), 1.5, 1.5);
                p.setFont(small);
                p.setPen(frame::theme::text());
                // The 8 and 4 pixel margins add up to the 12 taken off the width for eliding;
                // change them together or the text will be cut or shortened too early.
                p.drawText(chip.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           QFontMetrics(small).elidedText(displayTitle(m_frame, *task), Qt::ElideRight, chip.width() - 12));
            }
            // With five tasks on a day, three chips are drawn and this line is given n = 2.
            if (ids.size() > TaskMonthView::kChipsPerDay) {
                p.setFont(small);
                p.setPen(frame::theme::mutedText());
                p.drawText(chipRect(i, TaskMonthView::kChipsPerDay).adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           text(m_frame, u"moreTasks", {{QStringLiteral("n"), int(ids.size() - TaskMonthView::kChipsPerDay)}}));
            }
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const auto [cell, chip] = hit(event->position().toPoint());
        // Painting depends only on the hovered cell and on whether a chip is under the mouse, so
        // moving between two chips of one day causes no repaint.
        if (cell != m_hover || !chip.isEmpty() != m_hoverChip) {
            m_hover = cell;
            m_hoverChip = !chip.isEmpty();
            update();
        }
        setCursor(cell >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    void leaveEvent(QEvent *) override
    {
        m_hover = -1;
        update();
    }

    // A left click on a chip selects its task. Elsewhere in a day it creates a task in the
    // project's first column and then sets that day as its due date. Padding cells, other buttons
    // and a project without columns do nothing.
    void mousePressEvent(QMouseEvent *event) override
    {
        const auto [cell, chip] = hit(event->position().toPoint());
        if (cell < 0 || event->button() != Qt::LeftButton)
            return;
        if (!chip.isEmpty()) {
            m_store.selectTask(chip);
            return;
        }
        const TasksState &state = m_store.state();
        const QList<TaskColumn> columns = state.projectColumns(state.selectedProjectId);
        if (columns.isEmpty())
            return;
        if (const std::optional<Task> task = m_store.createTask(state.selectedProjectId, columns.first().id))
            m_store.updateTask(task->id, {{QStringLiteral("dueDate"), m_cells.at(cell).toString(Qt::ISODate)}}, false);
    }

private:
    // Returns the cell and the task id under the point: {-1, empty} outside the month's days,
    // {cell, empty} on a day's free area. The cell is tested before its chips, so a chip reaching
    // below a low cell responds only inside that cell.
    std::pair<int, QString> hit(const QPoint &pos) const
    {
        for (int i = 0; i < m_cells.size(); ++i) {
            if (!m_cells.at(i).isValid() || !cellRect(i).contains(pos))
                continue;
            const QStringList ids = m_due.value(m_cells.at(i));
            for (int slot = 0; slot < std::min<qsizetype>(TaskMonthView::kChipsPerDay, ids.size()); ++slot)
                if (chipRect(i, slot).contains(pos))
                    return {i, ids.at(slot)};
            return {i, {}};
        }
        return {-1, {}};
    }

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QList<QDate> m_cells;
    QHash<QDate, QStringList> m_due;
    int m_hover = -1;
    bool m_hoverChip = false;
};

TaskMonthView::TaskMonthView(frame::FrameContext &frame, TasksStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_title(new QLabel), m_grid(new MonthGrid(frame, store))
{
    setObjectName(QStringLiteral("monthView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 20);
    layout->setSpacing(10);
    auto *head = new QHBoxLayout;
    m_title->setObjectName(QStringLiteral("monthTitle"));
    m_title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    auto *previous = flatButton(QStringLiteral("chevron-left"), text(frame, u"previousMonth"), QStringLiteral("previousMonth"), true);
    auto *next = flatButton(QStringLiteral("chevron-right"), text(frame, u"nextMonth"), QStringLiteral("nextMonth"), true);
    head->addWidget(m_title);
    head->addStretch();
    head->addWidget(previous);
    head->addWidget(next);
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    // The arrows change only calendarDate in the store; the title and grid follow at the next
    // rebuild().
    connect(previous, &QPushButton::clicked, this, [this] { m_store.setCalendarDate(previousMonth(m_store.state().calendarDate)); });
    connect(next, &QPushButton::clicked, this, [this] { m_store.setCalendarDate(nextMonth(m_store.state().calendarDate)); });
}

// The first day of the store's month, or an invalid date when calendarDate cannot be read. The
// fallback to the current month is left to rebuild().
QDate TaskMonthView::month() const
{
    const QDate date = QDate::fromString(m_store.state().calendarDate, Qt::ISODate);
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

QString TaskMonthView::titleText() const { return m_title->text(); }

void TaskMonthView::rebuild()
{
    const QDate first = month().isValid() ? month() : QDate::currentDate();
    const QStringList months = m_frame.tr.list(u"tasks", u"months");
    m_title->setText(months.value(first.month() - 1) + u' ' + QString::number(first.year()));
    m_grid->rebuild();
}

// The grid answers in its own coordinates, so its position is added. A missing day is returned
// untouched, since moving an empty rectangle would make it differ from QRect().
QRect TaskMonthView::dayRect(const QDate &date) const
{
    const QRect rect = m_grid->dayRect(date);
    return rect.isNull() ? rect : rect.translated(m_grid->pos());
}

QRect TaskMonthView::chipRect(const QString &taskId) const
{
    const QRect rect = m_grid->chipRectOf(taskId);
    return rect.isNull() ? rect : rect.translated(m_grid->pos());
}

} // namespace tasks
