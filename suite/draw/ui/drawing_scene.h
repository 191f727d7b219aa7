#pragma once
// A drawing as a graphics scene: the area with its background, then the layers by
// ascending order, each holding its elements in list order. The canvas shows one and adds
// its overlays; the exports paint a fresh one.
#include "suite/draw/model/draw_records.h"

#include <QGraphicsScene>
#include <QHash>

namespace draw {

class BackgroundItem;
class ElementItem;
class LayerItem;

class DrawingScene : public QGraphicsScene
{
public:
    explicit DrawingScene(QObject *parent = nullptr);

    // Brings the items in line with the drawing, reusing those whose element is unchanged.
    void show(const Drawing &drawing, const DrawingContent &content);
    void setGlowing(const QStringList &ids);
    // Freehand strokes keep their width on screen: 1 ÷ zoom.
    void setStrokeScale(double scale);
    void setEmptyText(const QString &text) { m_emptyText = text; }

    ElementItem *item(const QString &id) const { return m_items.value(id); }
    LayerItem *layerItem(const QString &id) const { return m_layers.value(id); }
    const QHash<QString, ElementItem *> &elementItems() const { return m_items; }
    QRectF area() const { return m_area; }

    // The drawing area (0, 0, width, height) painted into `target` of the painter.
    void paintArea(QPainter &painter, const QRectF &target);

private:
    BackgroundItem *m_background;
    QHash<QString, LayerItem *> m_layers;
    QHash<QString, ElementItem *> m_items;
    QStringList m_glowing;
    double m_strokeScale = 1;
    QString m_emptyText;
    QRectF m_area;
};

} // namespace draw
