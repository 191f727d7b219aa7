/*
 * Builds a fixed-width column once, then refills its changing parts from the store. The
 * constructor makes the buttons, the mini month and an empty list; refresh() supplies the month's
 * content and one row per calendar, so it has to run before either shows anything. Clicks on a
 * day, a calendar row or the create button only call the store, and the column shows the result at
 * the next refresh(). Paging the mini month goes straight to showMonth() instead and leaves the
 * store's current date alone.
 */
#include "calendar_sidebar.h"

#include "calendar_colors.h"
#include "mini_month.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace calendar {

CalendarSidebar::CalendarSidebar(frame::FrameContext &frame, CalendarStore &store, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store), m_mini(new MiniMonth), m_list(new QWidget)
{
    setObjectName(QStringLiteral("calendarSidebar"));
    setFixedWidth(256);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);

    auto *create = new QPushButton(frame::icons::icon(QStringLiteral("plus"), Qt::white), frame.tr(u"calendar", u"newEvent"));
    create->setObjectName(QStringLiteral("sidebarNewEvent"));
    create->setProperty("role", "primary");
    create->setMinimumHeight(40);
    connect(create, &QPushButton::clicked, this, [this] {
        // A new all-day event on the current date.
        m_store.openEditor({}, m_store.state().currentDate.toString(Qt::ISODate));
    });
    layout->addWidget(create);
    layout->addWidget(m_mini);
    // The date is set before the view, so the day view finds the clicked day already current when
    // the store switches to it.
    connect(m_mini, &MiniMonth::dayClicked, this, [this](QDate day) {
        m_store.setCurrentDate(day);
        m_store.setView(CalendarView::Day);
    });
    // Paging redraws the month without writing m_followed, which lets refresh() keep the paged
    // month on screen.
    connect(m_mini, &MiniMonth::monthChanged, this, &CalendarSidebar::showMonth);

    auto *heading = new QHBoxLayout;
    auto *title = new QLabel(frame.tr(u"calendar", u"myCalendars"));
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 13px;"));
    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("sidebarAddCalendar"));
    add->setIcon(frame::icons::icon(QStringLiteral("plus")));
    add->setToolTip(frame.tr(u"calendar", u"newCalendar"));
    connect(add, &QToolButton::clicked, this, &CalendarSidebar::askNewCalendar);
    heading->addWidget(title, 1);
    heading->addWidget(add);
    layout->addLayout(heading);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(2);
    layout->addWidget(m_list);
    layout->addStretch();
}

// open() returns at once and the answer comes later through the signal, so nothing after this call
// may count on a new calendar. The prompt belongs to the window and deletes itself on closing;
// with the sidebar as the connection's context, the handler is dropped if the sidebar goes first.
void CalendarSidebar::askNewCalendar()
{
    auto *prompt = new QInputDialog(window());
    prompt->setObjectName(QStringLiteral("newCalendarPrompt"));
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowTitle(QStringLiteral("Nimbeo"));
    prompt->setLabelText(m_frame.tr(u"calendar", u"newCalendarPrompt"));
    // Emitted when the prompt is accepted, not when it is cancelled. A name of spaces only trims
    // to nothing and creates no calendar.
    connect(prompt, &QInputDialog::textValueSelected, this, [this](const QString &name) {
        if (!name.trimmed().isEmpty())
            m_store.createCalendar(name, QStringLiteral("blue"), true);
    });
    prompt->open();
}

// Takes any day of the wanted month and rebuilds the whole style from the store, so dots, today
// and the current date are fresh on each call.
void CalendarSidebar::showMonth(QDate month)
{
    const QString lang = m_frame.language.lang();
    MiniMonthStyle style;
    style.month = QDate(month.year(), month.month(), 1);
    style.today = m_store.today();
    style.current = m_store.state().currentDate;
    style.weekStartsMonday = m_store.state().weekStartsMonday;
    style.initials = m_frame.tr.list(u"calendar", u"weekdayInitials");
    const QDate first = period::monthGridStart(style.month, style.weekStartsMonday);
    // The grid has six weeks of seven days: its first day plus 41 is the 42nd and last cell. Days
    // of the neighbouring months get their dots too.
    for (const EventOccurrence &occurrence : m_store.occurrences(first, first.addDays(41))) {
        if (occurrence.isTask)
            continue;
        // operator[] adds an empty list for a day seen for the first time. Only the first
        // occurrence of a day puts in its colour, so a day with five events still has one dot, and
        // a long event marks its start day alone.
        QList<QColor> &dots = style.dots[occurrence.startDay()];
        if (dots.isEmpty())
            dots.append(calcolors::chip(occurrence.event.color));
    }
    QString title = period::title(CalendarView::Month, style.month, true, lang);
    title[0] = title[0].toUpper();
    m_mini->setStyle(style, title);
}

void CalendarSidebar::refresh()
{
    const QDate current = m_store.state().currentDate;
    // Follows the current date, unless the user paged and the date did not move since.
    if (current != m_followed || !m_mini->shownMonth().isValid()) {
        // m_followed starts as an invalid date, so the first refresh() always lands here. Later,
        // paging from May to July with the date unmoved takes the other branch and stays on July.
        m_followed = current;
        showMonth(current);
    } else {
        showMonth(m_mini->shownMonth());
    }

    // Rows may be in the middle of their own click: they go once it returns.
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        // Only widgets are added to this layout, so widget() is never null here. takeAt() hands
        // over the layout item, which is deleted at once, while the row itself is hidden now and
        // deleted from the event loop.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const EventCalendar &calendar : m_store.calendars()) {
        auto *row = new QPushButton;
        row->setObjectName(QStringLiteral("calendarToggle"));
        row->setProperty("calendarId", calendar.id);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; padding: 6px 8px; }"
                                          "QPushButton:hover { background: palette(alternate-base); }"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 0, 8, 0);
        auto *chip = new QLabel;
        chip->setFixedSize(12, 12);
        chip->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(calcolors::chip(calendar.color).name()));
        auto *name = new QLabel(calendar.name);
        auto *eye = new QLabel;
        eye->setPixmap(frame::icons::pixmap(calendar.visible ? QStringLiteral("eye") : QStringLiteral("eye-off"), 16, frame::theme::mutedText()));
        layout->addWidget(chip);
        layout->addWidget(name, 1);
        layout->addWidget(eye);
        row->setMinimumHeight(34);
        // A hidden calendar keeps its row, as that row is the way to show it again; it is struck
        // through and its chip turns to the paler tint.
        if (!calendar.visible) {
            name->setStyleSheet(QStringLiteral("color: %1; text-decoration: line-through;").arg(frame::theme::mutedText().name()));
            chip->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(calcolors::tint(calendar.color).name()));
        }
        // The click comes long after the loop has ended, so the handler holds its own copy of the
        // id rather than the loop's reference.
        const QString id = calendar.id;
        connect(row, &QPushButton::clicked, this, [this, id] { m_store.toggleCalendarVisibility(id); });
        m_listLayout->addWidget(row);
    }
}

} // namespace calendar
