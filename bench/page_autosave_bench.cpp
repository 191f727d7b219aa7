// The real Writer, Sheets and Deck pages in a window (offscreen) over a storage file
// whose library holds 1, 100 or 300 documents of the page's kind: one edit as a person
// makes it, then the wait through the autosave. `max_gap_ms` is the longest time the
// event loop was kept from running (the edit itself included): above 16 ms the window
// misses a frame; `edit_ms` is the edit alone, which no library size changes. The document drawer has been opened and closed once, as a person who
// switched documents has done.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/deck/model/deck_session.h"
#include "suite/deck/ui/deck_page.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/widgets/document_drawer.h"
#include "suite/sheets/model/workbook_saver.h"
#include "suite/sheets/ui/sheet_grid.h"
#include "suite/sheets/ui/sheets_page.h"
#include "suite/writer/ui/writer_page.h"
#include "support/gap_meter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

// What a saved document of each kind holds: a few paragraphs, forty cells, the default deck.
QJsonObject contentOf(const QString &type, int i)
{
    if (type == QLatin1String("sheets")) {
        QJsonObject cells;
        for (int r = 1; r <= 20; ++r) {
            cells.insert(QStringLiteral("A%1").arg(r), QJsonObject{{QStringLiteral("raw"), QString::number(r * i)}});
            cells.insert(QStringLiteral("B%1").arg(r), QJsonObject{{QStringLiteral("raw"), QStringLiteral("=A%1*2").arg(r)}});
        }
        return {{QStringLiteral("sheetsContent"),
                 QJsonObject{{QStringLiteral("sheets"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Feuille 1")},
                                                                              {QStringLiteral("cells"), cells}}}}}}};
    }
    if (type == QLatin1String("writer")) {
        QJsonArray blocks;
        for (int p = 0; p < 8; ++p)
            blocks.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("paragraph")},
                                      {QStringLiteral("content"),
                                       QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                                              {QStringLiteral("text"), QStringLiteral("Paragraphe %1 du document %2, assez long pour une ligne.").arg(p).arg(i)}}}}});
        return {{QStringLiteral("content"), QJsonObject{{QStringLiteral("type"), QStringLiteral("doc")}, {QStringLiteral("content"), blocks}}}};
    }
    return {};
}

// Fills the library with `count` documents of the type, the first one the page opens.
QString fillLibrary(Suite &suite, const QString &type, int count)
{
    const frame::SuiteDocument first = suite.library().createDoc(type);
    suite.library().updateDoc(first.id, contentOf(type, 0));
    const frame::SuiteDocument model = *suite.library().getDoc(first.id);
    suite.library().update([&](frame::LibraryState &library) {
        for (int i = 1; i < count; ++i) {
            frame::SuiteDocument doc = model;
            doc.id = QStringLiteral("%1-%2").arg(type).arg(i);
            doc.title = QStringLiteral("Document %1").arg(i);
            doc.apply(contentOf(type, i));
            doc.updatedAt = QDateTime::currentDateTimeUtc().addSecs(-i * 60).toString(Qt::ISODateWithMs);
            library.docs.append(doc);
        }
    });
    return first.id;
}

void runLoopFor(qint64 ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens the page on a library of state.range(0) documents; each iteration makes one
// edit and waits through the autosave of the page.
template <class Edit>
void editAndAutosave(benchmark::State &state, const QString &type, qint64 delayMs, Edit edit)
{
    QTemporaryDir dir;
    Suite suite(dir.path());
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    const QString id = fillLibrary(suite, type, int(state.range(0)));
    MainWindow window(suite, {});
    window.resize(1280, 800);
    window.show();
    suite.router().push(QLatin1Char('/') + type + QLatin1Char('/') + id);
    runLoopFor(300); // the page settles: first layout and paint
    QWidget *page = window.pages().currentPage();
    page->findChild<QToolButton *>(type + QStringLiteral("DrawerButton"))->click();
    runLoopFor(200);
    page->findChild<frame::DocumentDrawer *>()->close();
    GapMeter meter;
    qint64 editMs = 0;
    int n = 0;
    for (auto _ : state) {
        meter.start();
        QElapsedTimer editing;
        editing.start();
        edit(page, ++n);
        editMs = std::max(editMs, editing.elapsed());
        meter.turn(); // the edit ran without a turn of the loop
        runLoopFor(delayMs + 400);
        meter.stop();
    }
    state.counters["max_gap_ms"] = double(meter.worst());
    state.counters["edit_ms"] = double(editMs); // the longest edit alone, before any save
    state.counters["documents"] = double(state.range(0));
}

void SheetsTypeAndAutosave(benchmark::State &state)
{
    editAndAutosave(state, QStringLiteral("sheets"), sheets::WorkbookSaver::kDelayMs, [](QWidget *page, int n) {
        auto *grid = static_cast<sheets::SheetsPage *>(page)->grid();
        grid->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QString::number(n));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
}
BENCHMARK(SheetsTypeAndAutosave)->Arg(1)->Arg(100)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

void WriterTypeAndAutosave(benchmark::State &state)
{
    editAndAutosave(state, QStringLiteral("writer"), writer::WriterPage::kTextDelayMs, [](QWidget *page, int) {
        auto *editor = static_cast<writer::WriterPage *>(page)->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("mot "));
    });
}
BENCHMARK(WriterTypeAndAutosave)->Arg(1)->Arg(100)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

void DeckEditAndAutosave(benchmark::State &state)
{
    editAndAutosave(state, QStringLiteral("deck"), deck::DeckSession::kSaveDelayMs, [](QWidget *page, int) {
        page->findChild<QToolButton *>(QStringLiteral("deckInsertShape_star"))->click();
    });
}
BENCHMARK(DeckEditAndAutosave)->Arg(1)->Arg(100)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
