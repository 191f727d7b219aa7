#pragma once
// The scene items of a board: one per element, one per connector, and the pointer's
// overlays (anchor dots, the connector being drawn, the stroke being drawn).
#include "suite/board/model/board_records.h"
#include "suite/common/canvas/canvas_item.h"

#include <QGraphicsItem>
#include <QImage>

namespace board {

// Paint order: frames under everything, elements by zIndex, connectors and overlays on top.
inline constexpr double kFrameLayer = -1e9;
inline constexpr double kConnectorLayer = 1e9;
inline constexpr double kOverlayLayer = 2e9;

class ElementItem : public canvaskit::CanvasItem
{
public:
    explicit ElementItem(const BoardElement &element);
    const BoardElement &element() const { return m_element; }
    void setElement(const BoardElement &element);
    void setSelected(bool selected);
    bool isSelectedElement() const { return m_selected; }
    // Screen pixels per board unit, for the level of detail.
    void setViewScale(double scale);
    // What the element stands on, for readable text and strokes.
    void setBackdrop(const QColor &backdrop);
    const QColor &backdrop() const { return m_backdrop; }
    const QImage &picture() const { return m_picture; }
    // Where a drag shows it before the store hears of it.
    void showAt(const QPointF &topLeft);

    QPainterPath shape() const override;

protected:
    void paintBody(QPainter *painter) override;
    double overhang() const override { return 6; }

private:
    BoardElement m_element;
    QImage m_picture;
    bool m_selected = false;
    double m_scale = 1;
    QColor m_backdrop = Qt::white;
};

class ConnectorItem : public QGraphicsItem
{
public:
    explicit ConnectorItem(const BoardConnector &connector);
    const BoardConnector &connector() const { return m_connector; }
    void setConnector(const BoardConnector &connector);
    void setRoute(const QList<QPointF> &points);
    const QList<QPointF> &route() const { return m_route; }
    void setSelected(bool selected);
    void setViewScale(double scale);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void refreshBounds();

    BoardConnector m_connector;
    QList<QPointF> m_route;
    bool m_selected = false;
    double m_scale = 1;
    QRectF m_bounds;
};

// The four anchor dots of every element the connector tool can join, the start element's
// and the hovered dot marked, and the dashed arrow to the pointer.
class ConnectorToolOverlay : public QGraphicsItem
{
public:
    struct Dot
    {
        QString elementId;
        QString anchor;
        QPointF at;
    };
    ConnectorToolOverlay();
    void setDots(const QList<Dot> &dots);
    const QList<Dot> &dots() const { return m_dots; }
    void setStart(const QString &elementId, const QPointF &from);
    void setPointer(const QPointF &to, int hoveredDot);
    void setViewScale(double scale);
    // The dot within reach of a scene point, or -1.
    int dotAt(const QPointF &scenePoint) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QList<Dot> m_dots;
    QString m_startId;
    QPointF m_from, m_to;
    bool m_drawing = false;
    int m_hovered = -1;
    double m_scale = 1;
    QRectF m_bounds;
};

// The freehand line while the pen is down.
class StrokePreview : public QGraphicsItem
{
public:
    StrokePreview();
    void setPoints(const QList<QPointF> &points);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QList<QPointF> m_points;
    QRectF m_bounds;
};

// Arrow heads and the diamond at a connector's end, pointing along `direction`.
void paintConnectorEnd(QPainter &painter, const QPointF &tip, const QPointF &direction, const QString &head,
                       const QColor &colour, double unit);

} // namespace board
