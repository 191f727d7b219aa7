/*
 * Shows where the calendar stands and turns clicks into store calls. The constructor wires each
 * button to one store operation, and refresh() copies the store's state back into the title, the
 * date field, the zoom and the checked view. The title and the date field take turns in the same
 * place, ruled by the goToDateOpen flag: a click on the title raises it, eventFilter() lowers it,
 * and refresh() does the actual swap. Handlers therefore never show or hide these widgets
 * themselves.
 */
#include "calendar_toolbar.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace calendar {

namespace {

QString segmentStyle()
{
    return QStringLiteral("QPushButton { border: none; background: transparent; padding: 6px 12px; border-radius: 7px; font-weight: 500; }"
                          "QPushButton:checked { background: palette(base); color: palette(text); font-weight: 600; }"
                          "QPushButton:hover:!checked { color: palette(highlight); }");
}

// The style names the frame by its object name, so the background stays on the frame and is not
// inherited by the buttons inside. The caller has to put the frame in a layout, which gives it a
// parent.
QFrame *segmentFrame()
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("segments"));
    frame->setStyleSheet(QStringLiteral("#segments { background: palette(alternate-base); border-radius: 9px; }"));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    return frame;
}

} // namespace

CalendarToolbar::CalendarToolbar(frame::FrameContext &frame, CalendarStore &store, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store), m_period(new QPushButton), m_dateField(new QDateEdit),
      m_zoomGroup(new QButtonGroup(this)), m_views(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("calendarToolbar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(8);
    auto *today = new QPushButton(frame.tr(u"calendar", u"today"));
    today->setObjectName(QStringLiteral("todayButton"));
    auto *prev = new QToolButton;
    prev->setObjectName(QStringLiteral("prevButton"));
    prev->setIcon(frame::icons::icon(QStringLiteral("chevron-left")));
    prev->setToolTip(frame.tr(u"calendar", u"previous"));
    auto *next = new QToolButton;
    next->setObjectName(QStringLiteral("nextButton"));
    next->setIcon(frame::icons::icon(QStringLiteral("chevron-right")));
    next->setToolTip(frame.tr(u"calendar", u"next"));
    m_period->setObjectName(QStringLiteral("periodTitle"));
    m_period->setToolTip(frame.tr(u"calendar", u"goToDateTip"));
    m_period->setCursor(Qt::PointingHandCursor);
    m_period->setMinimumWidth(120);
    m_period->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_period->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; font-size: 17px; font-weight: 700; padding: 2px 2px; }"
                                           "QPushButton:hover { background: palette(alternate-base); }"));
    m_dateField->setObjectName(QStringLiteral("goToDateField"));
    // eventFilter() depends on this: calendarWidget() returns a widget only while the calendar
    // popup is enabled.
    m_dateField->setCalendarPopup(true);
    m_dateField->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Escape, Enter and loss of focus are caught before the field handles them, in eventFilter().
    m_dateField->installEventFilter(this);
    m_dateField->hide();
    layout->addWidget(today);
    layout->addWidget(prev);
    layout->addWidget(next);
    layout->addWidget(m_period);
    layout->addWidget(m_dateField);
    layout->addStretch();

    m_zoom = segmentFrame();
    for (const auto &[label, pixels] : {std::pair{"S", 40}, {"M", 60}, {"L", 80}, {"XL", 100}}) {
        auto *button = new QPushButton(QLatin1String(label));
        button->setObjectName(QStringLiteral("zoom-%1").arg(pixels));
        button->setCheckable(true);
        button->setStyleSheet(segmentStyle());
        button->setToolTip(frame.tr(u"calendar", u"pxPerHour", {{QStringLiteral("n"), pixels}}));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The button's group id is its height in pixels per hour, so a click on M passes 60
        // straight to setHourHeight() and refresh() can find the button by the stored height.
        m_zoomGroup->addButton(button, pixels);
        m_zoom->layout()->addWidget(button);
    }
    layout->addWidget(m_zoom);

    QFrame *views = segmentFrame();
    const QStringList names = frame.tr.list(u"calendar", u"viewNames");
    // The index serves as the CalendarView value, the group id and the position in the translated
    // names, so all three must keep the same order. value() gives an empty label if the list is
    // too short.
    for (int i = 0; i < 5; ++i) {
        auto *button = new QPushButton(names.value(i));
        button->setObjectName(QStringLiteral("view-") + viewKey(CalendarView(i)));
        button->setCheckable(true);
        button->setStyleSheet(segmentStyle());
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_views->addButton(button, i);
        views->layout()->addWidget(button);
    }
    layout->addWidget(views);
    // Icon only: the sidebar carries the labelled button, the title needs the room.
    auto *create = new QPushButton(frame::icons::icon(QStringLiteral("plus"), Qt::white), QString());
    create->setToolTip(frame.tr(u"calendar", u"newEvent"));
    create->setObjectName(QStringLiteral("toolbarNewEvent"));
    create->setProperty("role", "primary");
    layout->addWidget(create);

    connect(today, &QPushButton::clicked, this, [this] { m_store.goToToday(); });
    connect(prev, &QToolButton::clicked, this, [this] { m_store.navigatePrev(); });
    connect(next, &QToolButton::clicked, this, [this] { m_store.navigateNext(); });
    connect(m_period, &QPushButton::clicked, this, [this] { m_store.changeUi([](CalendarUiState &ui) { ui.goToDateOpen = true; }); });
    // Changes made while the field is hidden are not the user's and are ignored. While it shows,
    // each valid change moves the calendar at once, so closing the field has nothing left to
    // apply.
    connect(m_dateField, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_dateField->isVisible())
            m_store.setCurrentDate(date);
    });
    // idClicked comes from clicks and not from setChecked(), so the checks made by refresh() do
    // not loop back into the store.
    connect(m_zoomGroup, &QButtonGroup::idClicked, this, [this](int pixels) { m_store.setHourHeight(pixels); });
    connect(m_views, &QButtonGroup::idClicked, this, [this](int view) { m_store.setView(CalendarView(view)); });
    connect(create, &QPushButton::clicked, this, [this] { m_store.openEditor(); });
}

// Closes the date field on Escape, Enter or loss of focus. Since dates are applied as they change,
// Escape closes just as Enter does and does not bring the former date back.
bool CalendarToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dateField) {
        const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
        const bool enter = event->type() == QEvent::KeyPress
                           && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        if (escape || enter || event->type() == QEvent::FocusOut) {
            // Opening the popup calendar takes the focus from the field; without the isVisible()
            // test that would close the field before a day could be picked. Testing the flag first
            // also keeps the focus loss caused by hiding the field from changing the store again.
            if (m_store.ui().goToDateOpen && !(event->type() == QEvent::FocusOut && m_dateField->calendarWidget()->isVisible()))
                m_store.changeUi([](CalendarUiState &ui) { ui.goToDateOpen = false; });
            // The two keys stop here, even if the flag was already down. A FocusOut goes on to the
            // field, which needs it for its own state.
            if (escape || enter)
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CalendarToolbar::refresh()
{
    const CalendarState &state = m_store.state();
    QString title = period::title(state.view, state.currentDate, state.weekStartsMonday, m_frame.language.lang());
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    m_period->setText(title);
    const bool picking = state.ui.goToDateOpen;
    m_period->setVisible(!picking);
    // Acts only when the field has to appear or disappear, so a refresh() in the middle of typing
    // does not overwrite the text or take the focus again.
    if (picking != m_dateField->isVisible()) {
        // Loading the stored date must not come back as a user's choice through dateChanged, so
        // signals are blocked until the end of this block.
        const QSignalBlocker block(m_dateField);
        m_dateField->setDate(state.currentDate);
        m_dateField->setVisible(picking);
        if (picking)
            m_dateField->setFocus();
    }
    m_zoom->setVisible(state.view == CalendarView::Week || state.view == CalendarView::Day);
    // button() returns null for a height none of the four buttons has, say 50; the check then
    // stays where it was.
    if (QAbstractButton *zoom = m_zoomGroup->button(state.hourHeight))
        zoom->setChecked(true);
    // There is no null test here: each view value must have its button from the constructor's
    // loop.
    m_views->button(int(state.view))->setChecked(true);
}

} // namespace calendar
