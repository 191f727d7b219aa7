/*
 * Keeps a graphics scene in step with a drawing by matching its items to layers and elements by
 * id. show() does the matching; the glowing ids, the stroke scale and the empty text are
 * remembered so that items it creates later get them too. paintArea paints the area that show()
 * stored, so show() has to come first.
 */
#include "drawing_scene.h"

#include "element_items.h"

#include <QPainter>

namespace draw {

DrawingScene::DrawingScene(QObject *parent) : QGraphicsScene(parent), m_background(new BackgroundItem)
{
    m_background->setZValue(-1);
    addItem(m_background);
}

void DrawingScene::show(const Drawing &drawing, const DrawingContent &content)
{
    m_area = QRectF(0, 0, drawing.width, drawing.height);
    m_background->setDrawing(drawing);

    QHash<QString, LayerItem *> layers;
    const QList<DrawingLayer> ordered = content.layersByOrder();
    for (qsizetype rank = 0; rank < ordered.size(); ++rank) {
        const DrawingLayer &l = ordered[rank];
        // take() removes a reused item from the old map, so what is left there at the end has no
        // place in the new content and is deleted.
        LayerItem *item = m_layers.take(l.id);
        if (!item) {
            item = new LayerItem(l);
            addItem(item);
        } else if (!(item->layer() == l)) {
            item->setLayer(l);
        }
        // The rank in the sorted list sets the stacking, and the background at -1 stays beneath
        // rank 0.
        item->setZValue(double(rank));
        layers.insert(l.id, item);
    }

    QHash<QString, ElementItem *> items;
    items.reserve(content.elements.size());
    for (qsizetype i = 0; i < content.elements.size(); ++i) {
        const DrawingElement &e = content.elements[i];
        LayerItem *layer = layers.value(e.layerId);
        // An element whose layer is missing gets no item. One it had before stays in m_items and
        // is deleted below.
        if (!layer)
            continue;
        ElementItem *item = m_items.take(e.id);
        if (item && item->element().type != e.type) {
            delete item;
            item = nullptr;
        }
        if (!item) {
            item = new ElementItem(e);
            item->setEmptyText(m_emptyText);
            item->setStrokeScale(m_strokeScale);
            item->setParentItem(layer);
        } else {
            if (!(item->element() == e))
                item->setElement(e);
            if (item->parentItem() != layer)
                item->setParentItem(layer);
        }
        // The index runs over the elements of all layers, but only items of the same layer are
        // compared by it, so gaps do not matter.
        item->setZValue(double(i));
        item->setGlow(m_glowing.contains(e.id));
        items.insert(e.id, item);
    }
    // Elements go before layers: a layer item deletes its children, so in the other order leftover
    // elements would be deleted twice. Kept elements have already moved to their current layers by
    // now.
    qDeleteAll(m_items);
    m_items = items;
    qDeleteAll(m_layers);
    m_layers = layers;
}

void DrawingScene::setGlowing(const QStringList &ids)
{
    m_glowing = ids;
    for (ElementItem *item : std::as_const(m_items))
        item->setGlow(ids.contains(item->id()));
}

void DrawingScene::setStrokeScale(double scale)
{
    m_strokeScale = scale;
    for (ElementItem *item : std::as_const(m_items))
        item->setStrokeScale(scale);
}

void DrawingScene::paintArea(QPainter &painter, const QRectF &target)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    render(&painter, target, m_area, Qt::IgnoreAspectRatio);
}

} // namespace draw
