#pragma once
// "Nouvel événement" / "Modifier l'événement": every field of an event, the conflicts with
// other timed events of the same calendar, and save, duplicate and delete.
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/calendar/model/calendar_event.h"

namespace frame {
struct FrameContext;
}

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace calendar {

class CalendarStore;

class EventEditor : public frame::PageOverlay
{
    Q_OBJECT
public:
    // eventId empty: a new event, starting at proposedStart when given.
    EventEditor(QWidget *page, frame::FrameContext &frame, CalendarStore &store, const QString &eventId,
                const QString &proposedStart);

    QLineEdit *titleField() const { return m_title; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *conflictLabel() const { return m_conflicts; }
    void save();

private:
    QString text(const char *key) const;
    void fill(const CalendarEvent &event);
    void fillNew(const QString &proposedStart);
    void setAllDay(bool allDay);
    void refresh();
    QList<int> chosenReminders() const { return m_reminders; }
    QDateTime startValue() const;
    QDateTime endValue() const;

    frame::FrameContext &m_frame;
    CalendarStore &m_store;
    QString m_eventId;
    QString m_color = QStringLiteral("blue");
    QList<int> m_reminders;
    QLineEdit *m_title;
    QCheckBox *m_allDay;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    QComboBox *m_calendar;
    QList<QToolButton *> m_colors;
    QLineEdit *m_location;
    QComboBox *m_recurrence;
    QWidget *m_repeatRow;
    QSpinBox *m_interval;
    QLabel *m_intervalUnit;
    QDateTimeEdit *m_until;
    QList<QPushButton *> m_reminderButtons;
    QPlainTextEdit *m_description;
    QLabel *m_conflicts;
    QPushButton *m_save;
};

} // namespace calendar
