/*
 * Drives the canvas with mouse, key and wheel events sent to its viewport, and reads the results
 * from the store, the canvas's zoom or a grabbed picture. Tests add their elements first, open the
 * page, then set a known view, so that board positions can be turned into viewport points. The
 * order matters because opening builds a new page with a new canvas.
 */
#include "board_page_fixture.h"
#include "suite/common/canvas/stroke_geometry.h"

#include <QMenu>

using namespace board;

namespace {

// Type, place, size and colour are set; the id comes from the store when the element is added.
BoardElement box(const QString &type, double x, double y, double w = 100, double h = 100)
{
    BoardElement e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    e.color = QStringLiteral("yellow");
    return e;
}

// Looks at every second pixel across and down, about a quarter of the picture. The result serves
// to tell nothing from something, not as an exact count.
int colouredPixels(const QImage &image, const QColor &background)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            n += image.pixelColor(x, y) != background;
    return n;
}

} // namespace

TEST_F(BoardPageTest, PatternIsLeftOutWhenItsCellsWouldBeSmallerThanFourPixels)
{
    const Board created = boards.createBoard();
    open(created.id);
    const QColor background(0xf8, 0xfa, 0xfc);
    // The pattern repeats every 20 units, so a zoom of 0.15 gives 20 × 0.15 = 3 pixels and 0.25
    // gives 5, one on either side of the limit of four. The board is empty, so a pixel unlike the
    // background belongs to the pattern.
    canvas().setView(0.15, QPointF(0, 0)); // cells of 3 pixels
    const QImage tiny = canvas().viewport()->grab().toImage();
    EXPECT_EQ(colouredPixels(tiny, background), 0);
    canvas().setView(0.25, QPointF(0, 0)); // 5 pixels
    const QImage small = canvas().viewport()->grab().toImage();
    EXPECT_GT(colouredPixels(small, background), 100);
}

TEST_F(BoardPageTest, MarqueeSelectsWhatItTouchesAndAClickTogglesWithShift)
{
    const Board created = boards.createBoard();
    const QString a = boards.addElement(created.id, box("sticky", 100, 100)).id;
    const QString b = boards.addElement(created.id, box("shape", 300, 100)).id;
    const QString c = boards.addElement(created.id, box("text", 600, 100)).id;
    open(created.id);
    canvas().setView(1, QPointF(0, 0));
    // The marquee runs from x = 50 to 350. It holds the whole of a (100 to 200) but just half of b
    // (300 to 400), which shows that touching is enough; c starts at 600 and stays out.
    drag(at({50, 50}), at({350, 150}));
    EXPECT_EQ(boards.selection(), QStringList({a, b}));
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::ShiftModifier, at({650, 150}));
    EXPECT_EQ(boards.selection(), QStringList({a, b, c}));
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::ShiftModifier, at({150, 150}));
    EXPECT_EQ(boards.selection(), QStringList({b, c}));
    // A marquee of 4 × 4 or less is a click on the background.
    drag(at({900, 400}), at({903, 403}));
    // This drag covers 3 × 3, so it clears the selection as a click on the background does.
    EXPECT_TRUE(boards.selection().isEmpty());
}

TEST_F(BoardPageTest, RightClickOnAnUnselectedElementActsOnItAlone)
{
    const Board created = boards.createBoard();
    const QString a = boards.addElement(created.id, box("sticky", 100, 100)).id;
    const QString b = boards.addElement(created.id, box("sticky", 300, 100)).id;
    const QString c = boards.addElement(created.id, box("sticky", 500, 100)).id;
    open(created.id);
    canvas().setView(1, QPointF(0, 0));
    boards.select({a, b});
    // The press lands in the middle of c while a and b are selected. The menu must act on c, not
    // on the earlier selection.
    press(at({550, 150}), Qt::RightButton);
    drainEvents();
    // The menu opens as a popup and is found through the application. The cast gives null if
    // another kind of popup is open, and the assertion below stops the test before the pointer is
    // used.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction *duplicate = menu->actions().first();
    duplicate->trigger();
    menu->close();
    drainEvents();
    // Three elements and one copy. Acting on a and b as well would give more than four. The copy
    // sits 20 units right of and below c, at (520, 120).
    EXPECT_EQ(current().elements.size(), 4);
    EXPECT_EQ(current().elements.last().box().topLeft(), QPointF(520, 120)); // the copy of c alone
    Q_UNUSED(c);
}

TEST_F(BoardPageTest, PenStrokeIsThinnedToPointsThreeUnitsApart)
{
    const Board created = boards.createBoard();
    open(created.id);
    canvas().setView(1, QPointF(0, 0));
    key(Qt::Key_P);
    // The stroke is made by hand and not with drag(), whose four moves would be too far apart to
    // show any thinning. At zoom 1 these moves are one unit apart.
    QTest::mousePress(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at({100, 100}));
    for (int x = 101; x <= 130; ++x)
        QTest::mouseMove(canvas().viewport(), at({double(x), 100}));
    QTest::mouseRelease(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at({130, 100}));
    drainEvents();
    ASSERT_EQ(current().elements.size(), 1);
    const BoardElement &stroke = current().elements[0];
    EXPECT_EQ(stroke.type, "draw");
    EXPECT_EQ(stroke.box().topLeft(), QPointF(100, 100));
    // Points are stored flat and relative to the corner of the stroke's box, so the start at (100,
    // 100) reads as (0, 0).
    const QList<QPointF> points = canvaskit::pointsFromFlat(stroke.points);
    // 0, 3, 6, … 30: the first, every third unit, and the last.
    ASSERT_EQ(points.size(), 11);
    EXPECT_EQ(points.first(), QPointF(0, 0));
    EXPECT_EQ(points[1], QPointF(3, 0));
    EXPECT_EQ(points.last(), QPointF(30, 0));
}

TEST_F(BoardPageTest, WheelZoomsAboutThePointerWithinLimits)
{
    const Board created = boards.createBoard();
    open(created.id);
    canvas().setView(1, QPointF(0, 0));
    const QPoint pointer(400, 300);
    // The board point under the pointer before zooming. It must still be there afterwards, which
    // means the view has to shift as the zoom changes.
    const QPointF under = canvas().toScene(pointer);
    QWheelEvent wheel(pointer, canvas().viewport()->mapToGlobal(pointer), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas().viewport(), &wheel);
    // One notch of the wheel, 120, takes the zoom from 1 to 1.05.
    EXPECT_DOUBLE_EQ(canvas().zoom(), 1.05);
    EXPECT_NEAR(canvas().toScene(pointer).x(), under.x(), 1e-9);
    EXPECT_NEAR(canvas().toScene(pointer).y(), under.y(), 1e-9);
    for (int i = 0; i < 100; ++i)
        QApplication::sendEvent(canvas().viewport(), &wheel);
    // A hundred further notches would go well past 4, so the zoom stops at its upper limit.
    EXPECT_DOUBLE_EQ(canvas().zoom(), 4);
}
