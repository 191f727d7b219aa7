/*
 * Checks the deck's editing rules as plain calculations on element values, with no editor or
 * window involved. Elements are built by the factories, passed to snapping, canvas or property
 * functions, and the returned or modified element is compared with figures worked out by hand.
 * Several tests run tables of cases and stream an input value into the failure message, so a
 * failing row can be told from its neighbours. Tables get extra attention, because their width and
 * height have to stay equal to the sums of their columns and rows.
 */
#include "suite/deck/model/canvas_math.h"
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/deck_keys.h"
#include "suite/deck/model/element_edits.h"
#include "suite/deck/model/snapping.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sets a known id because snapping and dragging name the moved and excluded elements by id.
deck::SlideElement box(const QString &id, double x, double y, double w, double h)
{
    deck::SlideElement e = deck::makeShapeElement(u"rect"_s, {});
    e.id = id;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    return e;
}

} // namespace

TEST(DeckSnapping, FirstCandidateWithinThresholdWins)
{
    deck::DeckSlide slide;
    slide.elements = {box(u"other"_s, 300, 300, 100, 100), box(u"me"_s, 0, 0, 50, 50),
                      box(u"selected"_s, 600, 20, 10, 10)};
    const QSizeF size(960, 540);
    // An empty optional means that axis must stay put; for the guides it means none may be
    // reported. Position and guide are separate figures: when a centre snaps, the guide is at the
    // centre line while x is half a width to its left.
    struct Case
    {
        QRectF tentative;
        QString excluded;
        std::optional<double> x, y; // expected position; nullopt = unchanged
        std::optional<double> vGuide, hGuide;
    };
    // The tentative box is 50 wide, so x = 458 has its centre at 483. That is 3 from the slide's
    // centre line at 480, which moves x to 455. Vertically 487 + 50 = 537 is 3 short of 540,
    // giving y = 490. In the last two rows the left edge 615 is 5 from the right edge 610 of
    // "selected", so the exclusion alone decides the outcome.
    const QList<Case> cases{
        // Left edge 7 from the other's right edge (400): flush, vertical guide at 400.
        {QRectF(407, 100, 50, 50), {}, 400, {}, 400, {}},
        // At 8 nothing snaps.
        {QRectF(408, 100, 50, 50), {}, {}, {}, {}, {}},
        {QRectF(5, 100, 50, 50), {}, 0, {}, 0, {}},
        // Centre 483 snaps to the slide's centre line; vertical bottom 537 to 540.
        {QRectF(458, 487, 50, 50), {}, 455, 490, 480, 540},
        // A selected element is no candidate.
        {QRectF(615, 200, 50, 50), u"selected"_s, {}, {}, {}, {}},
        {QRectF(615, 200, 50, 50), {}, 610, {}, 610, {}},
    };
    for (const Case &c : cases) {
        // The moved element's id is passed separately from the excluded ones, so its stored box at
        // (0, 0) is no target for itself.
        const deck::SnapResult r = deck::snapBox(size, slide, u"me"_s, c.excluded.isEmpty() ? QStringList() : QStringList{c.excluded},
                                     c.tentative);
        EXPECT_EQ(r.position.x(), c.x.value_or(c.tentative.x())) << c.tentative.x();
        EXPECT_EQ(r.position.y(), c.y.value_or(c.tentative.y())) << c.tentative.x();
        EXPECT_EQ(r.verticalGuide, c.vGuide) << c.tentative.x();
        EXPECT_EQ(r.horizontalGuide, c.hGuide) << c.tentative.x();
    }
}

TEST(DeckSnapping, SlideEdgeBeatsANearerElementEdge)
{
    deck::DeckSlide slide;
    // The other's right edge is at 6: two units from x = 4, against four from the slide's edge.
    slide.elements = {box(u"other"_s, -100, 300, 106, 10), box(u"me"_s, 0, 0, 50, 50)};
    // Both edges are within reach, so the order in which candidates are tried decides, not the
    // distance. Picking the nearest would give x = 6 here.
    const deck::SnapResult r = deck::snapBox(QSizeF(960, 540), slide, u"me"_s, {}, QRectF(4, 200, 50, 50));
    EXPECT_EQ(r.position.x(), 0);
    EXPECT_EQ(r.verticalGuide, 0.0);
}

TEST(DeckSnapping, EveryDraggedElementSnapsOnItsOwn)
{
    deck::DeckSlide slide;
    slide.elements = {box(u"a"_s, 100, 100, 50, 50), box(u"b"_s, 300, 100, 50, 50), box(u"c"_s, 200, 400, 10, 10)};
    // Both boxes finish 100 to the left, yet each reports its own guide. For b the right edge of
    // c, at 210, is as close to 205 as the left edge at 200, and the left one wins.
    const deck::DragResult r = deck::dragElements(QSizeF(960, 540), slide, {u"a"_s, u"b"_s}, -95, 0);
    EXPECT_EQ(r.positions.value(u"a"_s), QPointF(0, 100)); // 5 → 0
    EXPECT_EQ(r.positions.value(u"b"_s), QPointF(200, 100)); // 205 → c's left edge 200
    EXPECT_EQ(r.verticalGuides, QList<double>({0, 200}));
}

TEST(DeckCanvas, ResizeKeepsMinimumsAndScalesTables)
{
    const deck::SlideElement shape = box(u"s"_s, 0, 0, 100, 100);
    // Width 2 is raised to the minimum of 10, while the corner and the height are taken as given.
    EXPECT_EQ(deck::canvas::resized(shape, QRectF(5, 5, 2, 40)).box(), QRectF(5, 5, 10, 40));

    deck::SlideElement table = deck::makeTableElement(2, 2, 0, 0); // columns 200, rows 40
    table.colWidths = {300, 100};
    table.width = 400;
    // Columns shrink by 40 / 400 = 0.1 to 30 and 10, then the second is raised to its minimum of
    // 20. The width becomes the sum, 50, rather than the requested 40. Rows double from 40 to 80,
    // as 160 / 80 = 2.
    const deck::SlideElement wider = deck::canvas::resized(table, QRectF(0, 0, 40, 160));
    EXPECT_EQ(wider.colWidths, QList<double>({30, 20})); // 10 raised to 20
    EXPECT_EQ(wider.rowHeights, QList<double>({80, 80}));
    EXPECT_EQ(wider.width, 50);
    EXPECT_EQ(wider.height, 160);
}

TEST(DeckCanvas, RotationHotSpotsAndSteps)
{
    deck::SlideElement e = box(u"r"_s, 0, 0, 60, 80); // centre (30, 40), corners 50 away
    // A hot spot lies 16 units beyond a corner on the line from the centre. For the corner (0, 0)
    // that line has direction (-30, -40) / 50, so the spot is at (-9.6, -12.8).
    const QList<QPointF> spots = deck::canvas::rotationHotSpots(e);
    ASSERT_EQ(spots.size(), 4);
    EXPECT_NEAR(spots[0].x(), -30 * 16.0 / 50, 1e-9);
    EXPECT_NEAR(spots[0].y(), -40 * 16.0 / 50, 1e-9);
    EXPECT_TRUE(deck::canvas::hitsRotationHotSpot(e, spots[2] + QPointF(8, 8)));
    EXPECT_FALSE(deck::canvas::hitsRotationHotSpot(e, QPointF(30, 40)));
    // Locking must disable the hot spot itself; the same point was within reach a moment ago.
    e.locked = true;
    EXPECT_FALSE(deck::canvas::hitsRotationHotSpot(e, spots[2]));

    struct Case
    {
        double start, from, to;
        bool shift;
        double expected;
    };
    // The result is start + (to - from), rounded to a multiple of 15 with shift held. For instance
    // 10 + (100 - 90) = 20 rounds to 15, and -97 rounds to -90. Without shift, 170 + 20 = 190
    // wraps round to -170.
    for (const Case &c : QList<Case>{{0, 0, 37, false, 37},
                                     {0, 0, 37, true, 30},
                                     {10, 90, 100, true, 15},
                                     {170, 0, 20, false, -170},
                                     {0, 0, -97, true, -90}})
        EXPECT_DOUBLE_EQ(deck::canvas::turnedRotation(c.start, c.from, c.to, c.shift), c.expected) << c.to;
    // Y grows downwards, so a point straight below the centre is at +90 degrees and angles
    // increase clockwise on screen.
    EXPECT_DOUBLE_EQ(deck::canvas::angleFrom(QPointF(0, 0), QPointF(0, 10)), 90);
}

TEST(DeckCanvas, ScaleGridAndTableCells)
{
    // The slide is fitted by the tighter axis and then multiplied by the zoom percentage. Here 480
    // / 960 = 0.5 beats 540 / 540 = 1; in the next call the height limits to 1, and 150 percent
    // makes it 1.5.
    EXPECT_DOUBLE_EQ(deck::canvas::scale(QSizeF(480, 540), QSizeF(960, 540), 100), 0.5);
    EXPECT_DOUBLE_EQ(deck::canvas::scale(QSizeF(1920, 540), QSizeF(960, 540), 150), 1.5);

    // The axes follow different rules. The last vertical line falls on the right edge at 960, but
    // the second horizontal one is at 540 / 17, about 31.76, not at the 33.75 that 16 equal gaps
    // would give.
    const deck::canvas::GridLines grid = deck::canvas::grid(QSizeF(960, 540));
    EXPECT_EQ(grid.xs.size(), 17);
    EXPECT_EQ(grid.xs.last(), 960);
    EXPECT_EQ(grid.ys.size(), 17);
    EXPECT_DOUBLE_EQ(grid.ys[1], 540.0 / 17);

    deck::SlideElement table = deck::makeTableElement(3, 3, 100, 100); // 133 × 40 cells
    // Offsets into the table pick the cell: 140 / 133 falls in column 1 and 85 / 40 in row 2, both
    // counted from zero.
    auto cell = deck::canvas::tableCellAt(table, QPointF(100 + 140, 100 + 85));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->row, 2);
    EXPECT_EQ(cell->col, 1);
    EXPECT_FALSE(deck::canvas::tableCellAt(table, QPointF(99, 150)));
    // Three rows of 40 end at y = 220, so 221 is just outside.
    EXPECT_FALSE(deck::canvas::tableCellAt(table, QPointF(150, 221)));
    table.rotation = 180; // the first cell is now drawn at the bottom right
    // The point is turned back about the table's centre (299.5, 160) before the lookup: (498, 219)
    // becomes (101, 101), which is inside the first cell.
    cell = deck::canvas::tableCellAt(table, QPointF(100 + 398, 100 + 119));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->row, 0);
    EXPECT_EQ(cell->col, 0);
}

TEST(DeckProperties, SizeAndValueRules)
{
    deck::SlideElement table = deck::makeTableElement(2, 3, 0, 0); // 133 × 3 = 399
    // Each column scales to 133 * 200 / 399, about 66.7, and is rounded to 67. The width then
    // follows the columns, 201, not the request.
    deck::elementedit::setWidth(table, 200);
    EXPECT_EQ(table.colWidths, QList<double>({67, 67, 67}));
    EXPECT_EQ(table.width, 201);
    // Rows would shrink to 2.5 but stop at 10, so the table ends up 20 high.
    deck::elementedit::setHeight(table, 5);
    EXPECT_EQ(table.rowHeights, QList<double>({10, 10}));
    EXPECT_EQ(table.height, 20);

    deck::SlideElement text = deck::makeTextElement();
    deck::elementedit::setWidth(text, 3);
    EXPECT_EQ(text.width, 10);
    deck::elementedit::setFontSize(text, 500);
    EXPECT_EQ(text.fontSize, 200);
    deck::elementedit::setTextBackground(text, u"#fef08a"_s);
    EXPECT_EQ(text.toJson()[u"bgColor"_s].toString(), u"#fef08a"_s);
    // White counts as no background, so the key vanishes from the JSON instead of being stored.
    deck::elementedit::setTextBackground(text, u"#FFFFFF"_s);
    EXPECT_FALSE(text.toJson().contains(u"bgColor"_s));
    deck::elementedit::lower(text);
    EXPECT_EQ(text.zIndex, 0);

    deck::SlideElement shape = deck::makeShapeElement(u"rect"_s, u"#123456"_s);
    deck::elementedit::setOpacityPercent(shape, 45);
    EXPECT_DOUBLE_EQ(shape.opacity, 0.45);
    // Switching the gradient on starts it from the shape's current fill.
    deck::elementedit::setGradientEnabled(shape, true);
    ASSERT_TRUE(shape.gradient);
    EXPECT_EQ(shape.gradient->startColor, u"#123456"_s);
    EXPECT_EQ(shape.gradient->endColor, u"#ffffff"_s);
    EXPECT_EQ(shape.gradient->angle, 90);
    deck::elementedit::setGradientEnabled(shape, false);
    EXPECT_FALSE(shape.toJson().contains(u"gradient"_s));

    // A shape without shadow settings gets defaults here, and they leave the shadow switched off.
    const deck::ElementShadow &shadow = deck::elementedit::touchShadow(shape);
    EXPECT_FALSE(shadow.enabled);
    EXPECT_EQ(shadow.blur, 10);
    EXPECT_EQ(shadow.opacity, 0.4);
}

TEST(DeckProperties, TableRowsAndColumns)
{
    deck::SlideElement t = deck::makeTableElement(3, 3, 0, 0);
    // An uneven first row shows which heights survive when rows are added and removed.
    t.rowHeights[0] = 50;
    // False means nothing changed: the count is already 3, and 0 is refused.
    EXPECT_FALSE(deck::elementedit::setTableRows(t, 3));
    EXPECT_FALSE(deck::elementedit::setTableRows(t, 0));
    ASSERT_TRUE(deck::elementedit::setTableRows(t, 5));
    EXPECT_EQ(t.rows, 5);
    EXPECT_EQ(t.cells[4][2].text, u"Cellule 5,3"_s);
    // Existing heights are kept and the two added rows are 50 high, unlike the 40 of the row
    // before them; the total is 230.
    EXPECT_EQ(t.rowHeights, QList<double>({50, 40, 40, 50, 50}));
    EXPECT_EQ(t.height, 230);
    ASSERT_TRUE(deck::elementedit::setTableCols(t, 4));
    // Added cells are labelled row first, counting from one, and this holds in the header row too.
    EXPECT_EQ(t.cells[0][3].text, u"Cellule 1,4"_s);
    EXPECT_EQ(t.width, 133 * 4);
    // Shrinking drops rows from the end, so the header row and its height of 50 remain.
    ASSERT_TRUE(deck::elementedit::setTableRows(t, 1));
    EXPECT_EQ(t.cells.size(), 1);
    EXPECT_EQ(t.cells[0][0].text, u"En-tête 1"_s);
    EXPECT_EQ(t.height, 50);
    // Forty is cut down to the limit of 20. The call still returns true because the count changed
    // from 4.
    EXPECT_TRUE(deck::elementedit::setTableCols(t, 40));
    EXPECT_EQ(t.cols, 20);
    EXPECT_TRUE(deck::elementedit::setCellText(t, 0, 19, u"fin"_s));
    // Just one row is left, so row index 1 is out of range.
    EXPECT_FALSE(deck::elementedit::setCellText(t, 1, 0, u"hors"_s));
}

TEST(DeckKeys, PageShortcuts)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        bool inField;
        deck::DeckKeyAction action;
    };
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Undo, redo, the show and the sorter work even while a text field has the focus. Copy and
    // Backspace yield None there, leaving them to the field; otherwise editing text would act on
    // the selected elements. The Meta key is accepted in place of Ctrl.
    const QList<Case> cases{
        {Qt::Key_Z, ctrl, true, deck::DeckKeyAction::Undo},
        {Qt::Key_Z, ctrlShift, true, deck::DeckKeyAction::Redo},
        {Qt::Key_Y, Qt::MetaModifier, false, deck::DeckKeyAction::Redo},
        {Qt::Key_F5, {}, true, deck::DeckKeyAction::StartShow},
        {Qt::Key_S, ctrlShift, true, deck::DeckKeyAction::ToggleSorter},
        {Qt::Key_C, ctrl, true, deck::DeckKeyAction::None},
        {Qt::Key_C, ctrl, false, deck::DeckKeyAction::Copy},
        {Qt::Key_G, ctrlShift, false, deck::DeckKeyAction::Ungroup},
        {Qt::Key_Backspace, {}, true, deck::DeckKeyAction::None},
        {Qt::Key_Delete, {}, false, deck::DeckKeyAction::DeleteSelection},
        {Qt::Key_Question, Qt::ShiftModifier, false, deck::DeckKeyAction::ToggleShortcuts},
    };
    for (const Case &c : cases)
        EXPECT_EQ(deck::deckKeyAction(c.key, c.mods, c.inField).action, c.action) << c.key;
    // Shift makes the step 10 instead of 1, and the sign follows the slide's axes: left is
    // negative x, down is positive y.
    const deck::DeckKey nudge = deck::deckKeyAction(Qt::Key_Left, Qt::ShiftModifier, false);
    EXPECT_EQ(nudge.action, deck::DeckKeyAction::Nudge);
    EXPECT_EQ(nudge.nudge, QPointF(-10, 0));
    EXPECT_EQ(deck::deckKeyAction(Qt::Key_Down, {}, false).nudge, QPointF(0, 1));
}
