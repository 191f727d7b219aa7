// The reference apparatus of a long Writer document on its page: 20,000 words, 300
// footnotes, 100 headings and a contents block at the top. Refreshing the contents block,
// and renumbering the notes (text and list) after one is deleted.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/common/richtext/editor/document_numbers.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/model/node.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/writer/ui/references/footnote_list.h"
#include "suite/writer/ui/writer_page.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <benchmark/benchmark.h>

using namespace richtext;
using namespace writer;

namespace {

constexpr int kWords = 20000, kNotes = 300, kHeadings = 100;

// Builds the tree and fills notes alongside it: a footnoteRef in the text and its entry in the
// array get the same id and number, so the two must be changed together. The contents block comes
// first, which BM_RefreshContentsBlock relies on.
Node referencedDocument(QJsonArray &notes)
{
    static const QStringList words{QStringLiteral("le"), QStringLiteral("rapport"), QStringLiteral("détaille"),
                                   QStringLiteral("les"), QStringLiteral("mesures"), QStringLiteral("de"),
                                   QStringLiteral("l'année"), QStringLiteral("et"), QStringLiteral("leurs"), QStringLiteral("écarts")};
    QList<Node> blocks{makeNode(QStringLiteral("tocNode"))};
    const int perHeading = kWords / kHeadings, paragraphsPerHeading = 4;
    // Integer division: 20,000 / 300 gives a note every 66 words. That spacing would fit 303
    // notes, so the note < kNotes test below is what stops at 300; the last one follows word
    // 19,800.
    const int notesEvery = kWords / kNotes;
    int w = 0, note = 0;
    for (int h = 0; h < kHeadings; ++h) {
        // Levels cycle through 1, 2 and 3, so the fourth heading is back at level 1.
        blocks.append(makeNode(QStringLiteral("heading"), {{QStringLiteral("level"), h % 3 + 1}},
                               {makeText(QStringLiteral("Partie %1 du rapport").arg(h + 1))}));
        for (int p = 0; p < paragraphsPerHeading; ++p) {
            QList<Node> inlines;
            QStringList run;
            // 200 words per heading over four paragraphs makes 50 each. w is not reset between
            // paragraphs, which keeps the note spacing even across their boundaries.
            for (int i = 0; i < perHeading / paragraphsPerHeading; ++i, ++w) {
                run << words[w % words.size()];
                if (w % notesEvery == notesEvery - 1 && note < kNotes) {
                    // The text so far becomes a node of its own, since the reference sits between
                    // text nodes. It cannot be empty: a word was added just above.
                    inlines.append(makeText(run.join(QLatin1Char(' '))));
                    run.clear();
                    const QString id = QStringLiteral("note-%1").arg(note);
                    inlines.append(makeNode(QStringLiteral("footnoteRef"), {{QStringLiteral("id"), id}, {QStringLiteral("number"), note + 1}}));
                    notes.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("number"), note + 1},
                                             {QStringLiteral("text"), QStringLiteral("Note %1").arg(note + 1)}});
                    ++note;
                }
            }
            // Nothing is left when a note falls on the last word of a paragraph, as note 25 does
            // after word 1,650 (25 × 66 and 33 × 50). The test avoids an empty text node there.
            if (!run.isEmpty())
                inlines.append(makeText(QLatin1Char(' ') + run.join(QLatin1Char(' '))));
            blocks.append(makeNode(QStringLiteral("paragraph"), {}, inlines));
        }
    }
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

// A whole suite with its window, opened on the long document. Members are built in the order they
// are declared and destroyed in reverse, and each one is handed the one before it, so storage,
// suite and window must keep this order.
struct OpenPage
{
    frame::MemoryKeyValueStore storage;
    Suite suite{storage};
    MainWindow window{suite, {}};
    WriterPage *page = nullptr;

    OpenPage()
    {
        suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        const frame::SuiteDocument doc = suite.library().createDoc();
        QJsonArray notes;
        const Node content = referencedDocument(notes);
        // The content and the notes are stored before the route is pushed, so the page opens on
        // the full document.
        suite.library().updateDoc(doc.id, {{QStringLiteral("content"), content.toJson()}, {QStringLiteral("footnotes"), notes}});
        window.resize(1280, 800);
        window.show();
        suite.router().push(QStringLiteral("/writer/") + doc.id);
        // Pending events are run before the current page is asked for, and again afterwards, so
        // that the work queued by opening the page is not left for the first timed pass.
        QApplication::processEvents();
        page = qobject_cast<WriterPage *>(window.pages().currentPage());
        QApplication::processEvents();
    }
    QTextDocument *doc() const { return page->editor()->document(); }
};

void BM_RefreshContentsBlock(benchmark::State &state)
{
    OpenPage open;
    QTextDocument *doc = open.doc();
    // The contents block is the first node of the tree, hence the first text block.
    const QTextBlock toc = doc->begin();
    // Allocated once outside the loop, so that the passes pay for drawing and not for the canvas.
    QImage canvas(900, 3200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // "Mettre à jour": the headings collected again, the block laid out and drawn.
        DocumentNumbers::of(doc).refreshReferences();
        // Asked for again at each pass, since refreshing can change the height of the block.
        // Passed to drawContents(), it clips the drawing to that block.
        const QRectF area = doc->documentLayout()->blockBoundingRect(toc);
        QPainter painter(&canvas);
        doc->drawContents(&painter, area);
    }
    // Read after the loop, these show whether the page really held kHeadings headings and kNotes
    // notes while it was measured.
    state.counters["headings"] = double(documentHeadings(doc, 6).size());
    state.counters["notes"] = double(DocumentNumbers::of(doc).footnoteIds().size());
}
BENCHMARK(BM_RefreshContentsBlock)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RenumberAfterDeletingANote(benchmark::State &state)
{
    OpenPage open;
    DocumentNumbers &numbers = DocumentNumbers::of(open.doc());
    for (auto _ : state) {
        state.PauseTiming();
        // Index 1 is the second note. Removing it leaves 298 notes behind it to renumber, close to
        // the worst case. Looking up its id is not timed.
        const QString second = numbers.footnoteIds().value(1);
        state.ResumeTiming();
        // The note's "×": the reference leaves the text, the numbers after it and the list follow.
        open.page->footnotes()->removeNote(second);
        // Inside the timed part, so updates that the removal leaves to the event loop are counted
        // too.
        QApplication::processEvents();
        state.PauseTiming();
        if (numbers.footnoteIds().size() != kNotes - 1)
            state.SkipWithError("the note was not removed");
        // Puts the note back with the clock stopped. Each pass must start from all 300 notes, or
        // the count checked above would be wrong from the second pass on.
        open.page->editor()->undoStep();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenumberAfterDeletingANote)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
