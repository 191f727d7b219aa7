/*
 * Turns slide elements into canvas items, one item class per element type, chosen by the factory
 * at the end. An item holds a copy of its element; a new version comes in through the setter,
 * which updates box and shadow, lets the subclass renew what it derives from the element, and asks
 * for a repaint. Painting is left to shared paint functions. Groups build child items through the
 * same factory, so groups can nest.
 */
#include "element_items.h"

#include "chart_painter.h"
#include "element_painter.h"
#include "suite/common/canvas/css_color.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace deck {

ElementItem::ElementItem(const SlideElement &element) : CanvasItem(element.id), m_element(element)
{
    // A repaint blits what each element drew last; text layout and chart scaling run only
    // when the element or the zoom changes.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setGeometry(element.box(), element.rotation);
    // While this constructor runs, elementChanged() resolves to the base version, as the subclass
    // does not exist yet. ChartItem and GroupItem therefore call their own again from their
    // constructors.
    setElement(element);
}

void ElementItem::setElement(const SlideElement &element)
{
    // Every content change re-reads the whole slide; an untouched element keeps its cached
    // drawing instead of being laid out again.
    if (m_synced && element.toJson() == m_element.toJson()) {
        // A drag or turn previewed on the item goes back to the stored box.
        setGeometry(element.box(), element.rotation);
        return;
    }
    m_synced = true;
    m_element = element;
    setGeometry(element.box(), element.rotation);
    const bool shadow = element.shadow && element.shadow->enabled && !element.is(elementtype::group);
    if (shadow) {
        QColor colour = canvaskit::cssColor(element.shadow->color, Qt::black);
        colour.setAlphaF(float(std::clamp(element.shadow->opacity, 0.0, 1.0)));
        setShadow(colour, element.shadow->blur, QPointF(element.shadow->offsetX, element.shadow->offsetY));
    } else {
        // Clears a shadow left by the previous version of the element.
        setShadow(Qt::transparent, 0, {});
    }
    elementChanged();
    update();
}

namespace {

// How far strokes, arrow heads and a group's turned children reach outside the box.
double reachOutside(const SlideElement &e)
{
    if (e.is(elementtype::shape))
        return e.strokeWidth;
    if (e.is(elementtype::line))
        return 8 + e.strokeWidth;
    if (e.is(elementtype::table))
        return e.borderWidth;
    if (!e.is(elementtype::group))
        return 0;
    double reach = 0;
    const QRectF box(0, 0, e.width, e.height);
    for (const SlideElement &child : e.children) {
        const double r = reachOutside(child);
        // The child's turned bounds are widened by its own reach, then compared with the group's
        // box. In a group 100 wide, a shape ending at 110 with a stroke of 2 reaches 112, so the
        // group reaches 12 outside.
        const QRectF bounds = rotatedBounds(child).adjusted(-r, -r, r, r);
        reach = std::max({reach, box.left() - bounds.left(), box.top() - bounds.top(), bounds.right() - box.right(),
                          bounds.bottom() - box.bottom()});
    }
    return reach;
}

} // namespace

double ElementItem::overhang() const { return reachOutside(m_element); }

void TextItem::paintBody(QPainter *painter) { paintText(*painter, m_element); }

void ShapeItem::paintBody(QPainter *painter)
{
    paintShape(*painter, m_element, TriangleVariant::Centred, StarVariant::Polygon);
}

ImageItem::ImageItem(const SlideElement &element, QString placeholder)
    : ElementItem(element), m_placeholder(std::move(placeholder))
{
}

void ImageItem::paintBody(QPainter *painter) { paintImage(*painter, m_element, false, m_placeholder); }

QPainterPath LineItem::shape() const
{
    // A thin line is still easy to click.
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(m_element.width, m_element.height);
    QPainterPathStroker stroker;
    // At least 12 units wide: a stroke of 2 gives max(12, 10) = 12, a stroke of 6 gives 14.
    stroker.setWidth(std::max(12.0, m_element.strokeWidth + 8));
    return stroker.createStroke(line);
}

void LineItem::paintBody(QPainter *painter) { paintLine(*painter, m_element); }

void TableItem::paintBody(QPainter *painter)
{
    // Drawn before the table, so the white lies under its cells.
    if (m_element.shadow && m_element.shadow->enabled)
        painter->fillRect(QRectF(0, 0, m_element.width, m_element.height), Qt::white);
    paintTable(*painter, m_element);
}

ChartItem::ChartItem(const SlideElement &element) : ElementItem(element) { elementChanged(); }

void ChartItem::elementChanged()
{
    const QString key = chartKey(m_element);
    // Rendering the chart is skipped while its key is unchanged, and paintBody() goes on using the
    // stored picture.
    if (key == m_key)
        return;
    m_key = key;
    m_picture = renderChart(m_element);
}

void ChartItem::paintBody(QPainter *painter) { paintChart(*painter, m_element, m_picture); }

GroupItem::GroupItem(const SlideElement &element, QString placeholder)
    : ElementItem(element), m_placeholder(std::move(placeholder))
{
    elementChanged();
}

void GroupItem::elementChanged()
{
    // Members are rebuilt from scratch on each change. childItems() returns a copy of the list, so
    // items leaving their parent as they are deleted do not disturb the loop.
    qDeleteAll(childItems());
    const QList<int> order = paintOrder(m_element.children);
    for (int rank = 0; rank < order.size(); ++rank) {
        ElementItem *member = makeElementItem(m_element.children[order[rank]], m_placeholder);
        member->setParentItem(this);
        // The rank in paint order becomes the stacking order among siblings, whatever their order
        // in the children list.
        member->setZValue(rank);
    }
}

ElementItem *makeElementItem(const SlideElement &element, const QString &imagePlaceholder)
{
    if (element.is(elementtype::text))
        return new TextItem(element);
    if (element.is(elementtype::shape))
        return new ShapeItem(element);
    if (element.is(elementtype::image))
        return new ImageItem(element, imagePlaceholder);
    if (element.is(elementtype::line))
        return new LineItem(element);
    if (element.is(elementtype::table))
        return new TableItem(element);
    if (element.is(elementtype::chart))
        return new ChartItem(element);
    // Any type not matched above becomes a group. The caller receives a new item without a parent
    // and must give it an owner, as GroupItem does with setParentItem().
    return new GroupItem(element, imagePlaceholder);
}

} // namespace deck
