#pragma once
// The grey desk under the page: a scrolling view that holds the sheet (ruler, header
// field, page card, footer field) and scales it by the zoom without changing its layout.
#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace writer {

class DeskView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr int kDeskPadding = 28;

    DeskView(QWidget *sheet, QWidget *parent = nullptr);

    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    void setDeskColor(const QColor &colour);
    // Scrolls so that a rectangle of a widget inside the sheet is visible.
    void reveal(const QWidget *inside, const QRect &rect);
    // Scrolls the rectangle to the middle of the view, or to its top.
    void bringTo(const QWidget *inside, const QRect &rect, bool centre);
    // A point of a widget inside the sheet, in this view's coordinates.
    QPoint toView(const QWidget *inside, const QPoint &point) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitSheet();
    void fitScene();

    QWidget *m_sheet;
    QGraphicsProxyWidget *m_proxy;
    int m_zoom = 100;
    bool m_fitting = false;
};

} // namespace writer
