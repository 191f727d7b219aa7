/*
 * Carries out the operations on drawings, layers, versions and tool settings. Changes to the state
 * run inside update(), directly for the drawing list and the view, or through changeContent() when
 * a drawing's layers, elements or versions are touched. Only layer deletion and version restore
 * ask changeContent() for an undo step here, and both have the layers recorded along with the
 * elements. Lookups and refusals come before the update, so an unknown drawing id usually ends the
 * call with nothing changed.
 */
#include "draw_store.h"

#include "element_geometry.h"

#include <QLocale>
#include <QUuid>
#include <algorithm>

namespace draw {

QString newElementId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The clock is a replaceable function, so timestamps and version labels follow whatever setClock()
// installs; until then it is the system time in UTC.
DrawStore::DrawStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-draw"), 1, kv), m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

QString DrawStore::stamp() const { return m_clock().toUTC().toString(Qt::ISODateWithMs); }

const DrawingLayer *DrawStore::drawableLayer() const
{
    const DrawingLayer *layer = activeLayer();
    return layer && !layer->locked ? layer : nullptr;
}

Drawing DrawStore::createDrawing()
{
    // The drawing and its first layer are built before the update so that their ids link them: the
    // layer carries the drawing's id, and the contents are stored under it. Prepending keeps the
    // list newest first. View and selection are reset because they belong to the state as a whole,
    // not to a drawing.
    Drawing drawing;
    drawing.id = newElementId();
    drawing.createdAt = drawing.updatedAt = stamp();
    DrawingLayer layer;
    layer.id = newElementId();
    layer.drawingId = drawing.id;
    layer.name = QStringLiteral("Calque 1");
    update([&](DrawState &s) {
        s.drawings.prepend(drawing);
        s.contents.insert(drawing.id, DrawingContent{{layer}, {}, {}});
        s.activeDrawingId = drawing.id;
        s.activeLayerId = layer.id;
        s.selectedIds.clear();
        s.zoom = 1;
        s.panX = s.panY = 0;
    });
    return drawing;
}

void DrawStore::updateDrawingTitle(const QString &id, const QString &title)
{
    updateDrawingSettings(id, [&](Drawing &d) {
        d.title = title;
        d.updatedAt = stamp();
    });
}

void DrawStore::updateDrawingSettings(const QString &id, const std::function<void(Drawing &)> &patch)
{
    // The index is found before the update and used inside it, so the patch must not add or remove
    // drawings.
    const qsizetype i = m_state.drawingIndex(id);
    if (i < 0)
        return;
    update([&](DrawState &s) {
        patch(s.drawings[i]);
        Drawing &d = s.drawings[i];
        // Limits are applied after the patch, whatever it wrote. The integer division rounds the
        // snap size down to a multiple of 5: 23 becomes 20, 3 becomes 0 and is raised to 5, 62
        // becomes 60 and is cut to 50.
        d.snapSize = std::clamp(d.snapSize / 5 * 5, 5, 50);
        d.width = std::max(100.0, d.width);
        d.height = std::max(100.0, d.height);
    });
}

void DrawStore::updateDrawingThumbnail(const QString &id, const QString &dataUrl)
{
    // Leaves updatedAt alone, unlike a title change: a new thumbnail does not count as an edit.
    updateDrawingSettings(id, [&](Drawing &d) { d.thumbnail = dataUrl; });
}

void DrawStore::deleteDrawing(const QString &id)
{
    const qsizetype i = m_state.drawingIndex(id);
    if (i < 0)
        return;
    // Undo steps are kept per drawing id outside the state, so they have to be dropped separately.
    m_history.remove(id);
    update([&](DrawState &s) {
        s.drawings.removeAt(i);
        s.contents.remove(id);
        if (s.activeDrawingId == id) {
            // The newest remaining drawing takes over, or none when the list is empty.
            s.activeDrawingId = s.drawings.isEmpty() ? QString() : s.drawings.first().id;
            s.activeLayerId.clear();
            s.selectedIds.clear();
        }
    });
}

void DrawStore::setActiveDrawingId(const QString &id)
{
    update([&](DrawState &s) {
        s.activeDrawingId = id;
        s.selectedIds.clear();
        // Prefers the first unlocked layer in layer order, so that drawing can start at once. If
        // all are locked it takes the first one in stored order, and with no layers the id is left
        // empty.
        const QList<DrawingLayer> layers = s.content(id).layersByOrder();
        const auto unlocked = std::find_if(layers.begin(), layers.end(), [](const DrawingLayer &l) { return !l.locked; });
        s.activeLayerId = unlocked != layers.end() ? unlocked->id : layers.isEmpty() ? QString() : s.content(id).layers.first().id;
    });
}

QString DrawStore::addLayer(const QString &id)
{
    if (!m_state.drawing(id))
        return {};
    DrawingLayer layer;
    layer.id = newElementId();
    layer.drawingId = id;
    changeContent(id, [&](DrawingContent &c, DrawState &s) {
        // Starting at -1 gives the first layer order 0. Taking the highest order rather than the
        // count puts the new layer on top even with gaps: orders 0, 1 and 4 lead to 5. The name
        // does use the count, so that fourth layer is "Calque 4".
        int highest = -1;
        for (const DrawingLayer &l : std::as_const(c.layers))
            highest = std::max(highest, l.order);
        layer.order = highest + 1;
        layer.name = QStringLiteral("Calque ") + QString::number(c.layers.size() + 1);
        c.layers.append(layer);
        s.activeLayerId = layer.id;
    }, false);
    return layer.id;
}

void DrawStore::updateLayer(const QString &id, const QString &layerId, const std::function<void(DrawingLayer &)> &patch)
{
    changeContent(id, [&](DrawingContent &c, DrawState &) {
        for (DrawingLayer &l : c.layers)
            if (l.id == layerId) {
                patch(l);
                l.opacity = std::clamp(l.opacity, 0.0, 1.0);
            }
    }, false);
}

void DrawStore::reorderLayers(const QString &id, const QStringList &orderedIds)
{
    changeContent(id, [&](DrawingContent &c, DrawState &) {
        for (DrawingLayer &l : c.layers) {
            // The position in the list becomes the order. A layer that is not listed keeps the
            // order it had.
            const qsizetype at = orderedIds.indexOf(l.id);
            if (at >= 0)
                l.order = int(at);
        }
    }, false);
}

void DrawStore::moveLayer(const QString &id, const QString &layerId, int step)
{
    const QList<DrawingLayer> sorted = content(id).layersByOrder();
    const auto at = std::find_if(sorted.begin(), sorted.end(), [&](const DrawingLayer &l) { return l.id == layerId; });
    if (at == sorted.end())
        return;
    // Works on positions in the sorted list, not on the order values. With A, B, C and step 1 for
    // B, the ids become A, C, B, and reorderLayers() then numbers them 0, 1, 2, which also closes
    // gaps. A step past either end changes nothing.
    const qsizetype i = at - sorted.begin();
    const qsizetype j = i + step;
    if (j < 0 || j >= sorted.size())
        return;
    QStringList ids;
    for (const DrawingLayer &l : sorted)
        ids.append(l.id);
    ids.swapItemsAt(i, j);
    reorderLayers(id, ids);
}

bool DrawStore::deleteLayer(const QString &id, const QString &layerId)
{
    const DrawingContent &c = content(id);
    if (c.layers.size() <= 1 || !c.layer(layerId))
        return false;
    changeContent(id, [&](DrawingContent &c, DrawState &s) {
        c.layers.removeIf([&](const DrawingLayer &l) { return l.id == layerId; });
        c.elements.removeIf([&](const DrawingElement &e) { return e.layerId == layerId; });
        // Must come after the elements are removed, since a selected id is kept only if its
        // element can still be found.
        s.selectedIds.removeIf([&c](const QString &sel) { return !c.element(sel); });
        // The size check above means a layer is left for last() to return.
        if (s.activeLayerId == layerId)
            s.activeLayerId = c.layers.last().id;
    }, true, true);
    return true;
}

void DrawStore::setActiveLayerId(const QString &layerId)
{
    update([&](DrawState &s) { s.activeLayerId = layerId; });
}

DrawingVersion DrawStore::saveVersion(const QString &id, const QString &label)
{
    DrawingVersion version;
    if (!m_state.drawing(id))
        return version;
    // The clock is read once, so a default label and the timestamp name the same moment, the label
    // in local time and the timestamp in UTC.
    const QDateTime now = m_clock();
    version.id = newElementId();
    version.drawingId = id;
    version.label = label.trimmed().isEmpty()
        ? QLocale(QLocale::French, QLocale::France).toString(now.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"))
        : label.trimmed();
    version.timestamp = now.toUTC().toString(Qt::ISODateWithMs);
    version.snapshot = content(id).elements;
    version.layerSnapshot = content(id).layers;
    changeContent(id, [&](DrawingContent &c, DrawState &) {
        c.versions.prepend(version);
        // Versions are newest first, so the one dropped from the end is the oldest: saving a 21st
        // removes the first.
        while (c.versions.size() > kVersionLimit)
            c.versions.removeLast();
    }, false);
    return version;
}

void DrawStore::restoreVersion(const QString &id, const QString &versionId)
{
    const QList<DrawingVersion> &versions = content(id).versions;
    const auto v = std::find_if(versions.begin(), versions.end(), [&](const DrawingVersion &x) { return x.id == versionId; });
    if (v == versions.end())
        return;
    // Copied because the reference above points into the very content that the change rewrites.
    const DrawingVersion version = *v;
    changeContent(id, [&](DrawingContent &c, DrawState &s) {
        c.elements = version.snapshot;
        c.layers = version.layerSnapshot;
        s.selectedIds.clear();
        // The active layer may not exist in the restored layers; it is replaced only then, by the
        // first in layer order.
        if (!c.layer(s.activeLayerId) && !c.layers.isEmpty())
            s.activeLayerId = c.layersByOrder().first().id;
    }, true, true);
}

void DrawStore::deleteVersion(const QString &id, const QString &versionId)
{
    if (std::none_of(content(id).versions.begin(), content(id).versions.end(), [&](const DrawingVersion &v) { return v.id == versionId; }))
        return;
    changeContent(id, [&](DrawingContent &c, DrawState &) {
        c.versions.removeIf([&](const DrawingVersion &v) { return v.id == versionId; });
    }, false);
}

void DrawStore::setSelection(const QStringList &ids)
{
    // An unchanged selection returns early, which spares an update and the save that goes with it.
    if (ids == m_state.selectedIds)
        return;
    update([&](DrawState &s) { s.selectedIds = ids; });
}

void DrawStore::setActiveTool(const QString &tool)
{
    update([&](DrawState &s) {
        s.activeTool = tool;
        s.selectedIds.clear();
    });
}

void DrawStore::setActivePolygonKind(const QString &kind)
{
    update([&](DrawState &s) { s.activePolygonKind = kind; });
}

void DrawStore::setStrokeColor(const QString &colour)
{
    update([&](DrawState &s) { s.strokeColor = colour; });
}

void DrawStore::setFillColor(const QString &colour)
{
    update([&](DrawState &s) { s.fillColor = colour; });
}

void DrawStore::setStrokeWidth(double width)
{
    update([&](DrawState &s) { s.strokeWidth = std::clamp(width, 1.0, 40.0); });
}

void DrawStore::setZoom(double zoom)
{
    update([&](DrawState &s) { s.zoom = std::clamp(zoom, 0.05, 8.0); });
}

// Goes through setView() with the current zoom, so only the pan changes.
void DrawStore::setPan(double x, double y) { setView(m_state.zoom, x, y); }

void DrawStore::setView(double zoom, double panX, double panY)
{
    update([&](DrawState &s) {
        s.zoom = std::clamp(zoom, 0.05, 8.0);
        s.panX = panX;
        s.panY = panY;
    });
}

} // namespace draw
