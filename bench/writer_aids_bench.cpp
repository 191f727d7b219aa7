// The offline spell check of a 20,000-word document: the whole text (what runs off the
// interface thread when a document opens), then one paragraph after an edit (what runs
// on it at each keystroke), and the keystroke on the real page.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/writer/model/aids/spell_checker.h"
#include "suite/writer/ui/aids/spelling_marks.h"
#include "suite/writer/ui/aids/writing_aids.h"
#include "suite/writer/ui/writer_page.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTextBlock>
#include <benchmark/benchmark.h>

using namespace writer;

namespace {

// 200 paragraphs of 100 words, two misspelt in each.
QStringList paragraphs()
{
    static const QStringList words{QStringLiteral("le"), QStringLiteral("rapport"), QStringLiteral("décrit"),
                                   QStringLiteral("une"), QStringLiteral("année"), QStringLiteral("chargée"),
                                   QStringLiteral("des"), QStringLiteral("ateliers"), QStringLiteral("nouveaux"),
                                   QStringLiteral("l\u2019association"), QStringLiteral("peut-être"), QStringLiteral("membres")};
    QStringList out;
    // Runs on across paragraphs instead of restarting. As 98 words leave a remainder of 2 over the
    // 12 in the list, each paragraph starts two words further on, and the texts repeat after six
    // paragraphs.
    int w = 0;
    for (int p = 0; p < 200; ++p) {
        QStringList paragraph;
        for (int i = 0; i < 98; ++i)
            paragraph << words[w++ % words.size()];
        // The misspelt pair closes the paragraph, so the end of any block lies right after a
        // misspelt word.
        paragraph << QStringLiteral("aprouvé") << QStringLiteral("anée");
        out << paragraph.join(QLatin1Char(' '));
    }
    return out;
}

void BM_SpellWholeDocument(benchmark::State &state)
{
    // Built once outside the loop: loading the dictionary has its own benchmark below and must not
    // count here.
    const SpellChecker checker(QStringLiteral("fr"));
    const QStringList text = paragraphs();
    for (auto _ : state)
        for (const QString &paragraph : text)
            benchmark::DoNotOptimize(checker.misspelt(paragraph));
}
BENCHMARK(BM_SpellWholeDocument)->Unit(benchmark::kMillisecond);

void BM_SpellLoadDictionary(benchmark::State &state)
{
    // Here the checker is built and destroyed in each pass, so its construction is what gets
    // timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(SpellChecker(QStringLiteral("fr")).loaded());
}
BENCHMARK(BM_SpellLoadDictionary)->Unit(benchmark::kMillisecond);

void BM_SpellOneParagraph(benchmark::State &state)
{
    const SpellChecker checker(QStringLiteral("fr"));
    const QString paragraph = paragraphs().first();
    for (auto _ : state)
        benchmark::DoNotOptimize(checker.misspelt(paragraph));
}
BENCHMARK(BM_SpellOneParagraph)->Unit(benchmark::kMicrosecond);

// A keystroke in the middle of the open document, marks rechecked for its paragraph.
void BM_SpellKeystrokeOnPage(benchmark::State &state)
{
    // Storage, suite and window each use the one before, so they are declared in this order and
    // torn down in reverse.
    frame::MemoryKeyValueStore storage;
    Suite suite{storage};
    MainWindow window{suite, {}};
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    window.show();
    QList<richtext::Node> blocks;
    for (const QString &text : paragraphs())
        blocks.append(richtext::makeNode(QStringLiteral("paragraph"), {}, {richtext::makeText(text)}));
    const frame::SuiteDocument doc = suite.library().createDoc();
    // The content is stored before the route changes, so the page opens on the full text.
    suite.library().updateDoc(doc.id, {{QStringLiteral("content"), richtext::makeNode(QStringLiteral("doc"), {}, blocks).toJson()}});
    suite.router().push(QStringLiteral("/writer/") + doc.id);
    QApplication::processEvents();
    auto *page = qobject_cast<WriterPage *>(window.pages().currentPage());
    QSignalSpy checked(page->aids()->spelling(), &SpellingMarks::checked);
    // Runs the event loop until the check reports, for 30 seconds at most, so that the first pass
    // over the whole document does not fall into the keystroke timings.
    checked.wait(30000);
    richtext::RichTextEditor *editor = page->editor();
    QTextCursor at(editor->document()->findBlockByNumber(100));
    // Block 100 is the 101st of 200 paragraphs. Its end follows the misspelt last word, so every x
    // typed lengthens that word and the paragraph never gains another.
    at.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(at);
    for (auto _ : state)
        editor->typeText(QStringLiteral("x"));
    // Tells whether marks were present at all: a count of 0 would mean the times describe a page
    // without spelling marks.
    state.counters["marks"] = double(page->aids()->spelling()->ranges().size());
}
BENCHMARK(BM_SpellKeystrokeOnPage)->Unit(benchmark::kMillisecond)->Iterations(50);

}
