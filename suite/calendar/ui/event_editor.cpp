/*
 * Edits one event in a form and writes it to the store only on save. The constructor builds the
 * widgets, connects them, then loads either the stored event through fill() or a proposal through
 * fillNew(). Field changes lead to refresh(), which works out what depends on them: whether saving
 * is possible, the checked colour, the repeat row and the conflict warning. The colour and the
 * reminders live in m_color and m_reminders, the rest in the widgets until save() collects it.
 * Each way out asks the store to close the editor.
 */
#include "event_editor.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_queries.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace calendar {

namespace {

// Stands for "no end date". It is also the field's minimum, and Qt shows the special text in place
// of the minimum value, so the user sees a dash; save() turns it back into an empty optional.
const QDate kNoUntil(2000, 1, 1);

QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600;"));
    label->setProperty("role", "muted");
    return label;
}

QString colorDotStyle(const QString &key)
{
    const QString chip = calcolors::chip(key).name();
    return QStringLiteral("QToolButton { background: %1; border-radius: 11px; border: 2px solid transparent; }"
                          "QToolButton:checked { border: 2px solid palette(text); }")
        .arg(chip);
}

} // namespace

EventEditor::EventEditor(QWidget *page, frame::FrameContext &frame, CalendarStore &store, const QString &eventId,
                         const QString &proposedStart)
    : frame::PageOverlay(page, 580, QString()), m_frame(frame), m_store(store), m_eventId(eventId)
{
    setObjectName(QStringLiteral("eventEditor"));
    // An id the store doesn't know is treated like an empty one: the form opens as a new event,
    // without the duplicate and delete buttons.
    const CalendarEvent *existing = eventId.isEmpty() ? nullptr : store.event(eventId);
    titleLabel()->setText(text(existing ? "editorEdit" : "editorNew"));
    titleLabel()->show();
    static_cast<QVBoxLayout *>(card()->layout())->insertWidget(0, titleLabel());

    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("eventTitle"));
    m_title->setPlaceholderText(text("titleField"));
    m_title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    body()->addWidget(m_title);

    m_allDay = new QCheckBox(text("allDay"));
    m_allDay->setObjectName(QStringLiteral("allDaySwitch"));
    body()->addWidget(m_allDay);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    m_start = new QDateTimeEdit;
    m_start->setObjectName(QStringLiteral("eventStart"));
    m_end = new QDateTimeEdit;
    m_end->setObjectName(QStringLiteral("eventEnd"));
    for (QDateTimeEdit *edit : {m_start, m_end})
        edit->setCalendarPopup(true);
    grid->addWidget(fieldLabel(text("start")), 0, 0);
    grid->addWidget(fieldLabel(text("end")), 0, 1);
    grid->addWidget(m_start, 1, 0);
    grid->addWidget(m_end, 1, 1);

    m_calendar = new QComboBox;
    m_calendar->setObjectName(QStringLiteral("eventCalendar"));
    // The calendar's id travels as item data; refresh() and save() read it from there, so names
    // may repeat or change freely.
    for (const EventCalendar &calendar : store.calendars())
        m_calendar->addItem(frame::icons::icon(QStringLiteral("circle"), calcolors::chip(calendar.color)), calendar.name, calendar.id);
    auto *colors = new QHBoxLayout;
    colors->setSpacing(6);
    // m_colors gets its dots in the order of eventcolor::keys(), because refresh() pairs the two
    // lists by index.
    for (const QString &key : eventcolor::keys()) {
        auto *dot = new QToolButton;
        dot->setObjectName(QStringLiteral("color-") + key);
        dot->setCheckable(true);
        dot->setFixedSize(22, 22);
        dot->setStyleSheet(colorDotStyle(key));
        // Clicking the dot already chosen would uncheck it, since each one toggles by itself.
        // refresh() sets all of them from m_color, so exactly the chosen one ends up checked.
        connect(dot, &QToolButton::clicked, this, [this, key] {
            m_color = key;
            refresh();
        });
        colors->addWidget(dot);
        m_colors.append(dot);
    }
    colors->addStretch();
    grid->addWidget(fieldLabel(text("calendar")), 2, 0);
    grid->addWidget(fieldLabel(text("color")), 2, 1);
    grid->addWidget(m_calendar, 3, 0);
    grid->addLayout(colors, 3, 1);

    m_location = new QLineEdit;
    m_location->setObjectName(QStringLiteral("eventLocation"));
    m_location->setPlaceholderText(text("locationPlaceholder"));
    m_recurrence = new QComboBox;
    m_recurrence->setObjectName(QStringLiteral("eventRecurrence"));
    m_recurrence->addItems(frame.tr.list(u"calendar", u"recurrenceOptions"));
    grid->addWidget(fieldLabel(text("location")), 4, 0);
    grid->addWidget(fieldLabel(text("recurrence")), 4, 1);
    grid->addWidget(m_location, 5, 0);
    grid->addWidget(m_recurrence, 5, 1);
    body()->addLayout(grid);

    m_repeatRow = new QWidget;
    auto *repeat = new QHBoxLayout(m_repeatRow);
    repeat->setContentsMargins(0, 0, 0, 0);
    m_interval = new QSpinBox;
    m_interval->setObjectName(QStringLiteral("eventInterval"));
    m_interval->setRange(1, 99);
    m_intervalUnit = new QLabel;
    m_until = new QDateTimeEdit;
    m_until->setObjectName(QStringLiteral("eventUntil"));
    m_until->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_until->setCalendarPopup(true);
    // With the minimum at kNoUntil, stepping down to the lowest date is how a user clears the end
    // of the repetition.
    m_until->setMinimumDate(kNoUntil);
    m_until->setSpecialValueText(QStringLiteral("—"));
    repeat->addWidget(fieldLabel(text("interval")));
    repeat->addWidget(m_interval);
    repeat->addWidget(m_intervalUnit);
    repeat->addSpacing(16);
    repeat->addWidget(fieldLabel(text("until")));
    repeat->addWidget(m_until, 1);
    body()->addWidget(m_repeatRow);

    body()->addWidget(fieldLabel(text("reminders")));
    // Two rows of three, so every label shows whole in the dialog's width.
    auto *reminders = new QGridLayout;
    reminders->setSpacing(6);
    constexpr int kRemindersPerRow = 3;
    const QStringList reminderLabels = frame.tr.list(u"calendar", u"reminderLabels");
    // Labels and buttons share the index of reminderChoices(), which fill() uses to find a button
    // from its minutes. The fourth choice has index 3, so it goes to row 3 / 3 = 1, column 3 % 3 =
    // 0.
    for (int i = 0; i < reminderChoices().size(); ++i) {
        const int minutes = reminderChoices()[i];
        auto *button = new QPushButton(reminderLabels.value(i));
        button->setObjectName(QStringLiteral("reminder-%1").arg(minutes));
        button->setCheckable(true);
        button->setStyleSheet(QStringLiteral("QPushButton { padding: 5px 9px; font-size: 12px; border-radius: 14px; }"
                                             "QPushButton:checked { background: %1; color: white; border-color: %1; }")
                                  .arg(calcolors::current().name()));
        // Removing before adding keeps each value single. A reminder switched off and on again
        // moves to the end, so the list follows the order of choice and not that of the buttons.
        connect(button, &QPushButton::toggled, this, [this, minutes](bool on) {
            m_reminders.removeAll(minutes);
            if (on)
                m_reminders.append(minutes);
        });
        button->setMinimumWidth(button->sizeHint().width());
        reminders->addWidget(button, i / kRemindersPerRow, i % kRemindersPerRow);
        m_reminderButtons.append(button);
    }
    body()->addLayout(reminders);

    body()->addWidget(fieldLabel(text("description")));
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("eventDescription"));
    m_description->setPlaceholderText(text("descriptionPlaceholder"));
    m_description->setFixedHeight(72);
    body()->addWidget(m_description);

    m_conflicts = new QLabel;
    m_conflicts->setObjectName(QStringLiteral("eventConflicts"));
    m_conflicts->setWordWrap(true);
    m_conflicts->setStyleSheet(QStringLiteral("background: #fffbeb; color: #b45309; border: 1px solid #fde68a; "
                                              "border-radius: 8px; padding: 6px 10px;"));
    body()->addWidget(m_conflicts);

    auto *footer = new QHBoxLayout;
    if (existing) {
        auto *duplicate = new QPushButton(frame::icons::icon(QStringLiteral("copy")), text("duplicate"));
        duplicate->setObjectName(QStringLiteral("editorDuplicate"));
        auto *remove = new QPushButton(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xef4444)), text("delete"));
        remove->setObjectName(QStringLiteral("editorDelete"));
        remove->setStyleSheet(QStringLiteral("color: #ef4444;"));
        footer->addWidget(duplicate);
        footer->addWidget(remove);
        // Only the id is passed, so the copy is made from the stored event and leaves out edits
        // typed in the form but not saved.
        connect(duplicate, &QPushButton::clicked, this, [this] {
            m_store.duplicateEvent(m_eventId);
            m_store.closeEditor();
        });
        connect(remove, &QPushButton::clicked, this, [this] {
            // Looked up again at the click, because the pointer found by the constructor may no
            // longer be valid after changes in the store.
            const CalendarEvent *event = m_store.event(m_eventId);
            if (!event)
                return;
            const QString question = m_frame.tr(u"calendar", u"confirmDelete", {{QStringLiteral("name"), event->title}});
            // The answer may come when this editor is already gone, so the callback holds the
            // store and a copy of the id, and nothing of the editor.
            CalendarStore &store = m_store;
            const QString id = m_eventId;
            m_frame.dialogs.confirm(question, [&store, id] {
                store.deleteEvent(id);
                store.closeEditor();
            });
        });
    }
    footer->addStretch();
    auto *cancel = new QPushButton(text("cancel"));
    cancel->setObjectName(QStringLiteral("editorCancel"));
    m_save = new QPushButton(text("save"));
    m_save->setObjectName(QStringLiteral("editorSave"));
    m_save->setProperty("role", "primary");
    footer->addWidget(cancel);
    footer->addWidget(m_save);
    body()->addLayout(footer);

    connect(cancel, &QPushButton::clicked, this, [this] { m_store.closeEditor(); });
    connect(this, &frame::PageOverlay::dismissed, this, [this] { m_store.closeEditor(); });
    connect(m_save, &QPushButton::clicked, this, &EventEditor::save);
    // Enter reaches save() even while the button is disabled, which is why save() tests the title
    // itself.
    connect(m_title, &QLineEdit::returnPressed, this, &EventEditor::save);
    connect(m_title, &QLineEdit::textChanged, this, &EventEditor::refresh);
    // These connections come after all the widgets exist and before the form is filled: filling
    // sets off refresh(), which uses the save button, the repeat row and the conflict label.
    connect(m_allDay, &QCheckBox::toggled, this, &EventEditor::setAllDay);
    connect(m_start, &QDateTimeEdit::dateTimeChanged, this, &EventEditor::refresh);
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, &EventEditor::refresh);
    connect(m_calendar, &QComboBox::currentIndexChanged, this, &EventEditor::refresh);
    connect(m_recurrence, &QComboBox::currentIndexChanged, this, &EventEditor::refresh);

    if (existing)
        fill(*existing);
    else
        fillNew(proposedStart);
    m_title->setFocus();
}

QString EventEditor::text(const char *key) const
{
    return m_frame.tr(u"calendar", QString::fromLatin1(key));
}

// Loads a stored event. Values the form cannot show fall back to something it can, and the change
// is stored only if the user saves.
void EventEditor::fill(const CalendarEvent &event)
{
    const LocalClock clock;
    m_title->setText(event.title);
    m_allDay->setChecked(event.allDay);
    const EntryTime start = parseEntryTime(event.startDate, clock);
    const EntryTime end = parseEntryTime(event.endDate, clock);
    m_start->setDateTime(QDateTime(wall::date(start.wall), wall::time(start.wall)));
    // An end that cannot be parsed takes the start's date and time, giving an event of no length
    // instead of an arbitrary date.
    m_end->setDateTime(QDateTime(wall::date(end.valid ? end.wall : start.wall), wall::time(end.valid ? end.wall : start.wall)));
    // findData() returns -1 for a calendar that no longer exists; qMax turns this into 0, the
    // first calendar.
    m_calendar->setCurrentIndex(qMax(0, m_calendar->findData(event.calendarId)));
    m_color = eventcolor::isKnown(event.color) ? event.color : QStringLiteral("blue");
    m_location->setText(event.location);
    // The index is the Recurrence value itself, and save() casts it back, so the translated
    // options must stay in the order of the enum.
    m_recurrence->setCurrentIndex(int(event.recurrence));
    m_interval->setValue(event.recurrenceInterval);
    m_until->setDate(event.recurrenceEnd ? *event.recurrenceEnd : kNoUntil);
    // Checking a button runs its toggled handler, which appends to m_reminders. The list is
    // therefore assigned after this loop; before it, the handlers would reorder the values.
    for (int minutes : event.reminders) {
        const qsizetype index = reminderChoices().indexOf(minutes);
        if (index >= 0)
            m_reminderButtons[index]->setChecked(true);
    }
    // In the order they were chosen, with any that no button offers (from an import).
    m_reminders = event.reminders;
    m_description->setPlainText(event.description);
    // Called directly because toggled stays silent when the box already had this state, and the
    // display formats would then never be set for a timed event.
    setAllDay(event.allDay);
}

// Proposes times for a new event: the given start if it can be parsed, otherwise 09:00 on the
// current date. A start with a date and no time makes an all-day proposal.
void EventEditor::fillNew(const QString &proposedStart)
{
    QDateTime start(m_store.state().currentDate, QTime(9, 0));
    bool allDay = false;
    if (!proposedStart.isEmpty()) {
        const EntryTime proposed = parseEntryTime(proposedStart, LocalClock());
        if (proposed.valid) {
            start = QDateTime(wall::date(proposed.wall), wall::time(proposed.wall));
            allDay = proposed.dateOnly;
        }
    }
    // Up to the next :00 or :30.
    const int minute = start.time().minute();
    // 10:10 needs 20 more minutes and gives 10:30; 10:47 needs 13 and gives 11:00. Exactly :00 or
    // :30 needs none.
    const int extra = minute == 0 || minute == 30 ? 0 : (minute < 30 ? 30 - minute : 60 - minute);
    // Taking off the seconds lands on the full minute: 10:10:25 adds 1200 - 25 = 1175 seconds and
    // gives 10:30:00, while 10:00:25 goes back to 10:00:00. Past 23:30 the result rolls over to
    // midnight of the next day.
    start = start.addSecs(extra * 60 - start.time().second());
    m_start->setDateTime(start);
    // An all-day event ends on the day it starts, as its end date is inclusive in the form; a
    // timed one lasts an hour.
    m_end->setDateTime(allDay ? start : start.addSecs(3600));
    m_allDay->setChecked(allDay);
    m_calendar->setCurrentIndex(0);
    m_recurrence->setCurrentIndex(0);
    m_until->setDate(kNoUntil);
    setAllDay(allDay);
}

// Changes only how the two fields display; whether a date or an instant gets stored is decided by
// the checkbox in save(). The closing refresh() brings the conflict warning in line with the new
// mode.
void EventEditor::setAllDay(bool allDay)
{
    const QString format = allDay ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm");
    m_start->setDisplayFormat(format);
    m_end->setDisplayFormat(format);
    refresh();
}

QDateTime EventEditor::startValue() const { return m_start->dateTime(); }
QDateTime EventEditor::endValue() const { return m_end->dateTime(); }

// Recomputes everything from the current fields, so it can run at any time and in any order once
// the widgets exist. The dots are connected by clicked and not by toggled, so checking them here
// does not call it again.
void EventEditor::refresh()
{
    m_save->setEnabled(!m_title->text().trimmed().isEmpty());
    for (int i = 0; i < m_colors.size(); ++i)
        m_colors[i]->setChecked(eventcolor::keys()[i] == m_color);
    const int recurrence = m_recurrence->currentIndex();
    m_repeatRow->setVisible(recurrence > 0);
    // Option 0 means no repetition and has no unit, so option 1 takes unit 0, option 2 unit 1 and
    // so on. For option 0 the result is clamped to 0 and stays out of sight with its row.
    m_intervalUnit->setText(m_frame.tr.list(u"calendar", u"intervalUnits").value(qMax(0, recurrence - 1)));

    QStringList titles;
    // An all-day event is not compared with others: the list stays empty and the warning is
    // hidden.
    if (!m_allDay->isChecked()) {
        // Both ends are passed as wall-clock milliseconds, with a LocalClock for the stored
        // events' own times.
        const qint64 start = wall::fromDateTime(startValue().date(), startValue().time());
        const qint64 end = wall::fromDateTime(endValue().date(), endValue().time());
        titles = queries::conflicts(m_store.events(), m_calendar->currentData().toString(), m_eventId, start, end, LocalClock());
    }
    m_conflicts->setVisible(!titles.isEmpty());
    m_conflicts->setText(QStringLiteral("⚠ ") + text("conflicts") + QLatin1Char(' ') + titles.join(QStringLiteral(", ")));
}

// Gathers the form into one event, stores it and closes the editor. A blank title leaves
// everything as it is, with the editor still open.
void EventEditor::save()
{
    const QString title = m_title->text().trimmed();
    if (title.isEmpty())
        return;
    const LocalClock clock;
    const bool allDay = m_allDay->isChecked();
    CalendarEvent event;
    // Starting from the stored event keeps the fields this form has no widget for; a new event
    // starts from the defaults.
    if (const CalendarEvent *existing = m_store.event(m_eventId))
        event = *existing;
    event.title = title;
    event.description = m_description->toPlainText();
    event.allDay = allDay;
    // The two forms of date text differ: an all-day event stores plain dates such as 2025-03-14,
    // free of any time zone, while a timed one has its local time converted to an instant.
    if (allDay) {
        event.startDate = startValue().date().toString(Qt::ISODate);
        event.endDate = endValue().date().toString(Qt::ISODate);
    } else {
        event.startDate = wallToInstantText(wall::fromDateTime(startValue().date(), startValue().time()), clock);
        event.endDate = wallToInstantText(wall::fromDateTime(endValue().date(), endValue().time()), clock);
    }
    event.color = m_color;
    event.calendarId = m_calendar->currentData().toString();
    event.location = m_location->text();
    event.recurrence = Recurrence(m_recurrence->currentIndex());
    const bool repeating = event.isRecurring();
    // Without repetition the hidden row may still hold old values, so the interval goes back to 1
    // and the end date is dropped.
    event.recurrenceInterval = repeating ? qMax(1, m_interval->value()) : 1;
    event.recurrenceEnd = repeating && m_until->date() != kNoUntil ? std::optional<QDate>(m_until->date()) : std::nullopt;
    event.reminders = m_reminders;
    // Asks the store again, so an event deleted while the editor was open is created anew from the
    // form instead of being updated. The patch leaves out the id, which names the event and is not
    // to be changed.
    if (m_store.event(m_eventId)) {
        QJsonObject patch = event.toJson();
        patch.remove(QLatin1String("id"));
        m_store.updateEvent(m_eventId, patch);
    } else {
        m_store.createEvent(event);
    }
    m_store.closeEditor();
}

} // namespace calendar
