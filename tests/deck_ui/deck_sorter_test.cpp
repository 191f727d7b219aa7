// The sorter view and find and replace on the Deck page, driven by keys and the pointer.
#include "deck_page_fixture.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/ui/find_panel.h"
#include "suite/deck/ui/slide_sorter.h"
#include "suite/frame/ui/theme/theme.h"
#include "support/ui_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace deck;
using namespace Qt::StringLiterals;

namespace {

// A deck of n slides of two text boxes, the first reading the slide's number.
void numberSlides(DeckPage *page, int n)
{
    DeckEditor &editor = *page->editor();
    // Clearing and refilling happen inside one changeContent call, so the whole deck is replaced
    // as a single change.
    editor.session().changeContent([n](DeckContent &c) {
        c.slides.clear();
        for (int i = 1; i <= n; ++i) {
            DeckSlide slide = makeSlide(u"blank"_s);
            slide.id = newDeckId();
            for (const QString &text : {QString::number(i), u"Point important"_s}) {
                SlideElement e = makeTextElement();
                e.content = text;
                // The first box goes to y 120 and the second to y 300; at a height of 80 they do
                // not overlap. The z-index is taken before the append, so it runs 1, 2.
                e.y = slide.elements.isEmpty() ? 120 : 300;
                e.width = 600;
                e.height = 80;
                e.x = 180;
                e.zIndex = slide.elements.size() + 1;
                slide.elements.append(e);
            }
            c.slides.append(slide);
        }
    });
    editor.setCurrentSlide(0);
}

QStringList numbers(const DeckContent &content)
{
    QStringList out;
    // value(0) gives a default element for a slide that has none, so an empty slide reads as its
    // empty content instead of an index out of range.
    for (const DeckSlide &s : content.slides)
        out << s.elements.value(0).content;
    return out;
}

} // namespace

class DeckSorterTest : public DeckPageTest
{
protected:
    SlideSorter *openSorter(DeckPage *page)
    {
        QTest::keyClick(page->canvas(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        SlideSorter *sorter = page->sorter();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(sorter->isVisible());
        return sorter;
    }
    // The rectangle is in the grid's coordinates, so the click goes to the grid and not to the
    // sorter. An index equal to the number of slides reaches the card that adds a slide.
    void clickCard(SlideSorter *sorter, int index, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseClick(sorter->grid(), Qt::LeftButton, m, sorter->cardRect(index).center());
    }
    QString counts(SlideSorter *sorter) const { return sorter->findChild<QLabel *>(u"deckSorterCounts"_s)->text(); }
};

TEST_F(DeckSorterTest, SelectingTwoOfFiveAndDeletingLeavesTheOthersInOneUndoStep)
{
    DeckPage *page = openNew();
    numberSlides(page, 5);
    // The sorter opens with the editor's current slide selected, so the Ctrl click adds index 3 to
    // index 1. Deleting both removes the slides reading 2 and 4.
    page->editor()->setCurrentSlide(1);
    SlideSorter *sorter = openSorter(page);
    EXPECT_EQ(counts(sorter), u"5 diapos · 1 sélectionnée"_s);
    clickCard(sorter, 3, Qt::ControlModifier);
    EXPECT_EQ(sorter->selection().selected(), (QList<int>{1, 3}));
    EXPECT_EQ(counts(sorter), u"5 diapos · 2 sélectionnées"_s);

    QTest::keyClick(sorter, Qt::Key_Delete);
    EXPECT_EQ(numbers(page->editor()->content()), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_EQ(counts(sorter), u"3 diapos · 1 sélectionnée"_s);
    // Reaching the save delay on the test clock writes the deck, so the stored copy can be
    // compared too.
    uiClock().advance(DeckSession::kSaveDelayMs);
    EXPECT_EQ(numbers(DeckContent::fromJson(savedContent())), (QStringList{u"1"_s, u"3"_s, u"5"_s}));

    // Every slide selected: Delete keeps them all.
    clickCard(sorter, 0);
    // The range from 0 to 2 covers all three slides. Delete is then refused, which keeps the deck
    // from becoming empty.
    clickCard(sorter, 2, Qt::ShiftModifier);
    QTest::keyClick(sorter, Qt::Key_Delete);
    EXPECT_EQ(page->editor()->content().slides.size(), 3);

    // A single undo brings back both slides. It also shows that the refused Delete left no undo
    // step, or this undo would have changed nothing.
    QTest::keyClick(sorter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(numbers(page->editor()->content()), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

TEST_F(DeckSorterTest, ShiftClickSelectsTheRangeAndADoubleClickOpensTheSlide)
{
    DeckPage *page = openNew();
    numberSlides(page, 5);
    SlideSorter *sorter = openSorter(page);
    clickCard(sorter, 1);
    // Shift selects from the last plain click to this card, both ends included: 1 to 4 is four
    // slides.
    clickCard(sorter, 4, Qt::ShiftModifier);
    EXPECT_EQ(sorter->selection().selected(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(counts(sorter), u"5 diapos · 4 sélectionnées"_s);

    QTest::mouseDClick(sorter->grid(), Qt::LeftButton, {}, sorter->cardRect(3).center());
    EXPECT_FALSE(sorter->isVisible());
    EXPECT_TRUE(page->canvas()->isVisible());
    EXPECT_EQ(page->editor()->currentSlideIndex(), 3);

    // Escape closes it too, and the ribbon's "Trieuse" opens it.
    page->findChild<QToolButton *>(u"deckRibbonSorter"_s)->click();
    EXPECT_TRUE(sorter->isVisible());
    // Reopening starts from the editor's slide; the earlier range of four is not kept.
    EXPECT_EQ(sorter->selection().selected(), QList<int>{3});
    QTest::keyClick(sorter, Qt::Key_Escape);
    EXPECT_FALSE(sorter->isVisible());
}

TEST_F(DeckSorterTest, DraggingACardOntoAnotherMovesTheSlideThere)
{
    DeckPage *page = openNew();
    numberSlides(page, 4);
    SlideSorter *sorter = openSorter(page);
    QWidget *grid = sorter->grid();
    const QPoint from = sorter->cardRect(0).center(), to = sorter->cardRect(2).center();
    QTest::mousePress(grid, Qt::LeftButton, {}, from);
    // The pointer travels in quarters of the way with the left button held. The move events name
    // no button as their cause, but list the left one among those pressed, which is what marks
    // them as a drag.
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 4, grid->mapToGlobal(from + (to - from) * step / 4), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, to);
    // The slide is taken out and put back at the target's index: 1 leaves 2, 3, 4 and goes in at
    // index 2, giving 2, 3, 1, 4. The selection follows it there.
    EXPECT_EQ(numbers(page->editor()->content()), (QStringList{u"2"_s, u"3"_s, u"1"_s, u"4"_s}));
    EXPECT_EQ(sorter->selection().selected(), QList<int>{2});

    // The last card adds a blank slide after the current one.
    clickCard(sorter, 4);
    EXPECT_EQ(page->editor()->content().slides.size(), 5);
    EXPECT_EQ(counts(sorter), u"5 diapos · 1 sélectionnée"_s);
}

TEST_F(DeckSorterTest, FindCountsCyclesAndReplacesAllInOneChange)
{
    DeckPage *page = openNew();
    numberSlides(page, 4);
    DeckEditor &editor = *page->editor();
    editor.session().changeContent([](DeckContent &c) {
        c.slides[1].elements[0].content = u"Un Titre"_s;
        c.slides[3].elements[1].content = u"Le Titre final"_s;
        // "Intitulé" shares just its "tit" with the query, so it must not count, and two results
        // are expected.
        c.slides[2].elements[1].content = u"Intitulé"_s;
    });
    QTest::keyClick(page->canvas(), Qt::Key_F, Qt::ControlModifier);
    FindPanel *find = page->findPanel();
    ASSERT_TRUE(find->isVisible());
    auto *query = find->findChild<QLineEdit *>(u"deckFindQuery"_s);
    EXPECT_TRUE(query->hasFocus());
    auto *status = find->findChild<QLabel *>(u"deckFindStatus"_s);
    QTest::keyClicks(query, u"titre"_s);
    EXPECT_EQ(status->text(), u"1 / 2 résultats"_s);
    EXPECT_EQ(editor.currentSlideIndex(), 1);
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_EQ(status->text(), u"2 / 2 résultats"_s);
    EXPECT_EQ(editor.currentSlideIndex(), 3);
    // Return on the last result goes round to the first, and the previous button then goes back
    // round from the first to the last.
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_EQ(editor.currentSlideIndex(), 1);
    find->findChild<QToolButton *>(u"deckFindPrevious"_s)->click();
    EXPECT_EQ(editor.currentSlideIndex(), 3);
    EXPECT_EQ(find->findChild<QListWidget *>(u"deckFindList"_s)->count(), 2);

    // With case respected, "titre" no longer matches "Titre", and replacing all is disabled as
    // there is nothing to replace. The second click on the same button lifts this again, which the
    // replacement below needs.
    find->findChild<QToolButton *>(u"deckFindCase"_s)->click();
    EXPECT_EQ(status->text(), u"Aucun résultat"_s);
    auto *replaceAll = find->findChild<QPushButton *>(u"deckFindReplaceAll"_s);
    EXPECT_FALSE(replaceAll->isEnabled());
    find->findChild<QToolButton *>(u"deckFindCase"_s)->click();

    find->findChild<QToolButton *>(u"deckFindReplaceToggle"_s)->click();
    auto *replacement = find->findChild<QLineEdit *>(u"deckFindReplacement"_s);
    ASSERT_TRUE(replacement->isVisible());
    QTest::keyClicks(replacement, u"sujet"_s);
    const int depth = editor.session().undoDepth();
    // Both slides change in one undo step. The replacement goes in as typed, without taking over
    // the capital of "Titre", and the search runs again on the new text, so it finds nothing.
    replaceAll->click();
    EXPECT_EQ(find->findChild<QLabel *>(u"deckFindNotice"_s)->text(), u"2 remplacements effectués"_s);
    EXPECT_EQ(editor.content().slides[1].elements[0].content, u"Un sujet"_s);
    EXPECT_EQ(editor.content().slides[3].elements[1].content, u"Le sujet final"_s);
    EXPECT_EQ(editor.session().undoDepth(), depth + 1);
    EXPECT_EQ(status->text(), u"Aucun résultat"_s);
    editor.undo();
    EXPECT_EQ(editor.content().slides[1].elements[0].content, u"Un Titre"_s);

    QTest::keyClick(query, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    EXPECT_TRUE(page->findChild<QWidget *>(u"deckProperties"_s)->isVisible());
}

TEST_F(DeckSorterTest, LabelsShowInEnglish)
{
    // The language is set before the page is built, so its labels are made in English from the
    // start.
    f.language.setLang(u"en"_s);
    DeckPage *page = openNew();
    numberSlides(page, 3);
    SlideSorter *sorter = openSorter(page);
    EXPECT_EQ(counts(sorter), u"3 slides · 1 selected"_s);
    // Leaves the sorter so that the canvas is back in view before it is sent the find shortcut.
    QTest::keyClick(sorter, Qt::Key_Escape);
    QTest::keyClick(page->canvas(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(page->findPanel()->findChild<QLineEdit *>(u"deckFindQuery"_s), u"zzz"_s);
    EXPECT_EQ(page->findPanel()->findChild<QLabel *>(u"deckFindStatus"_s)->text(), u"No results"_s);
}

TEST_F(DeckSorterTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("NIMBEO_DECK_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "NIMBEO_DECK_SHOTS not set";
    DeckPage *page = openNew();
    numberSlides(page, 30);
    page->editor()->session().changeContent([](DeckContent &c) {
        const QStringList colours{u"#ffffff"_s, u"#1e293b"_s, u"#fef3c7"_s, u"#e0e7ff"_s};
        for (int i = 0; i < c.slides.size(); ++i) {
            c.slides[i].background = colours[i % colours.size()];
            // Index 1 of the colours is the dark one, so slides 1, 5, 9 and so on get white text
            // to stay readable.
            if (i % 4 == 1)
                for (SlideElement &e : c.slides[i].elements)
                    e.color = u"#ffffff"_s;
        }
        c.slides[4].sectionTitle = u"Résultats"_s;
    });
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        f.theme.setDark(dark);
        SlideSorter *sorter = openSorter(page);
        // Ctrl adds this card to the slide already selected on opening, so the picture shows more
        // than one selected card.
        clickCard(sorter, 6, Qt::ControlModifier);
        QApplication::processEvents();
        window.grab().save(dir + (dark ? u"/deck-sorter-dark.png"_s : u"/deck-sorter-light.png"_s));
        QTest::keyClick(sorter, Qt::Key_Escape);
        QTest::keyClick(page->canvas(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(page->findPanel()->findChild<QLineEdit *>(u"deckFindQuery"_s), u"1"_s);
        // setChecked gives the same result in both rounds, while a click would close a replace row
        // left open by the first.
        page->findPanel()->findChild<QToolButton *>(u"deckFindReplaceToggle"_s)->setChecked(true);
        QApplication::processEvents();
        window.grab().save(dir + (dark ? u"/deck-find-dark.png"_s : u"/deck-find-light.png"_s));
        // Closes the find panel so that the next round starts from the plain editor.
        QTest::keyClick(page->findPanel()->findChild<QLineEdit *>(u"deckFindQuery"_s), Qt::Key_Escape);
    }
    // The theme belongs to the whole application, so later tests get the light one back.
    frame::theme::apply(*qApp, false);
}
