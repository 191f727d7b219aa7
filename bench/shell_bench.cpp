// The launcher's first paint in a real window (offscreen) with a full library.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/ui/routing/page_host.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void LauncherFirstPaint(benchmark::State &state)
{
    frame::MemoryKeyValueStore storage;
    Suite suite(storage);
    suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    suite.library().update([&](frame::LibraryState &library) {
        for (int i = 0; i < state.range(0); ++i) {
            frame::SuiteDocument doc;
            doc.id = QStringLiteral("doc-%1").arg(i);
            doc.title = QStringLiteral("Rapport %1").arg(i);
            doc.type = i % 2 ? QStringLiteral("sheets") : QStringLiteral("writer");
            doc.createdAt = doc.updatedAt = QDateTime::currentDateTimeUtc().addSecs(-i * 60).toString(Qt::ISODateWithMs);
            library.docs.append(doc);
        }
    });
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

} // namespace
