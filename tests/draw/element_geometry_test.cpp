/*
 * Checks the geometry functions that turn pointer input into elements, and those that hit-test,
 * move, place, align and distribute them. The functions are called directly with plain values,
 * without a store or a window. Where an element keeps its position depends on its type: rectangles
 * use a top-left corner, ellipses a centre, lines and arrows absolute points, and strokes an
 * origin plus relative points. Most expected numbers follow from that difference and from rounding
 * to a grid of 20.
 */
#include "suite/draw/model/element_geometry.h"

#include <gtest/gtest.h>

using namespace draw;

namespace {

TEST(CreatingElements, MarkerStrokeIsThreeTimesWiderAndTranslucent)
{
    struct Case
    {
        const char *tool;
        double width, opacity, tension;
    };
    // The marker triples the width of 4 to 12 and has its own opacity and tension. The pen and
    // pencil keep the width and differ in tension.
    for (const Case &c : {Case{"marker", 12, 0.6, 0.2}, Case{"pen", 4, 1, 0.4}, Case{"pencil", 4, 1, 0}}) {
        const auto stroke = strokeFromPoints(QString::fromLatin1(c.tool), {{13, 27}, {40, 30}, {60, 10}}, QStringLiteral("#ef4444"), 4, true, 20);
        ASSERT_TRUE(stroke) << c.tool;
        EXPECT_EQ(stroke->width, c.width) << c.tool;
        EXPECT_EQ(stroke->opacity, c.opacity) << c.tool;
        EXPECT_EQ(stroke->tension, c.tension) << c.tool;
        // The box's left and top are snapped; the points keep their place.
        EXPECT_EQ(stroke->x, 20);
        EXPECT_EQ(stroke->y, 20);
        // The box starts at (13, 10) and snaps to (20, 20). The first point is stored relative to
        // that as 13 - 20 = -7 and 27 - 20 = 7, so the drawn line does not shift.
        EXPECT_EQ(stroke->points.mid(0, 2), QList<double>({-7, 7}));
    }
    // A single point makes no stroke.
    EXPECT_FALSE(strokeFromPoints(QStringLiteral("pen"), {{1, 1}}, QStringLiteral("#000"), 2, false, 20));
}

TEST(CreatingElements, ShapeDragsSnapTheirBoxes)
{
    const ShapeStyle snap{QStringLiteral("transparent"), QStringLiteral("#1e293b"), 2, true, 20};
    const auto r = shapeFromDrag(QStringLiteral("rect"), {13, 7}, {95, 61}, snap);
    ASSERT_TRUE(r);
    // Both corners snap: 13 to 20, 7 to 0, 95 to 100 and 61 to 60.
    EXPECT_EQ(QRectF(r->x, r->y, r->width, r->height), QRectF(20, 0, 80, 60));
    EXPECT_EQ(r->type, QStringLiteral("rect"));

    const auto e = shapeFromDrag(QStringLiteral("ellipse"), {0, 0}, {100, 42}, snap);
    ASSERT_TRUE(e);
    // Centre and radii are snapped themselves: 50 lies halfway and goes up to 60, and 21 goes down
    // to 20. The ellipse therefore ends up wider than the drag.
    EXPECT_EQ(QPointF(e->x, e->y), QPointF(60, 20));
    EXPECT_EQ(QPointF(e->radiusX, e->radiusY), QPointF(60, 20));

    // Dragging from bottom right to top left gives the same box as the rectangle above.
    const auto t = shapeFromDrag(QStringLiteral("triangle"), {95, 61}, {13, 7}, snap);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, QStringLiteral("polygon"));
    EXPECT_EQ(t->kind, QStringLiteral("triangle"));
    EXPECT_EQ(QRectF(t->x, t->y, t->width, t->height), QRectF(20, 0, 80, 60));

    const auto a = shapeFromDrag(QStringLiteral("arrow"), {13, 7}, {95, 61}, snap);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->points, QList<double>({20, 0, 100, 60}));

    EXPECT_FALSE(shapeFromDrag(QStringLiteral("rect"), {10, 10}, {14, 14}, snap));
    // One side of 5 is enough, and the limit applies to the raw drag: on the grid, 10 and 15 both
    // become 20 and nothing would be left.
    EXPECT_TRUE(shapeFromDrag(QStringLiteral("rect"), {10, 10}, {15, 11}, snap));
}

TEST(ElementBoxes, EraserHitsFollowEachTypesRule)
{
    DrawingElement stroke;
    stroke.type = QStringLiteral("stroke");
    stroke.x = 100;
    stroke.y = 100;
    stroke.points = {0, 0, 50, 20};
    DrawingElement ellipse;
    ellipse.type = QStringLiteral("ellipse");
    ellipse.x = 0;
    ellipse.y = 0;
    ellipse.radiusX = 30;
    ellipse.radiusY = 10;
    DrawingElement text;
    text.type = QStringLiteral("text");
    text.x = 0;
    text.y = 0;
    text.fontSize = 20;
    DrawingElement arrow;
    arrow.type = QStringLiteral("arrow");
    arrow.points = {0, 0, 100, 100};
    struct Case
    {
        const DrawingElement *e;
        QPointF p;
        bool hit;
    };
    // With an eraser radius of 10, the stroke's box from (100, 100) to (150, 120) reaches to 160
    // and 130, and the ellipse's radii of 30 and 10 reach to 40 and 20. The arrow is missed even
    // at a point on its line.
    for (const Case &c : {Case{&stroke, {155, 125}, true}, Case{&stroke, {165, 100}, false}, Case{&ellipse, {39, 0}, true},
                          Case{&ellipse, {0, 21}, false}, Case{&text, {-49, 29}, true}, Case{&text, {51, 0}, false},
                          Case{&arrow, {50, 50}, false}})
        EXPECT_EQ(eraserHits(*c.e, c.p, 10), c.hit) << c.e->type.toStdString() << " at " << c.p.x() << "," << c.p.y();
}

TEST(ElementBoxes, MovesAndAlignmentWriteBackPerType)
{
    DrawingElement line;
    line.type = QStringLiteral("line");
    line.points = {10, 10, 30, 40};
    // A line moves by the exact offset even with snapping on, whereas the rectangle below goes
    // from (17, 13) to the grid at (20, 20).
    EXPECT_EQ(dropped(line, 7, 3, true, 20).points, QList<double>({17, 13, 37, 43}));

    DrawingElement rect;
    rect.type = QStringLiteral("rect");
    rect.x = 10;
    rect.y = 10;
    const DrawingElement moved = dropped(rect, 7, 3, true, 20);
    EXPECT_EQ(QPointF(moved.x, moved.y), QPointF(20, 20));

    DrawingElement ellipse;
    ellipse.type = QStringLiteral("ellipse");
    ellipse.radiusX = 10;
    ellipse.radiusY = 5;
    const DrawingElement e = placed(ellipse, {100, 100});
    // The requested corner is that of the box, so the centre lands at 100 plus each radius.
    EXPECT_EQ(QPointF(e.x, e.y), QPointF(110, 105));
    EXPECT_EQ(placed(line, {0, 0}).points, QList<double>({0, 0, 20, 30}));

    DrawingElement text;
    text.type = QStringLiteral("text");
    text.fontSize = 10;
    // Text has a different box for each purpose, all derived from the font size: at 10 they are
    // 200 by 15, 200 by 12 and 100 by 10. A line has no marquee box, so callers must handle an
    // empty result.
    EXPECT_EQ(selectionBox(text).size(), QSizeF(200, 15));
    EXPECT_EQ(alignBox(text).size(), QSizeF(200, 12));
    EXPECT_EQ(marqueeBox(text)->size(), QSizeF(100, 10));
    EXPECT_FALSE(marqueeBox(line));
}

TEST(ElementBoxes, AlignLeftMovesEachTypeByItsOwnBox)
{
    DrawingElement stroke;
    stroke.type = QStringLiteral("stroke");
    stroke.x = 100;
    stroke.y = 0;
    stroke.points = {10, 0, 30, 10};
    DrawingElement ellipse;
    ellipse.type = QStringLiteral("ellipse");
    ellipse.x = 60;
    ellipse.radiusX = 20;
    ellipse.radiusY = 5;
    DrawingElement arrow;
    arrow.type = QStringLiteral("arrow");
    arrow.points = {70, 0, 90, 40};
    // The left edges are 110 for the stroke (100 + 10), 40 for the ellipse (60 - 20) and 70 for
    // the arrow. All go to the smallest, 40, each by changing the fields its type uses.
    const QList<DrawingElement> out = aligned({stroke, ellipse, arrow}, canvaskit::Align::Left);
    EXPECT_EQ(out[0].x + out[0].points[0], 40);
    EXPECT_EQ(out[1].x, 60);
    EXPECT_EQ(out[2].points, QList<double>({40, 0, 60, 40}));
    const QList<DrawingElement> spread = distributed({stroke, ellipse, arrow}, Qt::Horizontal);
    // The ellipse is leftmost, and the outermost element stays in place when the others are
    // spread.
    EXPECT_EQ(spread[1].x - spread[1].radiusX, 40);
}

} // namespace
