// The dashboards page over large stores (analytics_bench_data.h) in a real (offscreen)
// window: choosing a section until it is laid out and painted, as a click does.
#include "analytics_bench_data.h"
#include "suite/analytics/model/analytics_store.h"
#include "suite/analytics/ui/analytics_page.h"
#include "support/frame_parts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace benchanalytics;

namespace {

// Arg: the section, as its place in the side bar.
void ShowSection(benchmark::State &state)
{
    FrameParts parts;
    AnalyticsStore store(&parts.storage);
    AnalyticsPage page(parts.frame, store, stores().sources(), {});
    page.setClock([] { return kNow; });
    page.resize(1280, 800);
    page.show();
    QApplication::processEvents();
    const QString section = sectionKeys().at(int(state.range(0)));
    const QString other = section == QLatin1String("overview") ? QStringLiteral("documents") : QStringLiteral("overview");
    for (auto _ : state) {
        state.PauseTiming();
        store.setActiveSection(other);
        QApplication::processEvents();
        state.ResumeTiming();
        store.setActiveSection(section);
        QApplication::processEvents();
        page.repaint();
    }
    state.SetLabel(section.toStdString());
}
BENCHMARK(ShowSection)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace
