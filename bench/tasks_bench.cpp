// Tasks store operations on a large board, with the save to the real storage file.
#include "tasks_bench_data.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tasks;

namespace {

// The storage file, counting what reaches it.
class CountedStorage final : public frame::KeyValueStore
{
public:
    // Every call goes on to the SQLite store kept in the directory given here, so timings include
    // the real file.
    explicit CountedStorage(const QString &dir) : m_file(dir) {}
    std::optional<QByteArray> get(const QString &key) const override { return m_file.get(key); }
    void set(const QString &key, const QByteArray &value) override
    {
        // Counted before the write is handed on. Reads and removals pass through uncounted, so the
        // two totals cover set calls alone.
        ++writes;
        bytes += value.size();
        m_file.set(key, value);
    }
    void remove(const QString &key) override { m_file.remove(key); }
    qint64 writes = 0, bytes = 0;

private:
    frame::SqliteKeyValueStore m_file;
};

struct Board
{
    // The order of these members matters: the store writes through kv and kv keeps its file in
    // dir. They are built in this order and destroyed in reverse, so the directory outlives both.
    QTemporaryDir dir;
    CountedStorage kv{dir.path()};
    TasksStore store{&kv};
    explicit Board(int tasks) { benchtasks::fill(store, tasks); }
};

void BM_UpdateTask(benchmark::State &state)
{
    Board board(int(state.range(0)));
    const QString id = board.store.state().tasks[board.store.state().tasks.size() / 2].id;
    int n = 0;
    // Filling the board went through the same storage; zeroing here leaves only the loop's writes
    // in the averages.
    board.kv.writes = board.kv.bytes = 0;
    // The number in the title grows with each pass, so no update repeats the title already stored.
    for (auto _ : state)
        board.store.updateTask(id, {{QStringLiteral("title"), QStringLiteral("Titre %1").arg(++n)}});
    // Per change: the envelope and the one chunk holding the task.
    state.counters["keysWritten"] = benchmark::Counter(double(board.kv.writes), benchmark::Counter::kAvgIterations);
    state.counters["bytesWritten"] = benchmark::Counter(double(board.kv.bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdateTask)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_MoveTask(benchmark::State &state)
{
    Board board(int(state.range(0)));
    const Task task = board.store.state().tasks.first();
    const QList<TaskColumn> columns = board.store.state().projectColumns(task.projectId);
    int n = 0;
    // The first task starts in column 0, so the targets run 1, 2, 0, 1 and so on: each move
    // changes column and lands at the top. A fourth column is never a target.
    for (auto _ : state)
        board.store.moveTask(task.id, columns[(++n) % 3].id, 0);
}
BENCHMARK(BM_MoveTask)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State &state)
{
    Board board(int(state.range(0)));
    for (auto _ : state) {
        // A second store over the same storage begins empty, while the board's own store stays
        // untouched between passes.
        TasksStore again(&board.kv);
        again.restore();
        benchmark::DoNotOptimize(again.state().tasks.size());
    }
}
BENCHMARK(BM_Restore)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FiltersAndDueCount(benchmark::State &state)
{
    Board board(int(state.range(0)));
    // Fixed, because the due dates run from 1 March to 29 April 2025: with 2,000 tasks, 34 fall
    // due on this very day, whenever the benchmark runs.
    const QDate today(2025, 3, 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(filteredTasks(board.store.state(), QStringLiteral("week"), today).size());
        benchmark::DoNotOptimize(dueTaskCount(board.store.state(), today));
    }
}
BENCHMARK(BM_FiltersAndDueCount)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ExportRows(benchmark::State &state)
{
    Board board(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(exportRows(board.store.state(), QDate(2025, 3, 20)).size());
}
BENCHMARK(BM_ExportRows)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
