// Frame costs of the board canvas with 4,096 elements (stickies, shapes, texts, strokes and
// frames, with connectors between neighbours): a full repaint at 100 % and fully zoomed out,
// one pan step, one frame of a drag, and the store's save when the drag ends.
#include "suite/board/model/boards_store.h"
#include "suite/board/ui/board_canvas.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace board;

// Lays mixed elements out on a grid, loads them into a store kept in memory and shows a real
// canvas on it, then times the canvas or the store. Each benchmark function makes its own
// BoardFixture, so what one moves is not seen by another. The paint and pan benchmarks call
// repaint() on the viewport, which paints at once; the drag sends mouse events and lets the event
// loop deliver the updates that follow. The save benchmark leaves the mouse out and calls the
// store directly.
BoardContent crowdedBoard(int count)
{
    BoardContent content;
    const QStringList kinds{QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("diamond"), QStringLiteral("star")};
    // 4,096 elements in 64 columns make 64 rows, and cells of 200 × 160 then give a board of
    // 12,800 × 10,240.
    const int columns = 64;
    for (int i = 0; i < count; ++i) {
        BoardElement e;
        e.id = QStringLiteral("e%1").arg(i);
        // Elements are 160 × 120 in cells of 200 × 160, which leaves gaps of 40. Element 195 is in
        // column 3, row 3, so it starts at 600, 480 and ends at 760, 600.
        e.x = (i % columns) * 200;
        e.y = (i / columns) * 160;
        e.width = 160;
        e.height = 120;
        e.zIndex = i + 1;
        // Of every eight elements three are stickies, two shapes, and one each a text, a stroke
        // and a frame: 1,536, 1,024 and three times 512 for 4,096.
        switch (i % 8) {
        case 0: case 1: case 2:
            e.type = QStringLiteral("sticky");
            // The index runs from 0 to 5, so stickyColors() must have at least six entries.
            e.color = stickyColors()[i % 6].name;
            e.content = QStringLiteral("Idée numéro %1 pour l'atelier de lancement").arg(i);
            break;
        case 3: case 4:
            e.type = QStringLiteral("shape");
            e.kind = kinds[i % kinds.size()];
            e.fill = QStringLiteral("#bfdbfe");
            e.stroke = QStringLiteral("#60a5fa");
            e.label = QStringLiteral("Étape %1").arg(i);
            break;
        case 5:
            e.type = QStringLiteral("text");
            e.content = QStringLiteral("Note %1").arg(i);
            e.fontSize = 18;
            e.fontFamily = QStringLiteral("Inter");
            e.color = QStringLiteral("#1e293b");
            break;
        case 6:
            e.type = QStringLiteral("draw");
            // Points are stored flat, x then y. The 40 points run from x = 0 to 156 as a sine wave
            // between y = 20 and 100, inside the 160 × 120 box.
            for (int k = 0; k < 40; ++k)
                e.points << k * 4 << 60 + 40 * std::sin(k / 4.0);
            e.stroke = QStringLiteral("#1e293b");
            break;
        default:
            e.type = QStringLiteral("frame");
            e.label = QStringLiteral("Section %1").arg(i);
            e.fill = QStringLiteral("rgba(241,245,249,0.7)");
            e.stroke = QStringLiteral("#94a3b8");
            break;
        }
        content.elements.append(e);
        // An element in the last column has no right-hand neighbour, as i + 1 starts the next row.
        // With a count that is a multiple of 64 this also keeps toId from naming an element past
        // the end.
        if (i % columns != columns - 1 && i % 3 == 0) {
            BoardConnector c;
            c.id = QStringLiteral("c%1").arg(i);
            c.fromId = e.id;
            c.fromAnchor = QStringLiteral("right");
            c.toId = QStringLiteral("e%1").arg(i + 1);
            c.toAnchor = QStringLiteral("left");
            content.connectors.append(c);
        }
    }
    return content;
}

struct BoardFixture
{
    BoardFixture()
    {
        boardId = store.createBoard().id;
        const BoardContent content = crowdedBoard(4096);
        store.updateBoardSettings(boardId, [&content](Board &b) {
            b.elements = content.elements;
            b.connectors = content.connectors;
        });
        canvas = std::make_unique<BoardCanvas>(store, boardId);
        canvas->resize(1280, 748);
        canvas->show();
        // Handles the events of showing the window here, so they are not charged to the first
        // timed frame.
        QApplication::processEvents();
    }

    // The order of these members matters: store is built on kv and canvas on store, and
    // destruction runs in reverse, so the canvas goes before the store it uses.
    frame::MemoryKeyValueStore kv;
    BoardsStore store{&kv};
    QString boardId;
    std::unique_ptr<BoardCanvas> canvas;
};


void BM_PaintAtFullSize(benchmark::State &state)
{
    BoardFixture f;
    f.canvas->setView(1, QPointF(-400, -300));
    for (auto _ : state)
        f.canvas->viewport()->repaint();
}
BENCHMARK(BM_PaintAtFullSize)->Unit(benchmark::kMillisecond);

void BM_PaintFullyZoomedOut(benchmark::State &state)
{
    BoardFixture f;
    f.canvas->setView(0.1, QPointF(0, 0)); // the whole 12,800 × 10,240 board
    for (auto _ : state)
        f.canvas->viewport()->repaint();
}
BENCHMARK(BM_PaintFullyZoomedOut)->Unit(benchmark::kMillisecond);

void BM_PanOneStep(benchmark::State &state)
{
    BoardFixture f;
    f.canvas->setView(1, QPointF(-400, -300));
    double dx = 20;
    for (auto _ : state) {
        f.canvas->panBy(QPointF(dx, 0));
        f.canvas->viewport()->repaint();
        // Swings between +20 and -20, so the view stays over the same crowded area however many
        // iterations run.
        dx = -dx;
    }
}
BENCHMARK(BM_PanOneStep)->Unit(benchmark::kMillisecond);

// One pointer move of a drag of one element, and the repaint of what it changed.
void BM_DragOneElementFrame(benchmark::State &state)
{
    BoardFixture f;
    f.canvas->setView(1, QPointF(-400, -300));
    QWidget *viewport = f.canvas->viewport();
    const QPointF grab = f.canvas->toViewport(QPointF(680, 500)); // inside element e67
    QMouseEvent press(QEvent::MouseButtonPress, grab, viewport->mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent before the loop, so the press that starts the drag is not timed.
    QApplication::sendEvent(viewport, &press);
    double dx = 10;
    for (auto _ : state) {
        const QPointF to = grab + QPointF(dx, 5);
        // A move is caused by no button, hence NoButton, but the left one is still held, hence
        // LeftButton in the second place.
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QApplication::processEvents(); // the scene's update of the moved item
        // Runs 10, 20, … 210 and back to 10, so each move goes to a different point from the one
        // before.
        dx = dx > 200 ? 10 : dx + 10;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, grab, viewport->mapToGlobal(grab), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}
BENCHMARK(BM_DragOneElementFrame)->Unit(benchmark::kMillisecond);

// The end of a drag: the store moves the element with its undo step and saves the board's row.
void BM_DropAndSave(benchmark::State &state)
{
    BoardFixture f;
    double x = 0;
    for (auto _ : state) {
        // Runs 20, 40, … 420, then 0, so each call really moves the element.
        x = x > 400 ? 0 : x + 20;
        f.store.moveElement(f.boardId, QStringLiteral("e100"), x, 320);
    }
    // Size of the board's stored row after the last move, to read the save time against the amount
    // of data.
    state.counters["saved_bytes"] = double(f.kv.get(boardRowKey(f.boardId)).value_or(QByteArray()).size());
}
BENCHMARK(BM_DropAndSave)->Unit(benchmark::kMillisecond);

} // namespace
