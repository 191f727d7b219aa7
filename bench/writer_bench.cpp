// Loading and typing in a long Writer document: 20,000 words, 50 headings, 20 tables;
// opening the Writer page on it and scrolling it screen by screen; reading deeply nested
// HTML; printing a hundred pages to PDF.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/common/richtext/model/node.h"
#include "suite/writer/ui/print/document_paginator.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/writer/ui/layout/desk_view.h"
#include "suite/writer/ui/layout/page_card.h"
#include "suite/writer/ui/writer_page.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace richtext;
using namespace writer;

namespace {

// Each of the 50 sections has a 4-word heading and four 94-word paragraphs, 380 words in all.
// Twenty of them add a table of 24 words, which brings the document to 19,480 words, the same on
// every call.
Node longDocument()
{
    static const QStringList words{QStringLiteral("le"), QStringLiteral("document"), QStringLiteral("présente"),
                                   QStringLiteral("une"), QStringLiteral("analyse"), QStringLiteral("détaillée"),
                                   QStringLiteral("des"), QStringLiteral("résultats"), QStringLiteral("annuels"),
                                   QStringLiteral("et"), QStringLiteral("perspectives")};
    QList<Node> blocks;
    int written = 0, w = 0;
    // The word index is shared by all calls, so each sentence picks up where the last one stopped:
    // after a heading of 4 words, the first paragraph starts at the fifth word of the list.
    const auto sentence = [&](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << words[w++ % words.size()];
        written += count;
        return out.join(QLatin1Char(' '));
    };
    for (int section = 0; section < 50; ++section) {
        blocks.append(makeNode(QStringLiteral("heading"), {{QStringLiteral("level"), section % 3 + 1}}, {makeText(sentence(4))}));
        for (int p = 0; p < 4; ++p) {
            const QString a = sentence(40), b = sentence(10), c = sentence(44);
            // Three runs, the middle one bold, so that loading has to handle changes of format
            // inside a block. The joining spaces sit in the plain runs; without them the words on
            // either side of each border would merge and the word count would drop.
            blocks.append(makeNode(QStringLiteral("paragraph"), {},
                                   {makeText(a + QLatin1Char(' ')), makeText(b, {makeMark(QStringLiteral("bold"))}),
                                    makeText(QLatin1Char(' ') + c)}));
        }
        // True for sections 0, 1, 5, 6, 10, 11 and so on, two in every five, which gives the 20
        // tables.
        if (section % 5 < 2) {
            QList<Node> rows;
            for (int r = 0; r < 4; ++r) {
                QList<Node> cells;
                // Row 0 takes header cells and the other three take ordinary ones. The text sits
                // in a paragraph node inside the cell, not directly in it.
                for (int c = 0; c < 3; ++c)
                    cells.append(makeNode(r == 0 ? QStringLiteral("tableHeader") : QStringLiteral("tableCell"), {},
                                          {makeNode(QStringLiteral("paragraph"), {}, {makeText(sentence(2))})}));
                rows.append(makeNode(QStringLiteral("tableRow"), {}, cells));
            }
            blocks.append(makeNode(QStringLiteral("table"), {}, rows));
        }
    }
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

void BM_LoadAndFirstLayout(benchmark::State &state)
{
    const Node doc = longDocument();
    int words = 0;
    for (auto _ : state) {
        // The editor as the page holds it: on its card, at the text width of an A4 sheet.
        auto *editor = new RichTextEditor;
        // The card is in place before the text is loaded, so the layout is made at the card's
        // width. It is destroyed at the end of each pass after timing has resumed, so the teardown
        // is part of the measured time.
        PageCard card(editor);
        editor->setTree(doc);
        // The full size is known only once every block has been laid out, so asking for it forces
        // the complete layout, not just the part a first screen would need.
        benchmark::DoNotOptimize(editor->document()->documentLayout()->documentSize());
        state.PauseTiming();
        // Needed only for the counter, hence outside the timed part.
        words = countDocument(editor->document()).words;
        state.ResumeTiming();
    }
    state.counters["words"] = words;
}
BENCHMARK(BM_LoadAndFirstLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeystrokeToRepaint(benchmark::State &state)
{
    RichTextEditor editor;
    editor.resize(816, 900);
    editor.setTree(longDocument());
    editor.show();
    // Lets the first showing and its paint happen before the loop, so that they do not weigh on
    // the first keystroke.
    QApplication::processEvents();
    QTextCursor middle(editor.document());
    // Half the character count can fall inside a word; moving on to the word's end makes the typed
    // letters extend it instead of splitting it.
    middle.setPosition(editor.document()->characterCount() / 2);
    middle.movePosition(QTextCursor::EndOfWord);
    editor.setTextCursor(middle);
    // Without this the viewport would stay at the top, and the repaint would draw text the
    // keystroke had not touched.
    editor.ensureCursorVisible();
    int words = 0;
    // Connected after the load, so setting the tree does not trigger it. The words counter stays 0
    // unless the signal arrives during the run.
    QObject::connect(&editor, &RichTextEditor::treeChanged, [&] {
        // What the page does on every change.
        words = countDocument(editor.document()).words;
        benchmark::DoNotOptimize(firstBlockText(editor.document()));
    });
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_A);
        // Paints at once instead of queuing an update, so the drawing belongs to the keystroke
        // that caused it.
        editor.viewport()->repaint();
    }
    state.counters["words"] = words;
}
BENCHMARK(BM_KeystrokeToRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_OpenWriterPage(benchmark::State &state)
{
    frame::MemoryKeyValueStore storage;
    Suite suite(storage);
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    const frame::SuiteDocument doc = suite.library().createDoc();
    suite.library().updateDoc(doc.id, {{QStringLiteral("content"), longDocument().toJson()}});
    MainWindow window(suite, {});
    window.resize(1280, 800);
    window.show();
    for (auto _ : state) {
        // Going back to the dashboard is untimed; it makes every pass a real change of route, and
        // the events it leaves are handled before the clock restarts.
        state.PauseTiming();
        suite.router().push(QStringLiteral("/dashboard"));
        QApplication::processEvents();
        state.ResumeTiming();
        // From the route change to the painted page: reading the tree, layout and one paint.
        suite.router().push(QStringLiteral("/writer/") + doc.id);
        // Grabbing renders the whole window into a pixmap, so the pass cannot end before the page
        // has been drawn.
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_OpenWriterPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// One screen further down the desk and its repaint, from the top of the document to its end.
void BM_ScrollOneScreen(benchmark::State &state)
{
    frame::MemoryKeyValueStore storage;
    Suite suite(storage);
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    const frame::SuiteDocument doc = suite.library().createDoc();
    suite.library().updateDoc(doc.id, {{QStringLiteral("content"), longDocument().toJson()}});
    MainWindow window(suite, {});
    window.resize(1280, 800);
    window.show();
    suite.router().push(QStringLiteral("/writer/") + doc.id);
    QApplication::processEvents();
    auto *page = qobject_cast<WriterPage *>(window.pages().currentPage());
    QScrollBar *bar = page->desk()->verticalScrollBar();
    for (auto _ : state) {
        // At the end of the document the view returns to the top off the clock. The repaint there
        // settles the jump, so the next timed repaint covers one step only.
        if (bar->value() >= bar->maximum()) {
            state.PauseTiming();
            bar->setValue(0);
            page->desk()->viewport()->repaint();
            state.ResumeTiming();
        }
        // The scroll bar clamps to its maximum, so the last step may be shorter. With a maximum of
        // 2,000 and a page step of 700, the stops are 700, 1,400 and 2,000, and the next pass
        // starts over from the top.
        bar->setValue(bar->value() + bar->pageStep());
        page->desk()->viewport()->repaint();
    }
    // The length of the document in page steps; the lower bound of 1 guards the division against a
    // page step of 0.
    state.counters["screens"] = double(bar->maximum()) / qMax(1, bar->pageStep());
}
BENCHMARK(BM_ScrollOneScreen)->Unit(benchmark::kMillisecond)->Iterations(200);

// 10,000 and 100,000 nested lists: the time grows with the input, not with its square.
void BM_ReadNestedListsHtml(benchmark::State &state)
{
    const int depth = int(state.range(0));
    // All the lists are opened first, the one word sits in the innermost item, and then all are
    // closed, so the nesting is as deep as the argument says. The string is built once, outside
    // the timing.
    const QString html = QStringLiteral("<ul><li>").repeated(depth) + QStringLiteral("fond") + QStringLiteral("</li></ul>").repeated(depth);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseHtml(html));
    state.SetComplexityN(depth);
}
// The two depths give the library two points to fit to a straight line. It reports the fit and its
// error; a poor fit does not fail the run.
BENCHMARK(BM_ReadNestedListsHtml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PrintHundredPagesToPdf(benchmark::State &state)
{
    QList<Node> blocks;
    const QString sentence = QStringLiteral("Le rapport annuel présente les résultats détaillés de chaque service et les perspectives "
                                            "de l'année à venir, avec des chiffres commentés. ");
    for (int i = 0; i < 1800; ++i)
        blocks.append(makeNode(QStringLiteral("paragraph"), {}, {makeText(sentence + sentence)}));
    QTextDocument doc;
    // Loaded once into a plain text document without an editor; every pass paginates and prints
    // this same document.
    loadTree(&doc, makeNode(QStringLiteral("doc"), {}, blocks));
    PrintSetup setup;
    setup.header = QStringLiteral("Rapport {{page}}");
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        // Built anew in each pass, so dividing the text into pages is timed together with writing
        // the PDF. Each pass writes to the same file name in the temporary directory.
        DocumentPaginator paginator(doc, setup);
        pages = paginator.pageCount();
        paginator.print(printer);
    }
    // The page count comes from the paginator, so the report shows how close the 1,800 paragraphs
    // really come to a hundred pages.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintHundredPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
