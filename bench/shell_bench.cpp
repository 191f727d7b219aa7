// The launcher's first paint in a real window (offscreen) with a full library.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/ui/routing/page_host.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void fillLibrary(Suite &suite, int count)
{
    suite.library().update([&](frame::LibraryState &library) {
        for (int i = 0; i < count; ++i) {
            frame::SuiteDocument doc;
            doc.id = QStringLiteral("doc-%1").arg(i);
            doc.title = QStringLiteral("Rapport %1").arg(i);
            doc.type = i % 2 ? QStringLiteral("sheets") : QStringLiteral("writer");
            doc.createdAt = doc.updatedAt = QDateTime::currentDateTimeUtc().addSecs(-i * 60).toString(Qt::ISODateWithMs);
            library.docs.append(doc);
        }
    });
}

void LauncherFirstPaint(benchmark::State &state)
{
    frame::MemoryKeyValueStore storage;
    Suite suite(storage);
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    fillLibrary(suite, int(state.range(0)));
    MainWindow window(suite, {});
    window.show();
    for (auto _ : state) {
        state.PauseTiming();
        suite.router().push(QStringLiteral("/settings"));
        QApplication::processEvents();
        state.ResumeTiming();
        // From the route change to the painted page: construction, layout and one paint.
        suite.router().push(QStringLiteral("/dashboard"));
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(LauncherFirstPaint)->Arg(500)->Unit(benchmark::kMillisecond);

// One record of a library of 300 renamed while the launcher (0) or the documents page (1)
// is on screen: the page's answer to the change, its layout and its paint.
void LibraryChangeOnPage(benchmark::State &state)
{
    frame::MemoryKeyValueStore storage;
    Suite suite(storage);
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    fillLibrary(suite, 300);
    MainWindow window(suite, {});
    window.resize(1280, 800);
    window.show();
    suite.router().push(state.range(0) == 0 ? QStringLiteral("/dashboard") : QStringLiteral("/documents"));
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        suite.library().updateDoc(QStringLiteral("doc-%1").arg(round % 300), {{QStringLiteral("title"), QStringLiteral("Note %1").arg(round)}});
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ++round;
    }
}
BENCHMARK(LibraryChangeOnPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
