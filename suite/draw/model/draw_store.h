#pragma once
// "vellum-draw": drawings with their layers, elements and versions, and the tool state.
// Every operation saves at once. Each drawing's layers, elements and versions are saved
// under a key of their own ("vellum-draw/drawing/{id}"), written only when they changed,
// all in one storage transaction with the envelope.
//
// Every user action on elements is one undo step, kept in memory (50 back, 50 forward per
// drawing): a step holds the element list before it and, for layer deletions and version
// restores, the layers. Steps given the same join key one after the other are one step (a
// slider dragged through many values).
#include "draw_state.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QDateTime>
#include <functional>

namespace draw {

enum class Order { Forward, Backward, Front, Back };

class DrawStore : public frame::PersistedStore<DrawState>
{
public:
    static constexpr int kHistoryLimit = 50;
    static constexpr int kVersionLimit = 20;

    explicit DrawStore(frame::KeyValueStore *kv);

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    const Drawing *drawing(const QString &id) const { return m_state.drawing(id); }
    const DrawingContent &content(const QString &id) const { return m_state.content(id); }
    const Drawing *activeDrawing() const { return m_state.drawing(m_state.activeDrawingId); }
    const DrawingContent &activeContent() const { return m_state.content(m_state.activeDrawingId); }
    const DrawingLayer *activeLayer() const { return activeContent().layer(m_state.activeLayerId); }
    // The active layer when it exists and is not locked: where new elements go.
    const DrawingLayer *drawableLayer() const;

    Drawing createDrawing();
    void updateDrawingTitle(const QString &id, const QString &title);
    void updateDrawingSettings(const QString &id, const std::function<void(Drawing &)> &patch);
    void updateDrawingThumbnail(const QString &id, const QString &dataUrl);
    void deleteDrawing(const QString &id);
    void setActiveDrawingId(const QString &id);

    QString addLayer(const QString &id);
    void updateLayer(const QString &id, const QString &layerId, const std::function<void(DrawingLayer &)> &patch);
    void reorderLayers(const QString &id, const QStringList &orderedIds);
    // Swaps the layer's order with its neighbour below (step −1) or above (+1).
    void moveLayer(const QString &id, const QString &layerId, int step);
    // Refused (false) when it is the only layer. Undoable, with its elements.
    bool deleteLayer(const QString &id, const QString &layerId);
    void setActiveLayerId(const QString &layerId);

    // On the active drawing; the element gets an id when it has none. Undoable.
    DrawingElement addElement(DrawingElement element);
    QList<DrawingElement> addElements(QList<DrawingElement> elements);
    void updateElement(const QString &id, const std::function<void(DrawingElement &)> &patch, const QString &joinKey = {});
    void updateElements(const QStringList &ids, const std::function<void(DrawingElement &)> &patch, const QString &joinKey = {});
    // Puts these versions of existing elements in place, as one step.
    void replaceElements(const QList<DrawingElement> &changed, const QString &joinKey = {});
    // Also deletes the members of groups among them.
    void deleteElements(const QStringList &ids);
    void reorderElement(const QString &id, Order order);

    void copyElements(const QStringList &ids);
    bool hasCopiedElements() const { return !m_copied.isEmpty(); }
    QList<DrawingElement> pasteElements();
    // Copies at +20 on their own layers, as one step; they become the selection.
    QList<DrawingElement> duplicateElements(const QStringList &ids);
    void copyStyle(const QString &elementId);
    bool hasCopiedStyle() const { return m_style.has_value(); }
    void pasteStyle(const QStringList &ids);

    // Two or more elements; returns the group's id, or empty.
    QString groupElements(const QStringList &ids);
    void ungroupElements(const QString &groupId);
    // The group holding an element, or empty.
    QString groupOf(const QString &elementId) const;

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    DrawingVersion saveVersion(const QString &id, const QString &label = {});
    void restoreVersion(const QString &id, const QString &versionId);
    void deleteVersion(const QString &id, const QString &versionId);

    void setSelection(const QStringList &ids);
    void setActiveTool(const QString &tool);
    void setActivePolygonKind(const QString &kind);
    void setStrokeColor(const QString &colour);
    void setFillColor(const QString &colour);
    void setStrokeWidth(double width);
    void setZoom(double zoom);
    void setPan(double x, double y);
    // Zoom (clamped) and pan at once.
    void setView(double zoom, double panX, double panY);

protected:
    void write(frame::KeyValueStore &kv) override;
    void installState(const QJsonObject &state) override;

private:
    struct Step
    {
        QList<DrawingElement> elements;
        std::optional<QList<DrawingLayer>> layers;
    };
    struct History
    {
        QList<Step> past, future;
        QString joinKey; // of the last step, while it may still grow
    };

    QString stamp() const;
    // Changes the active drawing's content; `step` records the undo step first.
    void changeContent(const QString &id, const std::function<void(DrawingContent &, DrawState &)> &change, bool step,
                       bool withLayers = false, const QString &joinKey = {});
    void pushStep(const QString &id, Step step, const QString &joinKey);
    // Undo (back) or redo.
    void travel(bool back);
    // The elements of ids with the members of groups among them, in list order.
    QList<DrawingElement> withMembers(const QStringList &ids) const;
    // Adds copies with new ids at +20 (on `layerId` when given) and selects them.
    QList<DrawingElement> addCopies(const QList<DrawingElement> &originals, const QString &layerId);

    std::function<QDateTime()> m_clock;
    QHash<QString, History> m_history;
    QList<DrawingElement> m_copied;
    std::optional<DrawingElement> m_style;
    // What each content key holds now, to write only the contents that changed.
    QHash<QString, DrawingContent> m_written;
};

QString newElementId();

} // namespace draw
