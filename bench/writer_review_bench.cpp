// Reviewing a long document: 20,000 words in 200 paragraphs with 200 tracked changes and
// 100 comments. Building the change list, accepting every change, and a keystroke on the
// real page with tracking on and the changes panel open.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/tracked_changes.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/writer/ui/layout/desk_view.h"
#include "suite/writer/ui/review/changes_panel.h"
#include "suite/writer/ui/review/review_workspace.h"
#include "suite/writer/ui/writer_page.h"

#include <QApplication>
#include <QTest>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace richtext;
using namespace writer;

namespace {

// Each paragraph is 40 plain words, 5 changed, 10 that may carry a comment, and 45 plain: 100 in
// all, 20,000 over the document.
Node reviewedDocument()
{
    static const QStringList words{QStringLiteral("le"), QStringLiteral("rapport"), QStringLiteral("décrit"),
                                   QStringLiteral("une"), QStringLiteral("année"), QStringLiteral("chargée"),
                                   QStringLiteral("des"), QStringLiteral("ateliers"), QStringLiteral("nouveaux")};
    int w = 0;
    // w lives outside the lambda, so the word cycle runs on between calls. With nine words and 100
    // to a paragraph, each paragraph starts one word further along than the one before: "le", then
    // "rapport".
    const auto words_ = [&](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << words[w++ % words.size()];
        return out.join(QLatin1Char(' '));
    };
    QList<Node> blocks;
    // Even paragraphs hold an insertion and a comment (c0, c2, up to c198), odd ones a deletion
    // and no comment. That gives 100 of each kind of change and 100 comments.
    for (int p = 0; p < 200; ++p) {
        // 100 words a paragraph; every one holds a tracked change, every other one a comment.
        const Mark change = makeMark(p % 2 ? QStringLiteral("trackedDeletion") : QStringLiteral("trackedInsertion"));
        // The elements of a braced list are evaluated from left to right, so the two words_()
        // calls take their words in reading order.
        QList<Node> inlines{makeText(words_(40) + QLatin1Char(' ')), makeText(words_(5) + QLatin1Char(' '), {change})};
        if (p % 2 == 0)
            inlines.append(makeText(words_(10), {makeMark(QStringLiteral("comment"), {{QStringLiteral("commentId"), QStringLiteral("c%1").arg(p)}})}));
        else
            inlines.append(makeText(words_(10)));
        inlines.append(makeText(QLatin1Char(' ') + words_(45)));
        blocks.append(makeNode(QStringLiteral("paragraph"), {}, inlines));
    }
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

// The tree is loaded once. Each pass collects the changes from the unchanged document again, and
// the counter shows how many the last pass found.
void BM_BuildChangeList(benchmark::State &state)
{
    RichTextEditor editor;
    editor.setTree(reviewedDocument());
    qsizetype changes = 0;
    for (auto _ : state)
        changes = trackedChanges(editor.document()).size();
    state.counters["changes"] = double(changes);
}
BENCHMARK(BM_BuildChangeList)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_AcceptAll(benchmark::State &state)
{
    const Node doc = reviewedDocument();
    RichTextEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        // Accepting uses the changes up, so each pass needs the tree loaded afresh. That happens
        // while the clock is stopped, leaving only acceptAllChanges() to be timed.
        editor.setTree(doc);
        state.ResumeTiming();
        benchmark::DoNotOptimize(acceptAllChanges(editor));
    }
    // Taken after the last pass: anything but zero means that some changes were not accepted.
    state.counters["left"] = double(trackedChanges(editor.document()).size());
}
BENCHMARK(BM_AcceptAll)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the key to the repainted desk, the changes panel updated on the way.
void BM_TrackedKeystrokeOnThePage(benchmark::State &state)
{
    // Declared ahead of the suite that is built on it, and so destroyed after it.
    frame::MemoryKeyValueStore storage;
    Suite suite(storage);
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    const frame::SuiteDocument doc = suite.library().createDoc();
    suite.library().updateDoc(doc.id, {{QStringLiteral("content"), reviewedDocument().toJson()}});
    // The store gets as many comments as the tree has comment marks.
    for (int i = 0; i < 100; ++i)
        suite.writerStores().comments.addComment(doc.id, QStringLiteral("passage"), QStringLiteral("remarque %1").arg(i), QStringLiteral("Marie"));
    MainWindow window(suite, {});
    window.resize(1280, 800);
    window.show();
    suite.router().push(QStringLiteral("/writer/") + doc.id);
    QApplication::processEvents();
    auto *page = qobject_cast<WriterPage *>(window.pages().currentPage());
    // Tracking is switched on once the document is open, so the typed letters are the edits it
    // records. The events run below let the panel settle before the clock starts.
    page->review()->setTracking(true);
    page->review()->togglePanel(page->review()->changesPanel());
    QApplication::processEvents();
    RichTextEditor *editor = page->editor();
    QTextCursor middle(editor->document());
    // Half the character count may land inside a word; the caret then moves to the end of it, so
    // the letters extend a word in the middle of the document.
    middle.setPosition(editor->document()->characterCount() / 2);
    middle.movePosition(QTextCursor::EndOfWord);
    editor->setTextCursor(middle);
    editor->setFocus();
    for (auto _ : state) {
        QTest::keyClick(editor, Qt::Key_A);
        // repaint() paints before it returns, whereas update() would only queue the work and leave
        // it outside the pass. The desk is painted through its viewport.
        page->review()->changesPanel()->repaint();
        page->desk()->viewport()->repaint();
    }
    state.counters["changes"] = double(page->review()->changesPanel()->changes().size());
}
// Each pass leaves one more letter in the document, so a fixed count limits how far the text grows
// during the measurement.
BENCHMARK(BM_TrackedKeystrokeOnThePage)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
