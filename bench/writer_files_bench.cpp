// A 100-page document (headings, paragraphs with marks, lists, tables, pictures) through its
// files: DOCX read, DOCX written, PDF written through the print pagination.
#include "suite/writer/model/formats/document_format.h"
#include "suite/writer/ui/print/document_look.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/writer/ui/print/pdf_export.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace richtext;
using namespace writer;

namespace {

// Paints a 320 by 200 picture in memory and returns it as a base64 data URL, so the document
// carries the image bytes itself and the benchmarks depend on no file on disk.
QString pictureUrl()
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0xdbeafe));
    QPainter painter(&image);
    painter.fillRect(40, 40, 240, 120, QColor(0x2563eb));
    // Painting has to be over before save() below encodes the image; the painter would otherwise
    // still be active on it.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// About 100 A4 pages: 25 chapters of four pages each.
Node hundredPages()
{
    static const QString sentence = QStringLiteral("Le rapport présente les résultats de l'année et les perspectives des équipes, ");
    const QString picture = pictureUrl();
    QList<Node> blocks;
    // The sentence has 12 words, so words / 12 is the number of repeats: 120 gives 10. The
    // division drops any remainder, and the short bold and italic runs come on top of the count.
    const auto paragraph = [&](int words) {
        const QString text = sentence.repeated(words / 12);
        return makeNode(QStringLiteral("paragraph"), {},
                        {makeText(text), makeText(QStringLiteral("en gras"), {makeMark(QStringLiteral("bold"))}),
                         makeText(QStringLiteral(" et "), {}), makeText(QStringLiteral("en italique."), {makeMark(QStringLiteral("italic"))})});
    };
    const auto item = [&](const QString &t) { return makeNode(QStringLiteral("listItem"), {}, {makeNode(QStringLiteral("paragraph"), {}, {makeText(t)})}); };
    // A chapter adds 21 top-level blocks: its heading, three sections of six blocks (heading, four
    // paragraphs, list), a table and a picture. The 25 chapters make 525. Changing these counts
    // changes the length that the benchmark names promise.
    for (int chapter = 1; chapter <= 25; ++chapter) {
        blocks.append(makeNode(QStringLiteral("heading"), {{QStringLiteral("level"), 1}}, {makeText(QStringLiteral("Chapitre %1").arg(chapter))}));
        for (int section = 1; section <= 3; ++section) {
            blocks.append(makeNode(QStringLiteral("heading"), {{QStringLiteral("level"), 2}}, {makeText(QStringLiteral("Partie %1.%2").arg(chapter).arg(section))}));
            for (int p = 0; p < 4; ++p)
                blocks.append(paragraph(120));
            blocks.append(makeNode(QStringLiteral("bulletList"), {}, {item(QStringLiteral("premier point")), item(QStringLiteral("deuxième point")),
                                                                      item(QStringLiteral("troisième point"))}));
        }
        QList<Node> rows;
        // Row 0 is made of header cells and the other seven of plain ones, four to a row.
        for (int r = 0; r < 8; ++r) {
            QList<Node> cells;
            for (int c = 0; c < 4; ++c)
                cells.append(makeNode(r == 0 ? QStringLiteral("tableHeader") : QStringLiteral("tableCell"), {},
                                      {makeNode(QStringLiteral("paragraph"), {}, {makeText(QStringLiteral("Cellule %1-%2").arg(r).arg(c))})}));
            rows.append(makeNode(QStringLiteral("tableRow"), {}, cells));
        }
        blocks.append(makeNode(QStringLiteral("table"), {}, rows));
        blocks.append(makeNode(QStringLiteral("image"), {{QStringLiteral("src"), picture}}));
    }
    // The tree goes out to JSON and back, so the benchmarks work on nodes built by nodeFromJson()
    // and not on the hand-assembled ones.
    return *nodeFromJson(makeNode(QStringLiteral("doc"), {}, blocks).toJson()).node;
}

const Node &document()
{
    // Built at the first call and kept for the rest of the run, so the benchmarks share one tree.
    static const Node doc = hundredPages();
    return doc;
}

void BM_DocxImport100Pages(benchmark::State &state)
{
    // Written once ahead of the loop: only reading is timed, and the "bytes" counter gives the
    // size of the file being read.
    const QByteArray docx = *docxFormat().write({document(), QStringLiteral("Rapport"), {}});
    for (auto _ : state)
        benchmark::DoNotOptimize(docxFormat().read(docx));
    state.counters["bytes"] = double(docx.size());
}
BENCHMARK(BM_DocxImport100Pages)->Unit(benchmark::kMillisecond);

void BM_DocxExport100Pages(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(docxFormat().write({document(), QStringLiteral("Rapport"), {}}));
}
BENCHMARK(BM_DocxExport100Pages)->Unit(benchmark::kMillisecond);

void BM_PdfExport100Pages(benchmark::State &state)
{
    PrintSetup setup;
    setup.title = QStringLiteral("Rapport");
    setup.look = lookFor(setup.page, false);
    int pages = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pdfBytes(document(), setup));
        // The page count is worked out with the clock stopped, by loading the same tree into a
        // separate document with the same setup and body font. It only feeds the counter and must
        // stay out of the timed export.
        state.PauseTiming();
        QTextDocument doc;
        doc.setDefaultFont(bodyFont(setup.page));
        loadTree(&doc, document());
        pages = DocumentPaginator(doc, setup).pageCount();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
// The pass count is fixed because the library sizes its runs by measured time, which leaves out
// the second layout done while the clock is paused.
BENCHMARK(BM_PdfExport100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
