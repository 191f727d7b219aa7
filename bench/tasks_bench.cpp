// Tasks store operations on a large board, with the save to the real storage file.
#include "tasks_bench_data.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Board
{
    QTemporaryDir dir;
    SqliteKeyValueStore kv{dir.path()};
    TasksStore store{&kv};
    explicit Board(int tasks) { benchtasks::fill(store, tasks); }
};

void BM_UpdateTask(benchmark::State &state)
{
    Board board(int(state.range(0)));
    const QString id = board.store.state().tasks[board.store.state().tasks.size() / 2].id;
    int n = 0;
    for (auto _ : state)
        board.store.updateTask(id, {{QStringLiteral("title"), QStringLiteral("Titre %1").arg(++n)}});
    state.SetLabel(QStringLiteral("%1 KB saved").arg(board.store.envelopeText().size() / 1024).toStdString());
}
BENCHMARK(BM_UpdateTask)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_MoveTask(benchmark::State &state)
{
    Board board(int(state.range(0)));
    const Task task = board.store.state().tasks.first();
    const QList<TaskColumn> columns = board.store.state().projectColumns(task.projectId);
    int n = 0;
    for (auto _ : state)
        board.store.moveTask(task.id, columns[(++n) % 3].id, 0);
}
BENCHMARK(BM_MoveTask)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State &state)
{
    Board board(int(state.range(0)));
    for (auto _ : state) {
        TasksStore again(&board.kv);
        again.restore();
        benchmark::DoNotOptimize(again.state().tasks.size());
    }
}
BENCHMARK(BM_Restore)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FiltersAndDueCount(benchmark::State &state)
{
    Board board(int(state.range(0)));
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
