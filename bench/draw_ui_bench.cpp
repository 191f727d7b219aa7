// Drawing costs of the Draw editor over a crowded drawing (2,000 elements of every kind,
// 20 of them pictures, on three layers): one full repaint of the canvas, one frame of a
// drag of one element, and the SVG export.
#include "suite/draw/model/draw_store.h"
#include "suite/draw/model/svg_writer.h"
#include "suite/draw/ui/draw_canvas.h"
#include "suite/draw/ui/drawing_export.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Each seed gives its own background hue: seeds 0 to 19 give 0, 17, 34 up to 323, so no two
// pictures of the drawing share the same data.
QString picture(int seed)
{
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor::fromHsv(seed * 17 % 360, 120, 230));
    for (int i = 0; i < 30; ++i)
        p.fillRect(QRect((i * 53) % 380, (i * 31) % 280, 40, 30), QColor::fromHsv((seed * 40 + i * 11) % 360, 200, 180));
    // Painting has to end before save reads the image.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The constructor does all the building, so a benchmark that creates this before its loop keeps
// that cost out of the timing.
struct CrowdedDrawing
{
    CrowdedDrawing()
    {
        store.restore();
        id = store.createDrawing().id;
        // Braced initialisers run left to right, so the active layer is read before either
        // addLayer call.
        const QStringList layers{store.state().activeLayerId, store.addLayer(id), store.addLayer(id)};
        // One element in three lands on this layer, so painting and export also meet a translucent
        // layer.
        store.updateLayer(id, layers[2], [](draw::DrawingLayer &l) { l.opacity = 0.8; });
        QList<draw::DrawingElement> elements;
        const QStringList types{QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("stroke"), QStringLiteral("line"),
                                QStringLiteral("arrow"), QStringLiteral("polygon"), QStringLiteral("text")};
        // Positions come from the index, so each run measures the same drawing. For i = 20, x is
        // 1940 % 1800 = 140 and y is 1220 % 1000 = 220.
        for (int i = 0; i < 2000; ++i) {
            draw::DrawingElement e;
            e.layerId = layers[i % 3];
            e.x = (i * 97) % 1800;
            e.y = (i * 61) % 1000;
            e.fill = QStringLiteral("#93c5fd");
            e.stroke = QStringLiteral("#1e3a8a");
            e.strokeWidth = 2;
            // True for i = 0, 100 up to 1900, which gives the 20 pictures, with seeds 0 to 19.
            if (i % 100 == 0) {
                e.type = QStringLiteral("image");
                e.width = 200;
                e.height = 150;
                e.src = picture(i / 100);
            } else {
                e.type = types[i % types.size()];
                e.width = 60 + i % 40;
                e.height = 40 + i % 30;
                e.radiusX = 30;
                e.radiusY = 20;
                e.kind = QStringLiteral("triangle");
                // Reads e.x and e.y, so they must be set first. A stroke has five points starting
                // at 0,0 wherever it lies; the others get two points in drawing coordinates: i = 3
                // gives 291,183 and 371,223.
                e.points = e.type == QLatin1String("stroke") ? QList<double>{0, 0, 20, 10, 40, 0, 60, 15, 80, 5}
                                                             : QList<double>{e.x, e.y, e.x + 80, e.y + 40};
                e.color = QStringLiteral("#0f172a");
                e.tension = 0.4;
                e.tool = QStringLiteral("pen");
                e.content = QStringLiteral("Note %1").arg(i);
                e.fontFamily = QStringLiteral("Inter, sans-serif");
                // Holds for 40 elements, i = 1, 51 up to 1951. Element 1, the one dragged below,
                // is among them.
                if (i % 50 == 1)
                    e.shadow = draw::Shadow{};
                // For a stroke this replaces the width set above, so it has to come after it.
                if (e.type == QLatin1String("stroke"))
                    e.width = 3;
            }
            elements.append(e);
        }
        // One call hands over the whole list, instead of 2,000 separate changes to the store.
        store.addElements(elements);
    }
    const draw::Drawing &drawing() const { return *store.drawing(id); }

    frame::MemoryKeyValueStore kv;
    // Declared after kv because it is built with its address and must be destroyed before it.
    draw::DrawStore store{&kv};
    QString id;
};

// Being a base class, the drawing and its store exist before the canvas that refers to them and
// are destroyed after it.
struct CanvasFixture : CrowdedDrawing
{
    CanvasFixture()
    {
        canvas = std::make_unique<draw::DrawCanvas>(store, draw::DrawCanvas::Texts{QStringLiteral("Texte"), {}, {}});
        canvas->resize(1000, 700);
        store.setView(0.5, 0, 0);
        canvas->show();
        // Lets the work queued by show run now, so it does not fall into the first timed round.
        QApplication::processEvents();
    }
    // Takes a point of the drawing and converts it through the canvas, so callers need not know
    // the view. sendEvent returns once the event is handled, which is why the event can live on
    // the stack.
    void mouse(QEvent::Type type, const QPointF &drawingPoint, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF at = canvas->viewportPoint(drawingPoint);
        QMouseEvent event(type, at, canvas->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas->viewport(), &event);
    }
    std::unique_ptr<draw::DrawCanvas> canvas;
};

void BM_DrawCanvasRepaint(benchmark::State &state)
{
    CanvasFixture f;
    // repaint paints before it returns, whereas update would only queue a paint for the event
    // loop.
    for (auto _ : state)
        f.canvas->viewport()->repaint();
    state.counters["elements"] = double(f.store.activeContent().elements.size());
}
BENCHMARK(BM_DrawCanvasRepaint)->Unit(benchmark::kMillisecond);

// One pointer move of a drag and the frame it paints; the store is reached on release only.
void BM_DrawDragOneElement(benchmark::State &state)
{
    CanvasFixture f;
    f.store.setActiveTool(QStringLiteral("select"));
    const draw::DrawingElement &target = f.store.activeContent().elements[1];
    // A copy of the position, so the moves below start from the same point whatever happens to the
    // element.
    const QPointF start(target.x, target.y);
    f.mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        // Runs from 1 to 39 and then 0, so each move goes to another point than the last: the
        // offset is 9,5 at step 1, 161,81 at step 39 and 5,3 at step 0.
        step = (step + 1) % 40;
        // A move names no button of its own; the left button appears as held, which makes it part
        // of the drag.
        f.mouse(QEvent::MouseMove, start + QPointF(5 + step * 4, 3 + step * 2), Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Ends the gesture after the loop, so the release is not timed.
    f.mouse(QEvent::MouseButtonRelease, start + QPointF(5, 3), Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_DrawDragOneElement)->Unit(benchmark::kMillisecond);

void BM_DrawSvgExport(benchmark::State &state)
{
    // The export needs the store and the drawing but no canvas, so the plain drawing is enough.
    CrowdedDrawing d;
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = draw::drawingSvg(d.drawing(), d.store.content(d.id)).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_DrawSvgExport)->Unit(benchmark::kMillisecond);

void BM_DrawPngExport(benchmark::State &state)
{
    CrowdedDrawing d;
    for (auto _ : state)
        benchmark::DoNotOptimize(draw::drawingPng(d.drawing(), d.store.content(d.id)));
}
BENCHMARK(BM_DrawPngExport)->Unit(benchmark::kMillisecond);

} // namespace
