/*
 * Drives the drawing page with mouse, keyboard and wheel events and checks what ends up in the
 * store and, in places, in the scene. A test usually opens the page, picks a tool through the
 * store, makes a gesture in scene coordinates and reads the elements back. Elements that are only
 * needed as a starting point are added to the store directly. Events are drained where the page
 * has to catch up with the store before the next step.
 */
#include "draw_fixture.h"

#include "suite/draw/ui/drawing_scene.h"
#include "suite/draw/ui/element_items.h"

#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace draw;

namespace {

TEST_F(DrawPageTest, MarkerStrokeIsStoredThreeTimesWiderTranslucentAndLessSmoothed)
{
    open();
    store.setActiveTool(QStringLiteral("marker"));
    store.setStrokeWidth(4);
    // The stroke width of 4 is the tool's setting; the marker stores three times that.
    drag({100, 100}, {300, 180}, 20);
    ASSERT_EQ(content().elements.size(), 1);
    const DrawingElement &e = content().elements.first();
    EXPECT_EQ(e.type, QStringLiteral("stroke"));
    EXPECT_EQ(e.width, 12);
    EXPECT_DOUBLE_EQ(e.opacity, 0.6);
    EXPECT_DOUBLE_EQ(e.tension, 0.2);
    // Simplified: every kept point is at least 3 units from the one before.
    for (qsizetype i = 2; i + 1 < e.points.size(); i += 2)
        EXPECT_GE(std::hypot(e.points[i] - e.points[i - 2], e.points[i + 1] - e.points[i - 1]), 3 - 1e-9);
    EXPECT_TRUE(canvas()->drawingScene()->item(e.id));
}

TEST_F(DrawPageTest, ShapeToolsSnapAndIgnoreTinyDrags)
{
    // Snapping is a setting of the drawing, not of the page, so it can be set before the page
    // opens.
    store.updateDrawingSettings(drawingId, [](Drawing &d) {
        d.snapEnabled = true;
        d.snapSize = 20;
    });
    open();
    store.setActiveTool(QStringLiteral("rect"));
    drag({13, 7}, {95, 61});
    ASSERT_EQ(content().elements.size(), 1);
    const DrawingElement r = content().elements.first();
    // The corners round to the grid of 20: (13, 7) to (20, 0) and (95, 61) to (100, 60).
    EXPECT_EQ(QRectF(r.x, r.y, r.width, r.height), QRectF(20, 0, 80, 60));
    EXPECT_EQ(r.fill, QStringLiteral("transparent"));
    EXPECT_EQ(r.stroke, QStringLiteral("#1e293b"));

    // A drag of 4 by 3 is too small to make a shape, so the count stays at one.
    drag({200, 200}, {204, 203});
    EXPECT_EQ(content().elements.size(), 1);

    store.setActiveTool(QStringLiteral("arrow"));
    drag({101, 99}, {299, 201});
    ASSERT_EQ(content().elements.size(), 2);
    // An arrow has no box to snap; each end goes to its nearest grid point.
    EXPECT_EQ(content().elements.last().points, QList<double>({100, 100, 300, 200}));
}

TEST_F(DrawPageTest, NothingIsDrawnOnALockedLayer)
{
    open();
    store.updateLayer(drawingId, store.state().activeLayerId, [](DrawingLayer &l) { l.locked = true; });
    // The tools cover a freehand stroke, a shape and text, which create their elements in
    // different ways.
    for (const char *tool : {"pen", "rect", "text"}) {
        store.setActiveTool(QString::fromLatin1(tool));
        drag({100, 100}, {200, 200});
    }
    EXPECT_TRUE(content().elements.isEmpty());
}

TEST_F(DrawPageTest, DraggingAnElementIsOneUndoStep)
{
    open();
    const DrawingElement r = store.addElement(element(QStringLiteral("rect"), 100, 100));
    store.setActiveTool(QStringLiteral("select"));
    // The drag starts inside the rectangle and moves by (100, 50). The element was not selected
    // before, so the gesture has to select it as well.
    drag({130, 130}, {230, 180}, 10);
    EXPECT_EQ(content().element(r.id)->x, 200);
    EXPECT_EQ(content().element(r.id)->y, 150);
    EXPECT_EQ(store.state().selectedIds, QStringList{r.id});
    auto *undo = page->findChild<QPushButton *>(QStringLiteral("drawUndo"));
    ASSERT_TRUE(undo->isEnabled());
    // A single click must take back the whole drag, however many mouse moves it was made of.
    QTest::mouseClick(undo, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(content().element(r.id)->x, 100);
    // The scene item has to follow the store back, not just the stored element.
    EXPECT_EQ(canvas()->drawingScene()->item(r.id)->pos(), QPointF(100, 100));
}

TEST_F(DrawPageTest, MarqueeSelectsWhatItMeetsAndGroupsMoveTogether)
{
    open();
    const DrawingElement a = store.addElement(element(QStringLiteral("rect"), 50, 50, 40, 40));
    const DrawingElement b = store.addElement(element(QStringLiteral("ellipse"), 200, 80, 40, 40));
    store.addElement(element(QStringLiteral("rect"), 400, 300, 40, 40));
    store.setActiveTool(QStringLiteral("select"));
    // The marquee ends at (260, 120), well short of the third element at (400, 300).
    drag({20, 20}, {260, 120});
    EXPECT_EQ(store.state().selectedIds, QStringList({a.id, b.id}));
    key(Qt::Key_G, Qt::ControlModifier);
    // Grouping replaces the selection of two with the group's own id.
    ASSERT_EQ(store.state().selectedIds.size(), 1);
    const QString group = store.state().selectedIds.first();
    // The press lands on one member, yet the whole group moves by (100, 50): 50 becomes 150 and
    // 200 becomes 300. The group's stored box moves too.
    drag({70, 70}, {170, 120});
    EXPECT_EQ(content().element(a.id)->x, 150);
    EXPECT_EQ(content().element(b.id)->x, 300);
    EXPECT_EQ(content().element(group)->x, 150);
    key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(content().element(group));
    EXPECT_EQ(store.state().selectedIds, QStringList({a.id, b.id}));
}

TEST_F(DrawPageTest, ResizeHandleStoresTheNewBox)
{
    open();
    const DrawingElement r = store.addElement(element(QStringLiteral("rect"), 100, 100, 80, 60));
    store.setActiveTool(QStringLiteral("select"));
    store.setSelection({r.id});
    drainEvents();
    // The drag starts on the bottom right corner, 100 + 80 and 100 + 60, and moves it by (60, 40).
    // The top left corner stays put, so the box becomes 140 by 100.
    drag({180, 160}, {240, 200}, 8);
    EXPECT_EQ(QRectF(content().element(r.id)->x, content().element(r.id)->y, content().element(r.id)->width, content().element(r.id)->height),
              QRectF(100, 100, 140, 100));
}

TEST_F(DrawPageTest, EraserSkipsHiddenAndLockedLayers)
{
    open();
    // Each added layer becomes active and takes the next element, so the order of these calls
    // decides which rectangle lies on which layer. The layers are hidden and locked only once
    // their elements are in place.
    const QString visible = store.state().activeLayerId;
    const DrawingElement shown = store.addElement(element(QStringLiteral("rect"), 100, 100, 40, 40));
    const QString hiddenLayer = store.addLayer(drawingId);
    const DrawingElement hidden = store.addElement(element(QStringLiteral("rect"), 100, 200, 40, 40));
    const QString lockedLayer = store.addLayer(drawingId);
    const DrawingElement locked = store.addElement(element(QStringLiteral("rect"), 100, 300, 40, 40));
    store.updateLayer(drawingId, hiddenLayer, [](DrawingLayer &l) { l.visible = false; });
    store.updateLayer(drawingId, lockedLayer, [](DrawingLayer &l) { l.locked = true; });
    store.setActiveLayerId(visible);
    store.setActiveTool(QStringLiteral("eraser"));
    // The path runs down x = 120 through all three rectangles, so only the state of their layers
    // can spare the last two.
    drag({120, 80}, {120, 340}, 30);
    EXPECT_FALSE(content().element(shown.id));
    EXPECT_TRUE(content().element(hidden.id));
    EXPECT_TRUE(content().element(locked.id));
    store.undo();
    EXPECT_TRUE(content().element(shown.id));
}

TEST_F(DrawPageTest, TextToolOpensTheEditorAndEnterStoresTheText)
{
    open();
    store.setActiveTool(QStringLiteral("text"));
    click({150, 120});
    // The click stores the element at once, before any text is typed; the editor then fills it in.
    ASSERT_EQ(content().elements.size(), 1);
    QPlainTextEdit *editor = canvas()->textEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("Bonjour"));
    // Shift with Return adds a line break, while Return alone stores the text and closes the
    // editor.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("le monde"));
    QTest::keyClick(editor, Qt::Key_Return);
    drainEvents();
    EXPECT_FALSE(canvas()->textEditor());
    const DrawingElement &t = content().elements.first();
    EXPECT_EQ(t.content, QStringLiteral("Bonjour\nle monde"));
    EXPECT_EQ(t.fontFamily, QStringLiteral("Inter, sans-serif"));
    EXPECT_EQ(t.fontSize, 16);
    EXPECT_EQ(QPointF(t.x, t.y), QPointF(150, 120));
}

TEST_F(DrawPageTest, ImageToolPlacesThePictureAtMost400WideAndRefusesWhatItCannotRead)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.png")), small = dir.filePath(QStringLiteral("small.png")),
                  broken = dir.filePath(QStringLiteral("broken.png"));
    QImage(1000, 500, QImage::Format_RGB32).save(wide);
    QImage(120, 80, QImage::Format_RGB32).save(small);
    QFile file(broken);
    file.open(QIODevice::WriteOnly);
    // The name ends in .png but the content is no picture, so it is the decoding that must refuse
    // it.
    file.write("not a picture");
    file.close();
    open();
    QString chosen;
    // The chooser replaces the file dialog, which would block the test. It captures the path by
    // reference, so each round of the loop offers another file.
    canvas()->setImageChooser([&chosen] { return chosen; });
    store.setActiveTool(QStringLiteral("image"));
    for (const QString &path : {wide, small, broken}) {
        chosen = path;
        // The tool is chosen once before the loop, so the second picture also shows that the tool
        // stays active after placing one.
        click({50, 60});
    }
    ASSERT_EQ(content().elements.size(), 2);
    const DrawingElement &a = content().elements[0], &b = content().elements[1];
    // The picture, 1000 by 500, is scaled by 0.4 to a width of 400, which keeps its proportions;
    // the small one stays as it is.
    EXPECT_EQ(QRectF(a.x, a.y, a.width, a.height), QRectF(50, 60, 400, 200));
    EXPECT_EQ(QSizeF(b.width, b.height), QSizeF(120, 80));
    EXPECT_TRUE(a.src.startsWith(QStringLiteral("data:image/png;base64,")));
    // The source holds the picture itself as a data URL, so it can be read back without the
    // original file.
    EXPECT_FALSE(imageFromDataUrl(a.src).isNull());
}

TEST_F(DrawPageTest, KeysChooseToolsZoomAndMoveTheActiveLayer)
{
    open();
    key(Qt::Key_R);
    EXPECT_EQ(store.state().activeTool, QStringLiteral("rect"));
    key(Qt::Key_M);
    EXPECT_EQ(store.state().activeTool, QStringLiteral("marker"));
    key(Qt::Key_Plus);
    // One press multiplies the zoom by 1.1, compared with a tolerance because it is a
    // floating-point product.
    EXPECT_NEAR(store.state().zoom, 1.1, 1e-9);
    key(Qt::Key_0);
    EXPECT_EQ(store.state().zoom, 1);
    const QString bottom = store.state().activeLayerId;
    store.addLayer(drawingId);
    // The added layer has become active, so the bottom one is made active again before the bracket
    // keys move it up and back down.
    store.setActiveLayerId(bottom);
    key(Qt::Key_BracketRight);
    EXPECT_EQ(content().layer(bottom)->order, 1);
    key(Qt::Key_BracketLeft);
    EXPECT_EQ(content().layer(bottom)->order, 0);
    const DrawingElement r = store.addElement(element(QStringLiteral("rect"), 10, 10));
    store.setSelection({r.id});
    key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(content().elements.size(), 2);
    // The duplicate is offset by 20, like a paste.
    EXPECT_EQ(content().elements.last().x, 30);
    key(Qt::Key_Delete);
    EXPECT_EQ(content().elements.size(), 1);
    key(Qt::Key_Escape);
    EXPECT_EQ(store.state().activeTool, QStringLiteral("select"));
}

TEST_F(DrawPageTest, WheelZoomKeepsThePointUnderThePointer)
{
    open();
    const QPointF target(100, 80);
    const QPoint at = canvas()->viewportPoint(target);
    // A wheel notch is 120, so 240 is two notches and the zoom becomes 1.1 × 1.1 = 1.21.
    QWheelEvent wheel(at, canvas()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas()->viewport(), &wheel);
    drainEvents();
    EXPECT_NEAR(store.state().zoom, 1.21, 1e-9);
    const QPointF now = canvas()->mapToScene(at);
    // The tolerance of 1.5 units allows for the pointer position being in whole pixels.
    EXPECT_NEAR(now.x(), target.x(), 1.5);
    EXPECT_NEAR(now.y(), target.y(), 1.5);
}

} // namespace
