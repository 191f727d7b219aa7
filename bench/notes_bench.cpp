// The notes store at 5,000 notes: restore from the saved text, search, and the list order.
#include "suite/frame/model/store/key_value_store.h"
#include "suite/notes/model/note_queries.h"
#include "suite/notes/model/note_text.h"
#include "suite/notes/model/notes_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace {

using namespace notes;

// Builds a document tree of a heading, two paragraphs and a task list whose first task alone is
// checked. Only the first paragraph varies with i; the second puts "recrutement" in every note,
// which is the word BM_SearchCold looks for.
QJsonObject body(int i)
{
    const auto text = [](const QString &t) { return QJsonObject{{"type", "text"}, {"text", t}}; };
    const auto paragraph = [&](const QString &t) { return QJsonObject{{"type", "paragraph"}, {"content", QJsonArray{text(t)}}}; };
    QJsonArray tasks;
    for (int t = 0; t < 3; ++t)
        tasks.append(QJsonObject{{"type", "taskItem"}, {"attrs", QJsonObject{{"checked", t == 0}}},
                                 {"content", QJsonArray{paragraph(QStringLiteral("Tâche %1").arg(t))}}});
    return {{"type", "doc"},
            {"content", QJsonArray{QJsonObject{{"type", "heading"}, {"attrs", QJsonObject{{"level", 2}}}, {"content", QJsonArray{text("Compte rendu")}}},
                                   paragraph(QStringLiteral("Réunion du lundi numéro %1 avec l'équipe produit, décisions et suites à donner.").arg(i)),
                                   paragraph(QStringLiteral("Points ouverts : budget, calendrier, recrutement.")),
                                   QJsonObject{{"type", "taskList"}, {"content", tasks}}}}};
}

// The notes saved the way the store saves them: an envelope and chunks of notes.
void save(frame::KeyValueStore &kv, int count)
{
    // The store lives only for this call; what remains afterwards is the data in kv, which callers
    // read back through a store of their own.
    NotesStore store(&kv);
    store.update([&](NotesState &state) {
        for (int i = 0; i < count; ++i) {
            Note note;
            note.id = newNoteId();
            note.notebookId = defaultNotebookId();
            // Every 50th note has no title. The others are numbered downwards while their dates
            // rise with i, so sorting by title and by date gives different orders: i = 1 of 5000
            // is "Note 4999".
            note.title = i % 50 ? QStringLiteral("Note %1 — idées").arg(count - i) : QString();
            note.content = body(i);
            note.tags = {QStringLiteral("projet-%1").arg(i % 7), QStringLiteral("équipe")};
            note.pinned = i % 97 == 0;
            note.archived = i % 13 == 0;
            // Notes are ten minutes apart, so 5,000 of them span about 35 days. All are in UTC and
            // in one fixed-width format, so comparing the strings compares the times.
            note.createdAt = note.updatedAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(i * 600).toString(Qt::ISODateWithMs);
            state.notes.append(note);
        }
    });
}

frame::KeyValueStore &fiveThousand()
{
    static frame::MemoryKeyValueStore kv;
    // The comma expression runs save() once, when this static is initialised on the first call,
    // and kv is declared above it so that it exists by then. Benchmarks that edit notes use their
    // own kv, to keep this shared one unchanged.
    static const bool saved = (save(kv, 5000), true);
    Q_UNUSED(saved);
    return kv;
}

// The same notes saved whole, as an earlier version did: read once, then split.
QByteArray singleBlob(int count)
{
    frame::MemoryKeyValueStore kv;
    save(kv, count);
    NotesStore store(&kv);
    // Reads the chunks back into one state, which is then written out as a single JSON text.
    store.restore();
    return QJsonDocument(QJsonObject{{"state", store.state().toJson()}, {"version", 2}}).toJson(QJsonDocument::Compact);
}

void BM_Restore(benchmark::State &state)
{
    frame::KeyValueStore &kv = fiveThousand();
    for (auto _ : state) {
        // A fresh store on each pass has nothing in memory, so all the notes must come from kv.
        NotesStore store(&kv);
        store.restore();
        benchmark::DoNotOptimize(store.state().notes.size());
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

void BM_RestoreSingleBlob(benchmark::State &state)
{
    frame::MemoryKeyValueStore kv;
    const QByteArray blob = singleBlob(5000);
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the whole blob back off the clock, so each pass starts from it and not just from
        // what the previous restore left in kv.
        kv.set(QStringLiteral("vellum-notes"), blob);
        state.ResumeTiming();
        NotesStore store(&kv);
        store.restore();
        benchmark::DoNotOptimize(store.state().notes.size());
    }
    // Integer division gives whole kilobytes, rounded down.
    state.SetLabel(QStringLiteral("%1 KB").arg(blob.size() / 1024).toStdString());
}
BENCHMARK(BM_RestoreSingleBlob)->Unit(benchmark::kMillisecond);

// One edit of one note: only the chunk that holds it and the envelope are written.
void BM_SaveOneEdit(benchmark::State &state)
{
    frame::MemoryKeyValueStore kv;
    save(kv, 5000);
    NotesStore store(&kv);
    store.restore();
    const QString id = store.state().notes.at(2500).id;
    // Counts up so that each pass sets a title different from the current one, and no edit is a
    // change to the same value.
    int n = 0;
    for (auto _ : state)
        store.updateNote(id, {{"title", QStringLiteral("Titre %1").arg(++n)}});
}
BENCHMARK(BM_SaveOneEdit)->Unit(benchmark::kMillisecond);

// The first search after opening: every plain text is read from the content.
void BM_SearchCold(benchmark::State &state)
{
    frame::KeyValueStore &kv = fiveThousand();
    for (auto _ : state) {
        state.PauseTiming();
        // A new store each time, because one that had already searched would know its plain texts.
        // Restoring it is not part of the measured time.
        NotesStore store(&kv);
        store.restore();
        state.ResumeTiming();
        const auto found = searchNotes(store.state(), QStringLiteral("recrutement"), [&](const Note &n) { return store.plainTextOf(n); });
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(BM_SearchCold)->Unit(benchmark::kMillisecond);

// Typing in the search window: the plain texts are already known.
void BM_SearchWarm(benchmark::State &state)
{
    frame::KeyValueStore &kv = fiveThousand();
    NotesStore store(&kv);
    store.restore();
    const auto text = [&](const Note &n) { return store.plainTextOf(n); };
    // This untimed search makes the store read the plain texts. No generated title, tag or body
    // contains "x", so no match there can end the look at a note early; the same holds for the
    // absent word timed below.
    searchNotes(store.state(), QStringLiteral("x"), text);
    for (auto _ : state)
        benchmark::DoNotOptimize(searchNotes(store.state(), QStringLiteral("zzz-absent"), text).size());
}
BENCHMARK(BM_SearchWarm)->Unit(benchmark::kMillisecond);

void BM_ListBuild(benchmark::State &state)
{
    frame::KeyValueStore &kv = fiveThousand();
    NotesStore store(&kv);
    store.restore();
    // The order is set in both cases, 0 for updatedAt and 1 for title, so neither run depends on
    // the order that restore() loaded.
    store.setSortOrder(state.range(0) ? QStringLiteral("title") : QStringLiteral("updatedAt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(listNotes(store.state()).size());
    state.SetLabel(state.range(0) ? "by title" : "by updatedAt");
}
BENCHMARK(BM_ListBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
