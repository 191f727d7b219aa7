#pragma once
// What the drawing scene is made of: the drawing area with its background, one item per
// layer holding its elements (a translucent layer is one picture made translucent, so
// overlapping elements do not show through each other), and one item per element.
#include "suite/common/canvas/canvas_item.h"
#include "suite/draw/model/draw_records.h"

#include <QImage>

class QPainter;

namespace draw {

// Paints an element as the canvas and the exports show it, in drawing units, without
// its rotation. `strokeScale` multiplies freehand stroke widths.
void paintShape(QPainter &painter, const DrawingElement &e, const QImage &image, double strokeScale, const QString &emptyText);
// The box an element's item covers before rotation (texts by their measured lines).
QRectF itemBox(const DrawingElement &e);
QImage imageFromDataUrl(const QString &src);
QFont textFont(const DrawingElement &e);

class ElementItem final : public canvaskit::CanvasItem
{
public:
    explicit ElementItem(const DrawingElement &element);
    const DrawingElement &element() const { return m_element; }
    void setElement(const DrawingElement &element);
    void setStrokeScale(double scale);
    void setEmptyText(const QString &text) { m_emptyText = text; }
    // The orange glow of a selected element, in place of its own shadow.
    void setGlow(bool glow);
    bool glows() const { return m_glow; }
    QPainterPath shape() const override;

protected:
    void paintBody(QPainter *painter) override;
    double overhang() const override;

private:
    void applyShadow();

    DrawingElement m_element;
    QImage m_image;
    double m_strokeScale = 1;
    bool m_glow = false;
    QString m_emptyText;
};

class LayerItem final : public QGraphicsItem
{
public:
    explicit LayerItem(const DrawingLayer &layer);
    const DrawingLayer &layer() const { return m_layer; }
    void setLayer(const DrawingLayer &layer);
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    DrawingLayer m_layer;
};

// The drawing area: its background colour and pattern.
class BackgroundItem final : public QGraphicsItem
{
public:
    BackgroundItem();
    void setDrawing(const Drawing &drawing);
    QRectF boundingRect() const override { return m_area; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_area;
    QString m_background, m_pattern;
    int m_cell = 20;
};

} // namespace draw
