#pragma once
// The resize frame drawn over selected boxes: an outline per box and, on a single box,
// eight handles. Handles keep their size on screen whatever the zoom.
#include <QCursor>
#include <QGraphicsItem>
#include <QList>

namespace canvaskit {

enum class Handle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

struct FrameBox
{
    QRectF box; // unrotated, scene units
    double rotation = 0;
};

class TransformFrame : public QGraphicsItem
{
public:
    static constexpr double kHandleSize = 8; // screen pixels
    explicit TransformFrame(const QColor &colour, QGraphicsItem *parent = nullptr);

    void setBoxes(const QList<FrameBox> &boxes, bool handles);
    const QList<FrameBox> &boxes() const { return m_boxes; }
    // Screen pixels per scene unit, so handles stay 8 pixels wide.
    void setViewScale(double scale);
    // The handle of the single box under a scene point.
    Handle handleAt(const QPointF &scenePoint) const;
    // Where each handle's square sits, in scene units.
    QList<QPointF> handlePoints() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_colour;
    QList<FrameBox> m_boxes;
    bool m_handles = false;
    double m_scale = 1;
    QRectF m_bounds;
};

// The box after dragging `handle` to the scene point: the opposite side stays where it is
// on screen, even on a turned box, and the box keeps at least `minimum` per side.
QRectF resizeBox(const FrameBox &frame, Handle handle, const QPointF &scenePoint, double minimum);
// The corners of a turned box: top-left, top-right, bottom-right, bottom-left.
QList<QPointF> turnedCorners(const QRectF &box, double rotation);
QCursor handleCursor(Handle handle, double rotation);
// A circular arrow, shown over rotation hot spots.
QCursor rotateCursor();

} // namespace canvaskit
