// The Deck page around the canvas: automatic and typed titles, the save cycle, the slide
// list, focus mode, the shortcuts dialog, deleting the deck and a missing record.
#include "deck_page_fixture.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/ui/slide_list.h"
#include "suite/deck/ui/slide_thumbnail.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/missing_document_view.h"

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
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"));
    QApplication::sendEvent(w, &release);
}

} // namespace

TEST_F(DeckPageTest, NewDeckTakesItsAutomaticTitleUntilOneIsTyped)
{
    deck::DeckPage *page = openNew();
    auto *title = page->findChild<QLineEdit *>(QStringLiteral("deckTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("Titre de la présentation"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Titre de la présentation — Nimbeo"));
    EXPECT_EQ(f.library.getDoc(id)->title, QStringLiteral("Titre de la présentation"));

    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Bilan 2026"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Bilan 2026 — Nimbeo"));
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(f.library.getDoc(id)->title, QStringLiteral("Bilan 2026"));

    // A new first text no longer renames the deck.
    DeckEditor &editor = *page->editor();
    const QString first = editor.currentSlide().elements.first().id;
    editor.updateElement(first, {{QStringLiteral("content"), QStringLiteral("Autre chose")}});
    EXPECT_EQ(title->text(), QStringLiteral("Bilan 2026"));
    leave();
    EXPECT_EQ(f.library.getDoc(id)->title, QStringLiteral("Bilan 2026"));
}

TEST_F(DeckPageTest, ChangesShowSavingThenSavedAfterThePause)
{
    deck::DeckPage *page = openNew();
    auto *state = page->findChild<QLabel *>(QStringLiteral("deckSaveState"));
    EXPECT_EQ(state->text(), QStringLiteral("Enregistré"));
    page->findChild<QToolButton *>(QStringLiteral("deckInsertShape_star"))->click();
    EXPECT_EQ(state->text(), QStringLiteral("Enregistrement…"));
    const int before = savedContent().value(QLatin1String("slides")).toArray().at(0).toObject().value(QLatin1String("elements")).toArray().size();
    EXPECT_EQ(before, 2);
    QTest::qWait(int(DeckSession::kSaveDelayMs) + 300);
    EXPECT_EQ(state->text(), QStringLiteral("Enregistré"));
    EXPECT_EQ(savedContent().value(QLatin1String("slides")).toArray().at(0).toObject().value(QLatin1String("elements")).toArray().size(), 3);
}

TEST_F(DeckPageTest, SlideListAddsDuplicatesDeletesAndShowsSectionsAndBadges)
{
    deck::DeckPage *page = openNew();
    DeckEditor &editor = *page->editor();
    deck::SlideList *list = page->slideList();
    EXPECT_EQ(list->thumbnail(0).size(), deck::kThumbnailSize);
    // The second slide's "fade" transition shows as a badge between the two.
    auto badges = [list] { return list->findChildren<QLabel *>(QStringLiteral("deckTransitionBadge")); };
    ASSERT_EQ(badges().size(), 1);
    EXPECT_EQ(badges().first()->text(), QStringLiteral("Fondu"));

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
    EXPECT_TRUE(badges().isEmpty());
}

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
    f.dialogs.setAnswerer([&asked](const QString &q) {
        asked << q;
        return true;
    });
    auto *menu = page->findChild<QMenu *>(QStringLiteral("deckMoreMenu"));
    menu->findChild<QAction *>(QStringLiteral("deckDeleteAction"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QStringLiteral("Supprimer « Titre de la présentation » ? Cette action est irréversible."));
    EXPECT_FALSE(f.library.getDoc(id).has_value());
    EXPECT_EQ(f.router.current().path, QStringLiteral("/dashboard"));
}

TEST_F(DeckPageTest, UnknownIdShowsTheMissingDocumentView)
{
    deck::DeckPage *page = open(QStringLiteral("nope"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->editor(), nullptr);
    EXPECT_TRUE(page->findChild<MissingDocumentView *>());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Deck — Nimbeo"));
}
