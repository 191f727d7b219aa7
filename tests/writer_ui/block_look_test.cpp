// Stored block attributes the text engine does not draw by itself, seen on the page card
// and on paper, and tables cut across pages in print.
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/table_columns.h"
#include "suite/common/richtext/model/node.h"
#include "suite/writer/ui/layout/page_card.h"
#include "suite/writer/ui/print/document_paginator.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace richtext;
using namespace writer;

namespace {

Node text(const QString &t) { return makeText(t); }
Node paragraph(const QString &t, const QJsonObject &attrs = {}) { return makeNode(QStringLiteral("paragraph"), attrs, {text(t)}); }

// A named family and a size in pixels keep the measurements below from following the default font
// or the resolution of the screen.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    return font;
}

// Prints the document to a temporary PDF and gives one string for each page, with all white space
// removed.
QStringList pdfTexts(const QTextDocument &doc, const PrintSetup &setup = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(DocumentPaginator(doc, setup).print(printer));
    // Read back by another program, in reading order.
    QProcess reader;
    // With -layout, the cells of one table row come out on the same line, so a header row reads
    // "ColonneValeur" once the spaces are gone. The final "-" sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so a single page splits into its text and an
    // empty string. That last piece is dropped, or the page count would be one too high.
    QStringList texts = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    // The padding that -layout adds depends on the positions on the page, so expected texts are
    // written without spaces, as in "2.1.Objet".
    for (QString &text : texts)
        text.remove(QRegularExpression(QStringLiteral("\\s")));
    return texts;
}

// Pixels close to a colour, the way a reader sees a rule or a border.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by up to 23, which lets in strokes slightly blended by
            // smoothing. For the red of 0x3b82f6, which is 59, values from 36 to 82 count.
            if (qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24 && qAbs(c.blue() - colour.blue()) < 24)
                ++count;
        }
    return count;
}

// One stored block with the traces it must leave. A default colour is invalid and turns the pixel
// check off, for blocks whose only trace is text.
struct LookCase
{
    const char *name;
    Node block;
    QString printed;  // text read back from the PDF, without spaces
    QColor drawn;     // a colour that must show on the card and the paper
};

QList<LookCase> lookCases()
{
    const QColor rule(0x3b82f6), border(0x374151);
    auto item = [](const QString &t) { return makeNode(QStringLiteral("listItem"), {}, {paragraph(t)}); };
    // The list starting at 7 has two items, so the "8." shows that the numbering goes on from the
    // stored start and is not just a label on the first item.
    return {
        {"legal number", makeNode(QStringLiteral("heading"), {{"level", 2}, {"legalNumber", "2.1"}}, {text(QStringLiteral("Objet"))}),
         QStringLiteral("2.1.Objet"), {}},
        {"list start", makeNode(QStringLiteral("orderedList"), {{"start", 7}}, {item(QStringLiteral("sept")), item(QStringLiteral("huit"))}),
         QStringLiteral("7.sept8.huit"), {}},
        {"quotation", makeNode(QStringLiteral("blockquote"), {}, {paragraph(QStringLiteral("Cité"))}), QStringLiteral("Cité"), rule},
        {"border", paragraph(QStringLiteral("Encadré"), {{"paragraphBorder", "all"}}), QStringLiteral("Encadré"), border},
        {"top and bottom", paragraph(QStringLiteral("Filets"), {{"paragraphBorder", "topbottom"}}), QStringLiteral("Filets"), border},
    };
}

} // namespace

TEST(WriterBlockLook, StoredAttributesShowOnTheCardAndOnPaper)
{
    for (const LookCase &c : lookCases()) {
        SCOPED_TRACE(c.name);
        // The same loaded document is looked at in three ways: a grab of the card, the first page
        // painted on an image, and the text of a real PDF.
        auto *editor = new RichTextEditor; // the card owns it
        editor->document()->setDefaultFont(testFont());
        loadTree(editor->document(), makeNode(QStringLiteral("doc"), {}, {c.block}));
        PageCard card(editor);
        card.setSettings(PageSettings{});
        card.show();
        const QImage screen = card.grab().toImage();

        DocumentPaginator paginator(*editor->document(), {});
        QImage paper(900, 1200, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled first; leftovers could otherwise be
        // counted as the colour looked for.
        paper.fill(Qt::white);
        QPainter painter(&paper);
        paginator.paintPage(painter, 0);
        painter.end();

        const QStringList printed = pdfTexts(*editor->document());
        // This stops the case when the page count is wrong, because the checks below read the
        // first entry.
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed[0].contains(c.printed)) << printed[0].toStdString();
        if (c.drawn.isValid()) {
            // More than 20 pixels asks for a drawn stroke and not a few stray blended ones.
            EXPECT_GT(pixelsNear(screen, c.drawn), 20);
            EXPECT_GT(pixelsNear(paper, c.drawn), 20);
        }
        // The engine's own number would read "1." beside ours.
        EXPECT_FALSE(printed[0].contains(QStringLiteral("1.sept")));
    }
}

// The rows of an image between a long horizontal stroke near `colour` and the first ink below
// it, inside the side strokes: the room the text has under a top border.
int roomUnderTopStroke(const QImage &image, const QColor &colour)
{
    // Uses the same tolerance as pixelsNear, so both accept the same strokes.
    const auto near = [&](const QColor &c) {
        return qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24 && qAbs(c.blue() - colour.blue()) < 24;
    };
    // Goes down the image row by row and notes the first and last matching pixel of each row,
    // which become the two ends of the stroke.
    for (int y = 0; y < image.height(); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y))) {
                if (left < 0)
                    left = x;
                right = x;
            }
        // A row with no match keeps both ends at -1, a span of 0, and is passed over like the
        // short strokes.
        if (right - left < 200)
            continue;
        // Moves y past the thickness of the stroke, following its middle column. The pixel reached
        // there gives the background colour against which ink is told apart.
        while (y < image.height() && near(image.pixelColor((left + right) / 2, y)))
            ++y;
        const QColor paper = image.pixelColor((left + right) / 2, y);
        // Four pixels are left out at each end so that the side borders do not count as ink. With
        // a stroke on rows 50 and 51 and the first ink on row 60, y is 52 and the room is 8.
        for (int room = 0; y + room < image.height(); ++room)
            for (int x = left + 4; x < right - 4; ++x)
                if (image.pixelColor(x, y + room) != paper)
                    return room;
    }
    // Tells that there is no stroke long enough, or nothing but background below it, and cannot be
    // mistaken for a real room, which is 0 or more.
    return -1;
}

// The room under the top border of "Encadré en tête" on the card and on paper.
std::pair<int, int> borderRoom(const QList<Node> &blocks)
{
    // Measures one document on both surfaces. The two numbers are in different scales, so a card
    // value is compared only with another card value, and paper with paper.
    const QColor border(0x374151);
    auto *editor = new RichTextEditor;
    editor->document()->setDefaultFont(testFont());
    loadTree(editor->document(), makeNode(QStringLiteral("doc"), {}, blocks));
    PageCard card(editor);
    card.setSettings(PageSettings{});
    card.show();
    QImage paper(900, 1200, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    DocumentPaginator(*editor->document(), {}).paintPage(painter, 0);
    painter.end();
    return {roomUnderTopStroke(card.grab().toImage(), border), roomUnderTopStroke(paper, border)};
}

TEST(WriterBlockLook, ABorderedFirstParagraphKeepsRoomAboveItsText)
{
    const Node framed = paragraph(QStringLiteral("Encadré en tête"), {{"paragraphBorder", "all"}});
    // The same framed paragraph is measured once at the top of the document and once after another
    // paragraph. The second place is the yardstick for the first.
    const auto [firstOnCard, firstOnPaper] = borderRoom({framed, paragraph(QStringLiteral("Suite"))});
    const auto [laterOnCard, laterOnPaper] = borderRoom({paragraph(QStringLiteral("Avant")), framed});
    EXPECT_GE(firstOnCard, laterOnCard);
    EXPECT_GE(firstOnPaper, laterOnPaper);
    // Without this, two measurements of 0 or -1 on the card would satisfy the comparison above
    // while no room had been found.
    EXPECT_GT(laterOnCard, 0);
}

TEST(WriterBlockLook, QuotationTextIsItalicAndGrey)
{
    QTextDocument doc;
    loadTree(&doc, makeNode(QStringLiteral("doc"), {}, {makeNode(QStringLiteral("blockquote"), {}, {paragraph(QStringLiteral("Cité"))})}));
    // The first begin() is the first block and the second its first piece of text, so the look is
    // read from the character format and not from pixels.
    const QTextCharFormat format = doc.begin().begin().fragment().charFormat();
    EXPECT_TRUE(format.fontItalic());
    EXPECT_EQ(format.foreground().color(), QColor(0x64748b));
}

TEST(WriterBlockLook, TableColumnsTakeTheirStoredWidths)
{
    auto cell = [](const QString &t, int width) {
        return makeNode(QStringLiteral("tableCell"), {{"colwidth", QJsonArray{width}}}, {paragraph(t)});
    };
    const Node table = makeNode(QStringLiteral("table"), {},
                                {makeNode(QStringLiteral("tableRow"), {}, {cell(QStringLiteral("étroite"), 100), cell(QStringLiteral("large"), 300)})});
    QTextDocument doc;
    doc.setDefaultFont(testFont());
    loadTree(&doc, makeNode(QStringLiteral("doc"), {}, {table}));
    // The text width is larger than the 400 the two columns ask for together, so the first one has
    // no need to shrink below its 100.
    doc.setTextWidth(640);
    QTextTable *laid = nullptr;
    // The iterator gives a null frame for ordinary blocks, and the cast of null is null, so the
    // search goes on until it meets the table.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd() && !laid; ++it)
        laid = qobject_cast<QTextTable *>(it.currentFrame());
    ASSERT_TRUE(laid);
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const double left = layout->blockBoundingRect(laid->cellAt(0, 0).firstCursorPosition().block()).left();
    const double second = layout->blockBoundingRect(laid->cellAt(0, 1).firstCursorPosition().block()).left();
    // Both texts sit at the same distance from the edge of their cell, so the gap between them is
    // the width of the first column, give or take borders and rounding.
    EXPECT_NEAR(second - left, 100, 3);
    // And the widths are what is stored again.
    const Node back = treeFromDocument(&doc);
    // The path goes through the table, its first row and its second cell, whose stored width was
    // 300.
    EXPECT_EQ(back.content[0].content[0].content[1].attr(QLatin1String("colwidth")).toArray(), QJsonArray{300});
}

TEST(WriterPrint, TableRowsMoveWholeWithTheHeaderRepeated)
{
    // Fillers push the table's start towards the page foot, one line further each time.
    auto row = [](const QString &type, const QString &a, const QString &b) {
        return makeNode(QStringLiteral("tableRow"), {},
                        {makeNode(type, {}, {paragraph(a)}), makeNode(type, {}, {paragraph(b)})});
    };
    QList<Node> rows{row(QStringLiteral("tableHeader"), QStringLiteral("Colonne"), QStringLiteral("Valeur"))};
    // The closing "x" ends the number, so a search for "rang1x" does not also find "rang10x" when
    // the rows are counted.
    for (int r = 1; r <= 40; ++r)
        rows.append(row(QStringLiteral("tableCell"), QStringLiteral("rang%1x").arg(r), QStringLiteral("v")));
    const Node table = makeNode(QStringLiteral("table"), {}, rows);
    bool sawHeaderMove = false;
    for (int fillers = 30; fillers <= 40; ++fillers) {
        SCOPED_TRACE(fillers);
        QList<Node> blocks;
        for (int i = 0; i < fillers; ++i)
            blocks.append(paragraph(QStringLiteral("remplissage")));
        blocks.append(table);
        QTextDocument doc;
        doc.setDefaultFont(testFont());
        loadTree(&doc, makeNode(QStringLiteral("doc"), {}, blocks));
        // Forty rows after at least thirty fillers do not fit on one page, so each print has a
        // table that goes on over a page break.
        const QStringList pages = pdfTexts(doc);
        ASSERT_GE(pages.size(), 2);
        QString all;
        for (const QString &page : pages) {
            all += page;
            const bool hasRows = page.contains(QStringLiteral("rang"));
            // Every page with rows shows the header above them; no page shows the header alone.
            EXPECT_EQ(page.contains(QStringLiteral("ColonneValeur")), hasRows) << page.toStdString();
            // On a page shared with the fillers, the header must come after them, where the table
            // begins, and not at the top of the page as on the pages that follow.
            if (hasRows && page.contains(QStringLiteral("remplissage"))) {
                EXPECT_LT(page.indexOf(QStringLiteral("remplissage")), page.indexOf(QStringLiteral("Colonne")));
            }
        }
        // Becomes true once a table starts so low that its header goes to the next page. The final
        // check proves that the range of fillers reached this case and the test did not pass
        // without it.
        sawHeaderMove = sawHeaderMove || !pages[0].contains(QStringLiteral("Colonne"));
        // All the pages are searched together: a row lost at a page break would count 0, and one
        // printed on both sides of it 2.
        for (int r = 1; r <= 40; ++r)
            EXPECT_EQ(all.count(QStringLiteral("rang%1x").arg(r)), 1) << r;
    }
    EXPECT_TRUE(sawHeaderMove);
}

TEST(WriterBlockLook, DraggingAColumnEdgeStoresTheWidths)
{
    auto cell = [](const QString &t) { return makeNode(QStringLiteral("tableCell"), {}, {paragraph(t)}); };
    const Node table = makeNode(QStringLiteral("table"), {},
                                {makeNode(QStringLiteral("tableRow"), {}, {cell(QStringLiteral("a")), cell(QStringLiteral("b"))}),
                                 makeNode(QStringLiteral("tableRow"), {}, {cell(QStringLiteral("c")), cell(QStringLiteral("d"))})});
    auto *editor = new RichTextEditor;
    loadTree(editor->document(), makeNode(QStringLiteral("doc"), {}, {table}));
    PageCard card(editor);
    card.setSettings(PageSettings{});
    card.show();
    QTextTable *laid = nullptr;
    for (auto it = editor->document()->rootFrame()->begin(); !it.atEnd() && !laid; ++it)
        laid = qobject_cast<QTextTable *>(it.currentFrame());
    ASSERT_TRUE(laid);
    // Taken before the drag, because the stored widths are compared with these plus the distance
    // moved.
    const QList<double> before = tableColumnWidths(laid);
    QAbstractTextDocumentLayout *layout = editor->document()->documentLayout();
    // This is the box of the text and not of the cell, so the edge is found by going back from its
    // left side by the cell padding.
    const QRectF second = layout->blockBoundingRect(laid->cellAt(0, 1).firstCursorPosition().block());
    // The edge between the columns, where a user grabs it.
    const QPointF edge(second.left() - laid->format().cellPadding(), second.center().y());
    QWidget *viewport = editor->viewport();
    // Sends the events straight to the viewport. As Qt expects, a move names no button of its own
    // and only tells which ones are held down.
    auto send = [&](QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // Hovering comes first with no button held: the cursor shape shows that the edge is recognised
    // before anything is pressed.
    send(QEvent::MouseMove, editor->toViewport(edge), Qt::NoButton);
    EXPECT_EQ(viewport->cursor().shape(), Qt::SplitHCursor);
    send(QEvent::MouseButtonPress, editor->toViewport(edge), Qt::LeftButton);
    send(QEvent::MouseMove, editor->toViewport(edge + QPointF(60, 0)), Qt::LeftButton);
    // The buttons are those still held after the event, so the release of the left one leaves
    // none.
    send(QEvent::MouseButtonRelease, editor->toViewport(edge + QPointF(60, 0)), Qt::NoButton);

    const Node back = treeFromDocument(editor->document());
    // The width is stored on each cell, so the first cell of both rows must carry it. A column of
    // 300 dragged by 60 has to give 360 in each.
    for (int r = 0; r < 2; ++r) {
        const QJsonArray first = back.content[0].content[r].content[0].attr(QLatin1String("colwidth")).toArray();
        ASSERT_EQ(first.size(), 1);
        EXPECT_NEAR(first[0].toDouble(), before[0] + 60, 1);
    }
    // The text moved with the edge.
    const QRectF moved = layout->blockBoundingRect(laid->cellAt(0, 1).firstCursorPosition().block());
    // The earlier rectangle is a copy and keeps the old place, so the difference is how far the
    // text of the second column has moved.
    EXPECT_NEAR(moved.left() - second.left(), 60, 2);
}
