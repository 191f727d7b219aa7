#include "suite/common/canvas/arrange.h"

#include <gtest/gtest.h>

using namespace canvaskit;

namespace {
const QList<QRectF> kBoxes{{10, 40, 20, 10}, {50, 0, 40, 30}, {0, 20, 10, 60}};
}

TEST(AlignBoxes, EachSideAndCentreAgainstTheCommonBox)
{
    // Common box: x 0–90 (centre 45), y 0–80 (centre 40).
    struct Case
    {
        Align how;
        QList<QPointF> topLefts;
    };
    const Case cases[] = {
        {Align::Left, {{0, 40}, {0, 0}, {0, 20}}},
        {Align::Center, {{35, 40}, {25, 0}, {40, 20}}},
        {Align::Right, {{70, 40}, {50, 0}, {80, 20}}},
        {Align::Top, {{10, 0}, {50, 0}, {0, 0}}},
        {Align::Middle, {{10, 35}, {50, 25}, {0, 10}}},
        {Align::Bottom, {{10, 70}, {50, 50}, {0, 20}}},
    };
    for (const Case &c : cases) {
        const QList<QRectF> placed = alignBoxes(kBoxes, c.how);
        ASSERT_EQ(placed.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(placed[i].topLeft(), c.topLefts[i]) << int(c.how) << " box " << i;
            EXPECT_EQ(placed[i].size(), kBoxes[i].size());
        }
    }
}

TEST(AlignBoxes, OneBoxStays)
{
    EXPECT_EQ(alignBoxes({{5, 5, 10, 10}}, Align::Right), QList<QRectF>({{5, 5, 10, 10}}));
}

TEST(DistributeBoxes, EqualGapsFromTheFirstBoxPlacedInInputOrder)
{
    // By left edge: C (0, w 10), A (10, w 20), B (50, w 40); span 0–90, sizes 70, gap 10.
    const QList<QRectF> placed = distributeBoxes(kBoxes, Qt::Horizontal);
    EXPECT_EQ(placed[2].left(), 0);
    EXPECT_EQ(placed[0].left(), 20);
    EXPECT_EQ(placed[1].left(), 50);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(placed[i].top(), kBoxes[i].top());
}

TEST(DistributeBoxes, SpanEndsAtTheLastBoxNotTheWidestReach)
{
    // The middle box reaches past the last one's end; the span still ends at the last box
    // (its right edge at 60), so the gap goes negative and the boxes overlap.
    const QList<QRectF> boxes{{0, 0, 10, 10}, {20, 0, 100, 10}, {50, 0, 10, 10}};
    const QList<QRectF> placed = distributeBoxes(boxes, Qt::Horizontal);
    const double gap = (60 - 120) / 2.0;
    EXPECT_EQ(placed[0].left(), 0);
    EXPECT_EQ(placed[1].left(), 10 + gap);
    EXPECT_EQ(placed[2].left(), 10 + gap + 100 + gap);
}

TEST(DistributeBoxes, VerticalAndTooFew)
{
    const QList<QRectF> column{{0, 0, 10, 10}, {0, 100, 10, 20}, {0, 15, 10, 10}};
    const QList<QRectF> placed = distributeBoxes(column, Qt::Vertical);
    // Span 0–120, sizes 40, gap 40.
    EXPECT_EQ(placed[0].top(), 0);
    EXPECT_EQ(placed[2].top(), 50);
    EXPECT_EQ(placed[1].top(), 100);
    const QList<QRectF> two{{0, 0, 10, 10}, {40, 0, 10, 10}};
    EXPECT_EQ(distributeBoxes(two, Qt::Horizontal), two);
}
