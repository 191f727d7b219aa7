#pragma once
// A small month of day numbers: the sidebar's navigator and the year view's months.
#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPainter;

namespace calendar {

struct MiniMonthStyle
{
    QDate month; // any day of it
    QDate today;
    QDate current; // circled in blue; invalid for none
    bool weekStartsMonday = true;
    QStringList initials;                 // Sunday first
    QHash<QDate, QList<QColor>> dots;     // up to three per day
};

namespace minimonth {
// Weekday initials then six rows of days in `area`.
void paint(QPainter &p, const QRect &area, const MiniMonthStyle &style);
// The day under `pos`, or an invalid date.
QDate dayAt(const QRect &area, const MiniMonthStyle &style, QPoint pos);
} // namespace minimonth

class MiniMonth : public QWidget
{
    Q_OBJECT
public:
    explicit MiniMonth(QWidget *parent = nullptr);
    // Shows the month of `style.current` unless the user paged elsewhere meanwhile.
    void setStyle(const MiniMonthStyle &style, const QString &monthTitle);
    QDate shownMonth() const { return m_style.month; }
    QRect gridRect() const;

Q_SIGNALS:
    void dayClicked(QDate day);
    // The user paged: the owner supplies the dots and title of that month.
    void monthChanged(QDate month);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    MiniMonthStyle m_style;
    QDate m_followed;
    QLabel *m_title;
};

} // namespace calendar
