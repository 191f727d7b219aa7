/*
 * Edits a board record in place, or derives values from one, and keeps no state of its own.
 * Elements refer to each other by id through childIds, connectors and the presentation order, so
 * the editing functions keep those lists in step with the elements. An unknown id is skipped or
 * answered with false or an empty result. Further functions fit a box into a view and carry a
 * style from one element to another.
 */
#include "board_rules.h"

#include <algorithm>

namespace board {

using namespace Qt::Literals::StringLiterals;

int nextZIndex(const Board &board)
{
    if (board.elements.isEmpty())
        return 1;
    // Starting from a real element instead of 0 matters when all lie below zero: a highest zIndex
    // of -3 gives -2.
    int top = board.elements.first().zIndex;
    for (const BoardElement &e : board.elements)
        top = std::max(top, e.zIndex);
    return top + 1;
}

QPointF snapped(const Board &board, double x, double y)
{
    if (!board.snapEnabled || board.snapSize <= 0)
        return {x, y};
    const double step = board.snapSize;
    // With a step of 20, 47 goes to 40 (2.35 rounds to 2) and 50 to 60; std::round takes halves
    // away from zero, so -50 goes to -60.
    return {std::round(x / step) * step, std::round(y / step) * step};
}

namespace {

bool holds(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() && inner.top() >= outer.top() && inner.right() <= outer.right()
        && inner.bottom() <= outer.bottom();
}

} // namespace

void refreshMembership(Board &board, const QString &elementId)
{
    const BoardElement *moved = board.element(elementId);
    // An element that holds children is not listed in a frame by this function, even when it lies
    // inside one.
    if (!moved || moved->holdsChildren())
        return;
    const QRectF box = moved->box();
    // Each frame is judged separately, so an element inside two overlapping frames is listed by
    // both.
    for (BoardElement &frame : board.elements) {
        if (frame.type != "frame"_L1)
            continue;
        const bool inside = holds(frame.box(), box);
        const bool listed = frame.childIds.contains(elementId);
        if (inside && !listed)
            frame.childIds.append(elementId);
        else if (!inside && listed)
            frame.childIds.removeAll(elementId);
    }
}

bool moveElement(Board &board, const QString &id, double x, double y)
{
    BoardElement *element = board.element(id);
    if (!element)
        return false;
    const QPointF to = snapped(board, x, y);
    // Measured to the snapped position and before x and y are overwritten, so children keep their
    // offsets: a frame going from 13 to 40 takes a child at 25 to 52, and the child itself is not
    // snapped.
    const double dx = to.x() - element->x, dy = to.y() - element->y;
    element->x = to.x();
    element->y = to.y();
    if (element->holdsChildren()) {
        const QSet<QString> children(element->childIds.begin(), element->childIds.end());
        for (BoardElement &child : board.elements) {
            // Only direct children move; the id check keeps an element that lists itself from
            // being shifted twice.
            if (child.id != id && children.contains(child.id)) {
                child.x += dx;
                child.y += dy;
            }
        }
        return true;
    }
    refreshMembership(board, id);
    return true;
}

QSet<QString> deletionClosure(const Board &board, const QStringList &ids)
{
    QSet<QString> closure(ids.begin(), ids.end());
    // One level deep, and for groups only: deleting a frame leaves its children on the board.
    for (const QString &id : ids)
        if (const BoardElement *e = board.element(id); e && e->type == "group"_L1)
            for (const QString &child : e->childIds)
                closure.insert(child);
    return closure;
}

QSet<QString> deleteElements(Board &board, const QStringList &ids)
{
    // Taken before anything is removed, because the groups' childIds are read from the board.
    const QSet<QString> gone = deletionClosure(board, ids);
    // Differs from `gone`, which may also hold ids that match no element.
    QSet<QString> removed;
    board.elements.removeIf([&](const BoardElement &e) {
        if (!gone.contains(e.id))
            return false;
        removed.insert(e.id);
        return true;
    });
    for (BoardElement &e : board.elements)
        if (e.holdsChildren())
            e.childIds.removeIf([&gone](const QString &child) { return gone.contains(child); });
    board.connectors.removeIf(
        [&gone](const BoardConnector &c) { return gone.contains(c.fromId) || gone.contains(c.toId); });
    if (board.presentationOrder)
        board.presentationOrder->removeIf([&gone](const QString &frame) { return gone.contains(frame); });
    return removed;
}

QRectF boundsOf(const Board &board, const QStringList &ids)
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    QRectF bounds;
    // Without the flag the null starting rectangle would count as a box at the origin: boxes from
    // 100 to 200 would get bounds starting at 0.
    bool any = false;
    for (const BoardElement &e : board.elements) {
        if (!wanted.contains(e.id))
            continue;
        // united() drops empty boxes; a stroke or line can be zero wide.
        const QRectF box = e.box();
        bounds = any ? QRectF(QPointF(std::min(bounds.left(), box.left()), std::min(bounds.top(), box.top())),
                              QPointF(std::max(bounds.right(), box.right()), std::max(bounds.bottom(), box.bottom())))
                     : box;
        any = true;
    }
    return bounds;
}

QString groupElements(Board &board, const QStringList &ids, const QString &groupId)
{
    QStringList members;
    // Unknown and repeated ids are dropped before counting, so the same id given twice makes one
    // member and is refused.
    for (const QString &id : ids)
        if (board.element(id) && !members.contains(id))
            members.append(id);
    if (members.size() < 2)
        return {};
    // Members spanning 100 to 300 on x give a group at x 92 with width 216.
    const QRectF box = boundsOf(board, members).adjusted(-8, -8, 8, 8);
    BoardElement group;
    group.id = groupId;
    group.type = u"group"_s;
    group.x = box.x();
    group.y = box.y();
    group.width = box.width();
    group.height = box.height();
    group.zIndex = nextZIndex(board);
    group.childIds = members;
    board.elements.append(group);
    return groupId;
}

QStringList ungroupElements(Board &board, const QString &groupId)
{
    const qsizetype i = board.elementIndex(groupId);
    if (i < 0 || board.elements[i].type != "group"_L1)
        return {};
    // Copied first, because removeAt() destroys the element that owns the list.
    const QStringList children = board.elements[i].childIds;
    board.elements.removeAt(i);
    return children;
}

bool reorderElement(Board &board, const QString &id, Stacking how)
{
    BoardElement *element = board.element(id);
    if (!element)
        return false;
    // The extremes include the element itself, so bringing the topmost one to the front still
    // raises it, from 5 to 6 for example.
    int lowest = element->zIndex, highest = element->zIndex;
    for (const BoardElement &e : board.elements) {
        lowest = std::min(lowest, e.zIndex);
        highest = std::max(highest, e.zIndex);
    }
    switch (how) {
    // One step in zIndex, not past the next element: it may end up level with another.
    case Stacking::Forward: element->zIndex += 1; break;
    case Stacking::Backward: element->zIndex -= 1; break;
    case Stacking::Front: element->zIndex = highest + 1; break;
    case Stacking::Back: element->zIndex = lowest - 1; break;
    }
    return true;
}

QStringList duplicateElements(Board &board, const QStringList &ids, const std::function<QString()> &newId)
{
    QStringList copies;
    int z = nextZIndex(board);
    for (const QString &id : ids) {
        const BoardElement *source = board.element(id);
        if (!source)
            continue;
        // Copied by value before the append below, which can reallocate the list and leave
        // `source` dangling.
        BoardElement copy = *source;
        copy.id = newId();
        copy.x += 20;
        copy.y += 20;
        copy.zIndex = z++;
        // A copied frame or group starts empty: its children's copies are not its children.
        copy.childIds.clear();
        copies.append(copy.id);
        board.elements.append(copy);
    }
    return copies;
}

QList<BoardVersion> withVersion(const QList<BoardVersion> &versions, const BoardVersion &added)
{
    // The manual versions are placed before the automatic ones, so the cut takes automatic ones
    // first: with 15 manual and 10 automatic, the new one, all 15 and the first 4 automatic stay.
    QList<BoardVersion> next{added};
    for (const BoardVersion &v : versions)
        if (!v.automatic)
            next.append(v);
    for (const BoardVersion &v : versions)
        if (v.automatic)
            next.append(v);
    if (next.size() > kMaxVersions)
        next.resize(kMaxVersions);
    return next;
}

QList<BoardElement> presentationFrames(const Board &board)
{
    QList<BoardElement> frames;
    for (const BoardElement &e : board.elements)
        if (e.type == "frame"_L1)
            frames.append(e);
    // Stable, so frames with equal zIndex keep their order in the board's list.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const BoardElement &a, const BoardElement &b) { return a.zIndex < b.zIndex; });
    if (!board.presentationOrder)
        return frames;
    QList<BoardElement> ordered;
    // An id that names no frame is passed over, and one named twice places its frame once.
    for (const QString &id : *board.presentationOrder)
        for (const BoardElement &f : frames)
            if (f.id == id && !std::any_of(ordered.begin(), ordered.end(), [&id](const BoardElement &o) { return o.id == id; }))
                ordered.append(f);
    for (const BoardElement &f : frames)
        if (!board.presentationOrder->contains(f.id))
            ordered.append(f);
    return ordered;
}

} // namespace board

namespace board {

Viewport fitBox(const QRectF &box, const QSizeF &view, double margin, double maxZoom)
{
    const double w = box.width() > 0 ? box.width() : 200;
    const double h = box.height() > 0 ? box.height() : 200;
    // The tighter side decides, and the lower limit is applied last, so it also holds when the
    // margins exceed the view. A 400 by 200 box in a 1000 by 600 view with margin 50 gives
    // min(2.25, 2.5, 4) = 2.25; if its centre is (200, 100), the pan is (50, 75).
    const double zoom = std::max(kMinZoom, std::min({(view.width() - 2 * margin) / w, (view.height() - 2 * margin) / h, maxZoom}));
    const QPointF centre = box.center();
    return {zoom, QPointF(view.width() / 2 - centre.x() * zoom, view.height() / 2 - centre.y() * zoom)};
}

} // namespace board

namespace board {

ElementStyle styleOf(const BoardElement &e)
{
    // Keeps the whole element; applyStyle() picks the fields that count for its type.
    return {e.type, e.opacity, e};
}

void applyStyle(BoardElement &target, const ElementStyle &style)
{
    // Set before the type check, so targets of another type still get it. Types without a branch
    // below, such as frames, take nothing else.
    target.opacity = style.opacity;
    if (target.type != style.type)
        return;
    const BoardElement &s = style.look;
    if (s.type == "shape"_L1) {
        target.fill = s.fill;
        target.stroke = s.stroke;
        target.strokeWidth = s.strokeWidth;
        target.strokeDash = s.strokeDash;
        target.cornerRadius = s.cornerRadius;
    } else if (s.type == "text"_L1) {
        target.fontSize = s.fontSize;
        target.fontFamily = s.fontFamily;
        target.bold = s.bold;
        target.italic = s.italic;
        target.color = s.color;
    } else if (s.type == "sticky"_L1) {
        target.color = s.color;
        target.fontSize = s.fontSize;
    }
}

} // namespace board
