/*
 * Shows a scene through a zoom and a pan that it keeps itself instead of leaving them to scroll
 * bars. Wheel steps go through zoomAbout() and drags through panBy(); both end in setView(), which
 * clamps the zoom, applies the change and emits viewChanged(). applyView() turns the two values
 * into the transform and scene rectangle that toScene() and toViewport() then read back.
 */
#include "pan_zoom_view.h"

#include <QMouseEvent>
#include <cmath>
#include <QWheelEvent>

namespace canvaskit {

PanZoomView::PanZoomView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt's own anchoring would shift the view after a transform or resize and break the pan kept
    // here.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyView();
}

void PanZoomView::setZoomLimits(double minimum, double maximum)
{
    m_minZoom = minimum;
    m_maxZoom = maximum;
    // Running the current view through setView() again pulls a zoom now outside the limits back
    // in.
    setView(m_zoom, m_pan);
}

void PanZoomView::setView(double zoom, const QPointF &pan)
{
    const double z = std::clamp(zoom, m_minZoom, m_maxZoom);
    // An unchanged view stops here, so no signal is sent, for instance when the wheel turns on at
    // a zoom limit.
    if (qFuzzyCompare(z, m_zoom) && pan == m_pan)
        return;
    m_zoom = z;
    m_pan = pan;
    applyView();
    Q_EMIT viewChanged();
}

void PanZoomView::applyView()
{
    // The view's scene rectangle is always exactly what the viewport shows, aligned to its
    // top left: nothing scrolls, and screen = scene × zoom + pan holds without rounding.
    setTransform(QTransform::fromScale(m_zoom, m_zoom));
    // At zoom 2 and pan (100, 50), an 800 by 600 viewport shows the scene from (-50, -25) over 400
    // by 300 units.
    setSceneRect(QRectF(-m_pan / m_zoom, QSizeF(viewport()->size()) / m_zoom));
}

void PanZoomView::zoomAbout(double factor, const QPointF &viewportPoint)
{
    const QPointF anchor = toScene(viewportPoint);
    // Clamped before the pan is worked out, since a pan based on a zoom that setView() then cut
    // down would make the view drift at the limits. From zoom 1 and pan 0, doubling about (200,
    // 100) gives pan (-200, -100), and 200 × 2 - 200 is 200 again.
    const double z = std::clamp(m_zoom * factor, m_minZoom, m_maxZoom);
    setView(z, viewportPoint - anchor * z);
}

void PanZoomView::panBy(const QPointF &pixels) { setView(m_zoom, m_pan + pixels); }

QPointF PanZoomView::toScene(const QPointF &viewportPoint) const { return viewportTransform().inverted().map(viewportPoint); }

QPointF PanZoomView::toViewport(const QPointF &scenePoint) const { return viewportTransform().map(scenePoint); }

QRectF PanZoomView::visibleArea() const
{
    return QRectF(toScene(QPointF(0, 0)), toScene(QPointF(viewport()->width(), viewport()->height())));
}

void PanZoomView::setHandMode(bool on)
{
    m_hand = on;
    viewport()->setCursor(on ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void PanZoomView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch reports 120, so two notches zoom by 1.05² = 1.1025 and a turn the other
    // way gives a negative power, which zooms out.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    zoomAbout(std::pow(kWheelFactor, steps), event->position());
    event->accept();
}

void PanZoomView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton || (m_hand && event->button() == Qt::LeftButton)) {
        m_panning = true;
        m_lastPointer = event->position();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void PanZoomView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_panning) {
        panBy(event->position() - m_lastPointer);
        // Moved along with each event, so panBy() gets just the distance since the last one.
        m_lastPointer = event->position();
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void PanZoomView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_panning) {
        m_panning = false;
        // Hand mode may have changed during the drag, so the cursor follows its present value.
        viewport()->setCursor(m_hand ? Qt::OpenHandCursor : Qt::ArrowCursor);
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void PanZoomView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // Zoom and pan are unchanged here, so setView() would return early; the scene rectangle still
    // has to follow the new viewport size.
    applyView();
}

} // namespace canvaskit
