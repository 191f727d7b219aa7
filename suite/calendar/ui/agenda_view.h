#pragma once
// Ninety days from the current date, grouped by day, one line per entry.
#include "calendar_view.h"

class QVBoxLayout;

namespace calendar {

class AgendaView : public CalendarViewWidget
{
    Q_OBJECT
public:
    struct Labels
    {
        QString todayPrefix, allDay, task, empty;
    };
    explicit AgendaView(QWidget *parent = nullptr);
    void setLabels(const Labels &labels) { m_labels = labels; }
    void setContent(const ViewContent &content) override;

private:
    QWidget *entryRow(const EventOccurrence &occurrence, const ViewContent &content);

    Labels m_labels;
    QWidget *m_list;
    QVBoxLayout *m_layout;
};

} // namespace calendar
