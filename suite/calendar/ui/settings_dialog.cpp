/*
 * Builds the calendar settings overlay, where each control writes straight to the store as it
 * changes, so there is no apply step. The constructor reads the stored values into the controls
 * and connects them afterwards, so that opening the dialog changes nothing. The list of calendars
 * is the part that follows the store: each changed signal calls rebuildCalendars(), which makes a
 * fresh calendarRow() per calendar unless a widget in the list has focus. Closing only clears the
 * open flag in the store's UI state.
 */
#include "settings_dialog.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolButton>

namespace calendar {

namespace {

QLabel *sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 13px; margin-top: 6px;"));
    return label;
}

// The colour key is kept in the object name after "dot-", and the adder reads it back from there,
// so the prefix and its length of four must stay in step with the mid(4) calls. The border is
// there in both states, transparent when not ringed, so choosing a dot does not alter its inner
// size.
QToolButton *colorDot(const QString &key, bool ringed)
{
    auto *dot = new QToolButton;
    dot->setObjectName(QStringLiteral("dot-") + key);
    dot->setFixedSize(16, 16);
    dot->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 8px; border: 2px solid %2; }")
                           .arg(calcolors::chip(key).name(), ringed ? QStringLiteral("palette(text)") : QStringLiteral("transparent")));
    return dot;
}

// A name that saves on Enter or when left, and goes back on Escape.
class NameField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Optional. While it is unset, Escape is handled by QLineEdit as usual.
    std::function<void()> onEscape;

protected:
    // Returning without calling the base leaves the event accepted, so this Escape is not passed
    // up to the parent widgets and only cancels the edit.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && onEscape) {
            onEscape();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

SettingsDialog::SettingsDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store)
    : frame::PageOverlay(page, 560, frame.tr(u"calendar", u"settingsTitle")), m_frame(frame), m_store(store),
      m_calendars(new QWidget)
{
    setObjectName(QStringLiteral("settingsDialog"));
    auto t = [&frame](const char *key) { return frame.tr(u"calendar", QString::fromLatin1(key)); };

    body()->addWidget(sectionTitle(t("myCalendars")));
    // The layout installs itself on m_calendars; rebuildCalendars() fetches it from there later.
    new QVBoxLayout(m_calendars);
    m_calendars->layout()->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(m_calendars);

    // Adding a calendar: colour dots, a name, confirm and cancel.
    auto *adder = new QWidget;
    adder->setObjectName(QStringLiteral("calendarAdder"));
    auto *adderLayout = new QHBoxLayout(adder);
    adderLayout->setContentsMargins(0, 0, 0, 0);
    // Shared between the dot handlers and commit, which all run after the constructor has
    // returned, so a local variable would no longer exist by then.
    auto chosen = std::make_shared<QString>(QStringLiteral("blue"));
    QList<QToolButton *> dots;
    for (const QString &key : eventcolor::keys()) {
        QToolButton *dot = colorDot(key, key == *chosen);
        adderLayout->addWidget(dot);
        dots.append(dot);
    }
    for (QToolButton *dot : dots) {
        connect(dot, &QToolButton::clicked, adder, [dot, dots, chosen] {
            *chosen = dot->objectName().mid(4);
            for (QToolButton *other : dots)
                other->setStyleSheet(colorDot(other->objectName().mid(4), other == dot)->styleSheet());
        });
    }
    auto *name = new NameField;
    name->setObjectName(QStringLiteral("newCalendarName"));
    name->setPlaceholderText(t("calendarNamePlaceholder"));
    auto *confirm = new QToolButton;
    confirm->setObjectName(QStringLiteral("newCalendarConfirm"));
    confirm->setIcon(frame::icons::icon(QStringLiteral("check")));
    auto *cancel = new QToolButton;
    cancel->setIcon(frame::icons::icon(QStringLiteral("x")));
    adderLayout->addWidget(name, 1);
    adderLayout->addWidget(confirm);
    adderLayout->addWidget(cancel);
    adder->hide();
    auto *add = new QPushButton(frame::icons::icon(QStringLiteral("plus")), t("addCalendar"));
    add->setObjectName(QStringLiteral("addCalendar"));
    body()->addWidget(adder);
    body()->addWidget(add, 0, Qt::AlignLeft);
    // Swaps the add button back in and empties the name. The chosen colour is left as it is, so
    // the next calendar starts with the colour picked last.
    auto closeAdder = [adder, add, name] {
        adder->hide();
        add->show();
        name->clear();
    };
    // Enter and the confirm button both end here. A name of only spaces creates nothing and just
    // closes the adder. The calendar is created before closeAdder, which clears the field that the
    // name is read from.
    auto commit = [this, name, chosen, closeAdder] {
        if (!name->text().trimmed().isEmpty())
            m_store.createCalendar(name->text(), *chosen, true);
        closeAdder();
    };
    // Escape in the name field does the same as the cancel button, leaving the settings open.
    name->onEscape = closeAdder;
    connect(add, &QPushButton::clicked, this, [adder, add, name] {
        adder->show();
        add->hide();
        name->setFocus();
    });
    connect(name, &QLineEdit::returnPressed, this, commit);
    connect(confirm, &QToolButton::clicked, this, commit);
    connect(cancel, &QToolButton::clicked, this, closeAdder);

    body()->addWidget(sectionTitle(t("defaultView")));
    auto *views = new QHBoxLayout;
    auto *viewGroup = new QButtonGroup(this);
    const QStringList viewNames = frame.tr.list(u"calendar", u"viewNames");
    // The index does three jobs: position in the translated viewNames list, value of CalendarView
    // and id in the button group. All three orders must agree. A translation list that is too
    // short gives an empty label, not a failure.
    for (int i = 0; i < 5; ++i) {
        auto *button = new QPushButton(viewNames.value(i));
        button->setObjectName(QStringLiteral("defaultView-") + viewKey(CalendarView(i)));
        button->setCheckable(true);
        button->setChecked(store.state().defaultView == CalendarView(i));
        button->setStyleSheet(QStringLiteral("QPushButton:checked { background: %1; color: white; border: none; }")
                                  .arg(calcolors::current().name()));
        viewGroup->addButton(button, i);
        views->addWidget(button);
    }
    // idClicked comes from user clicks only, and the group is exclusive by default, so one view is
    // checked at a time.
    connect(viewGroup, &QButtonGroup::idClicked, this, [this](int id) { m_store.setDefaultView(CalendarView(id)); });
    body()->addLayout(views);

    body()->addWidget(sectionTitle(t("preferences")));
    auto *weekRow = new QHBoxLayout;
    weekRow->addWidget(new QLabel(t("weekStartsOn")), 1);
    auto *monday = new QRadioButton(t("monday"));
    monday->setObjectName(QStringLiteral("weekMonday"));
    auto *sunday = new QRadioButton(t("sunday"));
    sunday->setObjectName(QStringLiteral("weekSunday"));
    (store.state().weekStartsMonday ? monday : sunday)->setChecked(true);
    weekRow->addWidget(monday);
    weekRow->addWidget(sunday);
    body()->addLayout(weekRow);
    // One connection covers both radio buttons: picking Sunday unchecks Monday, which arrives here
    // as false.
    connect(monday, &QRadioButton::toggled, this, [this](bool on) { m_store.setWeekStartsMonday(on); });
    auto *weekNumbers = new QCheckBox(t("showWeekNumbers"));
    weekNumbers->setObjectName(QStringLiteral("showWeekNumbers"));
    weekNumbers->setChecked(store.state().showWeekNumbers);
    connect(weekNumbers, &QCheckBox::toggled, this, [this](bool on) { m_store.setShowWeekNumbers(on); });
    auto *tasks = new QCheckBox(t("showTasks"));
    tasks->setObjectName(QStringLiteral("showTasks"));
    tasks->setChecked(store.state().showTasksAsEvents);
    // The store call flips the setting instead of taking a value, so it must run once per user
    // change. That is why setChecked() comes before this connect; the other way round, opening the
    // dialog with tasks shown would turn them off.
    connect(tasks, &QCheckBox::toggled, this, [this](bool) { m_store.toggleShowTasksAsEvents(); });
    body()->addWidget(weekNumbers);
    body()->addWidget(tasks);

    body()->addWidget(sectionTitle(t("workHours")));
    auto *showWork = new QCheckBox(t("showWorkHours"));
    showWork->setObjectName(QStringLiteral("showWorkHours"));
    showWork->setChecked(store.state().showWorkHours);
    auto *hoursRow = new QWidget;
    auto *hours = new QHBoxLayout(hoursRow);
    hours->setContentsMargins(0, 0, 0, 0);
    auto *start = new QComboBox;
    start->setObjectName(QStringLiteral("workStart"));
    auto *end = new QComboBox;
    end->setObjectName(QStringLiteral("workEnd"));
    // Items are added in order from 00:00 to 23:00, so the index of an item equals its hour. The
    // handlers below use the index directly as the hour.
    for (int hour = 0; hour < 24; ++hour) {
        start->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')), hour);
        end->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')), hour);
    }
    // Copies the stored hours back into both boxes and limits the end choices to those after the
    // start.
    auto refreshHours = [this, start, end] {
        // Without the blockers, setting the indexes would fire the handlers below and write to the
        // store again while it is only being read.
        const QSignalBlocker a(start), b(end);
        start->setCurrentIndex(m_store.state().workHoursStart);
        // The list ends at 23:00, so an end of 24, which a start of 23 asks for, is shown as the
        // last item.
        end->setCurrentIndex(qMin(23, m_store.state().workHoursEnd));
        auto *model = qobject_cast<QStandardItemModel *>(end->model());
        for (int hour = 0; hour < 24 && model; ++hour)
            if (QStandardItem *item = model->item(hour))
                item->setEnabled(hour > m_store.state().workHoursStart);
    };
    refreshHours();
    hours->addWidget(new QLabel(t("start")));
    hours->addWidget(start);
    hours->addSpacing(12);
    hours->addWidget(new QLabel(t("end")));
    hours->addWidget(end);
    hours->addStretch();
    hoursRow->setVisible(store.state().showWorkHours);
    // Hiding the row leaves the stored hours alone, so they are back when the box is ticked again.
    connect(showWork, &QCheckBox::toggled, this, [this, hoursRow](bool on) {
        hoursRow->setVisible(on);
        m_store.setShowWorkHours(on);
    });
    connect(start, &QComboBox::currentIndexChanged, this, [this, refreshHours](int hour) {
        // Pushes the end along when the start passes it: from 9 to 12, a start of 17 gives 17 to
        // 18, while a start of 10 keeps 12. The refresh then shows the new end and updates the
        // greyed hours.
        m_store.setWorkHours(hour, qMax(hour + 1, m_store.state().workHoursEnd));
        refreshHours();
    });
    // Needs no refresh, because the greyed hours depend on the start alone.
    connect(end, &QComboBox::currentIndexChanged, this, [this](int hour) {
        m_store.setWorkHours(m_store.state().workHoursStart, hour);
    });
    body()->addWidget(showWork);
    body()->addWidget(hoursRow);

    auto *close = new QPushButton(t("close"));
    close->setObjectName(QStringLiteral("settingsClose"));
    close->setProperty("role", "primary");
    body()->addWidget(close, 0, Qt::AlignRight);
    // Used for the button and for dismissal, so both ways out leave the same state in the store.
    auto closeDialog = [this] { m_store.changeUi([](CalendarUiState &ui) { ui.settingsOpen = false; }); };
    connect(close, &QPushButton::clicked, this, closeDialog);
    connect(this, &frame::PageOverlay::dismissed, this, closeDialog);
    connect(&store, &frame::PersistedStoreBase::changed, this, &SettingsDialog::rebuildCalendars);
    rebuildCalendars();
}

// Replaces all rows instead of updating them, which keeps order, names and colour rings in line
// with the store. While a row has focus the rebuild is skipped, and the list catches up at the
// next change after focus has left.
void SettingsDialog::rebuildCalendars()
{
    QLayout *layout = m_calendars->layout();
    // Keep a row whose name is being typed in.
    QWidget *focused = m_calendars->focusWidget();
    // focusWidget() remembers the last child that was given focus even after focus went elsewhere,
    // so hasFocus() is needed to tell whether it is still there.
    if (focused && focused->hasFocus())
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deletion is deferred because the rebuild can start inside a click on one of these very
        // rows: a colour dot updates the store, which signals the change. Deleting the button at
        // once would destroy it during its own signal.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    for (const EventCalendar &calendar : m_store.calendars())
        layout->addWidget(calendarRow(calendar.id));
}

// The id must belong to a stored calendar, since the result of this first lookup is used
// unchecked; rebuildCalendars() passes ids straight from the store. The handlers keep the id
// rather than the pointer and look the calendar up again when they run, as it may have changed or
// gone by then.
QWidget *SettingsDialog::calendarRow(const QString &id)
{
    const EventCalendar *calendar = m_store.calendar(id);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("calendarRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    for (const QString &key : eventcolor::keys()) {
        QToolButton *dot = colorDot(key, key == calendar->color);
        connect(dot, &QToolButton::clicked, this, [this, id, key] {
            m_store.updateCalendar(id, {{QStringLiteral("color"), key}});
        });
        layout->addWidget(dot);
    }
    auto *name = new NameField(calendar->name);
    name->setObjectName(QStringLiteral("calendarName"));
    name->setFrame(false);
    name->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    const QString original = calendar->name;
    // Enter and loss of focus can both lead here for one edit. The comparison with the stored name
    // makes the second call do nothing. An empty name is refused and the stored one put back.
    auto save = [this, id, name] {
        const QString text = name->text().trimmed();
        const EventCalendar *current = m_store.calendar(id);
        if (!current)
            return;
        if (text.isEmpty())
            name->setText(current->name);
        else if (text != current->name)
            m_store.updateCalendar(id, {{QStringLiteral("name"), text}});
    };
    // The text is restored before focus is dropped, because losing focus can emit editingFinished
    // and run save. In the other order, the abandoned text would be saved.
    name->onEscape = [name, original] {
        name->setText(original);
        name->clearFocus();
    };
    connect(name, &QLineEdit::editingFinished, this, save);
    layout->addWidget(name, 1);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteCalendar"));
    remove->setIcon(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xef4444)));
    connect(remove, &QToolButton::clicked, this, [this, id] {
        const EventCalendar *current = m_store.calendar(id);
        if (!current)
            return;
        // The confirm callback takes the store and the id but not the dialog, so it still works if
        // this dialog has gone by the time the user answers.
        CalendarStore &store = m_store;
        m_frame.dialogs.confirm(m_frame.tr(u"calendar", u"confirmDeleteCalendar", {{QStringLiteral("name"), current->name}}),
                                [&store, id] { store.deleteCalendar(id); });
    });
    layout->addWidget(remove);
    return row;
}

} // namespace calendar
