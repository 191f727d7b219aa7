#pragma once
// Six weeks of days: multi-day entries as bars in lanes, the others listed in their day
// (three at most, then "+n de plus"). Entries can be dragged to another day.
#include "calendar_view.h"
#include "suite/calendar/model/calendar_layout.h"

namespace calendar {

class MonthView : public CalendarViewWidget
{
    Q_OBJECT
public:
    explicit MonthView(QWidget *parent = nullptr);
    void setContent(const ViewContent &content) override;

    // Where things are drawn, for tests and hit testing.
    QRect cellRect(int cell) const;
    QRect entryRect(const QString &occurrenceId) const;
    QStringList cellTexts(QDate day) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Kind { Bar, Entry, More };
    struct Hit
    {
        QRect rect;
        Kind kind;
        int index; // occurrence; -1 for "more"
        QDate day;
        QString text;
        bool roundLeft = false;
        bool roundRight = false;
    };
    void rebuildHits();
    const Hit *hitAt(QPoint pos) const;
    int cellAt(QPoint pos) const;
    int headerHeight() const { return 30; }
    int numberColumn() const;
    QDate dayOf(int cell) const { return m_layout.gridStart.addDays(cell); }

    ViewContent m_content;
    layout::MonthLayout m_layout;
    QList<Hit> m_hits;
    QList<int> m_hiddenCount; // per cell: entries behind "+n"
    int m_pressed = -1;        // index into m_hits
    QPoint m_pressPos;
    bool m_dragging = false;
    int m_dropCell = -1;
    QString m_hoverId;
};

} // namespace calendar
