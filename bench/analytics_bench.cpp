// Every dashboard section computed over large stores (analytics_bench_data.h).
#include "analytics_bench_data.h"

#include <benchmark/benchmark.h>

using namespace benchanalytics;

namespace {

// Arg: the range, as its place in the chooser (0 = 7 days … 4 = all).
void AllSections(benchmark::State &state)
{
    const Sources sources = stores().sources();
    const Period period{allRanges().at(int(state.range(0))), kNow};
    for (auto _ : state) {
        benchmark::DoNotOptimize(sectionBadges(sources));
        benchmark::DoNotOptimize(overviewFigures(sources, period));
        benchmark::DoNotOptimize(documentFigures(sources, period));
        benchmark::DoNotOptimize(storageFigures(sources, period));
        benchmark::DoNotOptimize(productivityFigures(sources, period));
        benchmark::DoNotOptimize(collaborationFigures(sources, period));
        benchmark::DoNotOptimize(contactFigures(sources));
        benchmark::DoNotOptimize(boardFigures(sources));
        benchmark::DoNotOptimize(reportTable(sources, kNow));
    }
}
BENCHMARK(AllSections)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
