#include "suite/common/canvas/stroke_geometry.h"

#include <gtest/gtest.h>

using namespace canvaskit;

TEST(SimplifyStroke, KeepsEndsAndPointsThreeUnitsFromTheLastKept)
{
    QList<QPointF> line;
    for (int x = 0; x <= 10; ++x)
        line.append(QPointF(x, 0));
    const QList<QPointF> expected{{0, 0}, {3, 0}, {6, 0}, {9, 0}, {10, 0}};
    EXPECT_EQ(simplifyStroke(line), expected);
}

TEST(SimplifyStroke, MeasuresFromTheLastKeptPointNotTheLastSeen)
{
    // Steps of 2 units: measured from the last point seen none would be kept.
    const QList<QPointF> slow{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {7, 0}};
    const QList<QPointF> expected{{0, 0}, {4, 0}, {7, 0}};
    EXPECT_EQ(simplifyStroke(slow), expected);
}

TEST(SimplifyStroke, ShortInputs)
{
    EXPECT_TRUE(simplifyStroke({}).isEmpty());
    EXPECT_EQ(simplifyStroke({{5, 5}}), QList<QPointF>({{5, 5}}));
    // Two points closer than the distance are still both kept: they are the ends.
    EXPECT_EQ(simplifyStroke({{0, 0}, {1, 0}}), QList<QPointF>({{0, 0}, {1, 0}}));
    // A larger threshold thins more.
    EXPECT_EQ(simplifyStroke({{0, 0}, {4, 0}, {8, 0}, {9, 0}}, 5), QList<QPointF>({{0, 0}, {8, 0}, {9, 0}}));
}

TEST(StrokeFlatList, RoundTripsAndDropsAnOddTail)
{
    const QList<double> flat{1, 2, 3, 4};
    EXPECT_EQ(pointsFromFlat(flat), QList<QPointF>({{1, 2}, {3, 4}}));
    EXPECT_EQ(flatFromPoints(pointsFromFlat(flat)), flat);
    EXPECT_EQ(pointsFromFlat({1, 2, 3}), QList<QPointF>({{1, 2}}));
}

TEST(SmoothCurve, PassesThroughEveryPoint)
{
    const QList<QPointF> points{{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    const QList<CurveSegment> curve = smoothCurve(points, 0.5);
    ASSERT_EQ(curve.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(curve[i].end, points[i + 1]);
    // At a middle point the curve's tangent is the line joining its neighbours.
    const QPointF in = curve[0].end - curve[0].control2;
    const QPointF out = curve[1].control1 - curve[0].end;
    EXPECT_DOUBLE_EQ(in.x() * out.y() - in.y() * out.x(), 0);
    EXPECT_DOUBLE_EQ(out.x(), (20 - 0) / 6.0);
}

TEST(SmoothCurve, TensionZeroIsStraightAndShortInputsGiveNothing)
{
    const QList<CurveSegment> curve = smoothCurve({{0, 0}, {10, 0}, {10, 10}}, 0);
    ASSERT_EQ(curve.size(), 2);
    EXPECT_EQ(curve[0].control1, QPointF(0, 0));
    EXPECT_EQ(curve[0].control2, QPointF(10, 0));
    EXPECT_TRUE(smoothCurve({{1, 1}}, 0.5).isEmpty());
}
