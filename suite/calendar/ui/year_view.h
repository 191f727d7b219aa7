#pragma once
// Twelve small months; dots for the stored events (not their repetitions) of each day.
#include "calendar_view.h"
#include "mini_month.h"

namespace calendar {

class YearView : public CalendarViewWidget
{
    Q_OBJECT
public:
    explicit YearView(QWidget *parent = nullptr);
    void setContent(const ViewContent &content) override;

    int columns() const;
    QRect monthRect(int month) const;     // the whole block, 1..12
    QRect monthNameRect(int month) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect gridArea(int month) const;
    MiniMonthStyle styleFor(int month) const;

    ViewContent m_content;
    QHash<QDate, QList<QColor>> m_dots;
};

} // namespace calendar
