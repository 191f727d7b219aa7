// Editing costs on a large deck: one change with its undo entry, the save text, a drag
// with snapping on a crowded slide, and reading a stored deck.
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/deck_session.h"
#include "suite/deck/model/deck_versions.h"
#include "suite/deck/model/snapping.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

// 100 slides of 20 elements each: texts, shapes and a table per slide.
deck::DeckContent bigDeck()
{
    deck::DeckContent deck = deck::makeDefaultDeckContent();
    // Keeps the default deck's other settings but drops its slides, so that exactly 100 remain.
    deck.slides.clear();
    for (int s = 0; s < 100; ++s) {
        deck::DeckSlide slide = deck::makeSlide(QStringLiteral("two-columns"));
        slide.elements.append(deck::makeTableElement(5, 5, 100, 300));
        for (int i = 0; i < 17; ++i) {
            deck::SlideElement e = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#336699"));
            // With 17 shapes neither product reaches its modulus (16 * 53 = 848, 16 * 31 = 496),
            // so the shapes run diagonally across the slide.
            e.x = (i * 53) % 900;
            e.y = (i * 31) % 500;
            slide.elements.append(e);
        }
        deck.slides.append(slide);
    }
    return deck;
}

void BM_ChangeWithUndoEntry(benchmark::State &state)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    const QString id = library.createDoc(QStringLiteral("deck")).id;
    // Must come before the session is made, which gets only the document's id and the library to
    // find the content in.
    library.updateDoc(id, {{QStringLiteral("deckContent"), bigDeck().toJson()}});
    deck::DeckVersionStore versions(&kv, &library);
    deck::DeckSession session(library, versions, id);
    int n = 0;
    for (auto _ : state) {
        // x runs 1, 2, … 499, 0, so each call makes a real change. Index 3 exists because each
        // slide has at least the table and 17 shapes.
        session.changeSlide(50, [&n](deck::DeckSlide &slide) { slide.elements[3].x = ++n % 500; });
        benchmark::DoNotOptimize(session.content());
    }
}
BENCHMARK(BM_ChangeWithUndoEntry);

void BM_SaveText(benchmark::State &state)
{
    const deck::DeckContent deck = bigDeck();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument(deck.toJson()).toJson(QJsonDocument::Compact));
}
BENCHMARK(BM_SaveText);

void BM_ReadStoredDeck(benchmark::State &state)
{
    // Converted once outside the loop: the timing covers reading from a JSON object, not parsing
    // its text.
    const QJsonObject stored = bigDeck().toJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(deck::DeckContent::fromJson(stored));
}
BENCHMARK(BM_ReadStoredDeck);

void BM_DragSnapOnCrowdedSlide(benchmark::State &state)
{
    deck::DeckSlide slide = deck::makeSlide(QStringLiteral("blank"));
    for (int i = 0; i < 300; ++i) {
        deck::SlideElement e = deck::makeShapeElement(QStringLiteral("rect"), {});
        // Positions and sizes cycle with different periods to give varied edges: shape 100 is at
        // 100, 300 and measures 40 × 30.
        e.x = (i * 37) % 900;
        e.y = (i * 23) % 500;
        e.width = 20 + i % 40;
        e.height = 20 + i % 30;
        slide.elements.append(e);
    }
    // The first three elements move together; the others stay where they are as possible snap
    // targets.
    const QStringList moving{slide.elements[0].id, slide.elements[1].id, slide.elements[2].id};
    double dx = 0;
    for (auto _ : state) {
        // Runs 1.5, 3, … 400.5, then 0, with half of it as the vertical move, so the drag passes
        // many different alignments.
        dx = dx > 400 ? 0 : dx + 1.5;
        benchmark::DoNotOptimize(deck::dragElements(QSizeF(960, 540), slide, moving, dx, dx / 2));
    }
}
BENCHMARK(BM_DragSnapOnCrowdedSlide);

} // namespace
