/*
 * Drives the deck editor through its commands and checks the resulting slides, selection and undo
 * depth. Each fixture supplies an editor, a slide command object and an undo session that work on
 * the same deck. Tests usually add a blank slide first, so that stacking numbers and element
 * counts start from nothing, then place shapes, select them and run a command. Since commands act
 * on the current slide and selection, the order of these calls matters.
 */
#include "deck_fixture.h"

#include "suite/deck/model/deck_geometry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DeckEditor, NewElementsStackAndAreSelected)
{
    DeckFixture f;
    f.slides->newSlide(); // blank slide after slide 0
    EXPECT_EQ(f.editor->currentSlideIndex(), 1);
    EXPECT_TRUE(f.editor->currentSlide().elements.isEmpty());
    // A new element gets one more than the highest zIndex on the slide, so the first on a blank
    // slide gets 1.
    const QString first = f.editor->insertShape(u"arrow"_s);
    EXPECT_EQ(f.element(first).zIndex, 1);
    EXPECT_EQ(f.element(first).box(), QRectF(200, 150, 220, 60));
    EXPECT_EQ(f.element(first).fill, u"#3b82f6"_s); // the "moderne" accent
    const QString text = f.editor->insertTextBox();
    EXPECT_EQ(f.element(text).zIndex, 2);
    EXPECT_EQ(f.element(text).color, u"#1d4ed8"_s);
    EXPECT_EQ(f.element(text).align, u"left"_s);
    // Inserting replaces the selection with the new element, so the arrow is no longer selected.
    EXPECT_EQ(f.editor->selection(), QStringList{text});
    const QString table = f.editor->insertTable();
    EXPECT_EQ(f.element(table).box().topLeft(), QPointF(100, 80));
    EXPECT_EQ(f.element(table).zIndex, 3);
}

TEST(DeckEditor, CopyPasteAndDuplicate)
{
    DeckFixture f;
    f.slides->newSlide();
    const QString source = f.shapeAt(100, 100, 50, 50);
    // Copy works straight away because the newly placed shape is already selected.
    f.editor->copy();
    ASSERT_TRUE(f.editor->paste());
    const QString first = f.editor->selection().value(0);
    ASSERT_TRUE(f.editor->paste());
    const QString second = f.editor->selection().value(0);
    EXPECT_NE(first, source);
    EXPECT_NE(first, second);
    EXPECT_EQ(f.element(first).box().topLeft(), QPointF(120, 120));
    // Both pastes are offset by 20 from the clipboard's stored position, not from the previous
    // paste, so they land on the same spot. The clipboard entry itself stays at (100, 100);
    // shifting it would make repeated pastes drift.
    EXPECT_EQ(f.element(second).box().topLeft(), QPointF(120, 120));
    EXPECT_EQ(f.element(first).zIndex, 2);
    EXPECT_EQ(f.element(second).zIndex, 3);
    EXPECT_EQ(f.editor->clipboard()[0].box().topLeft(), QPointF(100, 100));

    // Duplicating offsets the selected element, (120, 120) to (140, 140), and must bypass the
    // clipboard, which still holds the source.
    f.editor->setSelection({second});
    ASSERT_TRUE(f.editor->duplicate());
    EXPECT_EQ(f.editor->selectedElements()[0].box().topLeft(), QPointF(140, 140));
    EXPECT_EQ(f.editor->clipboard()[0].id, source);

    // Pasting onto another slide keeps working after the slide changes.
    f.editor->setCurrentSlide(0);
    ASSERT_TRUE(f.editor->paste());
    EXPECT_EQ(f.editor->selectedElements()[0].zIndex, 3); // 1 + the largest of the title slide
}

TEST(DeckEditor, GroupAndUngroup)
{
    DeckFixture f;
    f.slides->newSlide();
    const QString a = f.shapeAt(100, 100, 50, 50);
    const QString b = f.shapeAt(200, 150, 50, 50);
    f.editor->setSelection({a, b});
    ASSERT_TRUE(f.editor->group());
    ASSERT_EQ(f.editor->currentSlide().elements.size(), 1);
    const deck::SlideElement g = f.editor->currentSlide().elements[0];
    EXPECT_EQ(g.type, u"group"_s);
    // The group's box is the union of its members: x from 100 to 250 and y from 100 to 200.
    EXPECT_EQ(g.box(), QRectF(100, 100, 150, 100));
    // The members had 1 and 2, so the group goes on top with 3.
    EXPECT_EQ(g.zIndex, 3);
    ASSERT_EQ(g.children.size(), 2);
    EXPECT_EQ(g.children[0].box().topLeft(), QPointF(0, 0));
    // Children are stored relative to the group's corner: (200, 150) - (100, 100) = (100, 50).
    // Their ids are kept while they are inside.
    EXPECT_EQ(g.children[1].box().topLeft(), QPointF(100, 50));
    EXPECT_EQ(g.children[0].id, a);
    EXPECT_EQ(f.editor->selection(), QStringList{g.id});
    EXPECT_TRUE(f.editor->availability().canUngroup);

    ASSERT_TRUE(f.editor->ungroup());
    const QList<deck::SlideElement> back = f.editor->currentSlide().elements;
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].box(), QRectF(100, 100, 50, 50));
    EXPECT_EQ(back[1].box(), QRectF(200, 150, 50, 50));
    // Ungrouping converts positions back to slide coordinates but hands out new ids, so an id
    // remembered from before grouping no longer finds the element.
    EXPECT_NE(back[0].id, a);
    // The freed children are stacked upwards from the group's own zIndex of 3, keeping their
    // order.
    EXPECT_EQ(back[0].zIndex, 3);
    EXPECT_EQ(back[1].zIndex, 4);
    EXPECT_EQ(f.editor->selection().size(), 2);

    // One element is not enough to form a group.
    f.editor->setSelection({back[0].id});
    EXPECT_FALSE(f.editor->group());
}

TEST(DeckEditor, UngroupingARotatedGroupKeepsWhereChildrenAreDrawn)
{
    DeckFixture f;
    f.slides->newSlide();
    const QString a = f.shapeAt(100, 100, 50, 50);
    const QString b = f.shapeAt(200, 150, 50, 50);
    f.editor->setSelection({a, b});
    f.editor->group();
    const QString g = f.editor->selection()[0];
    // The rotation belongs to the group, so ungrouping has to pass it on to the children, both as
    // a turn about the group's centre and as their own angle.
    f.editor->commitRotation(g, 90);
    f.editor->ungroup();
    // Index 1 is b, as ungrouping keeps the order. Its offset (50, 25) from the group's centre
    // turns by 90 degrees to (-25, 50).
    const deck::SlideElement child = f.editor->currentSlide().elements[1];
    // The group's centre is (175, 150); b's centre (225, 175) turns to (150, 200).
    EXPECT_NEAR(child.center().x(), 150, 1e-9);
    EXPECT_NEAR(child.center().y(), 200, 1e-9);
    EXPECT_EQ(child.rotation, 90);
}

TEST(DeckEditor, AlignAndDistribute)
{
    struct Case
    {
        deck::elementops::Align how;
        QList<QPointF> expected;
    };
    // Alignment uses the bounds of the whole selection, here 0 to 100 across and 0 to 70 down.
    // Center puts both midpoints at 50, so x is 50 - 5 = 45 and 50 - 10 = 40; Middle uses 35,
    // giving 30 and 25. The other axis is left alone.
    const QList<Case> cases{
        {deck::elementops::Align::Left, {{0, 0}, {0, 50}}},
        {deck::elementops::Align::Right, {{90, 0}, {80, 50}}},
        {deck::elementops::Align::Center, {{45, 0}, {40, 50}}},
        {deck::elementops::Align::Top, {{0, 0}, {80, 0}}},
        {deck::elementops::Align::Bottom, {{0, 60}, {80, 50}}},
        {deck::elementops::Align::Middle, {{0, 30}, {80, 25}}},
    };
    for (const Case &c : cases) {
        // A fresh fixture per case keeps one alignment from moving the shapes the next one starts
        // with.
        DeckFixture f;
        f.slides->newSlide();
        const QString a = f.shapeAt(0, 0, 10, 10);
        const QString b = f.shapeAt(80, 50, 20, 20);
        f.editor->setSelection({a, b});
        ASSERT_TRUE(f.editor->align(c.how));
        EXPECT_EQ(f.element(a).box().topLeft(), c.expected[0]) << int(c.how);
        EXPECT_EQ(f.element(b).box().topLeft(), c.expected[1]) << int(c.how);
    }

    DeckFixture f;
    f.slides->newSlide();
    const QString right = f.shapeAt(100, 0, 10, 10);
    const QString left = f.shapeAt(0, 0, 10, 10);
    const QString middle = f.shapeAt(50, 0, 20, 10);
    f.editor->setSelection({right, left});
    // With two elements there is no inner one to move, so the command is refused.
    EXPECT_FALSE(f.editor->distribute(Qt::Horizontal));
    // The selection order differs from the order on the slide, so the result depends on sorting by
    // position. The span is 110 and the widths add up to 40, leaving 70 for two gaps; the middle
    // shape starts at 10 + 35 = 45.
    f.editor->setSelection({right, left, middle});
    ASSERT_TRUE(f.editor->distribute(Qt::Horizontal));
    // Equal gaps of 35 between neighbours; the outer two stay.
    EXPECT_EQ(f.element(middle).x, 45);
    EXPECT_EQ(f.element(left).x, 0);
    EXPECT_EQ(f.element(right).x, 100);
}

TEST(DeckEditor, SlideCommands)
{
    DeckFixture f;
    f.slides->newSlide();
    EXPECT_EQ(f.editor->content().slides.size(), 3);
    // Deleting slide 3 of 3 while on it shows slide 2.
    f.editor->setCurrentSlide(2);
    ASSERT_TRUE(f.slides->deleteSlide(2));
    EXPECT_EQ(f.editor->currentSlideIndex(), 1);
    // Deleting a slide before the one shown keeps showing it.
    const QString shown = f.editor->currentSlide().id;
    ASSERT_TRUE(f.slides->deleteSlide(0));
    EXPECT_EQ(f.editor->currentSlide().id, shown);
    // The last slide stays.
    EXPECT_FALSE(f.slides->deleteSlide(0));
    EXPECT_FALSE(f.editor->availability().canDeleteSlide);

    f.shapeAt(0, 0, 10, 10);
    f.slides->duplicateSlide(0);
    ASSERT_EQ(f.editor->content().slides.size(), 2);
    const deck::DeckSlide &original = f.editor->content().slides[0];
    const deck::DeckSlide &copy = f.editor->content().slides[1];
    EXPECT_NE(copy.id, original.id);
    // The copied slide gets its own id but its elements keep theirs, so an element id is unique
    // within a slide, not across the deck.
    EXPECT_EQ(copy.elements[0].id, original.elements[0].id);
    EXPECT_EQ(f.editor->currentSlideIndex(), 1);

    f.slides->newSlide();
    const QString moved = f.editor->content().slides[2].id;
    // The moved slide was the one shown, and the current index follows it to its new place.
    ASSERT_TRUE(f.slides->moveSlide(2, 0));
    EXPECT_EQ(f.editor->content().slides[0].id, moved);
    EXPECT_EQ(f.editor->currentSlideIndex(), 0);

    f.slides->setSectionTitle(1, u"  Partie 1  "_s);
    EXPECT_EQ(f.editor->content().slides[1].sectionTitle, u"Partie 1"_s);
    // Titles are trimmed, and one that is blank afterwards is removed from the JSON rather than
    // stored as empty text.
    f.slides->setSectionTitle(1, u"   "_s);
    EXPECT_FALSE(f.editor->content().slides[1].toJson().contains(u"sectionTitle"_s));

    // The transition is set on the current slide first, and applying it to all then copies it to
    // the rest.
    f.slides->setTransition(u"zoom"_s);
    f.slides->applyTransitionToAll();
    for (const deck::DeckSlide &s : f.editor->content().slides)
        EXPECT_EQ(s.transition, u"zoom"_s);

    f.editor->selectAll();
    // The slide shown was blank, so the three elements all come from the layout.
    f.slides->setLayout(u"two-columns"_s);
    EXPECT_EQ(f.editor->currentSlide().elements.size(), 3);
    EXPECT_TRUE(f.editor->selection().isEmpty());

    EXPECT_TRUE(f.slides->setFormat(u"A4"_s));
    EXPECT_EQ(f.editor->content().slideSize, QSizeF(794, 1123));
    // An unknown format name is refused with false.
    EXPECT_FALSE(f.slides->setFormat(u"5:4"_s));
}

TEST(DeckEditor, SelectionFollowsTheContent)
{
    DeckFixture f;
    f.slides->newSlide();
    const QString a = f.shapeAt(0, 0, 10, 10);
    const QString b = f.shapeAt(100, 100, 10, 10);
    f.editor->clickElement(a, false);
    // The second argument makes a click additive: it adds an unselected element and, as with a
    // below, removes one already selected.
    f.editor->clickElement(b, true);
    EXPECT_EQ(f.editor->selection(), QStringList({a, b}));
    f.editor->clickElement(a, true);
    EXPECT_EQ(f.editor->selection(), QStringList{b});

    f.editor->deleteSelection();
    EXPECT_TRUE(f.editor->selection().isEmpty());
    // The first undo reverses the deletion and the second, further down, the placing of b.
    // Selected ids that no longer exist on the slide must be dropped, or later commands would act
    // on a missing element.
    f.editor->undo();
    EXPECT_EQ(f.editor->currentSlide().elements.size(), 2);
    f.editor->setSelection({a, b});
    f.editor->undo(); // b goes away again
    EXPECT_EQ(f.editor->selection(), QStringList{a});

    f.editor->releaseMarquee(QRectF(-5, -5, 30, 30));
    EXPECT_EQ(f.editor->selection(), QStringList{a});
    // A marquee that touches no element clears the selection.
    f.editor->releaseMarquee(QRectF(500, 500, 3, 3));
    EXPECT_TRUE(f.editor->selection().isEmpty());
}

TEST(DeckEditor, AvailabilityFollowsTheSelection)
{
    DeckFixture f;
    f.slides->newSlide();
    const QString a = f.shapeAt(0, 0, 10, 10);
    const QString b = f.shapeAt(20, 0, 10, 10);
    const QString t = f.editor->insertTextBox();
    struct Case
    {
        QStringList selection;
        bool align, distribute, groupBlock, ungroup, textStyle;
    };
    // Aligning and the group block need two elements, distributing needs three. Ungroup stays off
    // as no group is selected, and text style is offered for the lone text box but not when it is
    // mixed with shapes.
    const QList<Case> cases{
        {{}, false, false, false, false, false},
        {{t}, false, false, false, false, true},
        {{a, b}, true, false, true, false, false},
        {{a, b, t}, true, true, true, false, false},
    };
    for (const Case &c : cases) {
        f.editor->setSelection(c.selection);
        const deck::EditorAvailability av = f.editor->availability();
        EXPECT_EQ(av.canAlign, c.align) << c.selection.size();
        EXPECT_EQ(av.canDistribute, c.distribute);
        EXPECT_EQ(av.showGroupBlock, c.groupBlock);
        EXPECT_EQ(av.canUngroup, c.ungroup);
        EXPECT_EQ(av.showTextStyle, c.textStyle);
    }
    EXPECT_TRUE(f.editor->availability().canUndo);
    // Nothing has been copied in this test, so there is nothing to paste.
    EXPECT_FALSE(f.editor->availability().canPaste);
}

TEST(DeckEditor, DragNudgeResizeAndRotateAreOneUndoStepEach)
{
    DeckFixture f;
    f.slides->newSlide();
    const QString a = f.shapeAt(100, 100, 50, 50);
    const QString b = f.shapeAt(300, 300, 50, 50);
    const QString locked = f.shapeAt(500, 300, 50, 50);
    f.editor->updateElement(locked, {{u"locked"_s, true}});
    f.editor->setSelection({a, b, locked});
    // The depth is read after the setup, so the steps made by placing and locking shapes do not
    // count.
    const int depth = f.session->undoDepth();

    // The preview calculates positions and commitDrag writes them. The locked shape is left out of
    // the result although it is selected, so the commit cannot move it.
    const deck::DragResult drag = f.editor->previewDrag(a, 33, 0);
    EXPECT_FALSE(drag.positions.contains(locked));
    ASSERT_TRUE(f.editor->commitDrag(drag));
    EXPECT_EQ(f.element(a).x, 133);
    EXPECT_EQ(f.element(b).x, 333);
    EXPECT_EQ(f.element(locked).x, 500);

    // Nudging skips the locked shape as well.
    ASSERT_TRUE(f.editor->nudge(-10, 1));
    EXPECT_EQ(f.element(a).box().topLeft(), QPointF(123, 101));
    EXPECT_EQ(f.element(locked).box().topLeft(), QPointF(500, 300));

    // The minimum width of 10 applies here too, so 4 becomes 10 while the height of 300 is kept.
    ASSERT_TRUE(f.editor->commitResize(a, QRectF(10, 20, 4, 300)));
    EXPECT_EQ(f.element(a).box(), QRectF(10, 20, 10, 300));
    EXPECT_TRUE(f.editor->commitRotation(a, 45));
    EXPECT_FALSE(f.editor->commitRotation(locked, 45));
    // Four steps come from the drag, nudge, resize and rotation. The refused rotation of the
    // locked shape must not leave an empty undo step.
    EXPECT_EQ(f.session->undoDepth(), depth + 4);
}
