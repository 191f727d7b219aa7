// The Tasks page over 5,000 tasks of one project, in a real (offscreen) window, saving to
// a real storage file: opening it on the board to its first paint, switching the list's
// quick filter (the store saved, the list drawn again), and one frame of a card drag.
#include "tasks_bench_data.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/tasks/ui/kanban_board.h"
#include "suite/tasks/ui/task_list_view.h"
#include "suite/tasks/ui/tasks_page.h"
#include "support/frame_parts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Workspace : FrameParts
{
    QTemporaryDir dir;
    frame::SqliteKeyValueStore file{dir.path()};
    tasks::TasksStore store{&file};
    frame::AiSettingsStore ai{&storage};

    Workspace()
    {
        benchtasks::fill(store, 5000, 1);
        store.selectProject(store.state().projects.first().id);
    }

    std::unique_ptr<tasks::TasksPage> open()
    {
        frame::RouteMatch route;
        route.pattern = QStringLiteral("/tasks/:id");
        route.params.insert(QStringLiteral("id"), QStringLiteral("t"));
        auto page = std::make_unique<tasks::TasksPage>(frame, store, ai, route);
        page->resize(1280, 800);
        page->show();
        QApplication::processEvents();
        page->repaint();
        return page;
    }
};

Workspace &workspace()
{
    static Workspace *space = new Workspace;
    return *space;
}

void send(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_OpenBoardToFirstPaint(benchmark::State &state)
{
    Workspace &space = workspace();
    space.store.setView(QStringLiteral("kanban"));
    for (auto _ : state) {
        std::unique_ptr<tasks::TasksPage> page = space.open();
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBoardToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SwitchListFilter(benchmark::State &state)
{
    Workspace &space = workspace();
    std::unique_ptr<tasks::TasksPage> page = space.open();
    int n = 0;
    for (auto _ : state) {
        space.store.selectFilter(++n % 2 ? QStringLiteral("priority") : QStringLiteral("week"));
        page->list()->viewport()->repaint();
    }
    space.store.selectProject(space.store.state().projects.first().id);
}
BENCHMARK(BM_SwitchListFilter)->Unit(benchmark::kMillisecond);

// The page's own share of a filter switch: the filter's rows, sorted, and the list drawn.
void BM_ListRowsAndRedraw(benchmark::State &state)
{
    Workspace &space = workspace();
    space.store.selectFilter(QStringLiteral("priority")); // 1,667 rows
    std::unique_ptr<tasks::TasksPage> page = space.open();
    for (auto _ : state) {
        page->list()->rebuild();
        page->list()->viewport()->repaint();
    }
    space.store.selectProject(space.store.state().projects.first().id);
}
BENCHMARK(BM_ListRowsAndRedraw)->Unit(benchmark::kMillisecond);

void BM_DragFrame(benchmark::State &state)
{
    Workspace &space = workspace();
    space.store.setView(QStringLiteral("kanban"));
    std::unique_ptr<tasks::TasksPage> page = space.open();
    tasks::KanbanBoard *board = page->board();
    const QString column = space.store.state().projectColumns(space.store.state().selectedProjectId).first().id;
    const QPoint start = board->cardRect(board->cardOrder(column).first()).center();
    send(board, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int n = 0;
    for (auto _ : state) {
        // Within the card's own column: the card follows the pointer and the board is drawn.
        ++n;
        const QPoint at = start + QPoint(12 + n % 40, 20 + n % 60);
        send(board, QEvent::MouseMove, at, Qt::LeftButton);
        // The frame: the window paints what the move marked dirty.
        QApplication::processEvents();
    }
    send(board, QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMillisecond);

} // namespace
