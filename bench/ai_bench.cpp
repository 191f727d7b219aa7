// Reading a long streamed answer, chunk by chunk, as the network hands it over.
#include "suite/frame/model/ai/chat_stream_parser.h"

#include <benchmark/benchmark.h>

namespace {

// Builds one streamed answer of 5,000 content events and a closing [DONE] event, then hands it to
// a new parser in slices of 64 or 4,096 bytes, so events get cut at arbitrary places.
void BM_ParseStream(benchmark::State &state)
{
    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += "data: {\"id\":\"x\",\"choices\":[{\"index\":0,\"delta\":{\"content\":\"mot" + QByteArray::number(i) +
                " \"}}]}\n\n";
    body += "data: [DONE]\n\n";
    const qsizetype chunk = state.range(0);
    for (auto _ : state) {
        frame::ChatStreamParser parser;
        qsizetype pieces = 0;
        // The last slice can be shorter than chunk, and sliced() needs a range inside the view,
        // hence the std::min.
        for (qsizetype at = 0; at < body.size(); at += chunk)
            pieces += parser.feed(QByteArrayView(body).sliced(at, std::min(chunk, body.size() - at))).size();
        benchmark::DoNotOptimize(pieces);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseStream)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace
