/*
 * Changes the element list of one slide, with the elements named by id; saving and undo are left
 * to the caller. Several operations take copies through elementsOf(), compute on them and then
 * write back by id or append new elements. Children of a group are placed relative to the group's
 * corner, so group() and ungroup() convert between slide and group positions. A refused operation
 * returns before it has touched the slide.
 */
#include "element_commands.h"

#include "deck_factories.h"
#include "deck_geometry.h"
#include "suite/common/canvas/arrange.h"

#include <QSet>

namespace deck {

namespace elementops {

// Negative values count as 0, so a slide whose largest zIndex is -5 still gives 1.
int nextZIndex(const DeckSlide &slide) { return slide.elements.isEmpty() ? 1 : std::max(slide.maxZIndex(), 0) + 1; }

// Works on its own copy and calls itself for the children, so groups inside groups get new ids as
// well.
SlideElement withFreshIds(SlideElement element)
{
    element.id = newDeckId();
    for (SlideElement &child : element.children)
        child = withFreshIds(child);
    return element;
}

QList<SlideElement> elementsOf(const DeckSlide &slide, const QStringList &ids)
{
    // Unknown ids are ignored and a repeated id counts once, so the size checks of the callers
    // count real elements.
    const QSet<QString> wanted(ids.begin(), ids.end());
    QList<SlideElement> found;
    for (const SlideElement &e : slide.elements)
        if (wanted.contains(e.id))
            found.append(e);
    return found;
}

QRectF boundsOf(const QList<SlideElement> &elements)
{
    if (elements.isEmpty())
        return {};
    // Starting from the first element rather than from 0 keeps the slide's origin out of the box.
    double left = elements[0].x, top = elements[0].y;
    double right = left + elements[0].width, bottom = top + elements[0].height;
    for (const SlideElement &e : elements) {
        left = std::min(left, e.x);
        top = std::min(top, e.y);
        right = std::max(right, e.x + e.width);
        bottom = std::max(bottom, e.y + e.height);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QStringList pasteCopies(DeckSlide &slide, const QList<SlideElement> &copies)
{
    // Taken once before the loop, because each appended copy would raise the next value.
    const int z = nextZIndex(slide);
    QStringList ids;
    for (const SlideElement &source : copies) {
        SlideElement copy = withFreshIds(source);
        // Only the outer element is shifted; the children of a group move along because their
        // positions are relative to it.
        copy.x += 20;
        copy.y += 20;
        copy.zIndex = z;
        ids.append(copy.id);
        slide.elements.append(copy);
    }
    return ids;
}

int removeElements(DeckSlide &slide, const QStringList &ids)
{
    const QSet<QString> gone(ids.begin(), ids.end());
    // Looks at top-level elements only, so the id of a child inside a group removes nothing.
    return slide.elements.removeIf([&gone](const SlideElement &e) { return gone.contains(e.id); });
}

QString group(DeckSlide &slide, const QStringList &ids)
{
    const QList<SlideElement> members = elementsOf(slide, ids);
    if (members.size() < 2)
        return {};
    // Turned members keep their corners inside the group's box.
    QRectF box = rotatedBounds(members[0]);
    for (const SlideElement &member : members)
        box = box.united(rotatedBounds(member));
    SlideElement g;
    g.id = newDeckId();
    g.type = elementtype::group;
    g.x = box.x();
    g.y = box.y();
    g.width = box.width();
    g.height = box.height();
    // Read while the members are still on the slide, so the group lands above them too: members at
    // 3 and 7 with another element at 5 give 8.
    g.zIndex = nextZIndex(slide);
    for (SlideElement child : members) {
        // With the box at 100, 50, a member at 130, 50 becomes a child at 30, 0.
        child.x -= box.x();
        child.y -= box.y();
        g.children.append(child);
    }
    // The members live on as copies in g.children, so the originals can go.
    removeElements(slide, ids);
    slide.elements.append(g);
    return g.id;
}

QStringList ungroup(DeckSlide &slide, const QString &groupId)
{
    const int at = slide.indexOf(groupId);
    if (at < 0 || !slide.elements[at].is(elementtype::group))
        return {};
    // The group is moved out of the list first, so its children can be read while the list grows.
    const SlideElement g = slide.elements.takeAt(at);
    QStringList ids;
    for (int i = 0; i < g.children.size(); ++i) {
        SlideElement child = withFreshIds(g.children[i]);
        child.x += g.x;
        child.y += g.y;
        // The child's centre turns around the group's centre and the corner is worked out from it
        // again. In a 200 by 100 group at 0, 0 turned by 180, a 20 by 20 child at 0, 0 has its
        // centre moved from 10, 10 to 190, 90, so it lands at 180, 80.
        if (g.rotation != 0) {
            const QPointF c = rotatePoint(child.center(), g.center(), g.rotation);
            child.x = c.x() - child.width / 2;
            child.y = c.y() - child.height / 2;
            child.rotation += g.rotation;
        }
        // Children take rising values in their list order: a group at 5 with three children gives
        // 5, 6 and 7.
        child.zIndex = g.zIndex + i;
        ids.append(child.id);
        slide.elements.append(child);
    }
    return ids;
}

bool align(DeckSlide &slide, const QStringList &ids, Align how)
{
    const QList<SlideElement> members = elementsOf(slide, ids);
    if (members.size() < 2)
        return false;
    QList<QRectF> boxes;
    for (const SlideElement &e : members)
        boxes.append(QRectF(e.x, e.y, e.width, e.height));
    const QList<QRectF> placed = canvaskit::alignBoxes(boxes, how);
    for (qsizetype i = 0; i < members.size(); ++i) {
        // members holds copies, so the real element is looked up by id. placed is read by the same
        // index as boxes and members.
        SlideElement *e = slide.element(members[i].id);
        e->x = placed[i].x();
        e->y = placed[i].y();
    }
    return true;
}

bool distribute(DeckSlide &slide, const QStringList &ids, Qt::Orientation orientation)
{
    const bool horizontal = orientation == Qt::Horizontal;
    QList<SlideElement> members = elementsOf(slide, ids);
    if (members.size() < 3)
        return false;
    auto pos = [horizontal](const SlideElement &e) { return horizontal ? e.x : e.y; };
    auto extent = [horizontal](const SlideElement &e) { return horizontal ? e.width : e.height; };
    // Neighbours are found by position, not by list order; elements at equal positions keep their
    // slide order.
    std::stable_sort(members.begin(), members.end(),
                     [&pos](const SlideElement &a, const SlideElement &b) { return pos(a) < pos(b); });
    const QRectF box = boundsOf(members);
    double total = 0;
    for (const SlideElement &e : members)
        total += extent(e);
    const double span = horizontal ? box.width() : box.height();
    // Three elements 20 wide at 0, 30 and 100 span 120 and fill 60, which leaves two gaps of 30,
    // and the middle one moves to 50. When the elements need more room than the span, the gap is
    // negative and they overlap evenly.
    const double gap = (span - total) / (members.size() - 1);
    double at = horizontal ? box.left() : box.top();
    for (int k = 0; k < members.size(); ++k) {
        // The outer two stay where they are.
        if (k > 0 && k < members.size() - 1) {
            SlideElement *e = slide.element(members[k].id);
            (horizontal ? e->x : e->y) = at;
        }
        at += extent(members[k]) + gap;
    }
    return true;
}

QStringList moveBy(DeckSlide &slide, const QStringList &ids, double dx, double dy)
{
    QStringList moved;
    for (SlideElement &e : slide.elements) {
        // Locked elements are left out of the result too, so the caller can see from an empty list
        // that nothing moved.
        if (e.locked || !ids.contains(e.id))
            continue;
        e.x += dx;
        e.y += dy;
        moved.append(e.id);
    }
    return moved;
}

} // namespace elementops

} // namespace deck
