/*
 * Shows the sheet widget inside a graphics scene, so that zoom is a view transform and the sheet
 * keeps its own layout size. Size changes flow one way: an event on the sheet leads to fitSheet(),
 * which resizes the proxy, whose geometry change leads to fitScene(), which sets the scrollable
 * area. The scrolling methods call fitSheet() first, so they measure against the current layout.
 */
#include "desk_view.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLayout>
#include <QScrollBar>

namespace writer {

DeskView::DeskView(QWidget *sheet, QWidget *parent) : QGraphicsView(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("writerDesk"));
    auto *scene = new QGraphicsScene(this);
    setScene(scene);
    m_proxy = scene->addWidget(sheet);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_proxy, &QGraphicsWidget::geometryChanged, this, &DeskView::fitScene);
    sheet->installEventFilter(this);
    fitScene();
}

bool DeskView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sheet && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        fitSheet();
    return QGraphicsView::eventFilter(watched, event);
}

// The proxy keeps the size the sheet had when it was added unless told: without this a
// card that grows with its text, or a wider paper, is cut at its first size.
void DeskView::fitSheet()
{
    // Activating the layout can resize the sheet, which comes back through eventFilter(); the flag
    // stops that recursion.
    if (m_fitting)
        return;
    m_fitting = true;
    if (QLayout *layout = m_sheet->layout())
        layout->activate();
    const QSizeF size = m_sheet->size();
    if (m_proxy->size() != size) {
        m_proxy->setMinimumSize(size);
        m_proxy->setMaximumSize(size);
        m_proxy->resize(size);
    }
    m_fitting = false;
}

void DeskView::fitScene()
{
    const QRectF box = m_proxy->geometry();
    // With a padding of 28 this leaves 28 at each side, 14 above and 56 below the sheet.
    scene()->setSceneRect(box.adjusted(-kDeskPadding, -kDeskPadding / 2.0, kDeskPadding, kDeskPadding * 2));
}

void DeskView::setZoom(int percent)
{
    m_zoom = qBound(50, percent, 200);
    setTransform(QTransform::fromScale(m_zoom / 100.0, m_zoom / 100.0));
}

void DeskView::setDeskColor(const QColor &colour) { setBackgroundBrush(colour); }

QPoint DeskView::toView(const QWidget *inside, const QPoint &point) const
{
    // mapTo() needs m_sheet to be an ancestor of the widget, so anything passed here must live
    // inside the sheet.
    const QPoint inSheet = inside == m_sheet ? point : inside->mapTo(m_sheet, point);
    return mapFromScene(m_proxy->mapToScene(QPointF(inSheet)));
}

void DeskView::reveal(const QWidget *inside, const QRect &rect)
{
    fitSheet();
    const QPoint topLeft = inside == m_sheet ? rect.topLeft() : inside->mapTo(m_sheet, rect.topLeft());
    const QRectF scene = m_proxy->mapRectToScene(QRectF(topLeft, rect.size()));
    ensureVisible(scene, 24, 48);
}

void DeskView::bringTo(const QWidget *inside, const QRect &rect, bool centre)
{
    fitSheet();
    const QPoint topLeft = inside == m_sheet ? rect.topLeft() : inside->mapTo(m_sheet, rect.topLeft());
    const QRectF scene = m_proxy->mapRectToScene(QRectF(topLeft, rect.size()));
    const QPoint top = mapFromScene(scene.topLeft()), bottom = mapFromScene(scene.bottomLeft());
    // Example: a 100 px rectangle centred in a 600 px viewport gets target 250; if its top is now
    // at 400, the bar moves down by 150. View coordinates already include the zoom.
    const int target = centre ? (viewport()->height() - (bottom.y() - top.y())) / 2 : 16;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + top.y() - target);
}

} // namespace writer
