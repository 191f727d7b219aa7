// Comments, tracked changes and versions on the real Writer page.
#include "suite/common/json_fields.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/writer/model/review/comments_store.h"
#include "suite/writer/model/review/versions_store.h"
#include "suite/writer/ui/layout/desk_view.h"
#include "suite/writer/ui/review/changes_panel.h"
#include "suite/writer/ui/review/comment_dialog.h"
#include "suite/writer/ui/review/comments_panel.h"
#include "suite/writer/ui/review/history_panel.h"
#include "suite/writer/ui/review/review_workspace.h"
#include "suite/frame/ui/theme/theme.h"
#include "support/ui_test.h"
#include "writer_page_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>

namespace writer {
namespace {

using richtext::RichTextEditor;

// The tests share one pattern: openWith() builds a document and opens its page, select() places
// the caret, comment() goes through the real bubble and dialog, and the results are read from the
// stores, from the character formats and from the visible widgets. Widgets are looked up by object
// name, so renaming one in the UI breaks the lookup here.
class WriterReviewTest : public WriterPageFixture
{
protected:
    // Each string becomes one paragraph node holding a single text node. The doc node is handed
    // over as stored JSON, so the page loads it through its normal content field.
    WriterPage *openWith(const QStringList &paragraphs)
    {
        QList<richtext::Node> blocks;
        for (const QString &text : paragraphs)
            blocks.append(richtext::makeNode(QStringLiteral("paragraph"), {}, {richtext::makeText(text)}));
        return openNew({{QStringLiteral("content"), richtext::makeNode(QStringLiteral("doc"), {}, blocks).toJson()}});
    }
    // Positions count over the whole document, with one extra position for each paragraph break.
    // `from` is included and `to` is not: 8 to 16 in "Bonjour le monde" takes "le monde". The
    // caret ends at `to`, and KeepAnchor is what makes the second move extend a selection instead
    // of just moving on.
    static void select(RichTextEditor *editor, int from, int to)
    {
        QTextCursor cursor(editor->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
    // The comment ids anchored on each character of the first block.
    static QStringList anchors(RichTextEditor *editor)
    {
        QStringList out;
        const QTextBlock block = editor->document()->begin();
        // QTextCursor::charFormat() describes the character before the cursor, so the loop starts
        // at 1 and entry k of the result belongs to character k. block.length() counts the
        // paragraph break too, which is why stopping below it still covers the last character: 16
        // letters give 16 entries.
        for (int i = 1; i < block.length(); ++i) {
            QTextCursor at(editor->document());
            at.setPosition(block.position() + i);
            out << at.charFormat().stringProperty(richtext::props::Marks);
        }
        return out;
    }
    // Callers must select text first, because the bubble button has to be visible to be clicked.
    // The submit button is disabled until something is typed. The return type is void because
    // ASSERT_TRUE needs it, and a failed assertion here leaves only this helper, not the calling
    // test.
    void comment(WriterPage *page, const QString &text)
    {
        QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerBubbleComment")), Qt::LeftButton);
        auto *dialog = page->findChild<CommentDialog *>();
        ASSERT_TRUE(dialog);
        auto *submit = dialog->findChild<QPushButton *>(QStringLiteral("commentSubmit"));
        EXPECT_FALSE(submit->isEnabled());
        QTest::keyClicks(dialog->findChild<QPlainTextEdit *>(QStringLiteral("commentField")), text);
        QTest::mouseClick(submit, Qt::LeftButton);
        drainEvents();
    }
    // Returned by reference from the suite, so a test reads what the page has just written and can
    // also add entries behind the page's back.
    CommentsStore &comments() { return suite.writerStores().comments; }
    VersionsStore &versions() { return suite.writerStores().versions; }
};

TEST_F(WriterReviewTest, CommentOnASelectionThenReplyAndResolve)
{
    WriterPage *page = openWith({QStringLiteral("Bonjour le monde")});
    RichTextEditor *editor = page->editor();
    select(editor, 8, 16);
    comment(page, QStringLiteral("  Trop vague  "));

    // This list is a snapshot that serves for its id further down. Anything that changes later,
    // such as replies or the resolved flag, is fetched from the store again.
    const QList<WriterComment> stored = comments().getDocComments(page->documentId());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].quote, QStringLiteral("le monde"));
    // The text was typed with two spaces on each side, so this also checks that they are trimmed
    // before storing.
    EXPECT_EQ(stored[0].text, QStringLiteral("Trop vague"));
    EXPECT_EQ(stored[0].author, QStringLiteral("Marie Curie"));
    // Entry 10 is the space between "le" and "monde", inside the range 8 to 16, while entry 2 is a
    // letter of "Bonjour" and must carry no mark.
    EXPECT_TRUE(anchors(editor).at(10).contains(stored[0].id));
    EXPECT_FALSE(anchors(editor).at(2).contains(stored[0].id));
    CommentsPanel *panel = page->review()->commentsPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(visibleChild<QLabel>(*panel, QStringLiteral("commentText"))->text(), QStringLiteral("Trop vague"));
    EXPECT_EQ(visibleChild<QLabel>(*page, QStringLiteral("writerCommentsButtonBadge"))->text(), QStringLiteral("1"));

    QTest::mouseClick(visibleChild<QPushButton>(*panel, QStringLiteral("commentReply")), Qt::LeftButton);
    drainEvents();
    auto *replyField = visibleChild<QPlainTextEdit>(*panel, QStringLiteral("commentField"));
    ASSERT_TRUE(replyField);
    QTest::keyClick(replyField, Qt::Key_Return, Qt::ControlModifier); // blank: ignored
    EXPECT_TRUE(comments().getDocComments(page->documentId()).first().replies.isEmpty());
    QTest::keyClicks(replyField, QStringLiteral("Je reformule"));
    QTest::keyClick(replyField, Qt::Key_Return, Qt::ControlModifier);
    drainEvents();
    ASSERT_EQ(comments().getDocComments(page->documentId()).first().replies.size(), 1);
    EXPECT_EQ(visibleChild<QLabel>(*panel, QStringLiteral("replyText"))->text(), QStringLiteral("Je reformule"));
    // Once a reply is sent its field must go. The blank attempt above left it open, since the same
    // field is then used for the real text.
    EXPECT_FALSE(visibleChild<QPlainTextEdit>(*panel, QStringLiteral("commentField")));

    QTest::mouseClick(visibleChild<QPushButton>(*panel, QStringLiteral("commentResolve")), Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(comments().getDocComments(page->documentId()).first().resolved);
    // Joining the entries of all characters searches the whole block at once: resolving has to
    // remove the anchor everywhere, not just at one position.
    EXPECT_FALSE(anchors(editor).join(QString()).contains(stored[0].id));
    EXPECT_EQ(visibleChild<QLabel>(*panel, QStringLiteral("reviewEmpty"))->text(), QStringLiteral("Tous les commentaires sont résolus."));
    // With no open comment left the badge is hidden, not shown as "0".
    EXPECT_FALSE(visibleChild<QLabel>(*page, QStringLiteral("writerCommentsButtonBadge")));
    auto *toggle = visibleChild<QPushButton>(*panel, QStringLiteral("writerResolvedToggle"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->text(), QStringLiteral("Résolus (1)"));
    // Resolved comments are folded away, so the list has to be opened before a reopen button is
    // there to click.
    QTest::mouseClick(toggle, Qt::LeftButton);
    drainEvents();
    QTest::mouseClick(visibleChild<QPushButton>(*panel, QStringLiteral("commentReopen")), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(comments().getDocComments(page->documentId()).first().resolved);
    EXPECT_FALSE(anchors(editor).join(QString()).contains(stored[0].id)); // a reopened comment stays without anchor
}

// Resolving removes the anchor as an edit that can be undone, and the store has to follow the
// document: when undo brings the mark back, the comment is open again. Reopening from the panel
// differs, as it changes the flag and leaves the text without an anchor.
TEST_F(WriterReviewTest, UndoingAResolveBringsTheCommentBackOpen)
{
    WriterPage *page = openWith({QStringLiteral("Bonjour le monde")});
    RichTextEditor *editor = page->editor();
    select(editor, 8, 16);
    comment(page, QStringLiteral("Trop vague"));
    const QString id = comments().getDocComments(page->documentId()).first().id;
    QTest::mouseClick(visibleChild<QPushButton>(*page->review()->commentsPanel(), QStringLiteral("commentResolve")), Qt::LeftButton);
    drainEvents();
    ASSERT_TRUE(comments().getDocComments(page->documentId()).first().resolved);
    // The click on the resolve button was made in the panel, so the focus goes back to the editor
    // before Ctrl+Z.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(anchors(editor).at(10).contains(id));
    // Read before drainEvents(), so the store must already agree with the document when the key
    // press returns. The badge is checked only after events have run.
    EXPECT_FALSE(comments().getDocComments(page->documentId()).first().resolved);
    drainEvents();
    EXPECT_EQ(visibleChild<QLabel>(*page, QStringLiteral("writerCommentsButtonBadge"))->text(), QStringLiteral("1"));
}

TEST_F(WriterReviewTest, ResolvingOneOfTwoOverlappingCommentsKeepsTheOtherAnchor)
{
    WriterPage *page = openWith({QStringLiteral("abcdefgh")});
    RichTextEditor *editor = page->editor();
    // The ranges 0 to 5 and 3 to 8 share characters 3 and 4, so entry 4, the letter "e", must list
    // both ids in its marks.
    select(editor, 0, 5);
    comment(page, QStringLiteral("un"));
    select(editor, 3, 8);
    comment(page, QStringLiteral("deux"));
    const QList<WriterComment> stored = comments().getDocComments(page->documentId());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(anchors(editor).at(4).contains(stored[0].id));
    EXPECT_TRUE(anchors(editor).at(4).contains(stored[1].id));
    // The overlap survives the stored form.
    const QString json = json::compact(editor->tree().toJson());
    // Writing the tree to JSON, reading it back and writing it again must give the same JSON. A
    // form that kept one comment per character would lose an id here. The compact text is only
    // printed when the check fails.
    EXPECT_EQ(richtext::nodeFromJson(editor->tree().toJson()).node->toJson(), editor->tree().toJson()) << qPrintable(json);
    // Called with an id rather than through a button, so it is certain which of the two open
    // comments gets resolved.
    page->review()->commentsPanel()->resolve(stored[0].id);
    const QStringList after = anchors(editor);
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_FALSE(after[i].contains(stored[0].id)) << i;
        // The second comment covered 3 to 8, so entries 0 to 2 must be free of it and entries 3 to
        // 7 must keep it, including 3 and 4 where the resolved one lay on top.
        EXPECT_EQ(after[i].contains(stored[1].id), i >= 3) << i;
    }
    EXPECT_EQ(visibleChild<QLabel>(*page, QStringLiteral("writerCommentsButtonBadge"))->text(), QStringLiteral("1"));
}

TEST_F(WriterReviewTest, ClickingACommentCentresItsPassageOnTheDesk)
{
    window.resize(1280, 800);
    const frame::SuiteDocument doc = suite.library().createDoc();
    // The comment goes into the store before the content is built, because the mark in the last
    // paragraph needs the id that addComment() returns.
    const QString id = comments().addComment(doc.id, QStringLiteral("Fin"), QStringLiteral("Conclure"), QStringLiteral("Marie"))->id;
    QList<richtext::Node> blocks;
    // The 150 paragraphs push the commented one far below the first screen, so it can only come
    // into view if the click really scrolls the desk.
    for (int i = 1; i <= 150; ++i)
        blocks.append(richtext::makeNode(QStringLiteral("paragraph"), {}, {richtext::makeText(QStringLiteral("Paragraphe %1").arg(i))}));
    blocks.append(richtext::makeNode(QStringLiteral("paragraph"), {},
                                     {richtext::makeText(QStringLiteral("Fin"), {richtext::makeMark(QStringLiteral("comment"), {{QStringLiteral("commentId"), id}})})}));
    suite.library().updateDoc(doc.id, {{QStringLiteral("content"), richtext::makeNode(QStringLiteral("doc"), {}, blocks).toJson()}});
    WriterPage *page = open(doc.id);
    QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerCommentsButton")), Qt::LeftButton);
    drainEvents();
    QWidget *card = visibleChild<QWidget>(*page->review()->commentsPanel(), QStringLiteral("writerComment_") + id);
    ASSERT_TRUE(card);
    // The click lands near the top left corner of the card instead of its centre, which is the
    // default.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 8));
    settle();
    RichTextEditor *editor = page->editor();
    EXPECT_EQ(editor->textCursor().block().text(), QStringLiteral("Fin"));
    // The caret rectangle is in coordinates of the editor's viewport, while the desk does the
    // scrolling. Only after mapping to the desk's view can it be compared with what is on screen.
    const QPoint shown = page->desk()->toView(editor->viewport(), editor->caretRect().center());
    const QRect view = page->desk()->viewport()->rect();
    EXPECT_TRUE(view.contains(shown)) << shown.y() << " in " << view.height();
    // A quarter of the view height is allowed either way. In a view 600 pixels high the middle is
    // 299, so the caret may sit anywhere from 149 to 449.
    EXPECT_NEAR(shown.y(), view.center().y(), view.height() / 4);
}

TEST_F(WriterReviewTest, TheCommentUnderThePointerTurnsDeeperYellow)
{
    WriterPage *page = openWith({QStringLiteral("Bonjour le monde")});
    RichTextEditor *editor = page->editor();
    select(editor, 8, 16);
    comment(page, QStringLiteral("Trop vague"));
    // Sends a mouse move with no button pressed straight to the viewport. A caret rectangle lies
    // on the border between two characters, so two pixels are added to reach into the one after
    // `position`: 11 points at the "m" of "monde", 2 at the "n" of "Bonjour".
    const auto pointAt = [&](int position) {
        QTextCursor at(editor->document());
        at.setPosition(position);
        const QPoint point = editor->caretRect(at).center() + QPoint(2, 0);
        QMouseEvent move(QEvent::MouseMove, point, editor->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &move);
    };
    pointAt(11);
    // The highlight is an extra selection, which QTextEdit paints over the text without changing
    // the document, so pointing at a comment adds nothing to undo or to save. It spans the whole
    // passage, not just the word under the pointer.
    ASSERT_EQ(editor->extraSelections().size(), 1);
    EXPECT_EQ(editor->extraSelections().first().cursor.selectedText(), QStringLiteral("le monde"));
    EXPECT_EQ(editor->extraSelections().first().format.background().color(), QColor(0xfde68a));
    pointAt(2);
    EXPECT_TRUE(editor->extraSelections().isEmpty());
}

TEST_F(WriterReviewTest, TheCommentDialogGoesWithEscapeOrAClickBesideIt)
{
    WriterPage *page = openWith({QStringLiteral("Bonjour le monde")});
    // One round leaves with Escape and the other with a click at the dialog's own corner, which
    // counts as outside its box. The selection is made anew each time because the bubble depends
    // on it.
    for (const bool escape : {true, false}) {
        select(page->editor(), 0, 7);
        QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerBubbleComment")), Qt::LeftButton);
        // QPointer turns null when the object is destroyed, so the check after drainEvents()
        // proves that the dialog is deleted and not merely hidden.
        QPointer<CommentDialog> dialog = page->findChild<CommentDialog *>();
        ASSERT_TRUE(dialog);
        if (escape)
            QTest::keyClick(dialog->findChild<QPlainTextEdit *>(QStringLiteral("commentField")), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        drainEvents();
        EXPECT_FALSE(dialog) << escape;
    }
    EXPECT_TRUE(comments().getDocComments(page->documentId()).isEmpty());
}

TEST_F(WriterReviewTest, PanelsFollowTheInterfaceLanguage)
{
    WriterPage *page = openWith({QStringLiteral("Bonjour le monde")});
    select(page->editor(), 0, 7);
    comment(page, QStringLiteral("Salut"));
    CommentsPanel *panel = page->review()->commentsPanel();
    // Searches again on every call, so the test keeps no label pointer across the language change,
    // where the panel may build new ones. The cast on the null return gives both returns the same
    // type, which the lambda needs.
    const auto meta = [&] {
        for (QLabel *label : panel->findChildren<QLabel *>())
            if (label->isVisible() && label->text().startsWith(QStringLiteral("Marie Curie")))
                return label;
        return static_cast<QLabel *>(nullptr);
    };
    ASSERT_TRUE(meta());
    EXPECT_EQ(meta()->text(), QStringLiteral("Marie Curie · À l'instant"));
    suite.language().setLang(QStringLiteral("en"));
    drainEvents();
    ASSERT_TRUE(meta());
    EXPECT_EQ(meta()->text(), QStringLiteral("Marie Curie · Just now"));
    EXPECT_EQ(visibleChild<QPushButton>(*panel, QStringLiteral("commentResolve"))->text(), QStringLiteral("Mark as resolved"));
    suite.language().setLang(QStringLiteral("fr"));
}

TEST_F(WriterReviewTest, HeaderBadgesCountPastNine)
{
    WriterPage *page = openWith({QStringLiteral("texte")});
    // The versions are written directly to the store and the badge is read without running events,
    // so it must follow the store at once. Twelve shows as "9+", and nine is the last count
    // written out in full.
    for (int i = 0; i < 12; ++i)
        versions().saveVersion(page->documentId(), QStringLiteral("T"), page->editor()->tree().toJson(), QStringLiteral("manual"), 1);
    EXPECT_EQ(visibleChild<QLabel>(*page, QStringLiteral("writerHistoryButtonBadge"))->text(), QStringLiteral("9+"));
    EXPECT_EQ(badgeText(9), QStringLiteral("9"));
}

TEST_F(WriterReviewTest, TrackTypingThenAcceptAll)
{
    WriterPage *page = openWith({QStringLiteral("Un texte")});
    RichTextEditor *editor = page->editor();
    auto *track = visibleChild<QToolButton>(*page, QStringLiteral("writerTrackButton"));
    EXPECT_EQ(track->toolTip(), QStringLiteral("Activer le suivi des modifications"));
    QTest::mouseClick(track, Qt::LeftButton);
    EXPECT_TRUE(editor->tracking());
    EXPECT_EQ(track->toolTip(), QStringLiteral("Désactiver le suivi des modifications"));
    ChangesPanel *panel = page->review()->changesPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(visibleChild<QLabel>(*panel, QStringLiteral("reviewEmpty"))->text(),
              QStringLiteral("Aucune modification suivie.\nActivez le suivi puis écrivez\nou supprimez du texte."));

    // Typing over a selection while tracking is on keeps the old word. "texte" stays in the
    // document marked as deleted and "mot" is marked as inserted, which makes two changes from one
    // replacement.
    select(editor, 3, 8); // "texte"
    QTest::keyClicks(editor, QStringLiteral("mot"));
    drainEvents();
    ASSERT_EQ(panel->changes().size(), 2);
    QStringList shown;
    // Hidden labels are skipped so that only rows on screen count. The insertion comes before the
    // deletion it replaces.
    for (QLabel *label : panel->findChildren<QLabel *>(QStringLiteral("changeText")))
        if (label->isVisible())
            shown << label->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("mot"), QStringLiteral("texte")}));
    // Accepting everything keeps the insertion and really removes the deleted word, so the plain
    // text is "Un mot" with neither mark left to list.
    QTest::mouseClick(visibleChild<QPushButton>(*panel, QStringLiteral("writerAcceptAll")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(editor->document()->toPlainText(), QStringLiteral("Un mot"));
    EXPECT_TRUE(panel->changes().isEmpty());
    // Saved as any edit.
    uiClock().advance(WriterPage::kTextDelayMs);
    EXPECT_EQ(richtext::documentFromStored(suite.library().getDoc(page->documentId())->content).node->textContent(), QStringLiteral("Un mot"));
    // Tracking belongs to the open page.
    const QString id = page->documentId();
    suite.router().push(QStringLiteral("/dashboard"));
    WriterPage *again = open(id);
    EXPECT_FALSE(again->editor()->tracking());
}

TEST_F(WriterReviewTest, RestoreAVersionThenUndo)
{
    WriterPage *page = openWith({QStringLiteral("premier jet")});
    RichTextEditor *editor = page->editor();
    auto *more = page->findChild<QMenu *>(QStringLiteral("writerMoreMenu"));
    more->findChild<QAction *>(QStringLiteral("writerSaveVersionAction"))->trigger();
    ASSERT_EQ(versions().count(page->documentId()), 1);
    QTextCursor end(editor->document());
    end.movePosition(QTextCursor::End);
    editor->setTextCursor(end);
    // The saved version holds "premier jet", two words, and the document now has three. The panel
    // must therefore still say "2 mots", taken from the version and not from the current text.
    QTest::keyClicks(editor, QStringLiteral(" revu"));

    QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerHistoryButton")), Qt::LeftButton);
    drainEvents();
    HistoryPanel *panel = page->review()->historyPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(visibleChild<QLabel>(*panel, QStringLiteral("versionMeta"))->text(), QStringLiteral("À l'instant · 2 mots"));
    QString asked;
    // This answerer refuses and records the question, so the text must stay as it is. It holds a
    // reference to the local `asked`, and the second answerer, which captures nothing, replaces it
    // before the test ends.
    suite.dialogs().setAnswerer([&](const QString &question) {
        asked = question;
        return false;
    });
    QTest::mouseClick(visibleChild<QToolButton>(*panel, QStringLiteral("versionRestore")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(asked, QStringLiteral("Restaurer la version \"À l'instant\" ?\nLe contenu actuel sera remplacé."));
    EXPECT_EQ(editor->document()->toPlainText(), QStringLiteral("premier jet revu"));

    suite.dialogs().setAnswerer([](const QString &) { return true; });
    QTest::mouseClick(visibleChild<QToolButton>(*panel, QStringLiteral("versionRestore")), Qt::LeftButton);
    drainEvents();
    // A second pass lets through whatever the first one queued, before the text and the "restored"
    // label are checked.
    drainEvents();
    EXPECT_EQ(editor->document()->toPlainText(), QStringLiteral("premier jet"));
    EXPECT_TRUE(visibleChild<QLabel>(*panel, QStringLiteral("versionRestored")));
    uiClock().advance(WriterPage::kTextDelayMs);
    EXPECT_EQ(richtext::documentFromStored(suite.library().getDoc(page->documentId())->content).node->textContent(), QStringLiteral("premier jet"));

    editor->setFocus();
    // One Ctrl+Z must bring back the full text, so a restore has to enter the undo history as a
    // single step and must not reset the document, which would clear that history.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->document()->toPlainText(), QStringLiteral("premier jet revu"));
}

TEST_F(WriterReviewTest, AutomaticVersionOnlyWhileTheTextChanges)
{
    WriterPage *page = openWith({QStringLiteral("deux mots")});
    // One minute on the test clock is enough for the first automatic version of a new text. The
    // next 200 minutes pass without an edit and must add nothing, or an idle page would fill its
    // history with copies.
    uiClock().advance(60'000);
    ASSERT_EQ(versions().count(page->documentId()), 1);
    EXPECT_TRUE(versions().getDocVersions(page->documentId()).first().isAutomatic());
    uiClock().advance(200 * 60'000);
    EXPECT_EQ(versions().count(page->documentId()), 1);
}

TEST_F(WriterReviewTest, ReviewTabNameSignsComments)
{
    WriterPage *page = openWith({QStringLiteral("Bonjour le monde")});
    showTab(page, 5);
    auto *author = visibleChild<QLineEdit>(*page, QStringLiteral("writerAuthorField"));
    ASSERT_TRUE(author);
    // The field starts empty and shows only its placeholder. In that state comments are signed
    // "Marie Curie", as the first test checks; a typed name takes over for those that follow.
    EXPECT_EQ(author->placeholderText(), QStringLiteral("Nom du rédacteur"));
    QTest::keyClicks(author, QStringLiteral("Relecteur"));
    QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerRibbonTracking")), Qt::LeftButton);
    // The ribbon button and the editor must agree: the click switches tracking on, and the button
    // then shows as checked.
    EXPECT_TRUE(page->editor()->tracking());
    EXPECT_TRUE(visibleChild<QToolButton>(*page, QStringLiteral("writerRibbonTracking"))->isChecked());
    select(page->editor(), 0, 7);
    comment(page, QStringLiteral("Salut"));
    EXPECT_EQ(comments().getDocComments(page->documentId()).first().author, QStringLiteral("Relecteur"));
}

} // namespace
} // namespace writer

namespace writer {
namespace {

// Produces images for a person to look at and compares nothing. It runs only when the environment
// variable names a folder, and otherwise reports itself as skipped.
TEST_F(WriterReviewTest, ScreenshotsOfTheReviewPanels)
{
    const QString shots = qEnvironmentVariable("NIMBEO_WRITER_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_WRITER_SHOTS not set";
    window.resize(1280, 800);
    for (const QString &lang : {QStringLiteral("fr"), QStringLiteral("en")})
        for (bool dark : {false, true}) {
            // English is taken in the light theme only, which leaves three rounds: French light,
            // French dark and English light. With three images each, a run writes nine files.
            if (lang == QLatin1String("en") && dark)
                continue;
            suite.language().setLang(lang);
            frame::theme::apply(*qApp, dark);
            WriterPage *page = openWith({QStringLiteral("Rapport annuel de l'association"),
                                         QStringLiteral("Cette année, nous avons ouvert deux nouveaux ateliers et accueilli plus de trois cents membres."),
                                         QStringLiteral("Le budget reste équilibré grâce au soutien de nos partenaires locaux.")});
            RichTextEditor *editor = page->editor();
            // The first paragraph has 31 characters and its break takes one, so the second starts
            // at 32. Positions 45 to 85 are its characters 13 to 53, "nous avons ouvert deux
            // nouveaux ateliers". Changing the sample text means counting these again.
            select(editor, 45, 85);
            comment(page, QStringLiteral("Preciser les lieux des ateliers"));
            QTest::mouseClick(visibleChild<QPushButton>(*page->review()->commentsPanel(), QStringLiteral("commentReply")), Qt::LeftButton);
            drainEvents();
            QTest::keyClicks(visibleChild<QPlainTextEdit>(*page->review()->commentsPanel(), QStringLiteral("commentField")), QStringLiteral("Lyon et Grenoble"));
            QTest::keyClick(visibleChild<QPlainTextEdit>(*page->review()->commentsPanel(), QStringLiteral("commentField")), Qt::Key_Return, Qt::ControlModifier);
            // The third paragraph starts at 128, after 32 + 95 characters and one break, so this
            // selects "équilibré".
            select(editor, 144, 153);
            comment(page, QStringLiteral("Chiffre a verifier avec la tresoriere"));
            drainEvents();
            // A short wait in real time, apart from the test clock, gives the window a chance to
            // paint before it is grabbed.
            QTest::qWait(50);
            window.grab().save(shots + QStringLiteral("/comments-%1-%2.png").arg(lang, dark ? QStringLiteral("dark") : QStringLiteral("light")));

            page->review()->setTracking(true);
            // 32 + 75 gives 107. Adding comments inserted no text, so positions counted on the
            // sample still hold here. After the tracked typing they no longer would, and the next
            // step goes to the end of the document instead.
            select(editor, 107, 112); // "trois"
            QTest::keyClicks(editor, QStringLiteral("quatre"));
            QTextCursor end(editor->document());
            end.movePosition(QTextCursor::End);
            editor->setTextCursor(end);
            // Eight presses cover " locaux." with its leading space and full stop.
            for (int i = 0; i < 8; ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, QStringLiteral(" fideles."));
            // Tracking is already on, so the first click turns it off and the second turns it on
            // again. Switching it on from this button is what brings up the changes panel.
            QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerTrackButton")), Qt::LeftButton);
            QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerTrackButton")), Qt::LeftButton);
            drainEvents();
            QTest::qWait(50);
            window.grab().save(shots + QStringLiteral("/changes-%1-%2.png").arg(lang, dark ? QStringLiteral("dark") : QStringLiteral("light")));

            // Saved first so that the history panel has at least one row to show.
            page->review()->saveManualVersion();
            uiClock().advance(60'000);
            QTest::mouseClick(visibleChild<QToolButton>(*page, QStringLiteral("writerHistoryButton")), Qt::LeftButton);
            showTab(page, 5);
            drainEvents();
            QTest::qWait(50);
            window.grab().save(shots + QStringLiteral("/history-%1-%2.png").arg(lang, dark ? QStringLiteral("dark") : QStringLiteral("light")));
            // Leaving the page ends the round, and the next one opens a new document under its own
            // language and theme.
            suite.router().push(QStringLiteral("/dashboard"));
            QApplication::processEvents();
        }
    // The theme is applied to the application object, which outlives this test, so the light theme
    // is put back, along with the French that other tests expect in their labels.
    frame::theme::apply(*qApp, false);
    suite.language().setLang(QStringLiteral("fr"));
}

} // namespace
} // namespace writer
