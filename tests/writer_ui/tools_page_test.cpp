// The Writer's editing tools on the page: find and replace, links.
#include "writer_page_fixture.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/common/richtext/model/html_writer.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/writer/ui/workspace/find_bar.h"
#include "suite/writer/ui/workspace/link_dialog.h"
#include "support/ui_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTest>
#include <QToolButton>

using namespace richtext;
using namespace writer;

namespace {

// Drives the editing tools through a real Writer page: keys and clicks go to the widgets, and
// results are read back from the editor's tree, the selection and the labels. The tests load HTML
// with openWith(), and those about searching then call openFind(). Widgets are looked up by object
// name, so renaming one in the product code breaks these tests.
class WriterToolsTest : public WriterPageFixture
{
protected:
    // The tree is set after the page has opened, so it replaces whatever a new document starts
    // with. The focus then goes to the editor, because the shortcuts under test are sent there.
    WriterPage *openWith(const QString &html)
    {
        WriterPage *page = openNew();
        page->editor()->setTree(parseHtml(html));
        page->editor()->setFocus();
        return page;
    }
    // Ctrl+H opens the bar with the replace part, Ctrl+F without it. The visibility check is an
    // EXPECT because gtest's ASSERT macros work only in functions that return void. The bar is
    // returned even when that check fails.
    FindBar *openFind(WriterPage *page, bool replace)
    {
        QTest::keyClick(page->editor(), replace ? Qt::Key_H : Qt::Key_F, Qt::ControlModifier);
        auto *bar = child<FindBar>(page, "writerFindBar");
        EXPECT_TRUE(bar && bar->isVisible());
        return bar;
    }
    // There is no null check: the name must belong to a QLabel that already exists under the page.
    static QString label(WriterPage *page, const char *name)
    {
        return page->findChild<QLabel *>(QLatin1String(name))->text();
    }
};

// A match has to lie within one run of formatting, and the counter, the selection and the buttons
// follow the list of matches. Ignoring case, "le" occurs three times: in the bold start, in
// "LEçon" and in the italic "le".
TEST_F(WriterToolsTest, FindStaysInsideOneRunOfFormatting)
{
    WriterPage *page = openWith(QStringLiteral("<p><strong>le</strong>cture et LEçon, <em>le</em> reste</p>"));
    FindBar *bar = openFind(page, false);
    QTest::keyClicks(bar->findField(), QStringLiteral("le"));
    ASSERT_EQ(bar->matches().size(), 3);
    EXPECT_EQ(label(page, "writerFindCounter"), QStringLiteral("1 / 3"));
    EXPECT_EQ(page->editor()->textCursor().selectedText(), QStringLiteral("le"));
    // The first match is selected while the text is being typed, with no Return needed; it starts
    // at position 0, in the bold run.
    EXPECT_EQ(page->editor()->textCursor().selectionStart(), 0);

    // "lec" runs from the bold "le" into the plain "cture": not found.
    QTest::keyClick(bar->findField(), Qt::Key_C);
    // "LEçon" is no match either, so ç does not count as c even while case is ignored.
    EXPECT_TRUE(bar->matches().isEmpty());
    EXPECT_EQ(label(page, "writerFindCounter"), QStringLiteral("Aucun"));
    EXPECT_FALSE(page->findChild<QToolButton *>(QStringLiteral("writerFindNext"))->isEnabled());

    // Backspace brings the search back to "le" with its three matches, so the drop to two comes
    // from the case option alone.
    QTest::keyClick(bar->findField(), Qt::Key_Backspace);
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("writerFindCase")), Qt::LeftButton);
    EXPECT_EQ(bar->matches().size(), 2) << "the case option leaves LEçon out";
    // The current match is 1 of 2, so going back one step must land on 2; the plain Return after
    // it wraps forward from 2 to 1.
    QTest::keyClick(bar->findField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(label(page, "writerFindCounter"), QStringLiteral("2 / 2")) << "previous wraps around";
    QTest::keyClick(bar->findField(), Qt::Key_Return);
    EXPECT_EQ(label(page, "writerFindCounter"), QStringLiteral("1 / 2"));
    QTest::keyClick(bar->findField(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
}

// Replacing writes the new text in the formatting of the match it replaces. The three matches
// differ in look or case: a bold one, a plain one and one in capitals.
TEST_F(WriterToolsTest, ReplaceKeepsTheLookAndReplaceAllIsOneUndoStep)
{
    WriterPage *page = openWith(QStringLiteral("<p><strong>chat</strong> noir, chat blanc, CHAT gris</p>"));
    FindBar *bar = openFind(page, true);
    EXPECT_EQ(label(page, "writerFindTitle"), QStringLiteral("Rechercher & Remplacer"));
    QTest::keyClicks(bar->findField(), QStringLiteral("chat"));
    QTest::keyClicks(bar->replaceField(), QStringLiteral("chien"));
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("writerReplaceOne")), Qt::LeftButton);
    EXPECT_EQ(toHtml(page->editor()->tree()), QStringLiteral("<p><strong>chien</strong> noir, chat blanc, CHAT gris</p>"));
    // After one replacement the search has run again: two matches are left, and the next of them
    // is already the current one.
    EXPECT_EQ(label(page, "writerFindCounter"), QStringLiteral("1 / 2"));

    // An empty replacement is allowed and deletes the matches. Just the words go, which leaves two
    // spaces in a row in the expected text.
    bar->replaceField()->clear();
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("writerReplaceAll")), Qt::LeftButton);
    EXPECT_EQ(page->editor()->text(), QStringLiteral("chien noir,  blanc,  gris"));
    EXPECT_TRUE(bar->matches().isEmpty());
    // A single undo has to bring back both deleted words, "CHAT" in its capitals too, while the
    // earlier single replacement "chien" stays. That shows Replace All as one step, separate from
    // the one before it.
    ASSERT_TRUE(page->editor()->undoStep());
    EXPECT_EQ(page->editor()->text(), QStringLiteral("chien noir, chat blanc, CHAT gris"));
}

// Follows one link through its life: refused address, insertion, editing from a caret inside it,
// removal. The stages build on each other, so the order matters.
TEST_F(WriterToolsTest, LinkDialogAddsTheSecureSchemeAndRefusesScripts)
{
    WriterPage *page = openWith(QStringLiteral("<p>voir le site ici</p>"));
    QTextCursor words = page->editor()->textCursor();
    // Positions 5 to 12 cover "le site" in "voir le site ici": four letters and a space come
    // before it, and it is seven characters long.
    words.setPosition(5);
    words.setPosition(12, QTextCursor::KeepAnchor);
    page->editor()->setTextCursor(words);
    QTest::keyClick(page->editor(), Qt::Key_K, Qt::ControlModifier);
    auto *dialog = page->findChild<LinkDialog *>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Insérer un lien"));
    QTest::keyClicks(dialog->addressField(), QStringLiteral("javascript:alert(1)"));
    QTest::keyClick(dialog->addressField(), Qt::Key_Return);
    // A refused address leaves the dialog open with its error label showing and the text
    // untouched, so the same dialog can be used again for the next address.
    EXPECT_TRUE(page->findChild<QLabel *>(QStringLiteral("writerLinkError"))->isVisible());
    EXPECT_EQ(toHtml(page->editor()->tree()), QStringLiteral("<p>voir le site ici</p>"));

    dialog->addressField()->setText(QStringLiteral("exemple.fr"));
    dialog->newTabBox()->setChecked(true);
    QTest::keyClick(dialog->addressField(), Qt::Key_Return);
    drainEvents();
    // A dialog that was merely hidden would still be found as a child of the page. It has to be
    // gone, or the next lookup could return this old one instead of the dialog opened for editing.
    EXPECT_FALSE(page->findChild<LinkDialog *>());
    const QString linked = toHtml(page->editor()->tree());
    // The HTML is checked in pieces, so the order of the attributes and further attributes on the
    // link do not matter.
    EXPECT_TRUE(linked.contains(QStringLiteral("href=\"https://exemple.fr\""))) << linked.toStdString();
    EXPECT_TRUE(linked.contains(QStringLiteral("target=\"_blank\""))) << linked.toStdString();
    EXPECT_TRUE(linked.contains(QStringLiteral(">le site</a>"))) << linked.toStdString();

    // With the caret inside, the dialog edits that whole link; mailto: stays as typed.
    QTextCursor inside = page->editor()->textCursor();
    // Position 7 is the space in "le site", inside the link. setPosition() without KeepAnchor
    // drops the selection, so the dialog has to find the extent of the link from the caret alone.
    inside.setPosition(7);
    page->editor()->setTextCursor(inside);
    // The link button sits on tab 1, and a ribbon tab's widgets are built when the tab is first
    // shown.
    showTab(page, 1);
    QTest::mouseClick(child<QToolButton>(page, "writerInsertLink"), Qt::LeftButton);
    dialog = page->findChild<LinkDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Modifier le lien"));
    EXPECT_EQ(dialog->addressField()->text(), QStringLiteral("https://exemple.fr"));
    EXPECT_TRUE(dialog->newTabBox()->isChecked());
    dialog->addressField()->setText(QStringLiteral("mailto:marie@example.org"));
    dialog->newTabBox()->setChecked(false);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("writerLinkApply")), Qt::LeftButton);
    drainEvents();
    const QString edited = toHtml(page->editor()->tree());
    EXPECT_TRUE(edited.contains(QStringLiteral("href=\"mailto:marie@example.org\""))) << edited.toStdString();
    EXPECT_FALSE(edited.contains(QStringLiteral("_blank"))) << edited.toStdString();
    EXPECT_TRUE(edited.contains(QStringLiteral(">le site</a>"))) << edited.toStdString();

    // Again there is just a caret and no selection, yet removal must take the link off both words
    // and leave the paragraph exactly as it was at the start.
    page->editor()->setTextCursor(inside);
    QTest::keyClick(page->editor(), Qt::Key_K, Qt::ControlModifier);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("writerLinkRemove")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(toHtml(page->editor()->tree()), QStringLiteral("<p>voir le site ici</p>"));
}

// The case commands rewrite text across a change of formatting, so the bold run must keep its
// borders. The selection has to survive too, since the second command is triggered without
// selecting again.
TEST_F(WriterToolsTest, CaseMenuChangesTheSelectionAndKeepsItsLook)
{
    WriterPage *page = openWith(QStringLiteral("<p>l'<strong>été</strong> à paris</p>"));
    QTextCursor all = page->editor()->textCursor();
    all.select(QTextCursor::Document);
    page->editor()->setTextCursor(all);
    auto *menu = child<QToolButton>(page, "writerChangeCase")->menu();
    ASSERT_TRUE(menu);
    // An ASSERT, because the menu entries are then read by index, up to 5.
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Première Lettre de chaque mot"));
    // A letter after an apostrophe counts as the start of a word: "l'été" becomes "L'Été",
    // although the apostrophe and the "é" lie in different runs.
    menu->actions()[2]->trigger();
    EXPECT_EQ(toHtml(page->editor()->tree()), QStringLiteral("<p>L'<strong>Été</strong> À Paris</p>"));
    // Entry 5 strips the accents and leaves the case alone: "Été" becomes "Ete" and "À" becomes
    // "A".
    menu->actions()[5]->trigger();
    EXPECT_EQ(toHtml(page->editor()->tree()), QStringLiteral("<p>L'<strong>Ete</strong> A Paris</p>"));
    EXPECT_EQ(page->editor()->textCursor().selectedText(), QStringLiteral("L'Ete A Paris"));
    // One undo takes back the accent change alone; the capitals from the command before it remain.
    ASSERT_TRUE(page->editor()->undoStep());
    EXPECT_EQ(page->editor()->text(), QStringLiteral("L'Été À Paris"));
}

// The painter picks up the look at the caret, stays armed until a mouse release finds a selection,
// applies the look there and switches itself off. Both the character formatting and the
// paragraph's alignment are carried over.
TEST_F(WriterToolsTest, FormatPainterPutsTheCaretLookOnTheNextSelection)
{
    WriterPage *page = openWith(QStringLiteral(
        "<p style=\"text-align: center\"><strong><em>beau</em></strong> texte</p><p><u>autre</u> ligne <a href=\"https://a.org\">lien</a></p>"));
    RichTextEditor *editor = page->editor();
    QTextCursor caret = editor->textCursor();
    // Position 2 is in the middle of "beau", which is bold and italic in a centred paragraph.
    caret.setPosition(2);
    editor->setTextCursor(caret);
    auto *painter = child<QToolButton>(page, "writerFormatPainter");
    QTest::mouseClick(painter, Qt::LeftButton);
    EXPECT_TRUE(painter->isChecked());

    // A release with nothing selected keeps the painter armed.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->caretRect().center());
    EXPECT_TRUE(painter->isChecked());

    const int second = editor->document()->findBlockByNumber(1).position();
    // These two cursors only serve to turn document positions into points in the viewport; the
    // editor's own caret stays where it is.
    QTextCursor from(editor->document()), to(editor->document());
    from.setPosition(second);
    to.setPosition(second + 16); // "autre ligne lien"
    const QPoint start = editor->caretRect(from).center(), end = editor->caretRect(to).center();
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, start);
    // The move event is built by hand so that it reports the left button as held, which makes it a
    // drag and not a hover. Its own button is NoButton, since a move presses nothing.
    QMouseEvent drag(QEvent::MouseMove, end, editor->viewport()->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &drag);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, {}, end);
    EXPECT_FALSE(painter->isChecked());
    const QString html = toHtml(editor->tree());
    // The painted look replaces the old one instead of adding to it, so the underline of "autre"
    // must be gone. The link keeps its address.
    EXPECT_TRUE(html.contains(QStringLiteral("<p style=\"text-align: center\"><strong><em>autre ligne </em></strong>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://a.org\""))) << "the link stays: " << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<u>"))) << html.toStdString();
}

// The page is opened in French and switched afterwards, so the case menu must take on new texts,
// and the find bar and link dialog opened later must come up in English.
TEST_F(WriterToolsTest, ToolsSpeakEnglishAfterTheLanguageChanges)
{
    WriterPage *page = openWith(QStringLiteral("<p>texte</p>"));
    suite.language().setLang(QStringLiteral("en"));
    drainEvents();
    FindBar *bar = openFind(page, true);
    EXPECT_EQ(label(page, "writerFindTitle"), QStringLiteral("Find & Replace"));
    EXPECT_EQ(bar->findField()->placeholderText(), QStringLiteral("Find…"));
    EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("writerFindCase"))->toolTip(), QStringLiteral("Match case"));
    EXPECT_EQ(child<QToolButton>(page, "writerChangeCase")->menu()->actions()[0]->text(), QStringLiteral("UPPERCASE"));
    QTest::keyClick(page->editor(), Qt::Key_K, Qt::ControlModifier);
    auto *dialog = page->findChild<LinkDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Insert link"));
    EXPECT_EQ(dialog->newTabBox()->text(), QStringLiteral("Open in a new tab"));
    // Back to French, the language in which the other tests expect their texts.
    suite.language().setLang(QStringLiteral("fr"));
}

// Writes pictures for a person to look at and checks nothing itself. It runs only when the
// environment variable names a folder, which must exist already because QPixmap::save() creates
// none.
TEST_F(WriterToolsTest, ScreenshotsOfTheTools)
{
    const QString shots = qEnvironmentVariable("NIMBEO_WRITER_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_WRITER_SHOTS not set";
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        WriterPage *page = openWith(QStringLiteral("<h1>Rapport</h1><p>Le chat dort. Le <strong>chat</strong> mange.</p>"));
        FindBar *bar = openFind(page, true);
        QTest::keyClicks(bar->findField(), QStringLiteral("chat"));
        QTest::qWait(100);
        window.grab().save(shots + (dark ? "/find-dark.png" : "/find-light.png"));
        // The bar is closed first so that it does not appear in the picture of the link dialog.
        bar->close();
        QTest::keyClick(page->editor(), Qt::Key_K, Qt::ControlModifier);
        // The refused address keeps the dialog open with its error, which is the state to be
        // pictured. Should the dialog be destroyed during the wait, the QPointer turns null and
        // the delete below does nothing.
        QPointer<LinkDialog> dialog = page->findChild<LinkDialog *>();
        QTest::keyClicks(dialog->addressField(), QStringLiteral("javascript:x"));
        QTest::keyClick(dialog->addressField(), Qt::Key_Return);
        QTest::qWait(100);
        window.grab().save(shots + (dark ? "/link-dark.png" : "/link-light.png"));
        delete dialog;
    }
    // The theme belongs to the whole application, so the light one is put back for the tests that
    // run later.
    frame::theme::apply(*qApp, false);
}

} // namespace
