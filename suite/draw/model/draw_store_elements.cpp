/*
 * Edits the elements of the active drawing and keeps the undo history. Edits pass through
 * changeContent(), which records the content as it was with pushStep() and then applies the change
 * in one update. Adding, pasting, duplicating and grouping all end in addElements(), while patches
 * and style pasting end in replaceElements(). The history holds whole element lists per drawing,
 * and travel() moves between them by swapping the present list with a recorded one.
 */
#include "draw_store.h"

#include "element_geometry.h"

#include <QSet>

namespace draw {

void DrawStore::pushStep(const QString &id, Step step, const QString &joinKey)
{
    History &h = m_history[id];
    // A repeated join key adds nothing, because the step already on top holds the state before the
    // first change. A slider dragged from 2 to 5 to 9 under one key leaves a single step holding
    // 2. The redo list needs no clearing here: it was emptied when the key was set, and travel()
    // resets the key.
    if (!joinKey.isEmpty() && joinKey == h.joinKey && !h.past.isEmpty())
        return;
    h.past.append(std::move(step));
    while (h.past.size() > kHistoryLimit)
        h.past.removeFirst();
    // After a new action the undone steps no longer follow from the present state, so they cannot
    // be redone.
    h.future.clear();
    h.joinKey = joinKey;
}

void DrawStore::changeContent(const QString &id, const std::function<void(DrawingContent &, DrawState &)> &change, bool step,
                              bool withLayers, const QString &joinKey)
{
    // Without this check, s.contents[id] below would create a content for a drawing that does not
    // exist.
    if (!m_state.drawing(id))
        return;
    if (step) {
        // The step must be taken before the update, as it has to hold the old lists. Layers are
        // stored only on request, and undoing a step without them leaves the present layers alone.
        const DrawingContent &c = content(id);
        pushStep(id, Step{c.elements, withLayers ? std::optional(c.layers) : std::nullopt}, joinKey);
    }
    update([&](DrawState &s) { change(s.contents[id], s); });
}

DrawingElement DrawStore::addElement(DrawingElement element)
{
    const QList<DrawingElement> added = addElements({std::move(element)});
    return added.isEmpty() ? DrawingElement() : added.first();
}

QList<DrawingElement> DrawStore::addElements(QList<DrawingElement> elements)
{
    const QString id = m_state.activeDrawingId;
    if (!m_state.drawing(id) || elements.isEmpty())
        return {};
    // Ids and layers already set are kept; only empty ones are filled in. The list is this
    // method's own copy, so the caller gets the final ids back through the return value.
    for (DrawingElement &e : elements) {
        if (e.id.isEmpty())
            e.id = newElementId();
        if (e.layerId.isEmpty())
            e.layerId = m_state.activeLayerId;
    }
    const QString now = stamp();
    changeContent(id, [&](DrawingContent &c, DrawState &s) {
        c.elements.append(elements);
        s.drawings[s.drawingIndex(id)].updatedAt = now;
    }, true);
    return elements;
}

void DrawStore::updateElement(const QString &id, const std::function<void(DrawingElement &)> &patch, const QString &joinKey)
{
    updateElements({id}, patch, joinKey);
}

void DrawStore::updateElements(const QStringList &ids, const std::function<void(DrawingElement &)> &patch, const QString &joinKey)
{
    const DrawingContent &c = activeContent();
    QList<DrawingElement> changed;
    for (const DrawingElement &e : c.elements)
        if (ids.contains(e.id)) {
            // The patch works on a copy, so the stored element stays untouched until
            // replaceElements() has compared the two. The id is put back afterwards, because it is
            // what matches the copy to its original.
            DrawingElement next = e;
            patch(next);
            next.id = e.id;
            changed.append(next);
        }
    replaceElements(changed, joinKey);
}

void DrawStore::replaceElements(const QList<DrawingElement> &changed, const QString &joinKey)
{
    // Holds pointers into `changed`, which outlives the calls below. If an id occurs twice, the
    // later element wins.
    QHash<QString, const DrawingElement *> byId;
    for (const DrawingElement &e : changed)
        byId.insert(e.id, &e);
    const DrawingContent &c = activeContent();
    // Recording nothing when each match equals what is stored avoids undo steps with no visible
    // effect. Ids that are not in the drawing are ignored.
    if (std::none_of(c.elements.begin(), c.elements.end(), [&](const DrawingElement &e) {
            const DrawingElement *next = byId.value(e.id);
            return next && !(*next == e);
        }))
        return;
    changeContent(m_state.activeDrawingId, [&](DrawingContent &c, DrawState &) {
        for (DrawingElement &e : c.elements)
            if (const DrawingElement *next = byId.value(e.id))
                e = *next;
    }, true, false, joinKey);
}

void DrawStore::deleteElements(const QStringList &ids)
{
    const DrawingContent &c = activeContent();
    QSet<QString> gone;
    for (const QString &id : ids)
        if (const DrawingElement *e = c.element(id)) {
            gone.insert(id);
            // The direct children of a group go with it, whether or not they were listed. Unknown
            // ids are skipped, and if no id is found there is no step.
            for (const QString &child : e->childIds)
                gone.insert(child);
        }
    if (gone.isEmpty())
        return;
    changeContent(m_state.activeDrawingId, [&](DrawingContent &c, DrawState &s) {
        c.elements.removeIf([&](const DrawingElement &e) { return gone.contains(e.id); });
        // Groups that stay must not list deleted members, and the selection is pruned for the same
        // reason.
        for (DrawingElement &e : c.elements)
            if (!e.childIds.isEmpty())
                e.childIds.removeIf([&](const QString &child) { return gone.contains(child); });
        s.selectedIds.removeIf([&](const QString &sel) { return gone.contains(sel); });
    }, true);
}

void DrawStore::reorderElement(const QString &id, Order order)
{
    const qsizetype from = activeContent().elementIndex(id);
    const qsizetype last = activeContent().elements.size() - 1;
    if (from < 0)
        return;
    // The target is held within the list, so moving the last element forward gives the same index
    // and returns without a step. With four elements, Forward from 1 goes to 2 and Front goes to
    // 3.
    qsizetype to = from;
    switch (order) {
    case Order::Forward: to = std::min(from + 1, last); break;
    case Order::Backward: to = std::max<qsizetype>(from - 1, 0); break;
    case Order::Front: to = last; break;
    case Order::Back: to = 0; break;
    }
    if (to == from)
        return;
    changeContent(m_state.activeDrawingId, [&](DrawingContent &c, DrawState &) { c.elements.move(from, to); }, true);
}

QList<DrawingElement> DrawStore::withMembers(const QStringList &ids) const
{
    // A set, so a member listed both by itself and through its group is found once. Walking the
    // content afterwards gives list order, whatever the order of ids.
    QSet<QString> wanted(ids.begin(), ids.end());
    const DrawingContent &c = activeContent();
    for (const QString &id : ids)
        if (const DrawingElement *e = c.element(id))
            for (const QString &child : e->childIds)
                wanted.insert(child);
    QList<DrawingElement> found;
    for (const DrawingElement &e : c.elements)
        if (wanted.contains(e.id))
            found.append(e);
    return found;
}

// Holds copies rather than ids, so pasting still works after the originals are deleted or another
// drawing is made active.
void DrawStore::copyElements(const QStringList &ids) { m_copied = withMembers(ids); }

QList<DrawingElement> DrawStore::pasteElements()
{
    if (m_copied.isEmpty() || !activeDrawing())
        return {};
    // Pastes go to the active layer, or without one to the layer of the first copied element.
    // m_copied is not moved, so a second paste lands in the same place as the first.
    return addCopies(m_copied, activeLayer() ? m_state.activeLayerId : m_copied.first().layerId);
}

QList<DrawingElement> DrawStore::duplicateElements(const QStringList &ids) { return addCopies(withMembers(ids), {}); }

QList<DrawingElement> DrawStore::addCopies(const QList<DrawingElement> &originals, const QString &layerId)
{
    QHash<QString, QString> newIds;
    // All new ids are made before any copy, since a group may come before or after its members in
    // the list.
    for (const DrawingElement &e : originals)
        newIds.insert(e.id, newElementId());
    QList<DrawingElement> copies;
    QSet<QString> members;
    for (const DrawingElement &e : originals) {
        DrawingElement copy = e.has(FieldXY) ? shifted(e, 20, 20) : e;
        copy.id = newIds.value(e.id);
        if (!layerId.isEmpty())
            copy.layerId = layerId;
        for (QString &child : copy.childIds) {
            // Points the copied group at the copied members. A child that was not copied keeps its
            // old id.
            child = newIds.value(child, child);
            members.insert(child);
        }
        copies.append(copy);
    }
    const QList<DrawingElement> added = addElements(copies);
    // Only top-level copies are selected: duplicating a group G with members A and B selects the
    // copy of G alone. If nothing was added, the selection ends up empty.
    QStringList selection;
    for (const DrawingElement &e : added)
        if (!members.contains(e.id))
            selection.append(e.id);
    setSelection(selection);
    return added;
}

void DrawStore::copyStyle(const QString &elementId)
{
    // Keeps the whole element, and pasteStyle() picks what to use. An unknown id leaves the
    // earlier style in place.
    if (const DrawingElement *e = activeContent().element(elementId))
        m_style = *e;
}

void DrawStore::pasteStyle(const QStringList &ids)
{
    if (!m_style)
        return;
    const DrawingElement source = *m_style;
    updateElements(ids, [&source](DrawingElement &t) {
        // A property is carried over only when source and target both have the field, so a target
        // never gains one foreign to its type. Opacity, blend mode and shadow are copied to every
        // target. Going through updateElements() makes it one step for all of them.
        const auto both = [&](ElementField f) { return source.has(f) && t.has(f); };
        if (both(FieldColor))
            t.color = source.color;
        if (both(FieldFill))
            t.fill = source.fill;
        if (both(FieldStroke))
            t.stroke = source.stroke;
        if (both(FieldStrokeWidth))
            t.strokeWidth = source.strokeWidth;
        if (both(FieldText)) {
            t.fontSize = source.fontSize;
            t.fontFamily = source.fontFamily;
        }
        if (both(FieldDash))
            t.dash = source.dash;
        if (source.type == QLatin1String("stroke") && t.type == QLatin1String("stroke"))
            t.width = source.width;
        t.opacity = source.opacity;
        t.blendMode = source.blendMode;
        t.shadow = source.shadow;
    });
}

QString DrawStore::groupOf(const QString &elementId) const
{
    for (const DrawingElement &e : activeContent().elements)
        if (e.type == QLatin1String("group") && e.childIds.contains(elementId))
            return e.id;
    return {};
}

QString DrawStore::groupElements(const QStringList &ids)
{
    QList<DrawingElement> members;
    // Members are gathered in list order, so the group takes the layer of the earliest one in the
    // list, not of the first id given. Unknown ids do not count towards the two required.
    for (const DrawingElement &e : activeContent().elements)
        if (ids.contains(e.id))
            members.append(e);
    if (members.size() < 2)
        return {};
    DrawingElement group;
    group.type = QStringLiteral("group");
    group.id = newElementId();
    group.layerId = members.first().layerId;
    const QRectF box = unitedBox(members, &selectionBox);
    group.x = box.x();
    group.y = box.y();
    group.width = box.width();
    group.height = box.height();
    for (const DrawingElement &e : std::as_const(members))
        group.childIds.append(e.id);
    // Appended after its members as one undo step; the members themselves are not changed.
    addElement(group);
    setSelection({group.id});
    return group.id;
}

void DrawStore::ungroupElements(const QString &groupId)
{
    const DrawingElement *group = activeContent().element(groupId);
    if (!group || group->type != QLatin1String("group"))
        return;
    // Copied first, because the group they are read from is removed in the change. The members
    // stay in the drawing and become the selection.
    const QStringList children = group->childIds;
    changeContent(m_state.activeDrawingId, [&](DrawingContent &c, DrawState &s) {
        c.elements.removeIf([&](const DrawingElement &e) { return e.id == groupId; });
        s.selectedIds = children;
    }, true);
}

// value() works on a copy, so asking does not create a history for the drawing.
bool DrawStore::canUndo() const { return !m_history.value(m_state.activeDrawingId).past.isEmpty(); }
bool DrawStore::canRedo() const { return !m_history.value(m_state.activeDrawingId).future.isEmpty(); }

void DrawStore::undo() { travel(true); }
void DrawStore::redo() { travel(false); }

void DrawStore::travel(bool back)
{
    const QString id = m_state.activeDrawingId;
    History &h = m_history[id];
    QList<Step> &from = back ? h.past : h.future;
    QList<Step> &to = back ? h.future : h.past;
    if (from.isEmpty())
        return;
    // The past has its newest step at the end, the future its next step at the front. With past A,
    // B and present C, undo restores B and leaves past A and future C; redo then restores C and
    // appends B to the past again.
    Step step = back ? from.takeLast() : from.takeFirst();
    const DrawingContent &c = content(id);
    // The present is saved with layers exactly when the step has them, so the way back restores as
    // much as the way there.
    Step current{c.elements, step.layers ? std::optional(c.layers) : std::nullopt};
    if (back)
        to.prepend(std::move(current));
    else
        to.append(std::move(current));
    while (to.size() > kHistoryLimit)
        back ? to.removeLast() : to.removeFirst();
    // Ends the joining, so a later change with the same key starts a step of its own.
    h.joinKey.clear();
    // No step is recorded here: pushStep() would clear the redo list that was just filled.
    changeContent(id, [&](DrawingContent &c, DrawState &s) {
        c.elements = step.elements;
        if (step.layers)
            c.layers = *step.layers;
        s.selectedIds.clear();
        if (!c.layer(s.activeLayerId) && !c.layers.isEmpty())
            s.activeLayerId = c.layers.last().id;
    }, false);
}

} // namespace draw
