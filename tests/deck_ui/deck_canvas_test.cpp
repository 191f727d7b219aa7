// The canvas driven by the pointer and keys: insert, type in place, drag with snapping,
// resize, rotate with Shift, undo; marquee; table cells; clipboard keys.
#include "deck_page_fixture.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/ui/element_items.h"
#include "suite/deck/ui/inplace_editor.h"

#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLabel>
#include <QToolButton>

namespace {

// The first element of that type in stacking order, on a slide counted from 0, which must exist.
// Without a match the object is empty and its values read as 0 or as empty text, so a test should
// also check a value that cannot be 0.
QJsonObject elementOf(const QJsonObject &content, int slide, const QString &type)
{
    for (const QJsonValue &v : content.value(QLatin1String("slides")).toArray().at(slide).toObject().value(QLatin1String("elements")).toArray())
        if (v.toObject().value(QLatin1String("type")).toString() == type)
            return v.toObject();
    return {};
}

} // namespace

// One long gesture story: each step starts from the geometry the step before left, so a changed
// number early on moves the points pressed later.
TEST_F(DeckPageTest, TextBoxTypedDraggedToSnapResizedRotatedAndUndoneIsSavedSo)
{
    deck::DeckPage *page = openNew();
    ASSERT_TRUE(page && page->editor());
    deck::DeckEditor &editor = *page->editor();
    // A blank slide after the first, with one square to snap against.
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("deckNewSlide")), Qt::LeftButton);
    // The new slide goes in after the current one and becomes current, so the inserts below land
    // on it.
    ASSERT_EQ(editor.currentSlideIndex(), 1);
    page->findChild<QToolButton *>(QStringLiteral("deckInsertShape_rect"))->click();
    page->findChild<QToolButton *>(QStringLiteral("deckInsertText"))->click();
    // An inserted element becomes the only selection, which is how its id is learned here.
    const QString textId = editor.selection().value(0);
    ASSERT_EQ(editor.currentSlide().element(textId)->box(), QRectF(100, 100, 400, 100));

    // Type in place: the field opens over the box; leaving it stores the text.
    doubleClick(page, {300, 150});
    // The double click was at the middle of the box, which spans 100 to 500 across and 100 to 200
    // down.
    deck::InPlaceEditor *field = page->canvas()->inPlaceEditor();
    ASSERT_TRUE(field);
    // The item is hidden while the field covers it, or the text would be seen twice.
    EXPECT_FALSE(page->canvas()->itemOf(textId)->isVisible());
    // Everything is selected first so that the typed word replaces the text the box came with.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Bonjour"));
    // A press on bare slide, away from both elements, ends the editing.
    press(page, {800, 480});
    release(page, {800, 480});
    QApplication::processEvents();
    EXPECT_EQ(editor.currentSlide().element(textId)->content, QStringLiteral("Bonjour"));
    EXPECT_TRUE(page->canvas()->itemOf(textId)->isVisible());

    // Drag its left edge to 4 units from the square's right edge (350): it snaps flush.
    press(page, {300, 150});
    moveTo(page, {400, 150});
    // The pointer has gone 254 to the right, so the left edge would be at 100 + 254 = 354. That is
    // 4 from the square's right edge, near enough to be pulled to 350.
    moveTo(page, {554, 150});
    EXPECT_TRUE(page->canvas()->shownVerticalGuides().contains(350));
    release(page, {554, 150});
    // Guides belong to the drag and go with the release.
    EXPECT_TRUE(page->canvas()->shownVerticalGuides().isEmpty());
    const deck::SlideElement moved = *editor.currentSlide().element(textId);
    // Snapping sets x exactly, while y follows the pointer and may be off by the rounding of slide
    // units to screen pixels.
    EXPECT_DOUBLE_EQ(moved.x, 350);
    EXPECT_NEAR(moved.y, 100, 1.5);

    // Resize by the bottom-right handle.
    const QPointF corner(moved.x + moved.width, moved.y + moved.height);
    // From (750, 200) to (650, 260): the width goes from 400 to 300 and the height from 100 to
    // 160, while the left edge stays put.
    drag(page, corner, corner + QPointF(-100, 60));
    const deck::SlideElement resized = *editor.currentSlide().element(textId);
    EXPECT_NEAR(resized.width, 300, 2);
    EXPECT_NEAR(resized.height, 160, 2);
    EXPECT_DOUBLE_EQ(resized.x, moved.x);

    // Rotate with Shift from the hot spot beyond the top-right corner: multiples of 15°.
    const QPointF centre = resized.center();
    const QPointF topRight(resized.x + resized.width, resized.y);
    // A vector of length 1 from the centre through the corner. With the centre near (500, 180) and
    // the corner near (650, 100) it is (150, -80) divided by 170.
    const QPointF outward = (topRight - centre) / std::hypot(topRight.x() - centre.x(), topRight.y() - centre.y());
    // 16 units past the corner, outside the resize handle and on the spot that rotates.
    const QPointF spot = topRight + outward * 16;
    const double startAngle = std::atan2(spot.y() - centre.y(), spot.x() - centre.x());
    // A turn of 40° lies between 30 and 45 and is nearer to 45, so Shift must give 45 and not the
    // raw angle.
    const double endAngle = startAngle + qDegreesToRadians(40.0);
    // 170 is about the corner's distance from the centre. Only the direction counts for the angle,
    // so the end need not be as far out as the start.
    const QPointF end = centre + QPointF(std::cos(endAngle), std::sin(endAngle)) * 170;
    drag(page, spot, end, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(editor.currentSlide().element(textId)->rotation, 45);

    // Undo twice, by the keys: the rotation and the resize go, the snapped move stays.
    page->canvas()->setFocus();
    // Each drag is one undo step however many moves it had: the first key takes back the rotation,
    // the second the resize.
    QTest::keyClick(page->canvas(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(page->canvas(), Qt::Key_Z, Qt::ControlModifier);
    leave();

    // Slide 1 is the second one, as the JSON array counts from 0.
    const QJsonObject text = elementOf(savedContent(), 1, QStringLiteral("text"));
    EXPECT_EQ(text.value(QLatin1String("content")).toString(), QStringLiteral("Bonjour"));
    EXPECT_EQ(text.value(QLatin1String("x")).toDouble(), 350);
    EXPECT_NEAR(text.value(QLatin1String("y")).toDouble(), 100, 1.5);
    // 400 by 100 without rotation is the box before the resize, now at the snapped place.
    EXPECT_EQ(text.value(QLatin1String("width")).toDouble(), 400);
    EXPECT_EQ(text.value(QLatin1String("height")).toDouble(), 100);
    EXPECT_EQ(text.value(QLatin1String("rotation")).toDouble(), 0);
    const QJsonObject shape = elementOf(savedContent(), 1, QStringLiteral("shape"));
    // Being snapped against must not move the square: it is still at 200, and with its width of
    // 150 it ends at 350.
    EXPECT_EQ(shape.value(QLatin1String("x")).toDouble(), 200);
}

TEST_F(DeckPageTest, DragBeyondTheSnapDistanceStaysWhereDroppedAndLockedElementsStay)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    page->slides()->newSlide();
    deck::SlideElement a = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#ff0000"));
    a.x = 100, a.y = 100, a.width = 100, a.height = 100;
    editor.addElement(a);
    deck::SlideElement b = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#00ff00"));
    b.x = 400, b.y = 300, b.width = 100, b.height = 100;
    const QString bId = editor.addElement(b);
    // b's left edge to 212, beyond the reach of a's right edge (200): no snap.
    drag(page, {450, 350}, {450 - 188, 350});
    // The pointer went 188 to the left: 400 - 188 = 212, which is 12 from a's right edge. The
    // tolerance covers the rounding to screen pixels.
    EXPECT_NEAR(editor.currentSlide().element(bId)->x, 212, 1.5);

    // Locked through the editor and not on the local copy b, which the deck no longer looks at.
    editor.changeElement(bId, [](deck::SlideElement &e) { e.locked = true; });
    const QRectF before = editor.currentSlide().element(bId)->box();
    drag(page, {before.center().x(), before.center().y()}, {700, 450});
    // Compared exactly, since a locked element must not move even by a rounding error. It can
    // still be selected, as the next check shows.
    EXPECT_EQ(editor.currentSlide().element(bId)->box(), before);
    EXPECT_EQ(editor.selection(), QStringList{bId});
}

TEST_F(DeckPageTest, WhatReachesPastTheSlideEdgeIsHiddenAndCannotBePicked)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    page->slides()->newSlide();
    deck::SlideElement e = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#ff0000"));
    // The slide is 960 wide and the shape reaches from 860 to 1060, so its right half lies
    // outside.
    e.x = 860, e.y = 200, e.width = 200, e.height = 100;
    const QString id = editor.addElement(e);
    // Adding selected the shape. Without this its handles would be in the picture and the check
    // for an empty selection would mean nothing.
    editor.setSelection({});
    QApplication::processEvents();
    const QImage shown = viewport(page)->grab().toImage();
    // Loose limits, so that small changes of colour in drawing do not matter.
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    // Both points lie in the shape's box, 900 on the slide and 1000 beyond its edge, so only the
    // clipping can tell them apart.
    EXPECT_TRUE(red(shown.pixelColor(at(page, {900, 250}))));
    EXPECT_FALSE(red(shown.pixelColor(at(page, {1000, 250}))));
    // A press beside the slide over the hidden part selects nothing.
    press(page, {1000, 250});
    release(page, {1000, 250});
    EXPECT_TRUE(editor.selection().isEmpty());
    press(page, {900, 250});
    release(page, {900, 250});
    EXPECT_EQ(editor.selection(), QStringList{id});
}

TEST_F(DeckPageTest, MarqueeSelectsWhatItCrossesAndAClickOnTheBackgroundEmptiesIt)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    // Slide 1: title at 80,160 and subtitle at 80,290.
    drag(page, {40, 140}, {300, 320});
    // The drag starts left of and above both boxes, so the press meets bare slide and opens a
    // marquee instead of moving an element. Ending at (300, 320) it reaches into both.
    EXPECT_EQ(editor.selection().size(), 2);
    EXPECT_TRUE(page->findChild<QLabel *>(QStringLiteral("deckPropertiesHint"))->text().startsWith(QStringLiteral("2 éléments")));
    press(page, {20, 20});
    release(page, {20, 20});
    EXPECT_TRUE(editor.selection().isEmpty());
}

TEST_F(DeckPageTest, TableCellEditsStoreOnEnterAndEscapeDropsThem)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    page->slides()->newSlide();
    const QString tableId = editor.insertTable(); // at 100, 80; columns 133, rows 40
    // The second column starts at 233 and the second row at 120, so this point, (293, 140), is 60
    // into the column and halfway down the row.
    doubleClick(page, {100 + 133 + 60, 80 + 40 + 20}); // row 1, column 1
    deck::InPlaceEditor *field = page->canvas()->inPlaceEditor();
    ASSERT_TRUE(field);
    // The cell's text is selected on opening, so typing replaces it. The header row is not counted
    // in the name: cells[1][1] is the first body row, second column.
    EXPECT_EQ(field->textCursor().selectedText(), QStringLiteral("Cellule 1,2"));
    QTest::keyClicks(field, QStringLiteral("Ventes"));
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(editor.currentSlide().element(tableId)->cells[1][1].text, QStringLiteral("Ventes"));

    doubleClick(page, {100 + 20, 80 + 20}); // the header's first cell
    // Each edit has its own field, so the pointer from the first one is not used again.
    field = page->canvas()->inPlaceEditor();
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("perdu"));
    QTest::keyClick(field, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(editor.currentSlide().element(tableId)->cells[0][0].text, QStringLiteral("En-tête 1"));
}

TEST_F(DeckPageTest, ClipboardAndDeleteKeysActOnTheCanvasButNotInTextFields)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    page->slides()->newSlide();
    deck::SlideElement e = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#ff0000"));
    e.x = 100, e.y = 100, e.width = 50, e.height = 50;
    editor.addElement(e);
    QWidget *canvas = page->canvas();
    canvas->setFocus();
    // No click is needed first, because adding the shape has selected it.
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    // Stops here if a paste failed, as elements 1 and 2 are read next.
    ASSERT_EQ(editor.currentSlide().elements.size(), 3);
    EXPECT_EQ(editor.currentSlide().elements[1].box(), QRectF(120, 120, 50, 50));
    // Both pastes are 20 right of and below the copied shape. The offset does not add up from one
    // paste to the next.
    EXPECT_EQ(editor.currentSlide().elements[2].box(), QRectF(120, 120, 50, 50));

    // In the notes field, Delete edits the text and leaves the elements alone.
    page->setNotesShown(true);
    auto *notes = page->findChild<QPlainTextEdit *>(QStringLiteral("deckNotesEdit"));
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("abc"));
    QTest::keyClick(notes, Qt::Key_Backspace);
    // The key took the last letter of "abc", so it reached the field, and the count below shows
    // that it did not reach the canvas as well.
    EXPECT_EQ(editor.currentSlide().notes, QStringLiteral("ab"));
    EXPECT_EQ(editor.currentSlide().elements.size(), 3);

    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Delete);
    // Only the last pasted shape was selected, so one of the three goes.
    EXPECT_EQ(editor.currentSlide().elements.size(), 2);
    EXPECT_TRUE(editor.selection().isEmpty());
}
