/*
 * Runs DrawStore against an in-memory key-value store and checks drawing content, interface state,
 * undo history and the bytes that reach storage. The fixture restores the store, gives it a clock
 * the test controls and creates one drawing, so a test starts with an active drawing and layer. A
 * typical test adds elements, keeps the returned copies for their ids, acts through the store and
 * then looks the elements up again by id in the content. The last tests also open a second store
 * on the same storage and use the document functions built on top of the store.
 */
#include "suite/draw/model/draw_store.h"
#include "suite/draw/model/draw_documents.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QRectF>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace draw;

namespace {

// Counts what the store writes, to see that only changed drawings are written again.
class CountingStore final : public frame::KeyValueStore
{
public:
    std::optional<QByteArray> get(const QString &key) const override { return inner.get(key); }
    void set(const QString &key, const QByteArray &value) override
    {
        // Writes are logged in order with repeats, so a test can clear the list and then see which
        // keys a later action touched.
        writes.append(key);
        // An overwrite replaces the size kept for its key, so total() is what the store holds now
        // and not the sum of everything ever written.
        bytes[key] = value.size();
        inner.set(key, value);
    }
    void remove(const QString &key) override
    {
        bytes.remove(key);
        inner.remove(key);
    }
    qint64 total() const
    {
        qint64 sum = 0;
        for (const qint64 b : bytes)
            sum += b;
        return sum;
    }
    frame::MemoryKeyValueStore inner;
    QStringList writes;
    QHash<QString, qint64> bytes;
};

DrawingElement rect(double x, double y, double w = 40, double h = 30)
{
    DrawingElement e;
    e.type = QStringLiteral("rect");
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    e.fill = QStringLiteral("#ff0000");
    e.stroke = QStringLiteral("#000000");
    e.strokeWidth = 2;
    return e;
}

DrawingElement line(double x1, double y1, double x2, double y2)
{
    DrawingElement e;
    e.type = QStringLiteral("line");
    e.points = {x1, y1, x2, y2};
    e.stroke = QStringLiteral("#000000");
    e.strokeWidth = 2;
    return e;
}

class DrawStoreTest : public ::testing::Test
{
protected:
    // The clock is set before createDrawing(), so the first drawing already carries the test's
    // time. Its lambda reads the member at each call, which lets a test move time forward by
    // assigning to now.
    DrawStoreTest() : store(&kv)
    {
        store.restore();
        store.setClock([this] { return now; });
        drawingId = store.createDrawing().id;
    }
    const DrawingContent &content() const { return store.content(drawingId); }

    // Must stay declared before the store: members are built in declaration order and destroyed in
    // reverse, and the store is given a pointer to this one.
    CountingStore kv;
    DrawStore store;
    QDateTime now = QDateTime(QDate(2027, 1, 2), QTime(10, 0), QTimeZone::utc());
    QString drawingId;
};

TEST_F(DrawStoreTest, NewDrawingHasDefaultsAndOneActiveLayer)
{
    const Drawing *d = store.drawing(drawingId);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, QStringLiteral("Sans titre"));
    EXPECT_EQ(d->width, 1920);
    EXPECT_EQ(d->height, 1080);
    ASSERT_EQ(content().layers.size(), 1);
    EXPECT_EQ(content().layers[0].name, QStringLiteral("Calque 1"));
    EXPECT_EQ(store.state().activeLayerId, content().layers[0].id);
    EXPECT_EQ(store.addLayer(drawingId), store.state().activeLayerId);
    EXPECT_EQ(content().layers[1].name, QStringLiteral("Calque 2"));
    // Names count from 1 but order counts from 0, so the second layer is "Calque 2" with order 1.
    EXPECT_EQ(content().layers[1].order, 1);
}

TEST_F(DrawStoreTest, UndoReversesEachActionIncludingMovesAndStyleEdits)
{
    const DrawingElement r = store.addElement(rect(10, 10));
    // Without a merge key, each update is an undo step of its own.
    store.updateElement(r.id, [](DrawingElement &e) { e.x = 200; });
    store.undo();
    EXPECT_EQ(content().element(r.id)->x, 10);
    store.redo();
    EXPECT_EQ(content().element(r.id)->x, 200);

    store.deleteElements({r.id});
    EXPECT_FALSE(content().element(r.id));
    store.undo();
    ASSERT_TRUE(content().element(r.id));
    EXPECT_EQ(content().element(r.id)->x, 200);

    // A slider dragged through many values is one step.
    for (int i = 1; i <= 5; ++i)
        store.updateElement(r.id, [i](DrawingElement &e) { e.opacity = 1 - i / 10.0; }, QStringLiteral("opacity"));
    // The five opacity edits share the key "opacity", so a single undo goes from 0.5 straight back
    // to 1.
    store.undo();
    EXPECT_EQ(content().element(r.id)->opacity, 1);
    // The deletion was already undone, so the next step back is the move from 10 to 200.
    store.undo();
    EXPECT_EQ(content().element(r.id)->x, 10);
}

TEST_F(DrawStoreTest, HistoryKeepsFiftySteps)
{
    const DrawingElement r = store.addElement(rect(0, 0));
    for (int i = 1; i <= 60; ++i)
        store.updateElement(r.id, [i](DrawingElement &e) { e.x = i; });
    // The add and the 60 moves make 61 steps, more than the history can hold.
    int undone = 0;
    while (store.canUndo()) {
        store.undo();
        ++undone;
    }
    EXPECT_EQ(undone, DrawStore::kHistoryLimit);
    // Fifty steps back from x = 60 ends at 10. The add and the first ten moves have fallen out of
    // the history, which is why the element still exists when nothing is left to undo.
    EXPECT_EQ(content().element(r.id)->x, 10);
}

TEST_F(DrawStoreTest, DeletingTheActiveLayerActivatesTheLastAndIsUndoable)
{
    const QString first = content().layers[0].id;
    const QString second = store.addLayer(drawingId);
    const QString third = store.addLayer(drawingId);
    store.setActiveLayerId(second);
    // New elements go to the active layer, so this one belongs to the second layer and must
    // disappear with it.
    const DrawingElement onSecond = store.addElement(rect(1, 1));
    ASSERT_TRUE(store.deleteLayer(drawingId, second));
    EXPECT_EQ(store.state().activeLayerId, third);
    EXPECT_FALSE(content().element(onSecond.id));
    // One undo brings back both the layer and the element that was on it.
    store.undo();
    EXPECT_TRUE(content().layer(second));
    EXPECT_TRUE(content().element(onSecond.id));

    ASSERT_TRUE(store.deleteLayer(drawingId, second));
    ASSERT_TRUE(store.deleteLayer(drawingId, third));
    // A drawing keeps at least one layer: deleting the last one is refused with false and changes
    // nothing.
    EXPECT_FALSE(store.deleteLayer(drawingId, first));
    EXPECT_EQ(content().layers.size(), 1);
}

TEST_F(DrawStoreTest, PastingTwiceAddsTwoSetsAtPlusTwenty)
{
    const DrawingElement r = store.addElement(rect(10, 15));
    const DrawingElement l = store.addElement(line(0, 0, 50, 50));
    store.copyElements({r.id, l.id});
    const QList<DrawingElement> once = store.pasteElements();
    const QList<DrawingElement> twice = store.pasteElements();
    ASSERT_EQ(once.size(), 2);
    ASSERT_EQ(twice.size(), 2);
    EXPECT_EQ(content().elements.size(), 6);
    // Both pastes are offset from the copied originals, not from the previous paste: 10 + 20 = 30
    // and 15 + 20 = 35 each time. The offset goes to x and y, so the line, which lives in its
    // points, keeps them unchanged.
    for (const QList<DrawingElement> &set : {once, twice}) {
        EXPECT_EQ(set[0].x, 30);
        EXPECT_EQ(set[0].y, 35);
        EXPECT_EQ(set[1].points, l.points);
        EXPECT_NE(set[0].id, r.id);
    }
    EXPECT_NE(once[0].id, twice[0].id);
    // The selection is replaced by the newest set, in the order the elements were copied.
    EXPECT_EQ(store.state().selectedIds, QStringList({twice[0].id, twice[1].id}));
}

TEST_F(DrawStoreTest, StylePasteTakesOnlyFieldsBothCarry)
{
    DrawingElement source = rect(0, 0);
    source.opacity = 0.4;
    source.dash = {8, 4};
    source.shadow = Shadow{};
    const DrawingElement src = store.addElement(source);
    DrawingElement text;
    text.type = QStringLiteral("text");
    text.color = QStringLiteral("#123456");
    const DrawingElement t = store.addElement(text);
    const DrawingElement l = store.addElement(line(0, 0, 9, 9));
    store.copyStyle(src.id);
    store.pasteStyle({t.id, l.id});
    // The rectangle has no text colour to give, so the text keeps its own, while opacity and
    // shadow are carried over.
    EXPECT_EQ(content().element(t.id)->color, QStringLiteral("#123456"));
    EXPECT_EQ(content().element(t.id)->opacity, 0.4);
    EXPECT_TRUE(content().element(t.id)->shadow.has_value());
    EXPECT_EQ(content().element(l.id)->stroke, QStringLiteral("#000000"));
    EXPECT_EQ(content().element(l.id)->dash, QList<double>({8, 4}));
    store.undo();
    EXPECT_EQ(content().element(t.id)->opacity, 1);
}

TEST_F(DrawStoreTest, GroupThenUngroupLeavesMembersAsTheyWere)
{
    const DrawingElement a = store.addElement(rect(10, 10));
    const DrawingElement b = store.addElement(rect(100, 50, 20, 20));
    // This has to be a copy: content() returns a reference, which would follow the changes made by
    // grouping.
    const QList<DrawingElement> before = content().elements;
    const QString group = store.groupElements({a.id, b.id});
    ASSERT_FALSE(group.isEmpty());
    const DrawingElement *g = content().element(group);
    // The group's box is the union of its members: 10 to 50 and 100 to 120 across, 10 to 40 and 50
    // to 70 down, which gives 110 by 60 from (10, 10).
    EXPECT_EQ(QRectF(g->x, g->y, g->width, g->height), QRectF(10, 10, 110, 60));
    EXPECT_EQ(store.groupOf(b.id), group);
    store.ungroupElements(group);
    // Comparing the whole list shows that the group element is gone and that no trace of the
    // grouping stays on the members.
    EXPECT_EQ(content().elements, before);
    EXPECT_EQ(store.state().selectedIds, QStringList({a.id, b.id}));
    // A group needs more than one element; a single one yields an empty id.
    EXPECT_TRUE(store.groupElements({a.id}).isEmpty());
}

TEST_F(DrawStoreTest, TwentyFirstVersionDropsTheOldest)
{
    QStringList ids;
    for (int i = 1; i <= 21; ++i)
        ids.append(store.saveVersion(drawingId, QStringLiteral("v%1").arg(i)).id);
    const QList<DrawingVersion> &versions = content().versions;
    ASSERT_EQ(versions.size(), 20);
    // Versions are kept newest first, so v21 leads and v1 is the one dropped.
    EXPECT_EQ(versions.first().label, QStringLiteral("v21"));
    EXPECT_EQ(versions.last().label, QStringLiteral("v2"));
    // Without a label, the version is named after the clock's time in local time. The expected
    // text is converted the same way, so the test holds in any time zone.
    EXPECT_EQ(store.saveVersion(drawingId).label, now.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

TEST_F(DrawStoreTest, RestoringAVersionBringsBackElementsAndLayers)
{
    const DrawingElement r = store.addElement(rect(1, 2));
    const DrawingVersion v = store.saveVersion(drawingId, QStringLiteral("one"));
    store.addLayer(drawingId);
    store.deleteElements({r.id});
    // An unknown version id leaves the drawing as it is, here with both layers.
    store.restoreVersion(drawingId, QStringLiteral("no-such-version"));
    EXPECT_EQ(content().layers.size(), 2);
    store.restoreVersion(drawingId, v.id);
    EXPECT_EQ(content().layers.size(), 1);
    EXPECT_TRUE(content().element(r.id));
    // Restoring is itself an undoable step, so the added layer comes back.
    store.undo();
    EXPECT_EQ(content().layers.size(), 2);
}

TEST_F(DrawStoreTest, ZoomIsClampedAndToolsEmptyTheSelection)
{
    store.setZoom(20);
    // Zoom is held between 0.05 and 8.
    EXPECT_EQ(store.state().zoom, 8);
    store.setZoom(0.001);
    EXPECT_EQ(store.state().zoom, 0.05);
    const DrawingElement r = store.addElement(rect(0, 0));
    store.setSelection({r.id});
    store.setActiveTool(QStringLiteral("rect"));
    EXPECT_TRUE(store.state().selectedIds.isEmpty());
}

TEST_F(DrawStoreTest, DeletingTheActiveDrawingActivatesTheFirstRemaining)
{
    const QString second = store.createDrawing().id;
    store.deleteDrawing(second);
    EXPECT_EQ(store.state().activeDrawingId, drawingId);
    // The first remaining drawing becomes active, but no layer is chosen for it; the active layer
    // id is left empty.
    EXPECT_TRUE(store.state().activeLayerId.isEmpty());
    EXPECT_FALSE(kv.inner.get(QStringLiteral("vellum-draw/drawing/") + second));
}

TEST_F(DrawStoreTest, RestartKeepsDrawingsButNotTheHistory)
{
    const DrawingElement r = store.addElement(rect(5, 6));
    store.updateDrawingTitle(drawingId, QStringLiteral("Plan"));
    // A second store on the same storage stands in for a restart: it sees only what the first one
    // wrote.
    DrawStore again(&kv);
    again.restore();
    ASSERT_TRUE(again.drawing(drawingId));
    EXPECT_EQ(again.drawing(drawingId)->title, QStringLiteral("Plan"));
    EXPECT_EQ(again.content(drawingId).elements, content().elements);
    again.setActiveDrawingId(drawingId);
    // The title change and the added element were undoable in the first store, but history lives
    // in memory and starts empty here.
    EXPECT_FALSE(again.canUndo());
    EXPECT_EQ(again.state().activeLayerId, content().layers[0].id);
}

TEST_F(DrawStoreTest, ChangesWriteOnlyTheirDrawingAndHistoryDoesNotGrowTheStore)
{
    const QString other = store.createDrawing().id;
    DrawingElement picture;
    picture.type = QStringLiteral("image");
    picture.width = picture.height = 100;
    // The picture is about 200,000 bytes, so even one copy of it kept in stored history would far
    // exceed the 1000 bytes of growth allowed below.
    picture.src = QStringLiteral("data:image/png;base64,") + QString(200'000, QLatin1Char('A'));
    const DrawingElement image = store.addElement(picture);
    const qint64 size = kv.total();
    // Clearing the log here leaves only the writes caused by the moves. The new drawing is the
    // active one, so they belong to it and the first drawing's key must not appear.
    kv.writes.clear();
    for (int i = 0; i < 20; ++i)
        store.updateElement(image.id, [i](DrawingElement &e) { e.x = i; });
    EXPECT_FALSE(kv.writes.contains(QStringLiteral("vellum-draw/drawing/") + drawingId));
    EXPECT_TRUE(kv.writes.contains(QStringLiteral("vellum-draw/drawing/") + other));
    EXPECT_LT(kv.total(), size + 1000);
}

TEST_F(DrawStoreTest, DocumentsPageListsDrawingsAndTheTileOpensTheLatest)
{
    now = now.addSecs(60);
    const QString newer = store.createDrawing().id;
    now = now.addSecs(60);
    store.updateDrawingTitle(drawingId, QStringLiteral("Ancien"));
    // Latest means last changed: the first drawing was renamed at 10:02, after the other was
    // created at 10:01.
    EXPECT_EQ(latestDrawingOrNew(store), drawingId);
    const frame::DocumentSource source = drawingsDocumentSource(store);
    const QList<frame::ListedDocument> listed = source.list();
    ASSERT_EQ(listed.size(), 2);
    // The list does not follow the last change: the drawing created later still comes first after
    // the other was renamed.
    EXPECT_EQ(listed[0].route, QStringLiteral("/draw/") + newer);
    source.remove(newer);
    EXPECT_FALSE(store.drawing(newer));
}

} // namespace
