// The comments and versions panels of the Deck page.
#include "deck_page_fixture.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/ui/comments_panel.h"
#include "suite/deck/ui/versions_panel.h"
#include "suite/frame/ui/theme/theme.h"
#include "support/ui_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace deck;
using namespace Qt::StringLiterals;

namespace {

// Rebuilt cards are shown and the old ones deleted once control is back in the event loop.
void settleCards()
{
    // Runs the events already posted, among them those that show freshly built cards.
    QApplication::processEvents();
    // processEvents leaves deferred deletions waiting for the loop in which deleteLater was
    // called. Sending them here, for any receiver, keeps findChildren from returning old cards
    // beside the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives the labels' texts in findChildren order. isVisibleTo asks whether a label would show if
// the panel did, so a hidden panel still yields its texts. With no match the list is empty, so
// front() needs at least one label.
QStringList texts(QWidget *panel, const QString &name)
{
    settleCards();
    QStringList out;
    for (QLabel *label : panel->findChildren<QLabel *>(name))
        if (label->isVisibleTo(panel))
            out << label->text();
    return out;
}

// The index counts visible widgets from 0, because seen++ runs only after the visibility test
// passes. With one hidden card and two visible ones, index 1 gives the second visible one. Too few
// matches give null. Look the widget up again after each action, as a rebuild may delete it.
template <class W>
W *visibleIn(QWidget *panel, const QString &name, int index = 0)
{
    settleCards();
    int seen = 0;
    for (W *w : panel->findChildren<W *>(name))
        if (w->isVisibleTo(panel) && seen++ == index)
            return w;
    return nullptr;
}

} // namespace

TEST_F(DeckPageTest, CommentsAreAddedRepliedResolvedAndDeletedOnTheirSlide)
{
    DeckPage *page = openNew();
    // A new deck has two slides, so these calls make four and index 1 is the second.
    page->slides()->newSlide();
    page->slides()->newSlide();
    page->editor()->setCurrentSlide(1);
    auto *header = page->findChild<QToolButton *>(u"deckComments"_s);
    header->click();
    CommentsPanel *panel = page->commentsPanel();
    ASSERT_TRUE(panel->isVisible());
    // The comments panel takes the place of the properties, which come back when it closes.
    EXPECT_FALSE(page->findChild<QWidget *>(u"deckProperties"_s)->isVisible());
    EXPECT_EQ(texts(panel, u"deckCommentsEmpty"_s), QStringList{u"Aucun commentaire sur ce slide."_s});

    auto *input = panel->findChild<QPlainTextEdit *>(u"deckCommentInput"_s);
    QTest::keyClicks(input, u"Revoir le titre"_s);
    // Shift+Return breaks the line and a plain Return sends, hence the single line break in the
    // expected text.
    QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input, u"et la date"_s);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(input->toPlainText().isEmpty());
    EXPECT_EQ(texts(panel, u"deckCommentText"_s), QStringList{u"Revoir le titre\net la date"_s});
    EXPECT_EQ(texts(panel, u"deckCommentAge"_s), QStringList{u"il y a quelques secondes"_s});
    EXPECT_EQ(panel->findChild<QLabel *>(u"deckCommentsTitle"_s)->text(), u"Commentaires (1)"_s);
    EXPECT_EQ(header->text(), u"1"_s);
    QTest::keyClick(input, Qt::Key_Return); // blank: nothing
    EXPECT_EQ(texts(panel, u"deckCommentText"_s).size(), 1);

    // 5 * 60'000 ms is five minutes on the test clock. openComments, called with the panel already
    // open, brings the shown age up to date.
    uiClock().advance(5 * 60'000);
    page->openComments();
    EXPECT_EQ(texts(panel, u"deckCommentAge"_s), QStringList{u"il y a 5 min"_s});

    visibleIn<QToolButton>(panel, u"deckCommentReplyAction"_s)->click();
    // The reply field can be found only after the click, since visibleIn skips hidden widgets.
    auto *reply = visibleIn<QPlainTextEdit>(panel, u"deckReplyInput"_s);
    ASSERT_TRUE(reply);
    QTest::keyClicks(reply, u"C'est fait"_s);
    QTest::keyClick(reply, Qt::Key_Return);
    ASSERT_EQ(texts(panel, u"deckCommentReply"_s).size(), 1);
    EXPECT_TRUE(texts(panel, u"deckCommentReply"_s).front().contains(u"C'est fait"_s));

    // Resolving keeps the card but takes away its reply action, turns the same button into
    // "Rouvrir" and empties the header's count, which leaves out resolved comments.
    visibleIn<QToolButton>(panel, u"deckCommentResolve"_s)->click();
    EXPECT_EQ(texts(panel, u"deckCommentResolvedBadge"_s), QStringList{u"Résolu"_s});
    EXPECT_FALSE(visibleIn<QToolButton>(panel, u"deckCommentReplyAction"_s));
    EXPECT_EQ(visibleIn<QToolButton>(panel, u"deckCommentResolve"_s)->text(), u"Rouvrir"_s);
    EXPECT_EQ(header->text(), QString());

    // Another slide lists its own; the saved deck keeps the comment on slide 2.
    page->editor()->setCurrentSlide(2);
    EXPECT_EQ(texts(panel, u"deckCommentsEmpty"_s).size(), 1);
    // Moving the clock by the save delay sets off the pending save, so savedContent can be read at
    // once.
    uiClock().advance(DeckSession::kSaveDelayMs);
    EXPECT_EQ(DeckContent::fromJson(savedContent()).slides[1].comments->size(), 1);

    page->editor()->setCurrentSlide(1);
    visibleIn<QToolButton>(panel, u"deckCommentDelete"_s)->click();
    EXPECT_EQ(texts(panel, u"deckCommentsEmpty"_s).size(), 1);
    // One undo brings the comment back, so deleting it is a step of the deck's own undo history.
    page->editor()->undo();
    EXPECT_EQ(texts(panel, u"deckCommentText"_s).size(), 1);

    input->setFocus();
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(page->findChild<QWidget *>(u"deckProperties"_s)->isVisible());
}

TEST_F(DeckPageTest, VersionsAreSavedOnRequestAndRestoredAsOneUndoableChange)
{
    DeckPage *page = openNew();
    auto *history = page->findChild<QToolButton *>(u"deckVersions"_s);
    history->click();
    // The second click checks that the button does not toggle: the panel stays open.
    history->click();
    VersionsPanel *panel = page->versionsPanel();
    ASSERT_TRUE(panel->isVisible());
    // Opening the panel saves nothing.
    EXPECT_TRUE(f.versions.getVersions(id).isEmpty());
    EXPECT_EQ(texts(panel, u"deckVersionsEmpty"_s),
              QStringList{u"Aucune version sauvegardée.\nLes versions sont créées automatiquement."_s});

    QTest::keyClicks(panel->findChild<QLineEdit *>(u"deckVersionLabel"_s), u"Avant refonte"_s);
    panel->findChild<QPushButton *>(u"deckVersionSave"_s)->click();
    ASSERT_EQ(f.versions.getVersions(id).size(), 1);
    EXPECT_EQ(texts(panel, u"deckVersionName"_s), QStringList{u"Avant refonte"_s});
    EXPECT_TRUE(texts(panel, u"deckVersionMeta"_s).front().endsWith(u" · 2 slides"_s));

    page->slides()->newSlide();
    page->slides()->newSlide();
    // The label field is not filled again, so this save gets the default name. That shows the
    // first save emptied the field. The list puts the newest version first.
    panel->findChild<QPushButton *>(u"deckVersionSave"_s)->click();
    const QStringList names = texts(panel, u"deckVersionName"_s);
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].startsWith(u"Version manuelle — "_s));
    EXPECT_EQ(names[1], u"Avant refonte"_s);

    QStringList asked;
    // The answerer says yes to each question and records it through a reference to the local list,
    // which must outlive the questions.
    f.dialogs.setAnswerer([&asked](const QString &q) {
        asked << q;
        return true;
    });
    const int depth = page->session()->undoDepth();
    // Index 1 is the older version, saved with two slides while the deck now has four. Restoring
    // adds a single undo step, so one undo returns to four.
    visibleIn<QToolButton>(panel, u"deckVersionRestore"_s, 1)->click();
    QApplication::processEvents();
    EXPECT_EQ(asked, QStringList{u"Restaurer cette version ? Les modifications non sauvegardées seront perdues."_s});
    EXPECT_EQ(page->editor()->content().slides.size(), 2);
    EXPECT_EQ(page->session()->undoDepth(), depth + 1);
    EXPECT_FALSE(panel->isVisible());
    page->editor()->undo();
    EXPECT_EQ(page->editor()->content().slides.size(), 4);

    history->click();
    // Index 0 is the newest version. One version left after one deletion also shows that the
    // restore stored none of its own.
    visibleIn<QToolButton>(panel, u"deckVersionDelete"_s)->click();
    EXPECT_EQ(f.versions.getVersions(id).size(), 1);
    EXPECT_EQ(texts(panel, u"deckVersionName"_s), QStringList{u"Avant refonte"_s});
}

TEST_F(DeckPageTest, ScreenshotsOfTheCommentsAndVersionsPanels)
{
    // The variable names a folder that must already exist, since saving a picture does not create
    // it.
    const QString dir = qEnvironmentVariable("NIMBEO_DECK_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "NIMBEO_DECK_SHOTS not set";
    DeckPage *page = openNew();
    page->openComments();
    auto *input = page->commentsPanel()->findChild<QPlainTextEdit *>(u"deckCommentInput"_s);
    for (const QString &text : {u"Le titre est trop long, on peut le couper en deux lignes ?"_s, u"Ajouter le logo en bas à droite."_s}) {
        input->setPlainText(text);
        QTest::keyClick(input, Qt::Key_Return);
        // Seven minutes pass after each comment, so in the pictures the first is fourteen minutes
        // old and the second seven.
        uiClock().advance(7 * 60'000);
    }
    visibleIn<QToolButton>(page->commentsPanel(), u"deckCommentReplyAction"_s)->click();
    auto *reply = visibleIn<QPlainTextEdit>(page->commentsPanel(), u"deckReplyInput"_s);
    QTest::keyClicks(reply, u"Oui, je m'en occupe."_s);
    QTest::keyClick(reply, Qt::Key_Return);
    // Index 1 takes the second card, so the reply and the resolved state appear on different
    // cards.
    visibleIn<QToolButton>(page->commentsPanel(), u"deckCommentResolve"_s, 1)->click();
    page->session()->saveManualVersion(u"Première ébauche"_s);
    page->slides()->newSlide();
    page->session()->saveManualVersion();
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        f.theme.setDark(dark);
        // The panel lists the comments of the current slide, so the slide is chosen before the
        // panel opens.
        page->editor()->setCurrentSlide(0);
        page->openComments();
        QApplication::processEvents();
        window.grab().save(dir + (dark ? u"/deck-comments-dark.png"_s : u"/deck-comments-light.png"_s));
        page->openVersions();
        QApplication::processEvents();
        window.grab().save(dir + (dark ? u"/deck-versions-dark.png"_s : u"/deck-versions-light.png"_s));
    }
    // The theme is set on the application, which later tests in the same process share, so the
    // light one is put back.
    frame::theme::apply(*qApp, false);
}
