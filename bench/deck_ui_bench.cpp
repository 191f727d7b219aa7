// Drawing costs of the Deck editor and its show: one full repaint of the canvas showing a
// slide of 200 elements, the thumbnails of a 50-slide deck, a 200-element slide drawn for
// the show and one frame of a transition at 1920 × 1080.
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/deck_versions.h"
#include "suite/deck/model/formats/pptx_import.h"
#include "suite/deck/ui/deck_pdf.h"
#include "suite/deck/ui/element_painter.h"
#include "suite/deck/ui/slide_canvas.h"
#include "suite/deck/ui/slide_painter.h"
#include "suite/deck/ui/slide_show.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QThreadPool>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString photo()
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0x38bdf8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return deck::imageDataUrl(bytes);
}

// A crowded slide: shapes of every kind (some with gradients and strokes), texts, lines,
// images, tables and charts, `count` in all.
deck::DeckSlide crowdedSlide(int count, const QString &image)
{
    deck::DeckSlide slide = deck::makeSlide(QStringLiteral("title-content"));
    const QStringList kinds{QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("triangle"),
                            QStringLiteral("arrow"), QStringLiteral("star")};
    for (int i = slide.elements.size(); i < count; ++i) {
        deck::SlideElement e;
        switch (i % 10) {
        case 0: case 1: case 2: case 3:
            e = deck::makeShapeElement(kinds[i % 5], QStringLiteral("#4f46e5"));
            if (i % 3 == 0)
                e.gradient = deck::ShapeGradient{QStringLiteral("linear"), QStringLiteral("#4f46e5"), QStringLiteral("#ffffff"), 90, {}};
            e.strokeWidth = i % 2 ? 2 : 0;
            e.stroke = QStringLiteral("#0f172a");
            break;
        case 4: case 5: case 6:
            e = deck::makeTextElement({{QStringLiteral("content"), QStringLiteral("Chiffre d'affaires du trimestre %1").arg(i)},
                                 {QStringLiteral("fontSize"), 18}});
            break;
        case 7:
            e = deck::makeLineElement(i % 2);
            break;
        case 8:
            e = i % 20 == 8 ? deck::makeImageElement(image) : deck::makeTableElement(3, 3);
            break;
        default:
            e = deck::makeChartElement();
            break;
        }
        e.x = (i * 37) % 800;
        e.y = (i * 23) % 440;
        e.width = e.is(deck::elementtype::line) ? 120 : std::min(e.width > 0 ? e.width : 160, 200.0);
        e.height = e.is(deck::elementtype::line) ? 30 : std::min(e.height > 0 ? e.height : 90, 120.0);
        e.zIndex = i;
        slide.elements.append(e);
    }
    return slide;
}

// A deck whose first slide holds `count` elements, open on a shown canvas.
struct CanvasFixture
{
    explicit CanvasFixture(int count)
    {
        deck::DeckContent content = deck::makeDefaultDeckContent();
        content.slides[0] = crowdedSlide(count, photo());
        library.updateDoc(id, {{QStringLiteral("deckContent"), content.toJson()}});
        session = std::make_unique<deck::DeckSession>(library, versions, id);
        editor = std::make_unique<deck::DeckEditor>(*session);
        canvas = std::make_unique<deck::SlideCanvas>(*editor, QStringLiteral("Double-clic pour ajouter une image"));
        canvas->resize(1000, 620);
        canvas->show();
        QApplication::processEvents();
    }

    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library{&kv};
    const QString id = library.createDoc(QStringLiteral("deck")).id;
    deck::DeckVersionStore versions{&kv, &library};
    std::unique_ptr<deck::DeckSession> session;
    std::unique_ptr<deck::DeckEditor> editor;
    std::unique_ptr<deck::SlideCanvas> canvas;
};

void BM_CanvasRepaint200(benchmark::State &state)
{
    CanvasFixture f(int(state.range(0)));
    for (auto _ : state) {
        // The whole viewport painted into the window's backing store, as after an expose.
        f.canvas->viewport()->repaint();
    }
    state.counters["elements"] = double(f.editor->currentSlide().elements.size());
}
BENCHMARK(BM_CanvasRepaint200)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);
// The raster engine hands large blends to helper threads: this run counts their time too.
BENCHMARK(BM_CanvasRepaint200)->Arg(200)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One element moved through the editor, then the canvas repainted: the other elements
// keep what they drew.
void BM_CanvasEditRepaint200(benchmark::State &state)
{
    CanvasFixture f(200);
    const QString moved = f.editor->currentSlide().elements.last().id;
    double x = 0;
    for (auto _ : state) {
        x = x > 400 ? 0 : x + 5;
        f.editor->updateElement(moved, {{QStringLiteral("x"), x}});
        f.canvas->viewport()->repaint();
    }
}
BENCHMARK(BM_CanvasEditRepaint200)->Unit(benchmark::kMillisecond);

void BM_Thumbnails50Slides(benchmark::State &state)
{
    const QString image = photo();
    QList<deck::DeckSlide> slides;
    for (int i = 0; i < 50; ++i)
        slides.append(crowdedSlide(20, image));
    for (auto _ : state) {
        for (const deck::DeckSlide &slide : slides)
            benchmark::DoNotOptimize(deck::renderThumbnail(slide));
    }
}
BENCHMARK(BM_Thumbnails50Slides)->Unit(benchmark::kMillisecond);

// A slide of 200 elements drawn for the show at 1920 × 1080, as when the show reaches it.
void BM_ShowSlide200(benchmark::State &state)
{
    const deck::DeckSlide slide = crowdedSlide(200, photo());
    deck::SlidePaintOptions show;
    show.shadows = false;
    show.placeholders = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(deck::renderSlide(slide, QSize(1920, 1080), 1, show));
}
BENCHMARK(BM_ShowSlide200)->Unit(benchmark::kMillisecond);

// Moving on to the next 200-element slide in the show at 1920 × 1080 and painting it, once
// the show has drawn its neighbours ahead (as it does while a slide is on screen).
void BM_ShowNextSlide200(benchmark::State &state)
{
    QList<deck::DeckSlide> slides;
    for (int i = 0; i < 6; ++i) {
        slides.append(crowdedSlide(200, photo()));
        slides.last().transition = QStringLiteral("none");
    }
    deck::SlideShow show(slides, 0, [](QStringView key) { return key.toString(); });
    show.resize(1920, 1080);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (at == slides.size() - 1) {
            show.goTo(0);
            at = 0;
        }
        show.render(&frame);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        show.goTo(++at);
        show.render(&frame);
    }
}
BENCHMARK(BM_ShowNextSlide200)->Unit(benchmark::kMillisecond);

// One frame of a transition between two crowded slides at 1920 × 1080, halfway through the
// exit and halfway through the entry in turn; the slides are already drawn.
void BM_ShowTransitionFrame(benchmark::State &state)
{
    const QStringList kinds{QStringLiteral("fade"), QStringLiteral("push"), QStringLiteral("wipe"), QStringLiteral("zoom"),
                            QStringLiteral("flip")};
    const QString kind = kinds[int(state.range(0))];
    QList<deck::DeckSlide> slides{crowdedSlide(60, photo()), crowdedSlide(60, photo())};
    for (deck::DeckSlide &slide : slides)
        slide.transition = kind;
    deck::SlideShow show(slides, 0, [](QStringView key) { return key.toString(); });
    show.resize(1920, 1080);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&frame);
        show.paintMotion(warm, 0, 1, 0.5);
        show.paintMotion(warm, 0, 1, 1.5);
    }
    double progress = 0.5;
    for (auto _ : state) {
        QPainter p(&frame);
        show.paintMotion(p, 0, 1, progress);
        progress = progress == 0.5 ? 1.5 : 0.5;
    }
    state.SetLabel(kind.toStdString());
}
BENCHMARK(BM_ShowTransitionFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The 50-slide presentation of bench/fifty_slides_pptx.py (pictures, shapes, tables).
const QByteArray &fiftySlidePptx()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fifty.pptx"));
        QProcess::execute(QStringLiteral("python3"), {QStringLiteral(NIMBEO_SOURCE_DIR "/bench/fifty_slides_pptx.py"), path});
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

void BM_ImportPptx50(benchmark::State &state)
{
    for (auto _ : state) {
        const deck::PptxImport read = deck::readPptx(fiftySlidePptx());
        if (read.slides.size() != 50)
            state.SkipWithError("the presentation was not read");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ImportPptx50)->Unit(benchmark::kMillisecond);

void BM_ExportPdf50(benchmark::State &state)
{
    deck::DeckContent content;
    content.slides = deck::readPptx(fiftySlidePptx()).slides;
    for (auto _ : state)
        benchmark::DoNotOptimize(deck::deckPdf(content, QStringLiteral("Bilan")));
}
BENCHMARK(BM_ExportPdf50)->Unit(benchmark::kMillisecond);

} // namespace
