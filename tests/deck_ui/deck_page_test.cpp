// The Deck page around the canvas: automatic and typed titles, the save cycle, the slide
// list, focus mode, the shortcuts dialog, deleting the deck and a missing record.
#include "deck_page_fixture.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/ui/slide_list.h"
#include "suite/deck/ui/slide_painter.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/missing_document_view.h"
#include "support/ui_test.h"

#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// '?' typed as a person does, with its text.
void typeQuestionMark(QWidget *w)
{
    // The text goes with the key because a line edit inserts the event's text, while a shortcut
    // can go by the key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"));
    QApplication::sendEvent(w, &release);
}

} // namespace

// The title is checked in three places: the field, the window title and the library record. Typing
// changes the window title at once; the record is checked after Return.
TEST_F(DeckPageTest, NewDeckTakesItsAutomaticTitleUntilOneIsTyped)
{
    deck::DeckPage *page = openNew();
    auto *title = page->findChild<QLineEdit *>(QStringLiteral("deckTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("Titre de la présentation"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Titre de la présentation — Nimbeo"));
    EXPECT_EQ(f.library.getDoc(id)->title, QStringLiteral("Titre de la présentation"));

    title->setFocus();
    // Selecting everything makes the typed text replace the automatic title instead of being added
    // to it.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Bilan 2026"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Bilan 2026 — Nimbeo"));
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(f.library.getDoc(id)->title, QStringLiteral("Bilan 2026"));

    // A new first text no longer renames the deck.
    deck::DeckEditor &editor = *page->editor();
    const QString first = editor.currentSlide().elements.first().id;
    editor.updateElement(first, {{QStringLiteral("content"), QStringLiteral("Autre chose")}});
    EXPECT_EQ(title->text(), QStringLiteral("Bilan 2026"));
    // Leaving writes the pending save, which must not bring an automatic title back into the
    // record.
    leave();
    EXPECT_EQ(f.library.getDoc(id)->title, QStringLiteral("Bilan 2026"));
}

// Separates the edit from its save: the label changes on the click, while the stored deck keeps
// its old element count until the delay has run out.
TEST_F(DeckPageTest, ChangesShowSavingThenSavedAfterThePause)
{
    deck::DeckPage *page = openNew();
    auto *state = page->findChild<QLabel *>(QStringLiteral("deckSaveState"));
    EXPECT_EQ(state->text(), QStringLiteral("Enregistré"));
    page->findChild<QToolButton *>(QStringLiteral("deckInsertShape_star"))->click();
    EXPECT_EQ(state->text(), QStringLiteral("Enregistrement…"));
    // Read from the library while the save is pending: the first slide still has its two starting
    // elements, and the star makes three only after the clock moves.
    const int before = savedContent().value(QLatin1String("slides")).toArray().at(0).toObject().value(QLatin1String("elements")).toArray().size();
    EXPECT_EQ(before, 2);
    // Moving the clock by the session's own delay keeps the test right if that delay changes.
    uiClock().advance(deck::DeckSession::kSaveDelayMs);
    EXPECT_EQ(state->text(), QStringLiteral("Enregistré"));
    EXPECT_EQ(savedContent().value(QLatin1String("slides")).toArray().at(0).toObject().value(QLatin1String("elements")).toArray().size(), 3);
}

TEST_F(DeckPageTest, SlideListAddsDuplicatesDeletesAndShowsSectionsAndBadges)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    deck::SlideList *list = page->slideList();
    EXPECT_EQ(list->thumbnail(0).size(), deck::kThumbnailSize);
    // The second slide's "fade" transition shows as a badge between the two.
    auto badges = [list] { return list->findChildren<QLabel *>(QStringLiteral("deckTransitionBadge")); };
    ASSERT_EQ(badges().size(), 1);
    EXPECT_EQ(badges().first()->text(), QStringLiteral("Fondu"));

    // The new deck has two slides, so row 1 is the last; its copy lands at index 2 and becomes the
    // current slide.
    list->findChild<QWidget *>(QStringLiteral("deckSlideRow1"))->findChild<QToolButton *>(QStringLiteral("deckDuplicateSlide"))->click();
    QApplication::processEvents();
    EXPECT_EQ(editor.content().slides.size(), 3);
    EXPECT_EQ(editor.currentSlideIndex(), 2);

    // Clicking a row makes its slide current.
    QWidget *row0 = list->findChild<QWidget *>(QStringLiteral("deckSlideRow0"));
    QTest::mouseClick(row0, Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_EQ(editor.currentSlideIndex(), 0);

    // A section header named inline: Enter stores it, trimmed.
    list->editSection(1);
    QApplication::processEvents();
    auto *field = list->findChild<QLineEdit *>(QStringLiteral("deckSectionField"));
    ASSERT_TRUE(field);
    field->insert(QStringLiteral("  Résultats "));
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(editor.content().slides[1].sectionTitle, QStringLiteral("Résultats"));
    EXPECT_EQ(list->findChild<QPushButton *>(QStringLiteral("deckSectionTitle"))->text(), QStringLiteral("Résultats"));

    // Deleting down to one slide: the last delete button is disabled.
    page->slides()->deleteSlide(2);
    page->slides()->deleteSlide(1);
    // Rows rebuilt are deleted once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *remove = list->findChild<QWidget *>(QStringLiteral("deckSlideRow0"))->findChild<QToolButton *>(QStringLiteral("deckDeleteSlide"));
    EXPECT_FALSE(remove->isEnabled());
    // Badges sit between slides, so a single slide has none.
    EXPECT_TRUE(badges().isEmpty());
}

// Takes two drags through the whole path: the row order, the current slide, the saved order and
// undo. Order is compared as slide ids joined by spaces, turned into `std::string` so that a
// failed check prints readable text.
TEST_F(DeckPageTest, DraggingASlideRowAboveAnotherReordersTheSavedSlidesAndUndoRestoresThem)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    page->slides()->newSlide();
    QApplication::processEvents();
    auto order = [&editor] {
        QStringList ids;
        for (const deck::DeckSlide &s : editor.content().slides)
            ids << s.id;
        return ids.join(QLatin1Char(' ')).toStdString();
    };
    const QStringList before = QString::fromStdString(order()).split(QLatin1Char(' '));
    // Stops the test here if the count is wrong, as the expected orders below index all three ids.
    ASSERT_EQ(before.size(), 3);
    deck::SlideList *list = page->slideList();
    // Fetches the row anew each time, because every reorder can replace the row widgets. Keep no
    // row pointer across a drop.
    auto row = [list](int i) {
        // Rows rebuilt after a change are deleted once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return list->findChild<QWidget *>(QStringLiteral("deckSlideRow%1").arg(i));
    };

    // A row pressed, pulled past the drag distance and let go at a point of the screen.
    auto pull = [list, row](int from, const QPoint &global, bool checkLine) {
        QWidget *source = row(from);
        const QPoint grip(60, 30);
        QTest::mousePress(source, Qt::LeftButton, {}, grip);
        // Twice the drag distance upwards makes sure the gesture counts as a drag and not a click
        // before the pointer heads for its target.
        QTest::mouseMove(source, grip + QPoint(0, -2 * QApplication::startDragDistance()));
        QTest::mouseMove(source, source->mapFromGlobal(global));
        if (checkLine) {
            EXPECT_TRUE(list->findChild<QWidget *>(QStringLiteral("deckDropLine"))->isVisible());
        }
        QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(global));
        QApplication::processEvents();
        // The drop line must vanish on release, whether or not it was checked during the drag.
        EXPECT_FALSE(list->findChild<QWidget *>(QStringLiteral("deckDropLine"))->isVisible());
    };

    // Slide 3 let go over the top quarter of slide 1's row.
    pull(2, row(0)->mapToGlobal(QPoint(60, row(0)->height() / 4)), true);
    auto savedOrder = [this] {
        QStringList ids;
        for (const QJsonValue &s : savedContent().value(QLatin1String("slides")).toArray())
            ids << s.toObject().value(QLatin1String("id")).toString();
        return ids.join(QLatin1Char(' ')).toStdString();
    };
    // With slides a, b, c, dropping c above a gives c, a, b. The moved slide stays current, hence
    // index 0 below.
    const std::string moved = QStringList{before[2], before[0], before[1]}.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(order(), moved);
    EXPECT_EQ(editor.currentSlideIndex(), 0);
    uiClock().advance(deck::DeckSession::kSaveDelayMs);
    EXPECT_EQ(savedOrder(), moved);

    // Undo is a key press handled on the canvas, so the focus is put there first.
    page->canvas()->setFocus();
    QTest::keyClick(page->canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(order(), before.join(QLatin1Char(' ')).toStdString());

    // Slide 1 let go on the gap between slides 2 and 3 lands between them.
    const QPoint gap = row(1)->mapToGlobal(QPoint(60, row(1)->height() + 2));
    pull(0, gap, false);
    // From a, b, c, slide a dropped after b gives b, a, c, and the current index follows it to 1.
    EXPECT_EQ(order(), QStringList({before[1], before[0], before[2]}).join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(editor.currentSlideIndex(), 1);
    page->canvas()->setFocus();
    QTest::keyClick(page->canvas(), Qt::Key_Z, Qt::ControlModifier);
    // The order last seen in the store was the one after the first drag. Leaving without moving
    // the clock shows that the undone order is written on the way out.
    leave();
    EXPECT_EQ(savedOrder(), before.join(QLatin1Char(' ')).toStdString());
}

// Visibility tells which command page is showing: a button on a hidden page reports itself as not
// visible although it exists and can be found by name.
TEST_F(DeckPageTest, RibbonTabsShowOneCommandPageAndMarkTheirOwnTab)
{
    deck::DeckPage *page = openNew();
    auto tab = [page](int i) { return page->findChild<QToolButton *>(QStringLiteral("deckRibbonTab%1").arg(i)); };
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << tab(i)->text();
    EXPECT_EQ(names, QStringList({QStringLiteral("Accueil"), QStringLiteral("Insertion"), QStringLiteral("Conception"),
                                  QStringLiteral("Transition"), QStringLiteral("Affichage")}));
    EXPECT_TRUE(tab(0)->isChecked());
    auto *insertText = page->findChild<QToolButton *>(QStringLiteral("deckInsertText"));
    auto *format = page->findChild<QToolButton *>(QStringLiteral("deckFormat_16:9"));
    EXPECT_FALSE(insertText->isVisible());
    // A simulated mouse click goes through Qt's focus-on-click handling, which a plain `click()`
    // skips. The focus check further down depends on that.
    QTest::mouseClick(tab(2), Qt::LeftButton);
    EXPECT_TRUE(tab(2)->isChecked());
    EXPECT_FALSE(tab(0)->isChecked());
    EXPECT_TRUE(format->isVisible());
    // The current format is the one marked.
    EXPECT_TRUE(format->isChecked());
    QTest::mouseClick(tab(1), Qt::LeftButton);
    EXPECT_TRUE(insertText->isVisible());
    EXPECT_FALSE(format->isVisible());
    // Clicking a command keeps the focus on the canvas, where the keys are handled.
    page->canvas()->setFocus();
    QTest::mouseClick(insertText, Qt::LeftButton);
    EXPECT_TRUE(page->canvas()->hasFocus());
    // The inserted text is left selected, so the first selected element is the new one with its
    // placeholder.
    EXPECT_EQ(page->editor()->selectedElements().first().content, QStringLiteral("Cliquez pour éditer"));
}

// Focus mode takes away the header and the slide list but must keep the canvas, which is also
// where Escape is pressed to get out.
TEST_F(DeckPageTest, FocusModeHidesTheFrameAndEscapeLeavesIt)
{
    deck::DeckPage *page = openNew();
    QWidget *header = page->findChild<QWidget *>(QStringLiteral("deckHeader"));
    page->findChild<QToolButton *>(QStringLiteral("deckFocusButton"))->click();
    EXPECT_TRUE(page->focusMode());
    EXPECT_FALSE(header->isVisible());
    EXPECT_FALSE(page->slideList()->isVisible());
    EXPECT_TRUE(page->canvas()->isVisible());
    page->canvas()->setFocus();
    QTest::keyClick(page->canvas(), Qt::Key_Escape);
    EXPECT_FALSE(page->focusMode());
    EXPECT_TRUE(header->isVisible());
}

// The same key has two meanings: on the canvas it opens the dialog, in the title field it is
// ordinary text.
TEST_F(DeckPageTest, QuestionMarkTogglesTheShortcutsDialogOutsideTextFields)
{
    deck::DeckPage *page = openNew();
    page->canvas()->setFocus();
    typeQuestionMark(page->canvas());
    auto *dialog = page->findChild<QDialog *>(QStringLiteral("deckShortcuts"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QPushButton *>(QStringLiteral("deckShortcutsClose")));
    dialog->findChild<QPushButton *>(QStringLiteral("deckShortcutsClose"))->click();
    // Closing only hides the dialog, so the pointer is still used for the check after typing in
    // the title.
    EXPECT_FALSE(dialog->isVisible());

    auto *title = page->findChild<QLineEdit *>(QStringLiteral("deckTitle"));
    title->setFocus();
    typeQuestionMark(title);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(title->text().endsWith(QLatin1Char('?')));
}

TEST_F(DeckPageTest, DeletingTheDeckAsksNamingItThenGoesToTheDashboard)
{
    deck::DeckPage *page = openNew();
    QStringList asked;
    // Set before the action is triggered, because the question is asked while the deletion runs.
    // It records each question and says yes, which lets the deletion go ahead.
    f.dialogs.setAnswerer([&asked](const QString &q) {
        asked << q;
        return true;
    });
    auto *menu = page->findChild<QMenu *>(QStringLiteral("deckMoreMenu"));
    menu->findChild<QAction *>(QStringLiteral("deckDeleteAction"))->trigger();
    QApplication::processEvents();
    // Exactly one question is expected, and the check stops the test before `first()` could read
    // an empty list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QStringLiteral("Supprimer « Titre de la présentation » ? Cette action est irréversible."));
    // From here on `savedContent` must not be called, as the record it reads is gone.
    EXPECT_FALSE(f.library.getDoc(id).has_value());
    EXPECT_EQ(f.router.current().path, QStringLiteral("/dashboard"));
}

// A page is still built for an id the library does not know, but it has no editor. Code that
// reaches for `editor()` must allow for null, and the window title falls back to a general one.
TEST_F(DeckPageTest, UnknownIdShowsTheMissingDocumentView)
{
    deck::DeckPage *page = open(QStringLiteral("nope"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->editor(), nullptr);
    EXPECT_TRUE(page->findChild<frame::MissingDocumentView *>());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Deck — Nimbeo"));
}
