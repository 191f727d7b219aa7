#pragma once
// A view of an unbounded scene: a free zoom within limits, kept about a point when the
// wheel turns, and a pan moved by dragging with the middle button or with Space held.
// screen = scene × zoom + pan, in viewport pixels.
#include <QGraphicsView>

namespace canvaskit {

class PanZoomView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PanZoomView(QGraphicsScene *scene, QWidget *parent = nullptr);

    void setZoomLimits(double minimum, double maximum);
    double zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    // Clamps the zoom to the limits.
    void setView(double zoom, const QPointF &pan);
    // Zooms by `factor` keeping the scene point under `viewportPoint` where it is.
    void zoomAbout(double factor, const QPointF &viewportPoint);
    void panBy(const QPointF &pixels);
    QPointF toScene(const QPointF &viewportPoint) const;
    QPointF toViewport(const QPointF &scenePoint) const;
    // The scene area the viewport shows.
    QRectF visibleArea() const;
    // Wheel steps zoom by this factor.
    static constexpr double kWheelFactor = 1.05;

    // Space held: a press drags the view. Set by the owner, which knows when a text field has the keys.
    void setHandMode(bool on);
    bool handMode() const { return m_hand; }
    bool panning() const { return m_panning; }

Q_SIGNALS:
    void viewChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyView();

    double m_zoom = 1;
    QPointF m_pan;
    double m_minZoom = 0.1;
    double m_maxZoom = 4;
    bool m_hand = false;
    bool m_panning = false;
    QPointF m_lastPointer;
};

} // namespace canvaskit
