/*
 * Paints the 24-hour grid of timed entries and turns mouse input on it into signals of the
 * TimeGridView. refresh() flattens the model's boxes into m_hits, one record per drawn box with
 * its day and pixel rectangle; painting, hit tests and drags read that list, so it has to be
 * rebuilt when the model or the width changes. A press stores an index into m_hits, mouse moves
 * update the pointer position and a ghost, and the release works out the result. The model itself
 * is not changed here: the view's listeners receive a request.
 */
#include "calendar_colors.h"
#include "time_grid_view.h"
#include "suite/frame/ui/theme/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace calendar {

namespace {

constexpr int kResizeStrip = 8;
constexpr int kTwoLineHeight = 36; // a title line and a time line
// A drag closer than this many pixels to the viewport's top or bottom scrolls the grid by
// kEdgeStep pixels per mouse move.
constexpr int kEdgeZone = 60;
constexpr int kEdgeStep = 4;

// Halves round away from zero, so dragging up and down behaves alike: 7.5 gives 15, -7.5 gives -15
// and 7 gives 0.
int roundTo15(double minutes) { return int(std::lround(minutes / 15.0)) * 15; }

} // namespace

TimeGridBody::TimeGridBody(TimeGridView &view, const TimeGridModel &model, QScrollArea &scroll, QWidget *parent)
    : QWidget(parent), m_view(view), m_model(model), m_scroll(scroll)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    setObjectName(QStringLiteral("timeGridBody"));
}

// Overlapping entries share the day's width. With a day from x 56 to 156 and two columns, each
// gets (100 - 4) / 2 = 48 pixels, so column 1 starts at 56 + 2 + 48 = 106 and is 46 wide, which
// leaves a gap of two pixels. The last day works too, because columnLeft() accepts the index one
// past it.
QRect TimeGridBody::boxRect(int day, const layout::TimedBox &box) const
{
    const int left = m_model.columnLeft(day, width());
    const int right = m_model.columnLeft(day + 1, width());
    const double columnWidth = (right - left - 4) / double(box.columns);
    const int x = left + 2 + int(box.column * columnWidth);
    const int w = int(columnWidth) - 2;
    const int hourHeight = m_model.content.hourHeight;
    return QRect(x, layout::boxTop(box, hourHeight), w, layout::boxHeight(box, hourHeight));
}

// The order of m_hits matters: paintEvent() draws it forwards and hitAt() searches it backwards.
// Pointers from hitAt() don't outlive this call.
void TimeGridBody::refresh()
{
    m_hits.clear();
    for (int day = 0; day < m_model.boxes.size(); ++day)
        for (const layout::TimedBox &box : m_model.boxes[day])
            m_hits.append({day, box, boxRect(day, box)});
    update();
}

QList<QRect> TimeGridBody::occurrenceRects(const QString &occurrenceId) const
{
    QList<QRect> rects;
    for (const Hit &hit : m_hits)
        if (m_model.content.occurrences[hit.box.index].id() == occurrenceId)
            rects.append(hit.rect);
    return rects;
}

// The pointer leads into m_hits itself; mousePressEvent() relies on that to compute the index.
const TimeGridBody::Hit *TimeGridBody::hitAt(QPoint pos) const
{
    // Later boxes are drawn on top.
    for (qsizetype i = m_hits.size() - 1; i >= 0; --i)
        if (m_hits[i].rect.contains(pos))
            return &m_hits[i];
    return nullptr;
}

// A position over the hour labels counts as the first day and one past the right edge as the last.
// Without days the result is -1, so callers that index the list check for that first.
int TimeGridBody::dayAt(int x) const
{
    for (int day = 0; day < m_model.days.size(); ++day)
        if (x < m_model.columnLeft(day + 1, width()))
            return day;
    return int(m_model.days.size()) - 1;
}

// At 48 pixels an hour, 20 pixels down are 25 minutes, which rounds to 30.
int TimeGridBody::minuteDelta() const
{
    const double dy = m_currentPos.y() - m_pressPos.y();
    return roundTo15(dy / m_model.content.hourHeight * 60.0);
}

// Counts from the pressed box's day, not the entry's first day, so dragging the second part of an
// overnight entry by one column still means one day. Always 0 in the day view. It reads m_pressed,
// so the release handler has to call it before clearing the index.
int TimeGridBody::dayDelta() const
{
    if (m_model.days.size() <= 1 || m_pressed < 0)
        return 0;
    return dayAt(qMax(m_currentPos.x(), TimeGridModel::kLabelColumn)) - m_hits[m_pressed].day;
}

// Layers go from back to front: background, shading, grid lines, boxes, drag ghost, current-time
// line.
void TimeGridBody::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ViewContent &content = m_model.content;
    const int hourHeight = content.hourHeight;
    const QRect dirty = event->rect();
    p.fillRect(dirty, frame::theme::surface());

    if (content.showWorkHours) {
        // Shades the time outside the work hours. For 8 to 17 at 48 pixels an hour, the bands are
        // 0 to 384 and 816 to 1152.
        const QColor shade = calcolors::faintFill();
        p.fillRect(QRect(TimeGridModel::kLabelColumn, 0, width(), content.workHoursStart * hourHeight), shade);
        p.fillRect(QRect(TimeGridModel::kLabelColumn, content.workHoursEnd * hourHeight, width(),
                         (24 - content.workHoursEnd) * hourHeight), shade);
    }
    QFont label = font();
    label.setPixelSize(11);
    p.setFont(label);
    for (int hour = 0; hour < 24; ++hour) {
        const int y = hour * hourHeight;
        p.setPen(calcolors::gridLine());
        p.drawLine(TimeGridModel::kLabelColumn, y, width(), y);
        // Hour 0 has no label, since the text is centred on its line and half of it would lie
        // above the widget.
        if (hour > 0) {
            p.setPen(frame::theme::mutedText());
            p.drawText(QRect(0, y - 8, TimeGridModel::kLabelColumn - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
        }
    }
    p.setPen(calcolors::gridLine());
    for (int day = 0; day < m_model.days.size(); ++day) {
        const int x = m_model.columnLeft(day, width());
        p.drawLine(x, 0, x, height());
    }

    QFont title = font();
    title.setPixelSize(12);
    title.setWeight(QFont::DemiBold);
    QFont times = font();
    times.setPixelSize(11);
    for (int i = 0; i < m_hits.size(); ++i) {
        const Hit &hit = m_hits[i];
        if (!hit.rect.intersects(dirty))
            continue;
        const EventOccurrence &occurrence = content.occurrences[hit.box.index];
        const QString &color = occurrence.event.color;
        // The box stays in place, faded, while the ghost shows the target. Testing m_moved keeps a
        // plain click from fading it.
        const bool dragged = i == m_pressed && m_moved;
        QColor fill = calcolors::tint(color);
        // QColor::darker() lightens for factors below 100, so hovering brightens a box in the dark
        // theme and darkens it in the light one.
        if (occurrence.id() == m_hoverId && !dragged)
            fill = fill.darker(frame::theme::isDark() ? 85 : 106);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.setOpacity(dragged ? 0.45 : 1.0);
        p.drawRoundedRect(hit.rect, 6, 6);
        p.setBrush(calcolors::chip(color));
        p.drawRoundedRect(QRect(hit.rect.left(), hit.rect.top(), 4, hit.rect.height()), 2, 2);
        p.setPen(calcolors::onTint(color));
        p.setFont(title);
        const QRect textArea = hit.rect.adjusted(9, 3, -4, -2);
        const QString span = clockText(occurrence.startWall) + QStringLiteral("–") + clockText(occurrence.shownEndWall());
        // Boxes from 36 pixels up get two lines, those of 25 to 35 put title and times on one
        // line, and lower ones show the title alone.
        if (hit.rect.height() >= kTwoLineHeight) {
            p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop,
                       p.fontMetrics().elidedText(occurrence.event.title, Qt::ElideRight, textArea.width()));
            p.setFont(times);
            p.drawText(textArea.adjusted(0, 16, 0, 0), Qt::AlignLeft | Qt::AlignTop, span);
        } else if (hit.rect.height() > 24) {
            // Too short for two lines: the times stay whole beside the shortened title.
            const int spanWidth = QFontMetrics(times).horizontalAdvance(span) + 6;
            // The painter still has the title font here, so the title has to be measured before
            // the switch to the times font. In a text area 100 wide with times taking 66, the
            // title gets 34; qMax keeps a narrow column from giving a negative width.
            const QString shortTitle = p.fontMetrics().elidedText(occurrence.event.title, Qt::ElideRight,
                                                                  qMax(0, textArea.width() - spanWidth));
            const int titleWidth = shortTitle.isEmpty() ? 0 : p.fontMetrics().horizontalAdvance(shortTitle) + 6;
            p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, shortTitle);
            p.setFont(times);
            p.drawText(textArea.adjusted(titleWidth, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, span);
        } else {
            p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop,
                       p.fontMetrics().elidedText(occurrence.event.title, Qt::ElideRight, textArea.width()));
        }
        p.setOpacity(1.0);
    }

    if (m_pressed >= 0 && m_moved) {
        // The ghost at the target place.
        const Hit &hit = m_hits[m_pressed];
        const EventOccurrence &occurrence = content.occurrences[hit.box.index];
        // A copy, so that trying out a target leaves the laid-out box untouched.
        layout::TimedBox ghost = hit.box;
        int day = hit.day;
        if (m_drag == Drag::Move) {
            ghost.startMinute += minuteDelta();
            ghost.endMinute += minuteDelta();
            day = qBound(0, hit.day + dayDelta(), int(m_model.days.size()) - 1);
            // The ghost takes the whole day's width, because the columns at the target are only
            // known after a new layout.
            ghost.column = 0;
            ghost.columns = 1;
        } else {
            // The end follows the pointer itself, not the distance dragged: y 500 at 48 pixels an
            // hour is minute 625, rounded to 630. The ghost is never shorter than 30 minutes and
            // stops at midnight.
            const int end = roundTo15(m_currentPos.y() * 60.0 / hourHeight);
            ghost.endMinute = qBound(ghost.startMinute + 30, end, 24 * 60);
        }
        // When resizing, the top left corner stays that of the drawn box and only the lower edge
        // follows the new end.
        const QRect r = m_drag == Drag::Move ? boxRect(day, ghost) : QRect(hit.rect.topLeft(), boxRect(day, ghost).bottomRight());
        QColor edge = calcolors::chip(occurrence.event.color);
        p.setPen(QPen(edge, 1.5, Qt::DashLine));
        QColor fill = edge;
        fill.setAlpha(60);
        p.setBrush(fill);
        p.drawRoundedRect(r, 6, 6);
    }

    const int todayIndex = int(m_model.days.indexOf(content.today));
    if (todayIndex >= 0) {
        // A nowWall of 0 means no time was supplied, so the clock is read instead. 13:30 is minute
        // 810, at 48 pixels an hour y 648.
        const qint64 now = content.nowWall ? content.nowWall : LocalClock().nowWall();
        const int y = wall::minuteOfDay(now) * hourHeight / 60;
        const int left = m_model.columnLeft(todayIndex, width());
        const int right = m_model.columnLeft(todayIndex + 1, width());
        p.setPen(QPen(calcolors::nowLine(), 2));
        p.drawLine(left, y, right, y);
        p.setPen(Qt::NoPen);
        p.setBrush(calcolors::nowLine());
        p.drawEllipse(QPoint(left, y), 5, 5);
    }
}

// A left press on a box only records the state; whether it was a click or a drag is decided on
// release. A press on empty grid asks for a new entry at once, and the right button never starts a
// drag.
void TimeGridBody::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const Hit *hit = hitAt(pos);
    if (event->button() == Qt::RightButton) {
        if (hit)
            Q_EMIT m_view.eventContextMenu(m_model.content.occurrences[hit->box.index].id(), event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (!hit) {
        if (pos.x() < TimeGridModel::kLabelColumn || m_model.days.isEmpty())
            return;
        const QDate day = m_model.days[dayAt(pos.x())];
        // Rounds down to the full hour: y 500 at 48 pixels an hour gives 10, so the signal carries
        // T10:00:00.
        const int hour = qBound(0, pos.y() / m_model.content.hourHeight, 23);
        Q_EMIT m_view.newEventAt(day.toString(Qt::ISODate) + QStringLiteral("T%1:00:00").arg(hour, 2, 10, QLatin1Char('0')));
        return;
    }
    m_pressed = int(hit - m_hits.constData());
    m_pressPos = pos;
    m_currentPos = pos;
    m_moved = false;
    m_drag = resizable(*hit, pos) ? Drag::Resize : Drag::Move;
}

bool TimeGridBody::resizable(const Hit &hit, QPoint pos) const
{
    // The end is set on the start's day, so only a box holding both can be resized.
    return !hit.box.continuesBefore && !hit.box.continuesAfter && pos.y() >= hit.rect.bottom() - kResizeStrip;
}

// Runs only from mouse moves, so scrolling pauses while the pointer rests. The scroll bar limits
// the value to its range, which is why no end check is needed.
void TimeGridBody::autoScroll(QPoint pos)
{
    const QPoint inViewport = mapTo(m_scroll.viewport(), pos);
    QScrollBar *bar = m_scroll.verticalScrollBar();
    if (inViewport.y() < kEdgeZone)
        bar->setValue(bar->value() - kEdgeStep);
    else if (inViewport.y() > m_scroll.viewport()->height() - kEdgeZone)
        bar->setValue(bar->value() + kEdgeStep);
}

void TimeGridBody::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)) {
        m_currentPos = pos;
        // Up to 4 pixels, counted across plus down, still pass as a click. Once set, m_moved stays
        // set until release, so dragging back to the start doesn't open the entry.
        if (!m_moved && (pos - m_pressPos).manhattanLength() > 4) {
            m_moved = true;
            Q_EMIT m_view.hoverLeft();
        }
        if (m_moved) {
            autoScroll(pos);
            update();
        }
        return;
    }
    const Hit *hit = hitAt(pos);
    const QString id = hit ? m_model.content.occurrences[hit->box.index].id() : QString();
    setCursor(hit && resizable(*hit, pos) ? Qt::SizeVerCursor
                                                                   : (hit ? Qt::PointingHandCursor : Qt::ArrowCursor));
    // Compares ids rather than boxes, so going from one day's part of an entry to another sends no
    // new signal.
    if (id == m_hoverId)
        return;
    m_hoverId = id;
    update();
    if (id.isEmpty())
        Q_EMIT m_view.hoverLeft();
    else
        Q_EMIT m_view.eventHovered(id, event->globalPosition().toPoint());
}

void TimeGridBody::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0)
        return;
    // Everything needed is copied and the drag state reset before a signal goes out, because a
    // connected slot may run at once and rebuild m_hits.
    const Hit hit = m_hits[m_pressed];
    const QString id = m_model.content.occurrences[hit.box.index].id();
    m_currentPos = event->position().toPoint();
    const bool moved = m_moved;
    const Drag drag = m_drag;
    const int days = dayDelta();
    const int minutes = minuteDelta();
    m_pressed = -1;
    m_moved = false;
    m_drag = Drag::None;
    update();
    if (!moved) {
        Q_EMIT m_view.eventActivated(id);
        return;
    }
    if (drag == Drag::Resize) {
        // Sends the new end as a minute of the day, whereas a move sends differences.
        Q_EMIT m_view.resizeRequested(id, roundTo15(m_currentPos.y() * 60.0 / m_model.content.hourHeight));
        return;
    }
    // A drag that rounds back to its starting place sends nothing.
    if (days != 0 || minutes != 0)
        Q_EMIT m_view.moveRequested(id, days, minutes);
}

void TimeGridBody::leaveEvent(QEvent *)
{
    if (!m_hoverId.isEmpty()) {
        m_hoverId.clear();
        update();
        Q_EMIT m_view.hoverLeft();
    }
}

// The rectangles in m_hits depend on the width. The header gets the body's width, not its own,
// since the scroll bar makes the body narrower.
void TimeGridBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
    m_view.header()->refresh(width());
}

} // namespace calendar
