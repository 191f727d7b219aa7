// The reference tools on the Writer page: footnotes inserted from the ribbon, listed under
// the text, numbered by the order of their references and kept with the document; the
// equation dialog.
#include "writer_page_fixture.h"
#include "suite/common/richtext/editor/document_numbers.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/writer/ui/references/equation_dialog.h"
#include "suite/writer/ui/references/footnote_list.h"
#include "support/ui_test.h"

#include <QJsonDocument>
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

class WriterFootnotesTest : public WriterPageFixture
{
protected:
    // Types a word, then inserts a note from the Insert tab and gives it a text.
    void addNote(WriterPage *page, const QString &word, const QString &text)
    {
        page->editor()->setFocus();
        QTest::keyClicks(page->editor(), word);
        QTest::mouseClick(child<QToolButton>(page, "writerInsertFootnote"), Qt::LeftButton);
        drainEvents();
        const QList<FootnoteEntry> entries = page->footnotes()->entries();
        QLineEdit *field = page->footnotes()->textField(entries.last().id);
        ASSERT_TRUE(field && field->isVisible());
        QTest::keyClicks(field, text);
    }
    static QStringList shownNumbers(WriterPage *page)
    {
        QStringList out;
        DocumentNumbers &numbers = DocumentNumbers::of(page->editor()->document());
        for (const QString &id : numbers.footnoteIds())
            out << QString::number(numbers.footnoteNumber(numbers.footnotePosition(id)));
        return out;
    }
    static QStringList texts(WriterPage *page)
    {
        QStringList out;
        for (const FootnoteEntry &entry : page->footnotes()->entries())
            out << QString::number(entry.number) + u' ' + entry.text;
        return out;
    }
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

    const QString second = page->footnotes()->entries()[1].id;
    QTest::mouseClick(page->footnotes()->textField(second)->parentWidget()->findChild<QToolButton *>(u"writerFootnoteRemove"_s),
                      Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(texts(page), (QStringList{u"1 Premiere"_s, u"2 Troisieme"_s}));
    EXPECT_EQ(shownNumbers(page), (QStringList{u"1"_s, u"2"_s})) << "the reference that showed 3 shows 2";
    EXPECT_FALSE(page->editor()->toPlainText().contains(u"deux\uFFFC"_s));

    uiClock().advance(WriterPage::kTextDelayMs);
    const QJsonArray saved = stored(page->documentId());
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1][u"text"_s].toString(), u"Troisieme"_s);
    EXPECT_EQ(saved[1][u"number"_s].toInt(), 2);
    // The stored text carries the numbers it shows.
    const QString content = QString::fromUtf8(QJsonDocument(suite.library().getDoc(page->documentId())->content.toObject()).toJson());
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
    QTest::mouseClick(child<QToolButton>(page, "writerInsertFootnote"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(texts(page), (QStringList{u"1 "_s, u"2 B"_s, u"3 C"_s}));

    ASSERT_TRUE(page->editor()->undoStep());
    ASSERT_TRUE(page->editor()->undoStep());
    drainEvents();
    EXPECT_EQ(texts(page), (QStringList{u"1 A"_s, u"2 B"_s, u"3 C"_s})) << "the text comes back with its reference";
}

TEST_F(WriterFootnotesTest, TextsComeBackWhenTheDocumentIsOpenedAgain)
{
    WriterPage *page = openNew();
    const QString id = page->documentId();
    showTab(page, 1);
    addNote(page, u"Un"_s, u"Source : archives"_s);
    addNote(page, u" deux"_s, u"Voir plus bas"_s);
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
    EXPECT_FALSE(page->footnotes()->isVisible());
    EXPECT_FALSE(suite.library().getDoc(page->documentId())->field(QLatin1String("footnotes")).toArray().size());
}

} // namespace

namespace {

using WriterEquationTest = WriterPageFixture;

EquationDialog *openEquationDialog(WriterPageFixture &, WriterPage *page)
{
    QTest::mouseClick(page->findChild<QToolButton *>(u"writerTool_equation"_s), Qt::LeftButton);
    return page->findChild<EquationDialog *>();
}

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
    EXPECT_EQ(dialog->field()->toPlainText(), u"E = mc^2"_s);
    EXPECT_TRUE(dialog->blockMode());
    QList<QPushButton *> examples;
    for (QPushButton *b : dialog->findChildren<QPushButton *>(u"writerEquationExample"_s))
        examples << b;
    ASSERT_EQ(examples.size(), 10);
    QTest::mouseClick(examples[3], Qt::LeftButton);
    EXPECT_EQ(dialog->field()->toPlainText(), u"\\sum_{n=1}^{\\infty} \\frac{1}{n^2}"_s);

    dialog->field()->clear();
    EXPECT_FALSE(dialog->insertButton()->isEnabled()) << "nothing to insert";
    QTest::keyClicks(dialog->field(), u"\\sqrt{2}"_s);
    EXPECT_TRUE(dialog->insertButton()->isEnabled());
    dialog->findChild<QRadioButton *>(u"writerEquationInline"_s)->click();
    QPointer<EquationDialog> open = dialog;
    QTest::mouseClick(dialog->insertButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(open) << page->findChildren<EquationDialog *>().size();
    const Node equation = lastEquation(page);
    EXPECT_EQ(equation.attrs.value(u"latex"_s).toString(), u"\\sqrt{2}"_s);
    EXPECT_FALSE(equation.attrs.value(u"block"_s).toBool());
}

TEST_F(WriterEquationTest, FaultyLatexShowsTheErrorAndCanStillBeInserted)
{
    WriterPage *page = openNew();
    showTab(page, 1);
    EquationDialog *dialog = openEquationDialog(*this, page);
    ASSERT_TRUE(dialog);
    dialog->field()->setPlainText(u"\\frac{a}{b"_s);
    EXPECT_TRUE(dialog->errorLabel()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->errorLabel()->text().isEmpty());
    EXPECT_TRUE(dialog->insertButton()->isEnabled());
    QTest::mouseClick(dialog->insertButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(lastEquation(page).attrs.value(u"latex"_s).toString(), u"\\frac{a}{b"_s);
    uiClock().advance(WriterPage::kTextDelayMs);
    EXPECT_TRUE(QJsonDocument(suite.library().getDoc(page->documentId())->content.toObject()).toJson().contains("\\\\frac{a}{b"));
}

} // namespace

TEST_F(WriterEquationTest, ScreenshotsOfTheReferenceTools)
{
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
        QTest::qWait(50);
        window.grab().save(shots + (dark ? u"/equation-dark.png"_s : u"/equation-light.png"_s));
        dialog->field()->setPlainText(u"\\frac{a}{b"_s);
        QTest::qWait(50);
        window.grab().save(shots + (dark ? u"/equation-error-dark.png"_s : u"/equation-error-light.png"_s));
        delete dialog;
    }
    frame::theme::apply(*qApp, false);
}
