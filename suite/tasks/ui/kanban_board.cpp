/*
 * Draws one project's columns and cards in a single widget and turns mouse input into store calls.
 * rebuild() copies ids and geometry from the store's state into m_columns, and no column shows
 * until it has run. Painting and hit tests read that layout, then look up the task or column
 * record by id when they need its content. A press notes what was grabbed, moves past the
 * threshold drag it, and the release picks a drop, a selection or nothing. Changes are written to
 * the store, so the layout follows only through another rebuild().
 */
#include "kanban_board.h"

#include "board_painting.h"
#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

namespace tasks {
namespace {

// Vertical space between two cards; cardAt() finds no card there.
constexpr int kCardGap = 8;
// Space left and right of the cards inside a column, so a card is 280 - 2 * 8 = 264 pixels wide.
constexpr int kCardInset = 8;

// Inline rename of a column header: Enter or OK saves a non-blank title, Escape or
// Annuler leaves it as it was.
class RenameEditor : public QFrame
{
public:
    // The field is created without a parent in the initializer list; adding it to the layout below
    // makes this frame its owner. The save callback is kept until commit() runs it.
    RenameEditor(const frame::FrameContext &frame, const QString &title, std::function<void(const QString &)> save, QWidget *parent)
        : QFrame(parent), m_field(new QLineEdit(title)), m_save(std::move(save))
    {
        setObjectName(QStringLiteral("columnRename"));
        // The editor lies over the painted column header, which would show through without a
        // filled background.
        setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);
        m_field->setObjectName(QStringLiteral("columnRenameField"));
        auto *ok = primaryButton(text(frame, u"ok"), QStringLiteral("columnRenameOk"));
        auto *cancel = flatButton({}, text(frame, u"cancel"), QStringLiteral("columnRenameCancel"));
        layout->addWidget(m_field, 1);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        connect(m_field, &QLineEdit::returnPressed, this, &RenameEditor::commit);
        connect(ok, &QPushButton::clicked, this, &RenameEditor::commit);
        connect(cancel, &QPushButton::clicked, this, &RenameEditor::dismiss);
        // Key presses go to the focused field first, so Escape has to be caught there and not in
        // the frame.
        m_field->installEventFilter(this);
        m_field->selectAll();
    }
    QLineEdit *field() const { return m_field; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true ends the handling here, so the key press reaches neither the field nor
        // its parents.
        if (watched == m_field && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            dismiss();
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }

private:
    // A title of nothing but spaces is refused and the editor stays open, so the user can go on
    // typing or cancel.
    void commit()
    {
        const QString title = m_field->text().trimmed();
        if (title.isEmpty())
            return;
        // Copied to the stack so that the call no longer depends on the editor, which dismiss()
        // has by then marked for deletion.
        auto save = m_save;
        dismiss();
        save(title);
    }

    // Gone from the screen at once; deleted once the key or click that closed it is handled.
    void dismiss()
    {
        hide();
        deleteLater();
    }

    QLineEdit *m_field;
    std::function<void(const QString &)> m_save;
};

} // namespace

KanbanBoard::KanbanBoard(frame::FrameContext &frame, TasksStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("kanbanBoard"));
    // Without tracking, Qt sends move events only while a button is held, and the hover highlight
    // in mouseMoveEvent() would not work.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent() must fill the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Throws the old layout away and builds a new one. Pointers and references into m_columns, such as
// the result of cardAt(), are invalid afterwards.
void KanbanBoard::rebuild()
{
    const TasksState &state = m_store.state();
    // Scroll positions are carried over by column id, so they survive a change of column order. An
    // id that was not there before starts at 0.
    QHash<QString, int> oldScroll;
    for (const Column &column : m_columns)
        oldScroll.insert(column.id, column.scroll);
    m_columns.clear();
    QHash<QString, int> indexOf;
    for (const TaskColumn &column : state.projectColumns(state.selectedProjectId)) {
        indexOf.insert(column.id, int(m_columns.size()));
        m_columns.append({column.id, {}, 0, oldScroll.value(column.id)});
    }
    // Pinned first, then by order; ties keep the store's order.
    QList<QList<int>> members(m_columns.size());
    for (int i = 0; i < state.tasks.size(); ++i) {
        const Task &task = state.tasks.at(i);
        if (task.archived || task.projectId != state.selectedProjectId)
            continue;
        if (auto it = indexOf.constFind(task.columnId); it != indexOf.constEnd())
            members[*it].append(i);
    }
    for (int c = 0; c < m_columns.size(); ++c) {
        QList<int> &ids = members[c];
        std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
            const Task &x = state.tasks.at(a), &y = state.tasks.at(b);
            if (x.pinned != y.pinned)
                return x.pinned;
            return x.order < y.order;
        });
        // Cards are stacked from 0 with a gap after each: heights 100 and 60 give y = 0 and y =
        // 108.
        int y = 0;
        for (int i : ids) {
            const Task &task = state.tasks.at(i);
            const int h = cardHeight(task);
            m_columns[c].cards.append({task.id, y, h});
            y += h + kCardGap;
        }
        // The gap after the last card does not count: heights 100 and 60 end at y = 176, so the
        // content is 168 high. An empty column would give -8 and is held at 0.
        m_columns[c].contentHeight = std::max(0, y - kCardGap);
        // The old scroll may be too far now if cards have left the column.
        clampScroll(m_columns[c]);
    }
    // The scroll area gives the board the viewport's height and at least this width.
    setMinimumWidth(sizeHint().width());
    update();
}

// The extra slot is for the "new column" box after the last column. Three columns need 2 * 18 + 4
// * 294 = 1212 pixels.
QSize KanbanBoard::sizeHint() const
{
    const int n = int(m_columns.size());
    return {kMargin * 2 + (n + 1) * (kColumnWidth + kColumnGap), 400};
}

// Columns start every 280 + 14 = 294 pixels: 18, 312, 606. An index equal to the column count is
// allowed and gives the place of the "new column" box.
int KanbanBoard::columnX(int index) const { return kMargin + index * (kColumnWidth + kColumnGap); }

// The part of a column in which cards scroll, between header and footer. On a board 600 pixels
// high it starts at y = 64 and is 600 - 36 - 46 - 44 = 474 high.
QRect KanbanBoard::cardArea(int index) const
{
    return {columnX(index) + kCardInset, kMargin + kHeaderHeight, kColumnWidth - 2 * kCardInset,
            height() - 2 * kMargin - kHeaderHeight - kFooterHeight};
}

// Turns a card's place in the column's content into widget coordinates. With the area at y = 64, a
// card at 216 and a scroll of 100 it lands at 64 + 216 - 100 = 180.
QRect KanbanBoard::cardRectIn(int index, const Card &card) const
{
    const QRect area = cardArea(index);
    return {area.x(), area.y() + card.y - m_columns.at(index).scroll, area.width(), card.height};
}

// The column's resting place, even while it is being dragged. An unknown id gives a null
// rectangle, which the helpers below test for and pass on.
QRect KanbanBoard::columnRect(const QString &columnId) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).id == columnId)
            return {columnX(i), kMargin, kColumnWidth, height() - 2 * kMargin};
    return {};
}

// The offsets are the same as those of the grip in paintHeader(); change both together, or the
// drag will start beside the drawn grip.
QRect KanbanBoard::handleRect(const QString &columnId) const
{
    const QRect column = columnRect(columnId);
    return column.isNull() ? QRect() : QRect(column.x() + 6, column.y() + 12, 18, 22);
}

// Matches the dots drawn by paintHeader(). Besides the hit test, its bottom left corner places the
// popup menu.
QRect KanbanBoard::menuRect(const QString &columnId) const
{
    const QRect column = columnRect(columnId);
    return column.isNull() ? QRect() : QRect(column.right() - 32, column.y() + 9, 26, 28);
}

// Has to agree with the rectangle paintColumn() uses for the "add task" label.
QRect KanbanBoard::addTaskRect(const QString &columnId) const
{
    const QRect column = columnRect(columnId);
    return column.isNull() ? QRect() : QRect(column.x() + kCardInset, column.bottom() - kFooterHeight + 6, column.width() - 2 * kCardInset, kFooterHeight - 12);
}

QRect KanbanBoard::newColumnRect() const
{
    return {columnX(int(m_columns.size())), kMargin, kColumnWidth, 48};
}

// Searches every card of every column. A card scrolled out of view still gets a rectangle, which
// then lies outside the card area.
QRect KanbanBoard::cardRect(const QString &taskId) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        for (const Card &card : m_columns.at(i).cards)
            if (card.taskId == taskId)
                return cardRectIn(i, card);
    return {};
}

QStringList KanbanBoard::cardOrder(const QString &columnId) const
{
    QStringList ids;
    for (const Column &column : m_columns)
        if (column.id == columnId)
            for (const Card &card : column.cards)
                ids.append(card.taskId);
    return ids;
}

// A positive dy moves further down the list. The result is clamped, so a large value simply goes
// to the end, and an unknown id scrolls nothing.
void KanbanBoard::scrollColumn(const QString &columnId, int dy)
{
    for (Column &column : m_columns)
        if (column.id == columnId) {
            column.scroll += dy;
            clampScroll(column);
        }
    update();
}

// Keeps the scroll between 0 and the height that does not fit: with 900 pixels of content and 474
// visible, 500 becomes 426. The inner max keeps the upper bound from falling below 0 for short
// columns, as std::clamp requires.
void KanbanBoard::clampScroll(Column &column)
{
    const int visible = height() - 2 * kMargin - kHeaderHeight - kFooterHeight;
    column.scroll = std::clamp(column.scroll, 0, std::max(0, column.contentHeight - visible));
}

// Each column also owns half the gap on both sides, so there is no dead strip between neighbours:
// column 0 takes x = 11 to 304 and column 1 begins at 305. Only x counts, and -1 means no column.
int KanbanBoard::columnIndexAt(const QPoint &pos) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (pos.x() >= columnX(i) - kColumnGap / 2 && pos.x() < columnX(i) + kColumnWidth + kColumnGap / 2)
            return i;
    return -1;
}

// Accepts index -1, so the result of columnIndexAt() can be passed straight in. The pointer refers
// to m_columns and must not be kept across a rebuild().
const KanbanBoard::Card *KanbanBoard::cardAt(int index, const QPoint &pos) const
{
    if (index < 0 || !cardArea(index).contains(pos))
        return nullptr;
    const Column &column = m_columns.at(index);
    const int y = pos.y() - cardArea(index).y() + column.scroll;
    // The cards are in order of y, so a binary search finds the first one that ends at or below
    // the point. For cards at 0 to 100 and 108 to 168, y = 104 finds the second, and the test
    // after it rejects the point as lying in the gap.
    auto it = std::lower_bound(column.cards.cbegin(), column.cards.cend(), y,
                               [](const Card &card, int value) { return card.y + card.height < value; });
    if (it != column.cards.cend() && y >= it->y && y <= it->y + it->height)
        return &*it;
    return nullptr;
}

// Adds up the rows a card needs, starting from its wrapped title, or the "untitled" text if it has
// none. The result is fixed at rebuild() and is the height the card is later painted in, so a new
// kind of row has to be counted here too.
int KanbanBoard::cardHeight(const Task &task) const
{
    int h = 2 * kCardPadding + titleHeight(font(), task.title.isEmpty() ? text(m_frame, u"untitled") : task.title,
                                          kColumnWidth - 2 * kCardInset - 2 * kCardPadding);
    if (task.priority != QLatin1String("none") || task.pinned || !task.reminder.isEmpty() || !task.recurrence.isEmpty()
        || !task.blockedBy.isEmpty())
        h += kBadgeRow + kRowGap;
    if (!task.tags.isEmpty())
        h += kBadgeRow + kRowGap;
    // Subtasks count twice: they are a reason for this meta row and also add the progress row
    // below.
    if (!task.dueDate.isEmpty() || !task.assignee.isEmpty() || !task.timeEntries.isEmpty() || !task.comments.isEmpty()
        || !task.subtasks.isEmpty())
        h += kMetaRow + kRowGap;
    if (!task.subtasks.isEmpty())
        h += kProgressRow + kRowGap;
    return h;
}

// A taller board shows more of each column, which lowers the largest allowed scroll.
void KanbanBoard::resizeEvent(QResizeEvent *)
{
    for (Column &column : m_columns)
        clampScroll(column);
}

void KanbanBoard::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(event->rect(), frame::theme::background());
    const TasksState &state = m_store.state();
    if (m_columns.isEmpty()) {
        p.setPen(frame::theme::mutedText());
        // Centred in the upper two thirds, so on a board 600 pixels high the text sits around y =
        // 200.
        p.drawText(rect().adjusted(0, 0, 0, -height() / 3), Qt::AlignCenter, text(m_frame, u"noColumns"));
    }
    for (int i = 0; i < m_columns.size(); ++i)
        if (event->rect().intersects(QRect(columnX(i), 0, kColumnWidth, height())))
            paintColumn(p, i, event->rect());
    // "Nouvelle colonne"
    const QRect add = newColumnRect();
    p.setPen(QPen(frame::theme::border(), 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(add).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.setPen(frame::theme::mutedText());
    p.drawText(add, Qt::AlignCenter, QStringLiteral("+  ") + text(m_frame, u"newColumn"));
    // The dragged card or column follows the pointer.
    if (m_dragging && !m_pressTask.isEmpty()) {
        if (const Task *task = state.task(m_pressTask)) {
            const QRect lifted = liftedRect();
            p.setOpacity(0.96);
            p.save();
            // Rotation in QPainter turns about the origin, so the origin is moved to the card's
            // centre for the tilt and back again afterwards.
            p.translate(lifted.center());
            p.rotate(2);
            p.translate(-lifted.center());
            paintCard(p, *task, lifted, true);
            p.restore();
        }
    }
}

void KanbanBoard::paintColumn(QPainter &p, int index, const QRect &clip)
{
    const TasksState &state = m_store.state();
    const Column &column = m_columns.at(index);
    // The layout holds only the id; a column that has left the store since the last rebuild() is
    // skipped.
    const TaskColumn *record = state.column(column.id);
    if (!record)
        return;
    QRect rect(columnX(index), kMargin, kColumnWidth, height() - 2 * kMargin);
    const bool movingThis = m_dragging && m_pressColumn == column.id;
    if (movingThis)
        rect.moveLeft(m_dragPos.x() - m_grabOffset.x());
    p.setPen(Qt::NoPen);
    p.setBrush(columnFill());
    p.drawRoundedRect(rect, 14, 14);
    paintHeader(p, *record, QRect(rect.x(), rect.y(), rect.width(), kHeaderHeight), int(column.cards.size()));

    // Shifts the card area by as much as the column itself was shifted, so the cards travel with a
    // dragged column. At rest the shift is 0.
    const QRect area = cardArea(index).translated(rect.x() - columnX(index), 0);
    p.save();
    p.setClipRect(area.adjusted(-4, 0, 4, 0).intersected(clip.adjusted(-kColumnWidth, 0, kColumnWidth, 0)));
    if (column.cards.isEmpty()) {
        QRect hint(area.x(), area.y(), area.width(), 72);
        p.setPen(QPen(frame::theme::border(), 1.2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(hint).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.setPen(frame::theme::mutedText());
        p.drawText(hint, Qt::AlignCenter, text(m_frame, u"dropHere"));
    }
    const int top = column.scroll, bottom = column.scroll + area.height();
    // Starts at the first card that reaches the visible part and stops at the first one below it,
    // so the cost depends on what is visible. Cards 100 high at 0, 108, 216 and 324 with a scroll
    // of 300 start with the third, which ends at 316.
    auto first = std::lower_bound(column.cards.cbegin(), column.cards.cend(), top,
                                  [](const Card &card, int value) { return card.y + card.height < value; });
    for (auto it = first; it != column.cards.cend() && it->y <= bottom; ++it) {
        const Task *task = state.task(it->taskId);
        if (!task)
            continue;
        const QRect card(area.x(), area.y() + it->y - column.scroll, area.width(), it->height);
        // The margin keeps cards that lie just beyond the exposed rectangle in the drawing, with
        // more room at the bottom than on the other sides.
        if (!card.adjusted(-4, -4, 4, 8).intersects(clip))
            continue;
        if (m_dragging && it->taskId == m_pressTask) {
            // The card's place while it is lifted.
            p.setPen(QPen(frame::theme::step("indigo-400"), 1.5, Qt::DashLine));
            p.setBrush(frame::theme::isDark() ? QColor(99, 102, 241, 40) : QColor(99, 102, 241, 22));
            p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            continue;
        }
        paintCard(p, *task, card, false);
    }
    // Lifts the clip of the card area, which would otherwise cut off the footer label.
    p.restore();

    const QRect add(rect.x() + kCardInset, rect.bottom() - kFooterHeight + 6, rect.width() - 2 * kCardInset, kFooterHeight - 12);
    p.setPen(frame::theme::mutedText());
    p.drawText(add.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("+  ") + text(m_frame, u"addTask"));
}

void KanbanBoard::paintHeader(QPainter &p, const TaskColumn &column, const QRect &rect, int count)
{
    paintGrip(p, QRect(rect.x() + 6, rect.y() + 12, 18, 22), frame::theme::mutedText());
    const QColor dot = hexColor(column.color);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QPointF(rect.x() + 32, rect.center().y() + 1), 5, 5);
    QFont bold = font();
    bold.setPixelSize(13);
    bold.setWeight(QFont::DemiBold);
    p.setFont(bold);
    p.setPen(frame::theme::text());
    // With a limit the pill shows count and limit, such as 3/5, otherwise the count alone. It
    // turns red only above the limit: 5/5 is still grey, 6/5 is red.
    const QString countText = column.wipLimit ? QStringLiteral("%1/%2").arg(count).arg(*column.wipLimit) : QString::number(count);
    const bool over = column.wipLimit && count > *column.wipLimit;
    QFont small = font();
    small.setPixelSize(11);
    small.setWeight(QFont::DemiBold);
    const int pillWidth = QFontMetrics(small).horizontalAdvance(countText) + 14;
    // Leaves 44 pixels for grip and dot on the left and 44 on the right for the menu dots and
    // spacing. A pill of 30 pixels in a 280 pixel column leaves 162 for the title.
    const int titleWidth = rect.width() - 44 - pillWidth - 44;
    const QString title = QFontMetrics(bold).elidedText(column.title, Qt::ElideRight, titleWidth);
    p.drawText(QRect(rect.x() + 44, rect.y(), titleWidth, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    // Measured on the elided title, so the pill follows directly after a short title and never
    // starts beyond the space reserved for a long one.
    const int titleEnd = rect.x() + 44 + QFontMetrics(bold).horizontalAdvance(title) + 8;
    const QRect pill(titleEnd, rect.center().y() - 9, pillWidth, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(over ? frame::theme::step("red-500") : (frame::theme::isDark() ? frame::theme::step("slate-700") : frame::theme::step("slate-200")));
    p.drawRoundedRect(pill, 9.5, 9.5);
    p.setFont(small);
    p.setPen(over ? QColor(Qt::white) : frame::theme::mutedText());
    p.drawText(pill, Qt::AlignCenter, countText);
    // The painter is not saved here, so the widget's font is put back for the labels paintColumn()
    // draws next.
    p.setFont(font());
    paintDots(p, QRect(rect.right() - 32, rect.y() + 9, 26, 28), frame::theme::mutedText());
}

void KanbanBoard::paintCard(QPainter &p, const Task &task, const QRect &rect, bool lifted)
{
    CardPainter painter{m_frame, m_store.state(), font(), today()};
    painter.paint(p, task, rect, lifted || task.id == m_hoverTask, lifted);
}

// Clears the previous press first, then tests the areas in turn. Only a column's handle or a card
// leaves something in m_pressColumn or m_pressTask, so only these two can start a drag.
void KanbanBoard::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_pressPos = pos;
    m_pressTask.clear();
    m_pressColumn.clear();
    const int index = columnIndexAt(pos);
    if (event->button() == Qt::RightButton) {
        if (const Card *card = cardAt(index, pos))
            Q_EMIT contextMenuRequested(card->taskId, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Has to come before the test for a missing column, since this box lies past the last column,
    // where columnIndexAt() returns -1.
    if (newColumnRect().contains(pos)) {
        Q_EMIT newColumnRequested();
        return;
    }
    if (index < 0)
        return;
    const QString columnId = m_columns.at(index).id;
    if (menuRect(columnId).contains(pos)) {
        showColumnMenu(columnId);
        return;
    }
    if (handleRect(columnId).contains(pos)) {
        m_pressColumn = columnId;
        m_grabOffset = pos - columnRect(columnId).topLeft();
        return;
    }
    if (addTaskRect(columnId).contains(pos)) {
        m_store.createTask(m_store.state().selectedProjectId, columnId);
        return;
    }
    if (const Card *card = cardAt(index, pos)) {
        m_pressTask = card->taskId;
        // The distance from the card's corner to the pointer, so the card does not jump when
        // lifted. Pressing at (150, 220) on a card at (26, 200) gives (124, 20); with the pointer
        // at (400, 300) the card is drawn at (276, 280).
        m_grabOffset = pos - cardRect(card->taskId).topLeft();
        // Noted at the press, because moveLive() may change the task's column several times before
        // the drop.
        m_originColumn = columnId;
        m_originIndex = storeIndex(card->taskId);
    }
}

void KanbanBoard::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Nothing is held, so this move only updates the hovered card and the cursor, and redraws only
    // when the hovered card changes.
    if (!(event->buttons() & Qt::LeftButton) || (m_pressTask.isEmpty() && m_pressColumn.isEmpty())) {
        const Card *card = cardAt(columnIndexAt(pos), pos);
        const QString hover = card ? card->taskId : QString();
        if (hover != m_hoverTask) {
            m_hoverTask = hover;
            update();
        }
        setCursor(card ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    // The distance is the sum of both axes: 5 across and 2 down is still a click, 5 and 3 starts
    // the drag. Once started it is not tested again, so returning to the start does not cancel it.
    if (!m_dragging && (pos - m_pressPos).manhattanLength() < kDragThreshold)
        return;
    const bool started = !m_dragging;
    // Must be taken before m_dragPos changes, as it is the area where the card was last drawn.
    const QRect before = liftedRect();
    const QRect columnBefore(m_dragPos.x() - m_grabOffset.x(), 0, kColumnWidth, height());
    m_dragging = true;
    m_dragPos = pos;
    setCursor(Qt::ClosedHandCursor);
    if (!m_pressTask.isEmpty()) {
        // The board is drawn again when the card changes column (moveTask rebuilds it);
        // otherwise only where the lifted card was and is.
        const QString column = m_store.state().task(m_pressTask) ? m_store.state().task(m_pressTask)->columnId : QString();
        moveLive(pos);
        const Task *moved = m_store.state().task(m_pressTask);
        // The first step redraws everything, because `before` was computed from a position left
        // over from earlier and the card's old place must become an outline.
        if (started || !moved || moved->columnId != column)
            update();
        else
            update(before.united(liftedRect()).adjusted(-12, -12, 12, 16));
    } else {
        // Only the strip the column leaves and the one it enters.
        update(columnBefore.united(QRect(pos.x() - m_grabOffset.x(), 0, kColumnWidth, height())).adjusted(-20, 0, 20, 0));
    }
}

// The card keeps its own size while lifted. If the board has no such card, a default of 280 by 120
// is used.
QRect KanbanBoard::liftedRect() const
{
    const QRect home = cardRect(m_pressTask);
    return QRect(m_dragPos - m_grabOffset, home.isNull() ? QSize(kColumnWidth, 120) : home.size());
}

void KanbanBoard::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const bool dragged = m_dragging;
    const QString taskId = m_pressTask;
    // Cleared before the drop, so a repaint caused by it no longer draws a lifted card. The
    // pressed ids are cleared only after it, because dropCard() and dropColumn() still read them.
    m_dragging = false;
    setCursor(Qt::ArrowCursor);
    if (dragged && !m_pressColumn.isEmpty())
        dropColumn(pos);
    else if (dragged && !taskId.isEmpty())
        dropCard(pos);
    else if (!taskId.isEmpty() && event->button() == Qt::LeftButton)
        m_store.selectTask(taskId);
    m_pressTask.clear();
    m_pressColumn.clear();
    update();
}

void KanbanBoard::leaveEvent(QEvent *)
{
    if (!m_hoverTask.isEmpty()) {
        m_hoverTask.clear();
        update();
    }
}

// One notch of a common wheel is 120 units and scrolls 60 pixels. Events without a vertical part,
// or outside the columns, are ignored so that the surrounding scroll area can take them.
void KanbanBoard::wheelEvent(QWheelEvent *event)
{
    const int index = columnIndexAt(event->position().toPoint());
    if (index < 0 || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    Column &column = m_columns[index];
    column.scroll -= event->angleDelta().y() / 2;
    clampScroll(column);
    update(QRect(columnX(index), 0, kColumnWidth, height()));
}

// Acts only when the pointer enters another column; a new position within the same column is
// settled at the drop. The card count of the target, which does not hold the card yet, is the
// index of its end.
void KanbanBoard::moveLive(const QPoint &pos)
{
    const int index = columnIndexAt(pos);
    const Task *task = m_store.state().task(m_pressTask);
    if (index < 0 || !task || m_columns.at(index).id == task->columnId)
        return;
    // Copied out of m_columns, since moveTask() leads to a rebuild that replaces the list.
    const QString target = m_columns.at(index).id;
    // The blockers' question waits for the drop.
    if (!m_store.blockerQuestion(m_pressTask, target).isEmpty())
        return;
    m_store.moveTask(m_pressTask, target, int(m_columns.at(index).cards.size()));
}

// Finds the drop position as shown, converts it into the store's order and requests the move.
// Outside every column it does nothing, so the card stays in the column moveLive() last gave it.
void KanbanBoard::dropCard(const QPoint &pos)
{
    const int index = columnIndexAt(pos);
    if (index < 0)
        return;
    const Column &column = m_columns.at(index);
    // Positions are counted without the dragged card, as storeIndex() also does.
    QStringList others;
    for (const Card &card : column.cards)
        if (card.taskId != m_pressTask)
            others.append(card.taskId);
    int at = int(others.size());
    if (const Card *card = cardAt(index, pos); card && card->taskId != m_pressTask)
        at = int(others.indexOf(card->taskId));
    // Store order counts non-archived tasks by `order`; pinned ones are shown first but
    // keep their place in that order.
    const TasksState &state = m_store.state();
    QList<const Task *> byOrder;
    for (const QString &id : others)
        if (const Task *t = state.task(id))
            byOrder.append(t);
    std::stable_sort(byOrder.begin(), byOrder.end(), [](const Task *a, const Task *b) { return a->order < b->order; });
    // Without a card under the pointer this stays the list's size, which means the end. Take P
    // (pinned, order 5), A (1) and B (2), shown as P, A, B: dropping on A gives at = 1, but by
    // order the list is A, B, P, so the target is 0.
    int target = int(byOrder.size());
    if (at < others.size())
        for (int i = 0; i < byOrder.size(); ++i)
            if (byOrder.at(i)->id == others.at(at))
                target = i;
    const Task *task = state.task(m_pressTask);
    // In A, B, C, dropping B on C gives at = 1 in the list without B, which equals B's own index
    // in the full list, so nothing moves. The store's index must agree as well, since pinned cards
    // can make the two differ.
    if (task && task->columnId == column.id && cardOrder(column.id).indexOf(m_pressTask) == at && at == target)
        return; // dropped where it was
    moveWithQuestion(m_pressTask, column.id, target);
}

void KanbanBoard::moveWithQuestion(const QString &taskId, const QString &columnId, int index)
{
    const QString question = m_store.blockerQuestion(taskId, columnId);
    if (question.isEmpty()) {
        m_store.moveTask(taskId, columnId, index);
        return;
    }
    // A refusal puts the card back where the drag began, whatever it hovered on the way.
    m_frame.dialogs.confirm(
        question, [this, taskId, columnId, index] { m_store.moveTask(taskId, columnId, index, [](const QString &) { return true; }); },
        [this, taskId, origin = m_originColumn, at = m_originIndex] { putBack(taskId, origin, at); });
}

// Looks the task up again, since it may have gone while the question was open, and writes nothing
// if it is already in its old place.
void KanbanBoard::putBack(const QString &taskId, const QString &columnId, int index)
{
    const Task *task = m_store.state().task(taskId);
    if (task && (task->columnId != columnId || storeIndex(taskId) != index))
        m_store.moveTask(taskId, columnId, index);
}

// Counts the non-archived cards of the same column with a smaller order, leaving out the task
// itself: with orders 10, 20 and 30 the middle card has index 1. An unknown task gives 0.
int KanbanBoard::storeIndex(const QString &taskId) const
{
    const TasksState &state = m_store.state();
    const Task *task = state.task(taskId);
    if (!task)
        return 0;
    int before = 0;
    for (const Task &other : state.tasks)
        if (!other.archived && other.columnId == task->columnId && other.id != taskId && other.order < task->order)
            ++before;
    return before;
}

void KanbanBoard::dropColumn(const QPoint &pos)
{
    QStringList ids;
    for (const Column &column : m_columns)
        ids.append(column.id);
    const int from = int(ids.indexOf(m_pressColumn));
    // The slot under the dragged column's centre decides, not the pointer. With its left edge at
    // 330 the centre is 470, and (470 - 18) / 294 gives slot 1. Beyond either end the result is
    // clamped to the first or last slot.
    const int centre = pos.x() - m_grabOffset.x() + kColumnWidth / 2;
    const int to = std::clamp((centre - kMargin) / (kColumnWidth + kColumnGap), 0, int(ids.size()) - 1);
    if (from < 0 || from == to)
        return;
    ids.move(from, to);
    m_store.reorderColumns(m_store.state().selectedProjectId, ids);
}

void KanbanBoard::showColumnMenu(const QString &columnId)
{
    const TaskColumn *column = m_store.state().column(columnId);
    if (!column)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("columnMenu"));
    // popup() returns at once, so the menu must delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(text(m_frame, u"rename"), this, [this, columnId] { startRename(columnId); });
    // Copied for the question, as the record may have changed or gone by the time the action is
    // chosen.
    const QString title = column->title;
    menu->addAction(text(m_frame, u"delete"), this, [this, columnId, title] {
        m_frame.dialogs.confirm(text(m_frame, u"deleteColumnQuestion", {{QStringLiteral("title"), title}}),
                                [this, columnId] { m_store.deleteColumn(columnId); });
    });
    menu->popup(mapToGlobal(menuRect(columnId).bottomLeft()));
}

// An unknown column returns early and leaves an open editor alone.
void KanbanBoard::startRename(const QString &columnId)
{
    const TaskColumn *column = m_store.state().column(columnId);
    if (!column)
        return;
    // Allows one editor at a time. The QPointer turns null when an editor deletes itself, and
    // deleting null does nothing.
    delete m_renameEditor;
    auto *editor = new RenameEditor(m_frame, column->title, [this, columnId](const QString &title) {
        m_store.updateColumn(columnId, {{QStringLiteral("title"), title}});
    }, this);
    const QRect header = columnRect(columnId);
    // Covers the header with a margin of 4 pixels. The position is set once and does not follow a
    // later change of the layout.
    editor->setGeometry(header.x() + 4, header.y() + 4, header.width() - 8, kHeaderHeight - 4);
    editor->show();
    editor->field()->setFocus();
    m_renameEditor = editor;
}

} // namespace tasks
