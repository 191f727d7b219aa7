// Printing through our own pagination into a PDF file, read back with QtPdf: running
// header and footer with page numbers, page breaks, and two lines kept together.
#include "suite/common/richtext/model/node.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/writer/ui/print/document_paginator.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace richtext;
using namespace writer;

namespace {

Node paragraph(const QString &text) { return makeNode(QStringLiteral("paragraph"), {}, {makeText(text)}); }

// Text well inside one page, each paragraph naming its page.
QList<Node> pageOfText(const QString &tag)
{
    QList<Node> blocks;
    // Every paragraph starts with the tag, so the words found on a printed page tell which group
    // of blocks it came from.
    for (int i = 0; i < 6; ++i)
        blocks.append(paragraph(tag + QStringLiteral(" texte de remplissage qui occupe une ligne entière de la page imprimée "
                                                     "et un peu plus encore pour passer à la ligne suivante")));
    return blocks;
}

// Page texts without white space: extraction spaces glyphs as it pleases.
struct Printed
{
    // The index in texts is the page number counted from zero, so texts[1] is the sheet that
    // prints as page 2.
    int pages = 0;
    QStringList texts;
};

// Expected strings go through this before they are compared, because printToPdf strips the white
// space from the extracted pages. A literal with a space left in it would never match.
QString squeezed(QString text) { return text.remove(QLatin1Char(' ')); }

// Lays the blocks out in a document of its own, prints it to a temporary PDF and reads each page
// back as text. The setup is taken by value, so a caller can change its own copy and print again.
Printed printToPdf(const QList<Node> &blocks, PrintSetup setup)
{
    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    // A fixed pixel size keeps the line height under control; the range of fillers in the two-line
    // test counts on where a page ends. The font is set before the tree is loaded.
    font.setPixelSize(16);
    doc.setDefaultFont(font);
    loadTree(&doc, makeNode(QStringLiteral("doc"), {}, blocks));
    // The directory is removed with the PDF when the function ends. The printer and the reader are
    // declared later and so are destroyed first, before their file disappears.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    DocumentPaginator paginator(doc, setup);
    // The fatal ASSERT macros cannot be used in a function that returns a value, so a failed print
    // or load is recorded here and the function still returns what it has.
    EXPECT_TRUE(paginator.print(printer));
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(path), QPdfDocument::Error::None);
    Printed out;
    out.pages = pdf.pageCount();
    for (int p = 0; p < out.pages; ++p)
        out.texts << pdf.getAllText(p).text().remove(QRegularExpression(QStringLiteral("\\s")));
    return out;
}

} // namespace

TEST(WriterPrint, RunningHeaderAndDefaultFooterCarryPageNumbers)
{
    QList<Node> blocks = pageOfText(QStringLiteral("Un"));
    blocks.append(makeNode(QStringLiteral("pageBreak")));
    blocks += pageOfText(QStringLiteral("Deux"));
    blocks.append(makeNode(QStringLiteral("pageBreak")));
    blocks += pageOfText(QStringLiteral("Trois"));
    PrintSetup setup;
    // The placeholder stands for the whole phrase, not just the number: on the second of three
    // pages "Rapport {{page}}" prints as "Rapport Page 2 / 3".
    setup.header = QStringLiteral("Rapport {{page}}");
    const Printed printed = printToPdf(blocks, setup);
    ASSERT_EQ(printed.pages, 3);
    // The middle page is the telling one, since its number differs both from the first page and
    // from the total.
    EXPECT_TRUE(printed.texts[1].contains(squeezed(QStringLiteral("Rapport Page 2 / 3")))) << printed.texts[1].toStdString();
    EXPECT_TRUE(printed.texts[1].contains(squeezed(QStringLiteral("Nimbeo Writer"))));
    EXPECT_TRUE(printed.texts[1].contains(squeezed(QStringLiteral("Page 2 / 3"))));
    EXPECT_FALSE(printed.texts[0].contains(squeezed(QStringLiteral("Rapport Page 2"))));
}

TEST(WriterPrint, DefaultHeaderShowsTitleAndFrenchDate)
{
    PrintSetup setup;
    // A fixed date keeps the expected French text independent of the day the test runs.
    setup.date = QDate(2026, 12, 15);
    Printed printed = printToPdf({paragraph(QStringLiteral("Bonjour"))}, setup);
    ASSERT_EQ(printed.pages, 1);
    EXPECT_TRUE(printed.texts[0].contains(squeezed(QStringLiteral("Sans titre"))));
    EXPECT_TRUE(printed.texts[0].contains(squeezed(QStringLiteral("15 décembre 2026"))));
    EXPECT_TRUE(printed.texts[0].contains(squeezed(QStringLiteral("Page 1 / 1"))));

    // The same setup is used again with its date kept; a title now replaces the "Sans titre" shown
    // for an empty one, and a footer of its own must push out the default footer entirely.
    setup.title = QStringLiteral("Compte rendu");
    setup.footer = QStringLiteral("Pied {{page}}");
    printed = printToPdf({paragraph(QStringLiteral("Bonjour"))}, setup);
    EXPECT_TRUE(printed.texts[0].contains(squeezed(QStringLiteral("Compte rendu"))));
    EXPECT_TRUE(printed.texts[0].contains(squeezed(QStringLiteral("Pied Page 1 / 1"))));
    EXPECT_FALSE(printed.texts[0].contains(squeezed(QStringLiteral("Nimbeo Writer"))));
}

TEST(WriterPrint, TwoPageBreaksLeaveAnEmptyPageBetween)
{
    const Printed printed = printToPdf({paragraph(QStringLiteral("Avant")), makeNode(QStringLiteral("pageBreak")),
                                        makeNode(QStringLiteral("pageBreak")), paragraph(QStringLiteral("Après"))},
                                       {});
    // The first break ends the page with "Avant", the second ends a page that holds no text, and
    // "Après" opens the third.
    ASSERT_EQ(printed.pages, 3);
    EXPECT_TRUE(printed.texts[0].contains(squeezed(QStringLiteral("Avant"))));
    // Only the body words are ruled out here, because the header and footer still print on the
    // empty page.
    EXPECT_FALSE(printed.texts[1].contains(squeezed(QStringLiteral("Avant"))) || printed.texts[1].contains(squeezed(QStringLiteral("Après"))));
    EXPECT_TRUE(printed.texts[2].contains(squeezed(QStringLiteral("Après"))));
    EXPECT_FALSE(printed.texts[0].contains(squeezed(QStringLiteral("Saut de page"))));
}

TEST(WriterPrint, ParagraphsKeepTwoLinesAtPageEndAndStart)
{
    // A five-line paragraph after a growing number of one-line fillers: wherever the page
    // ends, each page holds none or at least two of its lines.
    QList<Node> lines;
    for (int i = 1; i <= 5; ++i) {
        // Hard breaks between the pieces make five lines whatever the width of the page, so the
        // count does not depend on wrapping.
        if (i > 1)
            lines.append(makeNode(QStringLiteral("hardBreak")));
        lines.append(makeText(QStringLiteral("ligne%1").arg(i)));
    }
    const Node five = makeNode(QStringLiteral("paragraph"), {}, lines);
    // Guards against an empty success: if no layout ever cut the paragraph in two, the check in
    // the loop would pass without testing anything.
    bool sawSplit = false;
    // Each extra filler pushes the paragraph one line further down, so the page end moves across
    // it step by step.
    for (int fillers = 18; fillers <= 34; ++fillers) {
        QList<Node> blocks;
        for (int i = 0; i < fillers; ++i)
            blocks.append(paragraph(QStringLiteral("remplissage")));
        blocks.append(five);
        const Printed printed = printToPdf(blocks, {});
        for (const QString &text : printed.texts) {
            // The fillers do not contain "ligne", so the count is the number of lines of the
            // paragraph on this page. A cut into 2 + 3 or 3 + 2 passes, while 1 + 4 or 4 + 1 fails
            // on the page with a single line.
            const int count = int(text.count(QStringLiteral("ligne")));
            EXPECT_TRUE(count == 0 || count >= 2) << fillers << " fillers: " << text.toStdString();
            sawSplit = sawSplit || (count >= 2 && count < 5);
        }
    }
    EXPECT_TRUE(sawSplit);
}

TEST(WriterPrint, LetterLandscapeAndColumnsChangeThePaper)
{
    PrintSetup setup;
    setup.page.size = QStringLiteral("Letter");
    setup.page.orientation = QStringLiteral("landscape");
    setup.page.columns = 2;
    QList<Node> blocks = pageOfText(QStringLiteral("Col")) + pageOfText(QStringLiteral("Col")) + pageOfText(QStringLiteral("Col"));
    const Printed printed = printToPdf(blocks, setup);
    EXPECT_EQ(printed.pages, 1); // two columns hold what one A4 column could not
    QTextDocument doc;
    loadTree(&doc, makeNode(QStringLiteral("doc"), {}, blocks));
    // The page count is also available without printing; a freshly loaded document with its
    // default font must agree with the printed result.
    EXPECT_EQ(DocumentPaginator(doc, setup).pageCount(), 1);
}

TEST(WriterPrint, EquationsPrintAsSetFormulas)
{
    const auto equation = [](const QString &latex, bool block) {
        return makeNode(QStringLiteral("equation"), {{QStringLiteral("latex"), latex}, {QStringLiteral("block"), block}});
    };
    const Printed printed = printToPdf({paragraph(QStringLiteral("Avant")), equation(QStringLiteral("E = mc^2"), true),
                                        equation(QStringLiteral("\\sum_{n=1}^{N} n^2"), false), paragraph(QStringLiteral("Après"))},
                                       {});
    ASSERT_EQ(printed.pages, 1);
    const QString page = printed.texts.first();
    // Text extraction loses the raised position of the exponent and the spaces are stripped, so
    // the set formula reads as "E=mc2". A caret or a missing sum sign would mean that the LaTeX
    // source was printed instead.
    EXPECT_TRUE(page.contains(QStringLiteral("E=mc2"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("∑"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("^"))) << "the formula is set, not its source";
    EXPECT_LT(page.indexOf(QStringLiteral("Avant")), page.indexOf(QStringLiteral("E=mc2")));
}
