/*
 * Shows six weeks of a month with bars, listed entries and a line counting what didn't fit, and
 * handles hovering, clicking and dragging on them. setContent stores the content and computes the
 * layout, and rebuildHits turns that into rectangles with their text. Painting and the mouse
 * handlers read the same m_hits list, so what is drawn is also what can be clicked. Hits refer to
 * occurrences by index into m_content, so content, layout and hits have to be renewed together and
 * in that order. The view changes no event itself; it emits signals for its owner to act on.
 */
#include "month_view.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/frame/ui/theme/theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace calendar {

namespace {

// The entry itself is 17 high, which leaves a gap of 2.
constexpr int kEntryStep = 19; // a listed entry and its gap
constexpr int kMoreHeight = 16;

} // namespace

MonthView::MonthView(QWidget *parent) : CalendarViewWidget(parent)
{
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // go unnoticed.
    setMouseTracking(true);
    setObjectName(QStringLiteral("monthView"));
}

// The layout is computed from the stored copy, because its indices are later used on
// m_content.occurrences.
void MonthView::setContent(const ViewContent &content)
{
    m_content = content;
    m_layout = layout::layoutMonth(m_content.occurrences, period::monthGridStart(content.currentDate, content.weekStartsMonday));
    rebuildHits();
    update();
}

int MonthView::numberColumn() const { return m_content.showWeekNumbers ? 20 : 0; }

// Both edges are truncated from the exact grid lines, so a cell ends where the next one begins and
// no gap appears. With a width of 200 and no number column, column 0 covers 0 to 28 and column 1
// covers 28 to 57, making them 28 and 29 wide.
QRect MonthView::cellRect(int cell) const
{
    const int row = cell / 7;
    const int column = cell % 7;
    const int left = numberColumn();
    const double width = (this->width() - left) / 7.0;
    const double height = (this->height() - headerHeight()) / 6.0;
    const int x0 = left + int(column * width);
    const int x1 = left + int((column + 1) * width);
    const int y0 = headerHeight() + int(row * height);
    const int y1 = headerHeight() + int((row + 1) * height);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

int MonthView::cellAt(QPoint pos) const
{
    for (int cell = 0; cell < 42; ++cell)
        if (cellRect(cell).contains(pos))
            return cell;
    // The weekday header and the week number column belong to no cell.
    return -1;
}

// Needs m_layout and the current widget size, so it runs after each new layout and each resize.
// Bars are added before the listed entries, and hitAt returns the first match, so a bar would win
// where the two overlap.
void MonthView::rebuildHits()
{
    m_hits.clear();
    m_hiddenCount = QList<int>(42, 0);
    if (m_layout.cellEntries.size() != 42)
        return; // laid out before any content
    // A bar stays within one row, so both of its ends use the same row number: columns 2 to 4 of
    // row 1 run from cell 9 to cell 11.
    for (const layout::MonthBar &bar : m_layout.bars) {
        const QRect first = cellRect(bar.row * 7 + bar.firstColumn);
        const QRect last = cellRect(bar.row * 7 + bar.lastColumn);
        const int top = first.top() + layout::kBarTop + bar.lane * layout::kLaneHeight;
        // A rounded end is drawn 4 pixels inside its cell, while a flat end reaches the cell's
        // edge. The rectangle includes its bottom-right point, hence the - 1 on the height.
        const QRect rect(QPoint(first.left() + (bar.roundedStart ? 4 : 0), top),
                         QPoint(last.right() - (bar.roundedEnd ? 4 : 0), top + layout::kBarHeight - 1));
        m_hits.append({rect, Kind::Bar, bar.index, dayOf(bar.row * 7 + bar.firstColumn), m_content.occurrences[bar.index].event.title,
                       bar.roundedStart, bar.roundedEnd});
    }
    for (int cell = 0; cell < 42; ++cell) {
        const QRect box = cellRect(cell);
        const QList<int> &entries = m_layout.cellEntries[cell];
        // The offset depends on the row, not the cell, so the lists of one week start at the same
        // height.
        int y = box.top() + m_layout.listTop(cell / 7);
        // As many as the cell holds, keeping room for the "+N" line when some are left.
        const int room = box.bottom() - 2 - y;
        int shown = int(qMin<qsizetype>(entries.size(), layout::kMaxListed));
        // With three entries and a room of 50, 3 * 19 = 57 doesn't fit, so (50 - 16) / 19 = 1 is
        // listed and two are hidden. With two entries and a room of 40, 38 fits and no extra line
        // is needed. The bounds turn a negative result in a very low cell into 0 and keep the
        // count from rising above the first limit.
        if (shown * kEntryStep > room || shown < entries.size())
            shown = qBound(0, (room - kMoreHeight) / kEntryStep, shown);
        for (int i = 0; i < shown; ++i) {
            const EventOccurrence &occurrence = m_content.occurrences[entries[i]];
            QString text = occurrence.event.title;
            if (!occurrence.allDay())
                text = clockText(occurrence.startWall) + QLatin1Char(' ') + text;
            // Timed entries carry their start time in the text, all-day ones only the title.
            m_hits.append({QRect(box.left() + 4, y, box.width() - 8, 17), Kind::Entry, entries[i], dayOf(cell), text, false, false});
            y += kEntryStep;
        }
        if (entries.size() > shown) {
            m_hiddenCount[cell] = int(entries.size()) - shown;
            QString text = m_content.moreTemplate;
            text.replace(QStringLiteral("{n}"), QString::number(m_hiddenCount[cell]));
            // The index -1 marks a hit without an occurrence. Code that looks up
            // m_content.occurrences has to rule it out first.
            m_hits.append({QRect(box.left() + 4, y, box.width() - 8, kMoreHeight), Kind::More, -1, dayOf(cell), text, false, false});
        }
    }
}

// The pointer leads into m_hits and is valid only until the next rebuildHits, so use it at once
// and don't store it.
const MonthView::Hit *MonthView::hitAt(QPoint pos) const
{
    for (const Hit &hit : m_hits)
        if (hit.rect.contains(pos))
            return &hit;
    return nullptr;
}

// Gives the first rectangle found, so an occurrence with bars in several weeks yields the earliest
// one in the list. One that is hidden behind the count line has no hit and yields a null
// rectangle.
QRect MonthView::entryRect(const QString &occurrenceId) const
{
    for (const Hit &hit : m_hits)
        if (hit.index >= 0 && m_content.occurrences[hit.index].id() == occurrenceId)
            return hit.rect;
    return {};
}

// Lists the visible texts from top to bottom, including the count line but not the bars.
QStringList MonthView::cellTexts(QDate day) const
{
    QStringList out;
    for (const Hit &hit : m_hits)
        if (hit.kind != Kind::Bar && hit.day == day)
            out.append(hit.text);
    return out;
}

void MonthView::resizeEvent(QResizeEvent *event)
{
    CalendarViewWidget::resizeEvent(event);
    // The layout works in rows, columns and lanes and stays valid, but the rectangles and the
    // number of entries that fit depend on the size.
    rebuildHits();
}

// Paints from back to front: header, cells with their numbers, week numbers, then the hits. The
// hits come last so that a bar covers the grid lines between the days it spans.
void MonthView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), frame::theme::surface());
    const QColor line = calcolors::gridLine();
    QFont base = font();
    base.setPixelSize(12);

    // Weekday header.
    QFont header = base;
    header.setWeight(QFont::DemiBold);
    header.setCapitalization(QFont::AllUppercase);
    header.setPixelSize(11);
    p.setFont(header);
    p.setPen(frame::theme::mutedText());
    for (int column = 0; column < 7; ++column) {
        const QRect cell = cellRect(column);
        // The names are looked up from the dates in the first row, so they follow the start of the
        // week.
        const QDate day = dayOf(column);
        p.drawText(QRect(cell.left(), 0, cell.width(), headerHeight()), Qt::AlignCenter,
                   weekdayFromList(m_content.weekdaysShort, day));
    }
    p.setPen(line);
    p.drawLine(0, headerHeight() - 1, width(), headerHeight() - 1);

    for (int cell = 0; cell < 42; ++cell) {
        const QRect box = cellRect(cell);
        const QDate day = dayOf(cell);
        const bool otherMonth = day.month() != m_content.currentDate.month();
        if (otherMonth)
            p.fillRect(box, calcolors::faintFill());
        // Marks the day under the pointer during a drag. The low alpha of 40 lets the cell beneath
        // show through.
        if (m_dragging && cell == m_dropCell)
            p.fillRect(box, QColor(calcolors::current().red(), calcolors::current().green(), calcolors::current().blue(), 40));
        p.setPen(line);
        p.drawLine(box.topRight(), box.bottomRight());
        p.drawLine(box.bottomLeft(), box.bottomRight());

        QFont number = base;
        number.setPixelSize(12);
        number.setWeight(QFont::Medium);
        p.setFont(number);
        const QRect circle(box.left() + 6, box.top() + 4, 22, 22);
        if (day == m_content.today) {
            p.setPen(Qt::NoPen);
            p.setBrush(calcolors::today());
            p.drawEllipse(circle);
            p.setPen(Qt::white);
        } else {
            QColor pen = frame::theme::text();
            if (otherMonth)
                pen = frame::theme::mutedText();
            p.setPen(pen);
        }
        p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));
    }

    if (m_content.showWeekNumbers) {
        p.setFont(base);
        p.setPen(frame::theme::mutedText());
        for (int row = 0; row < 6; ++row) {
            const QRect first = cellRect(row * 7);
            p.drawText(QRect(0, first.top() + 6, numberColumn(), 16), Qt::AlignCenter,
                       QString::number(period::isoWeek(dayOf(row * 7))));
        }
        p.setPen(line);
        p.drawLine(numberColumn() - 1, headerHeight(), numberColumn() - 1, height());
    }

    for (const Hit &hit : m_hits) {
        // Handled first and left with continue, because its index of -1 must not reach the lookup
        // below.
        if (hit.kind == Kind::More) {
            QFont more = base;
            more.setPixelSize(11);
            more.setWeight(QFont::DemiBold);
            p.setFont(more);
            p.setPen(frame::theme::mutedText());
            p.drawText(hit.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, hit.text);
            continue;
        }
        const EventOccurrence &occurrence = m_content.occurrences[hit.index];
        const QString &color = occurrence.event.color;
        const bool hovered = occurrence.id() == m_hoverId;
        QFont text = base;
        text.setPixelSize(11);
        text.setWeight(QFont::Medium);
        p.setFont(text);
        if (hit.kind == Kind::Bar) {
            QColor fill = calcolors::chip(color);
            if (hovered)
                fill = fill.darker(110);
            // Only the true ends are rounded; a flat side shows that the bar goes on in another
            // row.
            p.fillPath(barShape(hit.rect, 4, hit.roundLeft, hit.roundRight), fill);
            p.setPen(Qt::white);
            // The text width of 10 less than the bar equals the insets of 6 and 4, so the ellipsis
            // falls inside the bar.
            p.drawText(hit.rect.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(hit.text, Qt::ElideRight, hit.rect.width() - 10));
            continue;
        }
        // An all-day occurrence in the list gets a tinted box, a timed one a coloured dot before
        // its text.
        if (occurrence.allDay()) {
            p.setPen(Qt::NoPen);
            p.setBrush(hovered ? calcolors::tint(color).darker(108) : calcolors::tint(color));
            p.drawRoundedRect(hit.rect, 4, 4);
            p.setPen(calcolors::onTint(color));
            p.drawText(hit.rect.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(hit.text, Qt::ElideRight, hit.rect.width() - 10));
        } else {
            if (hovered) {
                p.setPen(Qt::NoPen);
                p.setBrush(calcolors::hoverFill());
                p.drawRoundedRect(hit.rect, 4, 4);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(calcolors::chip(color));
            p.drawEllipse(QPointF(hit.rect.left() + 5, hit.rect.center().y() + 0.5), 3, 3);
            p.setPen(frame::theme::text());
            // Starts at 13 to clear the dot, which spans 2 to 8; with 2 kept free on the right,
            // that makes the 15 taken off the text width.
            p.drawText(hit.rect.adjusted(13, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(hit.text, Qt::ElideRight, hit.rect.width() - 15));
        }
    }
}

void MonthView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const Hit *hit = hitAt(pos);
    if (event->button() == Qt::RightButton) {
        // Tasks and the count line have no context menu.
        if (hit && hit->index >= 0 && !m_content.occurrences[hit->index].isTask)
            Q_EMIT eventContextMenu(m_content.occurrences[hit->index].id(), event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Kept as an index found by pointer subtraction, with -1 for a press on no hit. Move and
    // release both start from this value.
    m_pressed = hit ? int(hit - m_hits.constData()) : -1;
    m_pressPos = pos;
    m_dragging = false;
    // A press on the free part of a cell asks for a new event straight away, without waiting for
    // the release. The date is sent without a time.
    if (!hit) {
        const int cell = cellAt(pos);
        if (cell >= 0)
            Q_EMIT newEventAt(dayOf(cell).toString(Qt::ISODate));
    }
}

// Works in two modes: with a pressed hit it only deals with dragging and returns, otherwise it
// tracks what is under the pointer.
void MonthView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)) {
        const Hit &hit = m_hits[m_pressed];
        const bool draggable = hit.index >= 0 && !m_content.occurrences[hit.index].isTask;
        // A drag needs more than 6 pixels of horizontal plus vertical movement: 4 and 2 still
        // count as a click, 4 and 3 start a drag. Once started it stays a drag, even if the
        // pointer comes back to where it began.
        if (draggable && (m_dragging || (pos - m_pressPos).manhattanLength() > 6)) {
            // Sent once, at the start of the drag, so that the owner can drop whatever it shows
            // for the hovered event.
            if (!m_dragging)
                Q_EMIT hoverLeft();
            m_dragging = true;
            // Becomes -1 outside the grid, which makes a release there cancel the move.
            m_dropCell = cellAt(pos);
            setCursor(Qt::ClosedHandCursor);
            update();
        }
        return;
    }
    const Hit *hit = hitAt(pos);
    const QString id = hit && hit->index >= 0 ? m_content.occurrences[hit->index].id() : QString();
    // Signals go out only when the hovered occurrence changes, not on every pixel moved within it.
    if (id != m_hoverId) {
        m_hoverId = id;
        // A non-empty id means hit is not null, so the order of this test matters. A task is
        // highlighted like an event but is reported as no hover.
        if (id.isEmpty() || m_content.occurrences[hit->index].isTask)
            Q_EMIT hoverLeft();
        else
            Q_EMIT eventHovered(id, event->globalPosition().toPoint());
        setCursor(id.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }
}

void MonthView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0)
        return;
    // Taken by value, so the rest of the handler doesn't depend on m_hits after the press state is
    // reset.
    const Hit hit = m_hits[m_pressed];
    m_pressed = -1;
    // The drag state is cleared before anything is emitted, so a slot that updates this view
    // doesn't find a drag still in progress.
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
        const int cell = m_dropCell;
        m_dropCell = -1;
        update();
        if (cell < 0)
            return;
        // The occurrence's own start lands on the drop day; a series moves by the same offset.
        const EventOccurrence &occurrence = m_content.occurrences[hit.index];
        // Counted from the occurrence's start, not from the day that was grabbed: a start on the
        // 10th dropped on the 13th gives 3, even if a later part of the bar was held. Dropping on
        // the start day gives 0 and asks for nothing.
        const int days = int(occurrence.startDay().daysTo(dayOf(cell)));
        if (days != 0)
            Q_EMIT moveRequested(occurrence.id(), days, 0);
        return;
    }
    // Has to come before the lookup below, since this hit has no occurrence.
    if (hit.kind == Kind::More) {
        Q_EMIT openDay(hit.day);
        return;
    }
    if (!m_content.occurrences[hit.index].isTask)
        Q_EMIT eventActivated(m_content.occurrences[hit.index].id());
}

// No move event follows once the pointer is outside, so the highlight and the owner's hover state
// are ended here.
void MonthView::leaveEvent(QEvent *event)
{
    CalendarViewWidget::leaveEvent(event);
    if (!m_hoverId.isEmpty()) {
        m_hoverId.clear();
        Q_EMIT hoverLeft();
        update();
    }
}

} // namespace calendar
