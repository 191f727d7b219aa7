/*
 * Draws a month as 42 numbered days under a row of weekday initials, and turns a position back
 * into a date. Painting and hit testing both go through cell() and the same grid start, so a
 * change to the geometry reaches both. The widget adds a title and two arrows, and passes its
 * gridRect and stored style to those functions. It doesn't page by itself: an arrow only emits the
 * wanted month, and the picture changes when the owner calls setStyle.
 */
#include "mini_month.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace calendar {

namespace minimonth {
namespace {

constexpr int kHeader = 22;

// The position is multiplied out before truncation, so rounding errors don't add up across the
// row. With a width of 200 a column is 28.57 wide, so column 3 starts at 85 and is 28 wide, which
// can leave a one-pixel gap between neighbours.
QRect cell(const QRect &area, int index)
{
    const double w = area.width() / 7.0;
    const double h = (area.height() - kHeader) / 6.0;
    const int column = index % 7;
    const int row = index / 7;
    return QRect(area.left() + int(column * w), area.top() + kHeader + int(row * h), int(w), int(h));
}

} // namespace

void paint(QPainter &p, const QRect &area, const MiniMonthStyle &style)
{
    const QDate first = period::monthGridStart(style.month, style.weekStartsMonday);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(frame::theme::mutedText());
    for (int column = 0; column < 7; ++column) {
        const QDate day = first.addDays(column);
        const QRect c = cell(area, column);
        p.drawText(QRect(c.left(), area.top(), c.width(), kHeader), Qt::AlignCenter,
                   style.initials.value(day.dayOfWeek() % 7));
    }
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    for (int index = 0; index < 42; ++index) {
        const QDate day = first.addDays(index);
        const QRect c = cell(area, index);
        const bool inMonth = day.month() == style.month.month();
        // Day 35 opens the sixth row and decides for all of it. A 30-day month starting in the
        // first column ends at index 29, so the row is skipped; starting in the last column it
        // ends at index 35, and the row is drawn.
        if (!inMonth && index >= 35 && first.addDays(35).month() != style.month.month())
            continue; // a sixth row wholly in the next month stays empty
        const int size = qMin(c.width(), c.height()) - 4;
        // Raised by one pixel to leave room for the dots below.
        const QRect circle(c.center().x() - size / 2, c.center().y() - size / 2 - 1, size, size);
        QColor pen = inMonth ? frame::theme::text() : frame::theme::mutedText();
        // Today is tested first, so its colour wins when it is also the current day.
        if (day == style.today) {
            p.setPen(Qt::NoPen);
            p.setBrush(calcolors::today());
            p.drawEllipse(circle);
            pen = Qt::white;
            font.setWeight(QFont::Bold);
        } else if (day == style.current) {
            p.setPen(Qt::NoPen);
            p.setBrush(calcolors::current());
            p.drawEllipse(circle);
            pen = Qt::white;
            font.setWeight(QFont::Bold);
        } else {
            // The font is shared by the whole loop, so the bold of a circled day has to be undone
            // here.
            font.setWeight(QFont::Normal);
        }
        p.setFont(font);
        p.setPen(pen);
        if (!inMonth)
            p.setOpacity(0.55);
        p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));
        // Restored before the dots, which keep full strength even on the faded days of other
        // months.
        p.setOpacity(1.0);
        const QList<QColor> dots = style.dots.value(day);
        const int count = int(qMin<qsizetype>(dots.size(), 3));
        for (int i = 0; i < count; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(dots[i]);
            // Centres the row of dots at a spacing of 5: three sit at -5, 0 and 5 from the middle,
            // two at -2.5 and 2.5.
            const double x = c.center().x() - (count - 1) * 2.5 + i * 5;
            p.drawEllipse(QPointF(x, circle.bottom() + 1.5), 1.6, 1.6);
        }
    }
}

QDate dayAt(const QRect &area, const MiniMonthStyle &style, QPoint pos)
{
    const QDate first = period::monthGridStart(style.month, style.weekStartsMonday);
    for (int index = 0; index < 42; ++index)
        if (cell(area, index).contains(pos))
            return first.addDays(index);
    // Reached for the initials row, for positions outside the area and for the thin gaps that
    // rounding leaves.
    return {};
}

} // namespace minimonth

MiniMonth::MiniMonth(QWidget *parent) : QWidget(parent), m_title(new QLabel)
{
    setObjectName(QStringLiteral("miniMonth"));
    setFixedHeight(226);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    m_title->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 13px;"));
    auto *prev = new QToolButton;
    prev->setObjectName(QStringLiteral("miniPrev"));
    prev->setIcon(frame::icons::icon(QStringLiteral("chevron-left")));
    auto *next = new QToolButton;
    next->setObjectName(QStringLiteral("miniNext"));
    next->setIcon(frame::icons::icon(QStringLiteral("chevron-right")));
    top->addWidget(m_title, 1);
    top->addWidget(prev);
    top->addWidget(next);
    layout->addLayout(top);
    layout->addStretch();
    // The month is read at click time, so it follows the last setStyle. addMonths shortens the day
    // where needed, such as 31 March to the end of February, which is fine because any day stands
    // for its month.
    connect(prev, &QToolButton::clicked, this, [this] { Q_EMIT monthChanged(m_style.month.addMonths(-1)); });
    connect(next, &QToolButton::clicked, this, [this] { Q_EMIT monthChanged(m_style.month.addMonths(1)); });
}

void MiniMonth::setStyle(const MiniMonthStyle &style, const QString &monthTitle)
{
    m_style = style;
    m_title->setText(monthTitle);
    update();
}

// Leaves 34 pixels for the title row and 2 below. At the fixed height of 226 the grid is 190 high,
// so each of the six rows gets (190 - 22) / 6 = 28.
QRect MiniMonth::gridRect() const { return QRect(0, 34, width(), height() - 36); }

void MiniMonth::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    minimonth::paint(p, gridRect(), m_style);
}

void MiniMonth::mousePressEvent(QMouseEvent *event)
{
    const QDate day = minimonth::dayAt(gridRect(), m_style, event->position().toPoint());
    // A press between or outside the cells gives an invalid date and is ignored.
    if (day.isValid())
        Q_EMIT dayClicked(day);
}

} // namespace calendar
