// The reference tools on the Writer page: footnotes inserted from the ribbon, listed under
// the text, numbered by the order of their references and kept with the document; the
// equation dialog.
#include "writer_page_fixture.h"
#include "suite/common/richtext/editor/document_numbers.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/common/richtext/editor/atom_renderer.h"
#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/writer/model/references/citations_store.h"
#include "suite/writer/ui/references/bookmarks_panel.h"
#include "suite/writer/ui/references/citations_panel.h"
#include "suite/writer/ui/references/contents_panel.h"
#include "suite/writer/ui/references/equation_dialog.h"
#include "suite/writer/ui/layout/desk_view.h"
#include "suite/writer/ui/references/reference_tools.h"
#include "suite/writer/ui/writer_texts.h"
#include "suite/writer/ui/references/footnote_list.h"
#include "support/ui_test.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextBlock>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace richtext;
using namespace writer;
using namespace Qt::StringLiterals;

namespace {

// Works on the notes through the widgets and reads them back from three places: texts() from the
// list under the page, shownNumbers() from the numbering of the document, and stored() from the
// library record. The tests compare these after each change, since all three have to agree on
// order and numbers. The ribbon has to show the Insert tab, through showTab(page, 1), before
// addNote is called.
class WriterFootnotesTest : public WriterPageFixture
{
protected:
    // Types a word, then inserts a note from the Insert tab and gives it a text.
    void addNote(WriterPage *page, const QString &word, const QString &text)
    {
        // The word is typed at the caret, so successive calls put their references one after
        // another in the text.
        page->editor()->setFocus();
        QTest::keyClicks(page->editor(), word);
        QTest::mouseClick(child<QToolButton>(page, "writerInsertFootnote"), Qt::LeftButton);
        // The list under the text is read only after the pending events have run, so that it has
        // its row for the new note.
        drainEvents();
        // The entries follow the order of the references, so the last one is the new note only
        // while notes are added at the end of the text. A note inserted further up would make this
        // pick the wrong field.
        const QList<FootnoteEntry> entries = page->footnotes()->entries();
        QLineEdit *field = page->footnotes()->textField(entries.last().id);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its own checks.
        ASSERT_TRUE(field && field->isVisible());
        QTest::keyClicks(field, text);
    }
    // Goes from each id to the position of its reference and from there to the number, which is
    // the way round that shows whether the numbering still matches the text after an edit.
    static QStringList shownNumbers(WriterPage *page)
    {
        QStringList out;
        DocumentNumbers &numbers = DocumentNumbers::of(page->editor()->document());
        for (const QString &id : numbers.footnoteIds())
            out << QString::number(numbers.footnoteNumber(numbers.footnotePosition(id)));
        return out;
    }
    // One string per note, the number and its text joined by a space. A note without text
    // therefore gives "1 " with the space kept.
    static QStringList texts(WriterPage *page)
    {
        QStringList out;
        for (const FootnoteEntry &entry : page->footnotes()->entries())
            out << QString::number(entry.number) + u' ' + entry.text;
        return out;
    }
    // A record without the field gives an empty array, so the size can be tested directly.
    QJsonArray stored(const QString &id) { return suite.library().getDoc(id)->field(QLatin1String("footnotes")).toArray(); }
};

TEST_F(WriterFootnotesTest, DeletingANoteRenumbersTheListAndTheText)
{
    WriterPage *page = openNew();
    showTab(page, 1);
    addNote(page, u"Un"_s, u"Premiere"_s);
    addNote(page, u" deux"_s, u"Deuxieme"_s);
    addNote(page, u" trois"_s, u"Troisieme"_s);
    EXPECT_EQ(texts(page), (QStringList{u"1 Premiere"_s, u"2 Deuxieme"_s, u"3 Troisieme"_s}));
    EXPECT_TRUE(visibleChild<QLabel>(*page->card(), u"writerFootnotesHeading"_s));

    // The id is taken before the removal, because positions in the list shift once a note is gone.
    const QString second = page->footnotes()->entries()[1].id;
    // The remove button carries the same name in every row, so it is looked for inside the row
    // that holds this note's own text field.
    QTest::mouseClick(page->footnotes()->textField(second)->parentWidget()->findChild<QToolButton *>(u"writerFootnoteRemove"_s),
                      Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(texts(page), (QStringList{u"1 Premiere"_s, u"2 Troisieme"_s}));
    EXPECT_EQ(shownNumbers(page), (QStringList{u"1"_s, u"2"_s})) << "the reference that showed 3 shows 2";
    // U+FFFC is the character that Qt puts in the plain text for an embedded object. Finding it
    // after "deux" would mean that the reference stayed behind when its note was removed.
    EXPECT_FALSE(page->editor()->toPlainText().contains(u"deux\uFFFC"_s));

    uiClock().advance(WriterPage::kTextDelayMs);
    const QJsonArray saved = stored(page->documentId());
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1][u"text"_s].toString(), u"Troisieme"_s);
    // The third note has moved up, and the record must hold its new number rather than the one it
    // was created with.
    EXPECT_EQ(saved[1][u"number"_s].toInt(), 2);
    // The stored text carries the numbers it shows.
    const QString content = QString::fromUtf8(QJsonDocument(suite.library().getDoc(page->documentId())->content.toObject()).toJson());
    // toJson indents by default and writes a space after the colon, and the searched text relies
    // on that form.
    EXPECT_FALSE(content.contains(u"\"number\": 3"_s));
}

TEST_F(WriterFootnotesTest, BackspaceOverAReferenceRenumbersTheRestAndUndoBringsItBack)
{
    WriterPage *page = openNew();
    showTab(page, 1);
    addNote(page, u"Un"_s, u"A"_s);
    addNote(page, u" deux"_s, u"B"_s);
    addNote(page, u" trois"_s, u"C"_s);
    // The caret goes just after the first reference: "Un" + the reference.
    QTextCursor caret = page->editor()->textCursor();
    // Position 3 counts two letters and one character for the reference, so Backspace takes away
    // the reference and leaves "Un" whole.
    caret.setPosition(3);
    page->editor()->setTextCursor(caret);
    page->editor()->setFocus();
    QTest::keyClick(page->editor(), Qt::Key_Backspace);
    drainEvents();
    EXPECT_EQ(texts(page), (QStringList{u"1 B"_s, u"2 C"_s}));
    EXPECT_EQ(shownNumbers(page), (QStringList{u"1"_s, u"2"_s}));

    // A note put before the others takes its place in the order; none shares a number.
    caret.setPosition(0);
    page->editor()->setTextCursor(caret);
    // With the caret at position 0 the new reference comes before all the others. It gets number 1
    // with an empty text, and B and C move to 2 and 3.
    QTest::mouseClick(child<QToolButton>(page, "writerInsertFootnote"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(texts(page), (QStringList{u"1 "_s, u"2 B"_s, u"3 C"_s}));

    // Two steps are undone: the first takes out the note just inserted, the second restores the
    // reference removed by Backspace. Note A must return with its text although its row had left
    // the list in between.
    ASSERT_TRUE(page->editor()->undoStep());
    ASSERT_TRUE(page->editor()->undoStep());
    drainEvents();
    EXPECT_EQ(texts(page), (QStringList{u"1 A"_s, u"2 B"_s, u"3 C"_s})) << "the text comes back with its reference";
}

TEST_F(WriterFootnotesTest, TextsComeBackWhenTheDocumentIsOpenedAgain)
{
    WriterPage *page = openNew();
    // The id is read while the page still exists, as it is needed after the page has been left.
    const QString id = page->documentId();
    showTab(page, 1);
    addNote(page, u"Un"_s, u"Source : archives"_s);
    addNote(page, u" deux"_s, u"Voir plus bas"_s);
    // No time passes on the clock before this change of route, so the notes can reach the record
    // only through the save made on leaving.
    suite.router().push(u"/documents"_s);
    drainEvents();

    WriterPage *again = open(id);
    ASSERT_TRUE(again);
    drainEvents();
    EXPECT_EQ(texts(again), (QStringList{u"1 Source : archives"_s, u"2 Voir plus bas"_s}));
    EXPECT_TRUE(again->footnotes()->isVisible());
}

TEST_F(WriterFootnotesTest, ListIsHiddenWithoutNotes)
{
    WriterPage *page = openNew();
    drainEvents();
    // The hidden list goes with an empty field in the record: opening a document must not store
    // notes it does not have.
    EXPECT_FALSE(page->footnotes()->isVisible());
    EXPECT_FALSE(suite.library().getDoc(page->documentId())->field(QLatin1String("footnotes")).toArray().size());
}

} // namespace

namespace {

using WriterEquationTest = WriterPageFixture;

// The dialog does not block, so the click returns at once and the dialog can be found as a child
// of the page. The result is null when none was opened.
EquationDialog *openEquationDialog(WriterPageFixture &, WriterPage *page)
{
    QTest::mouseClick(page->findChild<QToolButton *>(u"writerTool_equation"_s), Qt::LeftButton);
    return page->findChild<EquationDialog *>();
}

// Searches the top-level blocks from the end, so an equation nested inside another block is not
// found. Without a match it returns an empty node, whose missing attributes make the comparisons
// fail without a crash.
Node lastEquation(WriterPage *page)
{
    const Node doc = page->editor()->tree();
    for (qsizetype i = doc.content.size() - 1; i >= 0; --i)
        if (doc.content[i].type == QLatin1String("equation"))
            return doc.content[i];
    return {};
}

TEST_F(WriterEquationTest, DialogPreviewsExamplesAndInserts)
{
    WriterPage *page = openNew();
    showTab(page, 1);
    EquationDialog *dialog = openEquationDialog(*this, page);
    ASSERT_TRUE(dialog);
    // The dialog opens with a formula already in the field, so it has something to preview from
    // the start.
    EXPECT_EQ(dialog->field()->toPlainText(), u"E = mc^2"_s);
    EXPECT_TRUE(dialog->blockMode());
    QList<QPushButton *> examples;
    for (QPushButton *b : dialog->findChildren<QPushButton *>(u"writerEquationExample"_s))
        examples << b;
    // Asserted before the index is used: the fourth example below is read without any further
    // range check.
    ASSERT_EQ(examples.size(), 10);
    QTest::mouseClick(examples[3], Qt::LeftButton);
    EXPECT_EQ(dialog->field()->toPlainText(), u"\\sum_{n=1}^{\\infty} \\frac{1}{n^2}"_s);

    // An empty field disables the button and a single valid formula enables it again, so the state
    // follows every change of the text.
    dialog->field()->clear();
    EXPECT_FALSE(dialog->insertButton()->isEnabled()) << "nothing to insert";
    QTest::keyClicks(dialog->field(), u"\\sqrt{2}"_s);
    EXPECT_TRUE(dialog->insertButton()->isEnabled());
    dialog->findChild<QRadioButton *>(u"writerEquationInline"_s)->click();
    // The dialog is destroyed after insertion, and a plain pointer would not show it. The QPointer
    // turns null by itself, which the check after draining the events relies on.
    QPointer<EquationDialog> open = dialog;
    QTest::mouseClick(dialog->insertButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(open) << page->findChildren<EquationDialog *>().size();
    const Node equation = lastEquation(page);
    EXPECT_EQ(equation.attrs.value(u"latex"_s).toString(), u"\\sqrt{2}"_s);
    // The choice of the inline button must end up in the node, since the dialog starts in block
    // mode.
    EXPECT_FALSE(equation.attrs.value(u"block"_s).toBool());
}

TEST_F(WriterEquationTest, FaultyLatexShowsTheErrorAndCanStillBeInserted)
{
    WriterPage *page = openNew();
    showTab(page, 1);
    EquationDialog *dialog = openEquationDialog(*this, page);
    ASSERT_TRUE(dialog);
    // The closing brace of the second argument is missing, which makes the formula faulty while
    // leaving something to insert.
    dialog->field()->setPlainText(u"\\frac{a}{b"_s);
    // isVisibleTo asks whether the label would show along with the dialog, so the answer does not
    // depend on the dialog itself being on screen.
    EXPECT_TRUE(dialog->errorLabel()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->errorLabel()->text().isEmpty());
    EXPECT_TRUE(dialog->insertButton()->isEnabled());
    QTest::mouseClick(dialog->insertButton(), Qt::LeftButton);
    drainEvents();
    // The faulty source is kept exactly as typed, so the user can correct it later.
    EXPECT_EQ(lastEquation(page).attrs.value(u"latex"_s).toString(), u"\\frac{a}{b"_s);
    uiClock().advance(WriterPage::kTextDelayMs);
    // JSON doubles the backslash and the C++ literal doubles it once more, so the four backslashes
    // here stand for the single one in the formula.
    EXPECT_TRUE(QJsonDocument(suite.library().getDoc(page->documentId())->content.toObject()).toJson().contains("\\\\frac{a}{b"));
}

} // namespace

TEST_F(WriterEquationTest, ScreenshotsOfTheReferenceTools)
{
    // The variable names the directory for the images. Unless it is set the test is skipped, so an
    // ordinary run writes no files.
    const QString shots = qEnvironmentVariable("NIMBEO_WRITER_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_WRITER_SHOTS not set";
    window.resize(1280, 800);
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        WriterPage *page = openNew();
        showTab(page, 1);
        EquationDialog *dialog = openEquationDialog(*this, page);
        dialog->field()->setPlainText(u"f'(x) = \\lim_{h \\to 0} \\frac{f(x+h) - f(x)}{h}"_s);
        // Grabbing straight away could catch the old preview; running the event loop for a moment
        // lets the new formula be laid out and painted.
        QTest::qWait(50);
        window.grab().save(shots + (dark ? u"/equation-dark.png"_s : u"/equation-light.png"_s));
        dialog->field()->setPlainText(u"\\frac{a}{b"_s);
        QTest::qWait(50);
        window.grab().save(shots + (dark ? u"/equation-error-dark.png"_s : u"/equation-error-light.png"_s));
        // The dialog was neither accepted nor closed, so it is deleted here before the next round
        // opens a page and a dialog of its own.
        delete dialog;
    }
    // The theme belongs to the whole application and would otherwise stay dark for the tests that
    // follow.
    frame::theme::apply(*qApp, false);
}

namespace {

class WriterReferencesTest : public WriterPageFixture
{
protected:
    // The tree is handed over as stored JSON, so the page loads it as it would an existing
    // document instead of having it typed in.
    WriterPage *openWithBlocks(const QList<Node> &blocks)
    {
        WriterPage *page = openNew({{u"content"_s, makeNode(u"doc"_s, {}, blocks).toJson()}});
        drainEvents();
        return page;
    }
    static Node heading(int level, const QString &text)
    {
        return makeNode(u"heading"_s, {{u"level"_s, level}}, {makeText(text)});
    }
    static Node paragraph(const QString &text) { return makeNode(u"paragraph"_s, {}, {makeText(text)}); }
    // The tool name serves twice: with the prefix "writerTool_" it finds the ribbon button, and
    // alone it finds the panel. The tab given has to be the one that holds this button. The result
    // is null when there is no such panel or when it is of another class.
    template <class Panel>
    Panel *openPanel(WriterPage *page, int tab, const char *tool)
    {
        showTab(page, tab);
        QTest::mouseClick(child<QToolButton>(page, qPrintable(u"writerTool_"_s + QLatin1String(tool))), Qt::LeftButton);
        drainEvents();
        return qobject_cast<Panel *>(page->references()->panel(QLatin1String(tool)));
    }
    static QStringList labels(QWidget *panel, const QString &name)
    {
        drainEvents(); // rows added to a shown panel show on the next turn
        QStringList out;
        // Rows that are folded away or hidden keep their labels, so visibility within the panel is
        // what decides whether a text counts as shown.
        for (QLabel *label : panel->findChildren<QLabel *>(name))
            if (label->isVisibleTo(panel))
                out << label->text();
        return out;
    }
    // Walks the whole tree from the top, each node before its children, so the results come in
    // document order at any depth. The lambda is held in a std::function because it has to call
    // itself.
    static QList<Node> inlineNodes(WriterPage *page, const QString &type)
    {
        QList<Node> out;
        std::function<void(const Node &)> walk = [&](const Node &n) {
            if (n.type == type)
                out.append(n);
            for (const Node &c : n.content)
                walk(c);
        };
        walk(page->editor()->tree());
        return out;
    }
};

TEST_F(WriterReferencesTest, SourcesAreAddedCitedRemovedAndListedInTheBibliography)
{
    WriterPage *page = openWithBlocks({paragraph(u"Texte"_s)});
    auto *panel = openPanel<CitationsPanel>(page, 1, "citations");
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_TRUE(labels(panel, u"writerPanelEmpty"_s).join(u' ').contains(wt(u"noSources")));
    // With no sources there is nothing to list, so the button for the bibliography stays hidden.
    EXPECT_FALSE(panel->findChild<QPushButton *>(u"writerInsertBibliography"_s)->isVisible());

    QTest::mouseClick(panel->findChild<QPushButton *>(u"writerAddSource"_s), Qt::LeftButton);
    ASSERT_TRUE(panel->form()->isVisible());
    // The field is cleared before typing because keyClicks adds to what is there, and the year
    // comes filled in: typing 2020 alone would append it to the current year.
    const auto fill = [&](const char *name, const QString &text) {
        auto *edit = panel->findChild<QLineEdit *>(QLatin1String(name));
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    fill("writerSourceAuthors", u"Dupont, J."_s);
    // Authors without a title are not enough, so this first click must leave the store empty and
    // the form as it is.
    QTest::mouseClick(panel->findChild<QPushButton *>(u"writerSourceAdd"_s), Qt::LeftButton);
    EXPECT_TRUE(suite.citations().state().sources.isEmpty()) << "no title, no source";
    fill("writerSourceTitle", u"Titre"_s);
    fill("writerSourceYear", u"2020"_s);
    fill("writerSourcePublisher", u"Seuil"_s);
    QTest::mouseClick(panel->findChild<QPushButton *>(u"writerSourceAdd"_s), Qt::LeftButton);
    ASSERT_EQ(suite.citations().state().sources.size(), 1);
    EXPECT_TRUE(panel->findChild<QLineEdit *>(u"writerSourceTitle"_s)->text().isEmpty()) << "the form starts again";
    // After a source is added the fields are emptied, but the year goes back to the current one.
    // The second source below takes its year from there.
    EXPECT_EQ(panel->findChild<QLineEdit *>(u"writerSourceYear"_s)->text(), QString::number(QDate::currentDate().year()));
    fill("writerSourceTitle", u"Second"_s);
    QTest::mouseClick(panel->findChild<QPushButton *>(u"writerSourceAdd"_s), Qt::LeftButton);
    ASSERT_EQ(suite.citations().state().sources.size(), 2);
    const QStringList rows = labels(panel, u"writerSourceText"_s);
    ASSERT_EQ(rows.size(), 2);
    // The number in brackets is the place of the source in the list, and the label holds rich
    // text, so the markup is part of what is compared.
    EXPECT_TRUE(rows.last().startsWith(u"<b>[2]</b> Second"_s)) << rows.last().toStdString();

    // Cite the second source at the end of the text, then remove the first one.
    page->editor()->moveCursor(QTextCursor::End);
    // Each row has its own cite button, so index 1 belongs to the second source, and the citation
    // inserted at the caret carries the index 2.
    QTest::mouseClick(panel->findChildren<QPushButton *>(u"writerCiteSource"_s)[1], Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(inlineNodes(page, u"citation"_s).size(), 1);
    EXPECT_EQ(inlineNodes(page, u"citation"_s).first().attrs.value(u"index"_s).toInt(), 2);
    // Removing the first source moves the cited one from place 2 to place 1. The citation in the
    // text has to be renumbered, and its sourceId must still name the source that is left.
    QTest::mouseClick(panel->findChildren<QToolButton *>(u"writerRemoveSource"_s)[0], Qt::LeftButton);
    drainEvents();
    const Node citation = inlineNodes(page, u"citation"_s).first();
    EXPECT_EQ(citation.attrs.value(u"index"_s).toInt(), 1) << "the citation follows its source to its new place";
    EXPECT_EQ(citation.attrs.value(u"sourceId"_s).toString(), suite.citations().state().sources.first().id);

    page->editor()->moveCursor(QTextCursor::End);
    QTest::mouseClick(panel->findChild<QPushButton *>(u"writerInsertBibliography"_s), Qt::LeftButton);
    const Node doc = page->editor()->tree();
    // The bibliography was inserted at the end of the text, so its heading and its list are the
    // last two blocks. With fewer than two blocks this is negative, and the assertion stops the
    // test before the index is used.
    const qsizetype at = doc.content.size() - 2;
    ASSERT_GE(at, 0);
    EXPECT_EQ(doc.content[at].type, u"heading"_s);
    EXPECT_EQ(doc.content[at].textContent(), wt(u"bibliographyHeading"));
    EXPECT_EQ(doc.content[at + 1].type, u"orderedList"_s);
    // The second source has neither author nor publisher, and the line must close up around them:
    // number, title and year, with no stray separators.
    EXPECT_EQ(doc.content[at + 1].textContent(), u"1. Second. %1."_s.arg(QDate::currentDate().year()));
}

TEST_F(WriterReferencesTest, MarkingTheSelectionListsTheBookmarkAndLeadsBackToIt)
{
    WriterPage *page = openWithBlocks({paragraph(u"Un passage important du rapport"_s)});
    showTab(page, 1);
    // Nothing is selected yet, so this click must neither set a mark nor open the panel. The
    // button is called "bookmark", while the panel it opens goes by "bookmarks".
    QTest::mouseClick(child<QToolButton>(page, "writerTool_bookmark"), Qt::LeftButton);
    EXPECT_FALSE(page->references()->panel(u"bookmarks"_s)) << "an empty selection marks nothing";

    QTextCursor select(page->editor()->document());
    // "Un " takes positions 0 to 2, so the selection from 3 to 10 covers the seven letters of
    // "passage".
    select.setPosition(3);
    select.setPosition(10, QTextCursor::KeepAnchor);
    page->editor()->setTextCursor(select);
    QTest::mouseClick(child<QToolButton>(page, "writerTool_bookmark"), Qt::LeftButton);
    drainEvents();
    auto *panel = qobject_cast<BookmarksPanel *>(page->references()->panel(u"bookmarks"_s));
    ASSERT_TRUE(panel && panel->isVisible()) << "marking opens the panel";
    ASSERT_EQ(panel->entries().size(), 1);
    EXPECT_EQ(panel->entries().first().excerpt, u"passage"_s);
    // The label ends in seven generated characters that differ from run to run, so their form is
    // checked and not their value.
    EXPECT_TRUE(QRegularExpression(u"^Signet [0-9a-z]{7}$"_s).match(panel->entries().first().label).hasMatch());

    // The caret is moved to the end first; otherwise it would still be at the marked passage and
    // the jump would prove nothing.
    page->editor()->moveCursor(QTextCursor::End);
    QTest::mouseClick(panel->findChild<QPushButton *>(u"writerBookmarkEntry"_s), Qt::LeftButton);
    EXPECT_EQ(page->editor()->textCursor().position(), 3);
    // "Effacer la mise en forme" takes the bookmark away.
    page->editor()->selectAll();
    page->editor()->commands().clearFormatting();
    drainEvents();
    // The panel lists what the text contains, so clearing the mark from the text is enough to
    // empty the list.
    EXPECT_TRUE(panel->entries().isEmpty());
    // Two line breaks in the joined text mean that three labels are shown when the list is empty.
    EXPECT_EQ(labels(panel, u"writerPanelEmpty"_s).join(u'\n').count(u'\n'), 2);
}

TEST_F(WriterReferencesTest, ContentsAndHeadingTreeFollowTheHeadings)
{
    // The levels 1, 3, 2, 4 skip a step on purpose: "Détail" has no level 2 above it and hangs
    // directly from "Intro", while "Fin" hangs from "Suite".
    WriterPage *page = openWithBlocks({heading(1, u"Intro"_s), heading(3, u"Détail"_s), heading(2, u"Suite"_s), heading(4, u"Fin"_s),
                                       paragraph(u"Texte"_s)});
    auto *contents = openPanel<ContentsPanel>(page, 1, "contents");
    ASSERT_TRUE(contents && contents->isVisible());
    EXPECT_EQ(labels(contents, u"writerHeadingText"_s), (QStringList{u"Intro"_s, u"Détail"_s, u"Suite"_s})) << "levels 1 to 3";

    // The same panel class serves as contents and as heading tree; the tree shows all levels,
    // including the level 4 that the contents leave out.
    auto *tree = openPanel<ContentsPanel>(page, 3, "mindMap");
    ASSERT_TRUE(tree && tree->isVisible());
    EXPECT_FALSE(contents->isVisible()) << "one panel a side";
    EXPECT_EQ(labels(tree, u"writerHeadingText"_s), (QStringList{u"Intro"_s, u"Détail"_s, u"Suite"_s, u"Fin"_s}));
    // H3 and H2 both hang from H1: folding H1 hides the three others.
    QList<QToolButton *> toggles;
    // A heading without children has its toggle disabled, so the enabled ones are those that can
    // be folded.
    for (QToolButton *t : tree->findChildren<QToolButton *>(u"writerHeadingToggle"_s))
        if (t->isEnabled())
            toggles << t;
    ASSERT_EQ(toggles.size(), 2) << "Intro and Suite have children";
    QTest::mouseClick(toggles.first(), Qt::LeftButton);
    // Folding reaches all the way down: "Fin" disappears too, although its own parent is "Suite".
    EXPECT_EQ(labels(tree, u"writerHeadingText"_s), (QStringList{u"Intro"_s}));

    // Typing a new heading shows at once; clicking it in the contents puts the caret there.
    page->editor()->moveCursor(QTextCursor::End);
    page->editor()->setFocus();
    QTest::keyClick(page->editor(), Qt::Key_Return);
    // The new paragraph is made a heading before its text is typed, so every letter goes into a
    // heading that the panel already follows.
    page->editor()->commands().setHeading(2);
    QTest::keyClicks(page->editor(), u"Annexe"_s);
    drainEvents();
    // The toggle is looked up again instead of taken from the earlier list, because the rows may
    // have been rebuilt since the headings changed. "Annexe" has level 2 and falls under "Intro",
    // so it shows only once that is unfolded.
    QTest::mouseClick(tree->findChildren<QToolButton *>(u"writerHeadingToggle"_s).first(), Qt::LeftButton);
    EXPECT_EQ(labels(tree, u"writerHeadingText"_s).last(), u"Annexe"_s);
}

TEST_F(WriterReferencesTest, ContentsBlockIsInsertedAndGrowsWithTheHeadings)
{
    WriterPage *page = openWithBlocks({heading(1, u"Intro"_s), paragraph(u"Texte"_s)});
    auto *contents = openPanel<ContentsPanel>(page, 1, "contents");
    ASSERT_TRUE(contents);
    page->editor()->moveCursor(QTextCursor::Start);
    QTest::mouseClick(contents->findChild<QPushButton *>(u"writerInsertContents"_s), Qt::LeftButton);
    drainEvents();
    QTextDocument *doc = page->editor()->document();
    QTextBlock toc;
    // The contents block is recognised by the atom type in the format of its first fragment. An
    // empty block has no fragment, so atEnd is tested before one is read.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (!b.begin().atEnd() && b.begin().fragment().charFormat().stringProperty(props::AtomType) == u"tocNode"_s)
            toc = b;
    ASSERT_TRUE(toc.isValid());
    // The height is measured before and after a heading is added at the end of the text, as the
    // rows are drawn by the block and cannot be found as text.
    const double before = doc->documentLayout()->blockBoundingRect(toc).height();
    page->editor()->moveCursor(QTextCursor::End);
    page->editor()->setFocus();
    QTest::keyClick(page->editor(), Qt::Key_Return);
    page->editor()->commands().setHeading(2);
    QTest::keyClicks(page->editor(), u"Suite"_s);
    drainEvents();
    // The margin of 10 asks for a real row and not a rounding difference in the layout.
    EXPECT_GT(doc->documentLayout()->blockBoundingRect(toc).height(), before + 10) << "a new heading gets its row";
    const QList<Node> blocks = page->editor()->tree().content;
    // The block must still be stored as one node of its type, without its rows turning into
    // ordinary text.
    EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), [](const Node &n) { return n.type == u"tocNode"_s; }));
}

TEST_F(WriterReferencesTest, ContentsBlockRefreshButtonKeepsTheCaretOutOfTheBlock)
{
    // There is no heading in this document, so the contents block has nothing to list.
    WriterPage *page = openWithBlocks({makeNode(u"tocNode"_s), paragraph(u"Texte"_s)});
    QTextDocument *doc = page->editor()->document();
    const QRectF block = doc->documentLayout()->blockBoundingRect(doc->begin());
    EXPECT_LT(block.height(), AtomRenderer::kContentsTitleHeight + 2 * AtomRenderer::kContentsRowHeight) << "one empty row";
    QTextCursor caret(doc);
    // The caret is put at the end of the text, away from the block, so that a click treated as a
    // place in the text would move it visibly.
    caret.movePosition(QTextCursor::End);
    page->editor()->setTextCursor(caret);
    // The refresh area is computed from the block's rectangle in the document, while the click
    // goes to the viewport, so the point has to be converted. This keeps it right when the text is
    // scrolled or scaled.
    const QPoint corner = page->editor()->toViewport(AtomRenderer::contentsRefreshArea(block).center()).toPoint();
    QTest::mouseClick(page->editor()->viewport(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(page->editor()->textCursor().position(), caret.position()) << "the refresh is a button, not a place in the text";
}

TEST_F(WriterReferencesTest, CaptionsShareOneRunningCount)
{
    WriterPage *page = openWithBlocks({paragraph(u"Texte"_s)});
    page->editor()->moveCursor(QTextCursor::End);
    EditorCommands &c = page->editor()->commands();
    // The equation caption sits between two figures: with a count for each type, the last one
    // would read "Fig. 2" and not "Fig. 3".
    c.insertFigureCaption(u"figure"_s);
    c.insertFigureCaption(u"equation"_s);
    c.insertFigureCaption(u"figure"_s);
    drainEvents();
    QStringList shown;
    DocumentNumbers &numbers = DocumentNumbers::of(page->editor()->document());
    // The word and the number are not in the text of the caption. The word comes from the stored
    // type and the number from the position of the block, so both are put together here as the
    // page shows them.
    for (QTextBlock b = page->editor()->document()->begin(); b.isValid(); b = b.next())
        if (BlockInfo::of(b).type == u"figureCaption"_s)
            shown << numbers.word(captionWordKey(BlockInfo::of(b).attrs.value(u"captionType"_s).toString())) + u' '
                    + QString::number(numbers.captionNumber(b.position()));
    EXPECT_EQ(shown, (QStringList{u"Fig. 1"_s, u"Éq. 2"_s, u"Fig. 3"_s}));
    // The caret is in the last caption, ready for its text, which alone is stored.
    QTest::keyClicks(page->editor(), u"Plan"_s);
    const Node last = page->editor()->tree().content.last();
    EXPECT_EQ(last.type, u"figureCaption"_s);
    // Storing the shown prefix as well would freeze a number that changes when another caption is
    // put in front, so the text of the node must be the typed word alone.
    EXPECT_EQ(last.textContent(), u"Plan"_s);
}

} // namespace

namespace {

TEST_F(WriterReferencesTest, ScreenshotsOfThePanels)
{
    const QString shots = qEnvironmentVariable("NIMBEO_WRITER_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_WRITER_SHOTS not set";
    window.resize(1280, 800);
    CitationSource book;
    book.authors = u"Dupont, J."_s;
    book.title = u"Titre"_s;
    book.publisher = u"Seuil"_s;
    book.year = u"2020"_s;
    // The id returned here goes into the citation node below, so that the citation refers to a
    // source that exists and the panel and the text belong together.
    const QString first = suite.citations().addSource(book);
    CitationSource site;
    site.type = u"website"_s;
    site.title = u"Norme de mesure"_s;
    site.year = u"2024"_s;
    site.url = u"https://example.org/norme"_s;
    suite.citations().addSource(site);
    // The id and the label are fixed here instead of generated, so the pictures do not change from
    // one run to the next.
    const Node marked = makeText(u"passage repéré"_s, {makeMark(u"bookmark"_s, {{u"bookmarkId"_s, u"a1b2c3d"_s},
                                                                                {u"bookmarkLabel"_s, u"Signet a1b2c3d"_s}})});
    // One document holds a sample of each reference tool, so every panel photographed below has
    // something to show.
    const QList<Node> blocks{
        makeNode(u"tocNode"_s), heading(1, u"Introduction"_s),
        makeNode(u"paragraph"_s, {}, {makeText(u"Les mesures confirment un "_s), marked,
                                      makeNode(u"footnoteRef"_s, {{u"id"_s, u"n1"_s}, {u"number"_s, 1}}), makeText(u" déjà cité "_s),
                                      makeNode(u"citation"_s, {{u"sourceId"_s, first}, {u"index"_s, 1}}), makeText(u"."_s)}),
        heading(2, u"Méthode"_s), heading(3, u"Protocole"_s), heading(2, u"Formules"_s),
        makeNode(u"equation"_s, {{u"latex"_s, u"\\sum_{n=1}^{\\infty} \\frac{1}{n^2}"_s}, {u"block"_s, true}}),
        makeNode(u"figureCaption"_s, {{u"captionType"_s, u"equation"_s}}, {makeText(u"Somme des inverses des carrés"_s)})};
    for (const char *lang : {"fr", "en"})
        for (bool dark : {false, true}) {
            // Language and theme are set before the page is created, so all its texts and colours
            // are built with them. Two languages and two themes give four rounds of three
            // pictures.
            suite.language().setLang(QLatin1String(lang));
            frame::theme::apply(*qApp, dark);
            // The note in the record has the id "n1" used by the reference in the text; the two
            // are joined through that id.
            WriterPage *page = openNew({{u"content"_s, makeNode(u"doc"_s, {}, blocks).toJson()},
                                        {u"footnotes"_s, QJsonArray{QJsonObject{{u"id"_s, u"n1"_s}, {u"number"_s, 1},
                                                                                {u"text"_s, u"Mesures de mars."_s}}}}});
            drainEvents();
            const QString suffix = u"-%1-%2.png"_s.arg(QLatin1String(lang), dark ? u"dark"_s : u"light"_s);
            openPanel<CitationsPanel>(page, 1, "citations");
            openPanel<ContentsPanel>(page, 1, "contents");
            QTest::qWait(50);
            window.grab().save(shots + u"/citations-contents"_s + suffix);
            openPanel<BookmarksPanel>(page, 3, "bookmarks");
            // The tool is run by its name because the ribbon now shows tab 3, while the citations
            // button is on tab 1.
            page->references()->run(u"citations"_s);
            QTest::qWait(50);
            window.grab().save(shots + u"/bookmarks"_s + suffix);
            openPanel<ContentsPanel>(page, 3, "mindMap");
            // The notes lie under the text and could be outside the visible part of the desk, so
            // they are brought into view before the picture is taken.
            page->desk()->bringTo(page->footnotes(), page->footnotes()->rect(), true);
            QTest::qWait(50);
            window.grab().save(shots + u"/mindmap-footnotes"_s + suffix);
        }
    suite.language().setLang(u"fr"_s);
    // The theme is set on the application object, which outlives this test, so it is put back to
    // light for the tests that follow.
    frame::theme::apply(*qApp, false);
}

} // namespace
