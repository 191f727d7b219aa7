#include "canvas_view.h"

#include <QPixmapCache>
#include <QResizeEvent>

namespace canvaskit {

CanvasView::CanvasView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setFrameShape(QFrame::NoFrame);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setAlignment(Qt::AlignCenter);
    // Items cache their drawing as device pixmaps in the global pixmap cache; at its
    // default size a crowded slide evicts its own items and every repaint draws them all.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 96 * 1024));
}

void CanvasView::setContentSize(const QSizeF &size)
{
    if (size == m_content)
        return;
    m_content = size;
    refit();
}

void CanvasView::setZoom(int percent) { setZoomFactor(std::clamp(percent, 10, 800) / 100.0); }

void CanvasView::setZoomFactor(double factor)
{
    m_zoom = std::clamp(factor, 0.05, 8.0);
    refit();
}

void CanvasView::setPadding(int pixels)
{
    m_padding = pixels;
    refit();
}

double CanvasView::fitScale(const QSizeF &available) const
{
    if (m_content.isEmpty())
        return 1;
    return std::max(0.05, std::min(available.width() / m_content.width(), available.height() / m_content.height()));
}

void CanvasView::refit()
{
    const QSizeF available(std::max(1, viewport()->width() - 2 * m_padding),
                           std::max(1, viewport()->height() - 2 * m_padding));
    const double scale = fitScale(available) * m_zoom;
    // The scene reaches past the content so a zoomed-in slide can still be scrolled to its edges.
    const double mx = m_padding / scale;
    setSceneRect(QRectF(QPointF(0, 0), m_content).adjusted(-mx, -mx, mx, mx));
    setTransform(QTransform::fromScale(scale, scale));
    if (!qFuzzyCompare(scale, m_scale)) {
        m_scale = scale;
        Q_EMIT viewScaleChanged(scale);
    }
}

void CanvasView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    refit();
}

void CanvasView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    refit();
}

} // namespace canvaskit
