/*
 * Checks the rules that change a board in place, such as moving, framing, grouping, stacking and
 * deleting, along with connector routes, version history, presentation order, zoom fitting and
 * templates. Tests build a small Board from the fixture helpers, call the rule functions directly
 * and compare the resulting records. Steps within a test often build on the state left by the step
 * before, so their order matters.
 */
#include "board_fixture.h"
#include "suite/board/model/board_routing.h"
#include "suite/board/model/board_rules.h"
#include "suite/board/model/board_templates.h"

#include <gtest/gtest.h>

using namespace board;
using boardtest::connector;
using boardtest::element;

TEST(BoardRules, DropPositionSnapsToTheGridWhenSnappingIsOn)
{
    struct Case
    {
        bool snap;
        int step;
        QPointF drop, stored;
    };
    // The nearest multiple of the step wins, with halves going up here: 33 / 20 is 1.65 and gives
    // 40, -13 / 25 is -0.52 and gives -25, and 15 / 10 is 1.5 and gives 20.
    const Case cases[] = {
        {true, 20, {33, 47}, {40, 40}},
        {false, 20, {33, 47}, {33, 47}},
        {true, 25, {-13, 62}, {-25, 50}},
        {true, 10, {15, 4.9}, {20, 0}},
    };
    for (const Case &c : cases) {
        Board b;
        b.snapEnabled = c.snap;
        b.snapSize = c.step;
        b.elements = {element("a", "sticky", 0, 0, 10, 10)};
        ASSERT_TRUE(moveElement(b, "a", c.drop.x(), c.drop.y()));
        EXPECT_EQ(b.elements[0].box().topLeft(), c.stored) << c.drop.x() << "," << c.drop.y();
    }
}

TEST(BoardRules, AnElementWhollyInsideAFrameJoinsItMovesWithItAndLeavesWhenHalfOut)
{
    Board b;
    b.snapEnabled = false;
    b.elements = {element("f", "frame", 0, 0, 300, 200), element("s", "sticky", 400, 0, 100, 100)};
    moveElement(b, "s", 200, 100); // right and bottom edges on the frame's: inside
    EXPECT_EQ(b.element("f")->childIds, QStringList{"s"});

    // The frame shifts by (50, 30) and its child by the same amount, from (200, 100) to (250,
    // 130).
    moveElement(b, "f", 50, 30);
    EXPECT_EQ(b.element("s")->box().topLeft(), QPointF(250, 130));

    moveElement(b, "s", 300, 130); // half outside the frame (50–350)
    EXPECT_TRUE(b.element("f")->childIds.isEmpty());
    // Once out of childIds the sticky no longer follows, so this move must leave it where it is.
    moveElement(b, "f", 0, 0);
    EXPECT_EQ(b.element("s")->box().topLeft(), QPointF(300, 130));
}

TEST(BoardRules, DeletingAGroupDeletesItsChildrenTheirConnectorsAndMentions)
{
    Board b;
    b.elements = {element("a", "sticky", 0, 0, 10, 10), element("b", "shape", 50, 0, 10, 10),
                  element("c", "text", 100, 0, 10, 10), element("g", "group", -8, -8, 76, 26),
                  element("f", "frame", -50, -50, 500, 500)};
    // The group is itself a child of the frame, and "a" is listed in both, so deletion has to
    // clear mentions in parents as well as go down to children.
    b.element("g")->childIds = {"a", "b"};
    b.element("f")->childIds = {"a", "c", "g"};
    b.connectors = {connector("ab", "a", "b"), connector("bc", "b", "c"), connector("cx", "c", "missing")};
    b.presentationOrder = QStringList{"f"};

    // Removing g takes a and b along, and with them ab and bc, which each touch a removed element.
    // The set returned names elements, not connectors.
    const QSet<QString> removed = deleteElements(b, {"g"});
    EXPECT_EQ(removed, QSet<QString>({"g", "a", "b"}));
    QStringList left;
    for (const BoardElement &e : b.elements)
        left.append(e.id);
    EXPECT_EQ(left, QStringList({"c", "f"}));
    EXPECT_EQ(b.element("f")->childIds, QStringList{"c"});
    ASSERT_EQ(b.connectors.size(), 1); // a dangling connector stays until its own end goes
    EXPECT_EQ(b.connectors[0].id, "cx");

    deleteElements(b, {"f"});
    EXPECT_TRUE(b.presentationOrder->isEmpty());
}

TEST(BoardRules, ElbowRoutesBendHalfWayAlongTheStartAnchorsAxis)
{
    // A right anchor leaves horizontally and turns at the middle x, (100 + 300) / 2 = 200. The
    // bottom anchor below leaves vertically and turns at the middle y, 100.
    EXPECT_EQ(route("elbow", "right", {100, 50}, {300, 150}),
              QList<QPointF>({{100, 50}, {200, 50}, {200, 150}, {300, 150}}));
    EXPECT_EQ(route("elbow", "bottom", {100, 50}, {300, 150}),
              QList<QPointF>({{100, 50}, {100, 100}, {300, 100}, {300, 150}}));
    // A curved route holds the two end points and no bend.
    EXPECT_EQ(route("curved", "right", {0, 0}, {10, 10}), QList<QPointF>({{0, 0}, {10, 10}}));

    Board b;
    b.elements = {element("a", "shape", 0, 0, 100, 100), element("b", "shape", 300, 100, 100, 100)};
    BoardConnector c = connector("c", "a", "b");
    c.style = "elbow";
    // From a's right (100, 50) to b's left (300, 150).
    EXPECT_EQ(connectorRoute(b, c), route("elbow", "right", {100, 50}, {300, 150}));
    // Without both elements there is no route, so callers must expect an empty optional.
    c.toId = "gone";
    EXPECT_FALSE(connectorRoute(b, c));
}

TEST(BoardRules, VersionsKeepTwentyDroppingAutomaticOnesFirst)
{
    // Even numbers are automatic, which gives ten of each kind and fills the history to its limit.
    QList<BoardVersion> versions;
    for (int i = 0; i < 20; ++i)
        versions = withVersion(versions, BoardVersion{QString::number(i), {}, i, {}, i % 2 == 0, {}});
    ASSERT_EQ(versions.size(), 20);
    // The twenty-first version goes to the front and pushes one out, leaving 9 automatic and 11
    // manual.
    versions = withVersion(versions, BoardVersion{"manual", {}, 99, {}, false, {}});
    ASSERT_EQ(versions.size(), 20);
    EXPECT_EQ(versions.first().id, "manual");
    QStringList automatic;
    for (const BoardVersion &v : versions)
        if (v.automatic)
            automatic.append(v.id);
    // "0" was the oldest automatic one; every manual one stays.
    EXPECT_FALSE(automatic.contains("0"));
    EXPECT_EQ(automatic.size(), 9);
    EXPECT_EQ(versions.size() - automatic.size(), 11);
}

TEST(BoardRules, GroupUngroupReorderAndDuplicate)
{
    Board b;
    b.elements = {element("a", "sticky", 10, 10, 100, 50), element("b", "shape", 200, 100, 50, 50)};
    b.elements[0].zIndex = 1;
    b.elements[1].zIndex = 2;
    // One element is too few for a group; the empty id reports that.
    EXPECT_TRUE(groupElements(b, {"a"}, "g").isEmpty());
    ASSERT_EQ(groupElements(b, {"a", "b"}, "g"), "g");
    // Points into the board's elements, so it must not be used after ungroupElements removes the
    // group.
    const BoardElement &g = *b.element("g");
    // The children span (10, 10) to (250, 150); a margin of 8 on each side makes it 256 by 156.
    // The group goes on top, one above the highest zIndex of 2.
    EXPECT_EQ(g.box(), QRectF(2, 2, 256, 156));
    EXPECT_EQ(g.zIndex, 3);
    EXPECT_EQ(ungroupElements(b, "g"), QStringList({"a", "b"}));
    EXPECT_FALSE(b.element("g"));

    reorderElement(b, "b", Stacking::Back);
    EXPECT_EQ(b.element("b")->zIndex, 0);
    // The lowest zIndex counts the element itself, so sending it back again goes from 0 to -1 even
    // though it is already at the back.
    reorderElement(b, "b", Stacking::Back);
    EXPECT_EQ(b.element("b")->zIndex, -1); // may go below zero
    reorderElement(b, "b", Stacking::Front);
    EXPECT_EQ(b.element("b")->zIndex, 2);

    int n = 0;
    const QStringList copies = duplicateElements(b, {"a", "b"}, [&n] { return QString("copy%1").arg(n++); });
    EXPECT_EQ(copies, QStringList({"copy0", "copy1"}));
    // Copies are shifted by 20 both ways and stacked above the current top, 2, in the order given.
    EXPECT_EQ(b.element("copy0")->box().topLeft(), QPointF(30, 30));
    EXPECT_EQ(b.element("copy0")->zIndex, 3);
    EXPECT_EQ(b.element("copy1")->zIndex, 4);
}

TEST(BoardRules, PresentationListsOrderedFramesFirstThenTheRestByZIndex)
{
    Board b;
    b.elements = {element("f1", "frame", 0, 0, 10, 10), element("f2", "frame", 0, 0, 10, 10),
                  element("f3", "frame", 0, 0, 10, 10), element("s", "sticky", 0, 0, 10, 10)};
    b.elements[0].zIndex = 3;
    b.elements[1].zIndex = 1;
    b.elements[2].zIndex = 2;
    // Captures the board by reference, so the second call sees the order set in between.
    auto ids = [&b] {
        QStringList out;
        for (const BoardElement &f : presentationFrames(b))
            out.append(f.id);
        return out;
    };
    // Without a saved order the zIndex values 1, 2 and 3 decide. The sticky is not a frame and is
    // left out.
    EXPECT_EQ(ids(), QStringList({"f2", "f3", "f1"}));
    // "gone" names no frame and is skipped; frames missing from the order are added after it.
    b.presentationOrder = QStringList{"f1", "gone"};
    EXPECT_EQ(ids(), QStringList({"f1", "f2", "f3"}));
}

TEST(BoardRules, FitBoxCentresWithTheMarginAndBoundsTheZoom)
{
    // The margin counts on both sides: 560 - 2 * 80 leaves 400 to fill.
    const Viewport v = fitBox(QRectF(100, 100, 200, 100), QSizeF(560, 560), 80);
    EXPECT_DOUBLE_EQ(v.zoom, 2); // min(400 / 200, 400 / 100, 4)
    // The centre of the box, (200, 150), lands on the centre of the view, (280, 280).
    EXPECT_EQ(v.pan, QPointF(280 - 200 * 2, 280 - 150 * 2));
    EXPECT_DOUBLE_EQ(fitBox(QRectF(0, 0, 1, 1), QSizeF(560, 560), 80).zoom, 4);
    // The optional last argument lowers the ceiling from 4 to 2. In the next check 400 / 100000 is
    // 0.004, which is raised to the floor of 0.1.
    EXPECT_DOUBLE_EQ(fitBox(QRectF(0, 0, 1, 1), QSizeF(560, 560), 80, 2).zoom, 2);
    EXPECT_DOUBLE_EQ(fitBox(QRectF(0, 0, 100000, 10), QSizeF(560, 560), 80).zoom, 0.1);
}

TEST(BoardTemplates, EightTemplatesWhoseLinksAllResolve)
{
    ASSERT_EQ(boardTemplates().size(), 8);
    // One counter serves the whole test, so ids do not repeat from one template to the next.
    int n = 0;
    for (const BoardTemplate &t : boardTemplates()) {
        const BoardContent content = templateContent(t, [&n] { return QString::number(n++); });
        EXPECT_EQ(content.elements.size(), t.elements.size()) << t.id.toStdString();
        // A link with an unknown end is dropped, so equal counts prove that the template's links
        // all resolve.
        EXPECT_EQ(content.connectors.size(), t.links.size()) << t.id.toStdString();
        for (qsizetype i = 0; i < content.elements.size(); ++i)
            EXPECT_EQ(content.elements[i].zIndex, i + 1);
        EXPECT_TRUE(templateCategories().contains(t.category));
    }
    const BoardContent flow = templateContent(*boardTemplate("flowchart"), [&n] { return QString::number(n++); });
    EXPECT_EQ(flow.connectors[2].label, "Oui");
    EXPECT_EQ(flow.connectors[2].color, "#64748b");
    // Link ends are rewritten from the template's own names to the newly made ids.
    EXPECT_EQ(flow.connectors[2].fromId, flow.elements[4].id);

    // A copy, so the shared template stays intact. The added link points to el_99, which does not
    // exist, and must vanish while the six others remain.
    BoardTemplate broken = *boardTemplate("brainstorm");
    broken.links.append({"el_0", "top", "el_99", "bottom", "straight", {}});
    EXPECT_EQ(templateContent(broken, [&n] { return QString::number(n++); }).connectors.size(), 6);
}
