// A paragraph's drop cap on the real page: the letter drawn large beside the first lines,
// the caret, keys and clicks around it, a short paragraph, a page break, and paper.
#include "writer_page_fixture.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/common/richtext/editor/drop_caps.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/ui/print/document_paginator.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace richtext;
using namespace writer;

namespace {

const QString kStory = QStringLiteral(
    "Il était une fois, dans une ville au bord de la mer, une imprimeuse qui composait chaque matin "
    "les pages du journal avec soin, lettre après lettre, ligne après ligne, jusqu'à ce que la feuille "
    "entière soit prête pour la presse et que les premiers lecteurs arrivent devant la boutique. "
    "Elle aimait le bruit des machines, l'odeur de l'encre fraîche et le silence de la rue avant "
    "l'aube, quand les mouettes dormaient encore sur les toits de la ville et du port.");

Node paragraph(const QString &text, bool dropCap = false)
{
    return makeNode(QStringLiteral("paragraph"), dropCap ? QJsonObject{{"dropCap", true}} : QJsonObject{}, {makeText(text)});
}

Node doc(const QList<Node> &blocks) { return makeNode(QStringLiteral("doc"), {}, blocks); }

QTextBlock blockStarting(const QTextDocument *document, const QString &start)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.text().startsWith(start))
            return block;
    return {};
}

class WriterDropCapTest : public WriterPageFixture
{
protected:
    void SetUp() override
    {
        WriterPageFixture::SetUp();
        window.resize(1280, 800);
        QApplication::processEvents();
    }
    WriterPage *openTree(const Node &tree)
    {
        WriterPage *page = openNew({{QStringLiteral("content"), tree.toJson()}});
        page->editor()->setFocus();
        QApplication::processEvents();
        return page;
    }
    static void placeCaret(RichTextEditor *editor, int position)
    {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(position);
        editor->setTextCursor(cursor);
    }
    // The letter's box in the document's coordinates: from the first line's top, its width.
    static QRectF letterBox(const QTextBlock &block)
    {
        const std::optional<dropcap::Letter> letter = dropcap::letterOf(block);
        return letter ? letter->area : QRectF();
    }
    static int inkPixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = qMax(0, area.top()); y <= qMin(image.height() - 1, area.bottom()); ++y)
            for (int x = qMax(0, area.left()); x <= qMin(image.width() - 1, area.right()); ++x)
                if (qGray(image.pixel(x, y)) < 110)
                    ++count;
        return count;
    }
};

} // namespace

TEST_F(WriterDropCapTest, TheFirstLetterSpansTheFirstLinesAndTheTextWrapsBesideIt)
{
    WriterPage *page = openTree(doc({paragraph(QStringLiteral("Avant.")), paragraph(kStory, true), paragraph(QStringLiteral("Après."))}));
    RichTextEditor *editor = page->editor();
    const QTextBlock block = blockStarting(editor->document(), QStringLiteral("Il était"));
    ASSERT_TRUE(block.isValid());
    const std::optional<dropcap::Letter> letter = dropcap::letterOf(block);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->text, QStringLiteral("I"));
    const QTextLayout *lines = block.layout();
    ASSERT_GE(lines->lineCount(), 5);
    // Lines beside the letter start after it, the later ones at the margin.
    int beside = 0;
    while (beside < lines->lineCount() && lines->lineAt(beside).x() >= letter->area.width() - 0.5)
        ++beside;
    EXPECT_GE(beside, 2);
    EXPECT_LE(beside, 4);
    EXPECT_NEAR(lines->lineAt(beside).x(), 0, 0.5);
    const double top = editor->document()->documentLayout()->blockBoundingRect(block).top();
    EXPECT_LE(lines->lineAt(beside - 1).y() + top, letter->baseline.y());
    EXPECT_GE(lines->lineAt(beside).y() + lines->lineAt(beside).height() + top, letter->baseline.y());

    // Painted on the card where the letter stands, 3.5 times the text's size.
    EXPECT_NEAR(letter->font.pixelSize(), 3.5 * 16, 1);
    const QImage card = page->card()->grab().toImage();
    const QRectF box = letterBox(block);
    const QPoint origin = editor->mapTo(page->card(), editor->toViewport(box.topLeft()).toPoint());
    EXPECT_GT(inkPixels(card, QRect(origin, box.size().toSize())), 60);

    // The paragraph keeps its place and the tree keeps its three paragraphs.
    EXPECT_EQ(editor->tree().content.size(), 3);
    EXPECT_EQ(editor->tree().content.at(1).textContent(), kStory);
    EXPECT_TRUE(editor->tree().content.at(1).attr(QLatin1String("dropCap")).toBool());
    // Taking the drop cap away leaves the paragraph where it was.
    QTextCursor inside = editor->textCursor();
    inside.setPosition(block.position() + 5);
    editor->setTextCursor(inside);
    editor->commands().toggleDropCap();
    const QTextBlock plain = blockStarting(editor->document(), QStringLiteral("Il était"));
    EXPECT_FALSE(dropcap::letterOf(plain));
    EXPECT_NEAR(editor->document()->documentLayout()->blockBoundingRect(plain).top(), top, 0.5);
    EXPECT_NEAR(plain.layout()->lineAt(0).x(), 0, 0.5);
}

TEST_F(WriterDropCapTest, CaretKeysAndClicksStepOverTheLetter)
{
    WriterPage *page = openTree(doc({paragraph(QStringLiteral("Avant.")), paragraph(kStory, true)}));
    RichTextEditor *editor = page->editor();
    const QTextBlock block = blockStarting(editor->document(), QStringLiteral("Il était"));
    const int start = block.position();
    const QRectF box = letterBox(block);
    placeCaret(editor, start);
    // Before the letter the caret stands at its left, as tall as the letter.
    EXPECT_NEAR(editor->toDocument(editor->caretRect().topLeft()).x(), box.left(), 1.5);
    EXPECT_GE(editor->caretRect().height(), box.height() - 1);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(editor->textCursor().position(), start + 1);
    EXPECT_GE(editor->toDocument(editor->caretRect().topLeft()).x(), box.right() - 1.5);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->textCursor().position(), start);
    // Left again leaves for the end of the paragraph before, Right comes back.
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->textCursor().block().text(), QStringLiteral("Avant."));
    EXPECT_TRUE(editor->textCursor().atBlockEnd());
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(editor->textCursor().position(), start);
    // Down from the line before lands in the paragraph, never in the letter's room.
    placeCaret(editor, start - 3);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(editor->textCursor().block().position(), start);
    // Selecting back over the letter with Shift.
    placeCaret(editor, start + 2);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("Il"));

    // A click on the letter's left half puts the caret before it, on its right half after it.
    const auto click = [&](double x) {
        const QPointF at = editor->toViewport(QPointF(x, box.center().y()));
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at.toPoint());
        return editor->textCursor().position();
    };
    EXPECT_EQ(click(box.left() + box.width() * 0.2), start);
    EXPECT_EQ(click(box.left() + box.width() * 0.7), start + 1);
}

TEST_F(WriterDropCapTest, TypingDeletingAndUndoKeepTheLetterInStep)
{
    WriterPage *page = openTree(doc({paragraph(QStringLiteral("Avant.")), paragraph(kStory, true)}));
    RichTextEditor *editor = page->editor();
    const int start = blockStarting(editor->document(), QStringLiteral("Il était")).position();
    placeCaret(editor, start);
    QTest::keyClicks(editor, QStringLiteral("O"));
    QTextBlock block = editor->textCursor().block();
    ASSERT_TRUE(dropcap::letterOf(block));
    EXPECT_EQ(dropcap::letterOf(block)->text, QStringLiteral("O"));
    EXPECT_EQ(editor->tree().content.at(1).textContent(), QStringLiteral("O") + kStory);
    // Deleting the letter makes the next one large.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(dropcap::letterOf(editor->textCursor().block())->text, QStringLiteral("l"));

    // Backspace before the letter joins the paragraph to the one before, undo brings it back.
    placeCaret(editor, editor->textCursor().block().position());
    QTest::keyClick(editor, Qt::Key_Backspace);
    ASSERT_EQ(editor->tree().content.size(), 1);
    EXPECT_EQ(editor->tree().content.at(0).textContent(), QStringLiteral("Avant.") + kStory.mid(1));
    EXPECT_FALSE(dropcap::letterOf(editor->textCursor().block()));
    ASSERT_TRUE(editor->undoStep());
    EXPECT_EQ(editor->tree().content.size(), 2);
    EXPECT_TRUE(dropcap::letterOf(blockStarting(editor->document(), QStringLiteral("l était"))));

    // Delete at the end of the paragraph before joins them too.
    placeCaret(editor, blockStarting(editor->document(), QStringLiteral("Avant.")).position() + 6);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->tree().content.size(), 1);

    // The ribbon's toggle takes the letter away and gives it back, one undo step each.
    ASSERT_TRUE(editor->undoStep());
    placeCaret(editor, blockStarting(editor->document(), QStringLiteral("l était")).position() + 3);
    editor->commands().toggleDropCap();
    EXPECT_FALSE(dropcap::letterOf(editor->textCursor().block()));
    EXPECT_FALSE(editor->tree().content.at(1).attr(QLatin1String("dropCap")).toBool());
    ASSERT_TRUE(editor->undoStep());
    EXPECT_TRUE(dropcap::letterOf(blockStarting(editor->document(), QStringLiteral("l était"))));
}

TEST_F(WriterDropCapTest, AParagraphShorterThanTheLetterLetsTheNextOneWrapBesideIt)
{
    WriterPage *page = openTree(doc({paragraph(QStringLiteral("Oui."), true), paragraph(kStory)}));
    RichTextEditor *editor = page->editor();
    const QTextBlock shortOne = blockStarting(editor->document(), QStringLiteral("Oui."));
    const QRectF box = letterBox(shortOne);
    ASSERT_FALSE(box.isEmpty());
    const QTextBlock next = blockStarting(editor->document(), QStringLiteral("Il était"));
    const double top = editor->document()->documentLayout()->blockBoundingRect(next).top();
    // No text of the next paragraph runs under the letter.
    for (int i = 0; i < next.layout()->lineCount(); ++i) {
        const QTextLine line = next.layout()->lineAt(i);
        if (top + line.y() < box.bottom() - 0.5) {
            EXPECT_GE(line.x(), box.right() - 0.5) << "line " << i;
        }
    }
    EXPECT_LT(top, box.bottom());
    // The first paragraph's one line does not open an empty line before it.
    EXPECT_EQ(editor->tree().content.size(), 2);
}

TEST_F(WriterDropCapTest, APageOrAColumnNeverCutsTheLetter)
{
    // Sweeps the paragraph down over the foot of the first page: in some of the cases the cut
    // falls among the lines beside the letter, which then go to the next page with it.
    QList<Node> blocks;
    for (int i = 0; i < 26; ++i)
        blocks << paragraph(QStringLiteral("Ligne de remplissage %1").arg(i));
    QSet<int> letterPages;
    for (int extra = 0; extra < 12; ++extra) {
        SCOPED_TRACE(extra);
        blocks << paragraph(QStringLiteral("Ligne de remplissage encore %1").arg(extra));
        WriterPage *page = openTree(doc(blocks + QList<Node>{paragraph(QStringLiteral("Quatre-vingts lettres ") + kStory, true)}));
        RichTextEditor *editor = page->editor();
        const QTextBlock block = blockStarting(editor->document(), QStringLiteral("Quatre"));
        const QRectF box = letterBox(block);
        ASSERT_FALSE(box.isEmpty());
        QStringList beside; // the text of the lines beside the letter, without spaces
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            if (editor->document()->documentLayout()->blockBoundingRect(block).top() + line.y() < box.bottom() - 0.5)
                beside << block.text().mid(line.textStart(), line.textLength()).remove(QLatin1Char(' ')).remove(0, i == 0 ? 1 : 0);
        }
        ASSERT_GE(beside.size(), 2);

        // On paper the letter prints once, on the page of every line beside it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        ASSERT_TRUE(DocumentPaginator(*editor->document(), {}).print(printer));
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        ASSERT_TRUE(reader.waitForFinished(30000));
        const QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
        int letters = 0;
        for (int p = 0; p < pages.size(); ++p) {
            letters += int(pages[p].count(QLatin1Char('Q')));
            if (!pages[p].contains(QLatin1Char('Q')))
                continue;
            letterPages.insert(p);
            const QString text = QString(pages[p]).remove(QRegularExpression(QStringLiteral("\\s")));
            for (const QString &line : beside)
                EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not on page " << p + 1;
        }
        EXPECT_EQ(letters, 1);

        // Two columns on screen: the letter lies whole inside one column's band.
        PageSettings columns;
        columns.columns = 2;
        page->card()->setSettings(columns);
        const QRectF inColumns = letterBox(blockStarting(editor->document(), QStringLiteral("Quatre")));
        const QList<RichTextEditor::Slice> &slices = editor->slices();
        ASSERT_EQ(slices.size(), 2);
        EXPECT_TRUE(std::any_of(slices.begin(), slices.end(), [&](const RichTextEditor::Slice &band) {
            return band.from <= inColumns.top() + 0.5 && inColumns.bottom() <= band.to + 0.5;
        })) << "letter from " << inColumns.top() << " to " << inColumns.bottom();
    }
    EXPECT_EQ(letterPages.size(), 2) << "the sweep did not cross the foot of the page";
}

TEST_F(WriterDropCapTest, PaperShowsTheLetterLargeBesideTheFirstLines)
{
    WriterPage *page = openTree(doc({paragraph(kStory, true)}));
    DocumentPaginator paginator(*page->editor()->document(), {});
    QImage paper(900, 1200, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    paginator.paintPage(painter, 0);
    painter.end();
    // The letter fills the top left of the text area, taller than a line of text.
    const QRect letterArea(int(mmToPx(PageSettings{}.margins.left)), int(mmToPx(PageSettings{}.margins.top)), 24, 40);
    EXPECT_GT(inkPixels(paper, letterArea), 80);
}

TEST_F(WriterDropCapTest, ADocumentOpeningOnADropCapStartsBeforeTheLetter)
{
    WriterPage *page = openTree(doc({paragraph(kStory, true)}));
    RichTextEditor *editor = page->editor();
    const QTextBlock block = blockStarting(editor->document(), QStringLiteral("Il était"));
    EXPECT_NEAR(letterBox(block).top(), 0, 0.5);
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(editor->textCursor().position(), block.position());
    QTest::keyClicks(editor, QStringLiteral("A"));
    EXPECT_EQ(editor->tree().content.size(), 1);
    EXPECT_EQ(editor->tree().content.at(0).textContent(), QStringLiteral("A") + kStory);
    // Backspace before the first paragraph's letter has nothing to join.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->tree().content.at(0).textContent(), QStringLiteral("A") + kStory);
    EXPECT_TRUE(dropcap::letterOf(editor->textCursor().block()));
}
