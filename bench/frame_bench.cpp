// Store updates of large states, and building the documents list.
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/document_list.h"
#include "suite/frame/model/library/library_rows.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/store/storage_compaction.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A library whose documents carry about `megabytes` of Writer content in all.
void fill(frame::DocumentLibrary &library, int megabytes)
{
    // The number of documents is fixed, so a larger library means longer documents and not more of
    // them.
    const int docs = 200;
    const QString paragraph = QStringLiteral("Le rapport annuel présente les résultats de l'exercice. ").repeated(18);
    // The 60 stands for the JSON around each paragraph. A paragraph has 56 * 18 = 1008 characters,
    // so 10 megabytes give 52428 / 1068 = 49 paragraphs per document. At least one is kept for
    // very small sizes. The product is an int, so megabytes must stay below 2048.
    const int paragraphsPerDoc = std::max(1, megabytes * 1024 * 1024 / docs / (int(paragraph.size()) + 60));
    // One update for all documents, so the library is saved as one change.
    library.update([&](frame::LibraryState &state) {
        for (int d = 0; d < docs; ++d) {
            frame::SuiteDocument doc;
            doc.id = QStringLiteral("doc-%1").arg(d);
            doc.createdAt = doc.updatedAt = frame::isoNow();
            QJsonArray blocks;
            for (int p = 0; p < paragraphsPerDoc; ++p)
                blocks.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("paragraph")},
                                          {QStringLiteral("content"), QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                                                                             {QStringLiteral("text"), paragraph}}}}});
            doc.content = QJsonObject{{QStringLiteral("type"), QStringLiteral("doc")}, {QStringLiteral("content"), blocks}};
            state.docs.append(doc);
        }
    });
}

void StoreUpdate(benchmark::State &state)
{
    QTemporaryDir dir;
    frame::SqliteKeyValueStore kv(dir.path());
    frame::DocumentLibrary library(&kv);
    fill(library, int(state.range(0)));
    // Taken before the loop, so looking up the document is not part of the timed update.
    const QString id = library.docs().first().id;
    // Counting up gives each round a new title, so no update repeats the value already stored.
    int n = 0;
    for (auto _ : state)
        library.updateDoc(id, {{QStringLiteral("title"), QString::number(++n)}});
    // What one update writes: the envelope and the changed document's row.
    state.counters["written"] = double(kv.get(QStringLiteral("vellum-documents"))->size()
                                       + frame::libraryrows::rowText(library.docs().first()).size());
}
// The argument is the size in megabytes. The changed document grows with it, from 4 paragraphs to
// 49 and 245, so a longer time at 50 does not by itself mean that the other documents are written.
BENCHMARK(StoreUpdate)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Reading the library at start: from one row per document (1), or saved whole by an
// earlier version (0).
void LibraryRestore(benchmark::State &state)
{
    QTemporaryDir dir;
    frame::SqliteKeyValueStore kv(dir.path());
    {
        // This library lives in its own block, so it is gone before the timed loop and the
        // restores have just the saved data to work from.
        frame::DocumentLibrary library(&kv);
        fill(library, int(state.range(0)));
        // Comes after fill because it replaces, under the same key, what the library saved there;
        // the other way round, the save made by fill would overwrite the whole text.
        if (state.range(1) == 0) {
            const QJsonObject whole{{QStringLiteral("state"), library.state().toJson()}, {QStringLiteral("version"), 0}};
            kv.set(QStringLiteral("vellum-documents"), QJsonDocument(whole).toJson(QJsonDocument::Compact));
        }
    }
    // A new library each round, so that restore starts from an empty one.
    for (auto _ : state) {
        frame::DocumentLibrary library(&kv);
        library.restore();
        benchmark::DoNotOptimize(library.docs().size());
    }
}
// The first two runs compare both forms at the same size; the third shows how reading rows grows
// with the library.
BENCHMARK(LibraryRestore)->Args({10, 1})->Args({10, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);

// A library of `megabytes` saved whole by an earlier version, then split into rows by one
// change, which leaves the whole text's pages free; then those pages given back: the time
// of one compaction and the file before and after, in MB.
void StorageCompaction(benchmark::State &state)
{
    // Adds the write-ahead log, where SQLite may still hold pages not yet moved into the main
    // file. A missing file counts as 0, so the log needs no test.
    const auto fileMegabytes = [](const QString &file) {
        return double(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size()) / (1024 * 1024);
    };
    // Declared outside the loop because they are reported after it; they hold the sizes of the
    // last round.
    double before = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The file is built anew each round, since one already compacted would have no free pages
        // left to give back.
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(frame::SqliteKeyValueStore::fileName());
        {
            // The block ends the life of this store before the file is measured and compacted.
            frame::SqliteKeyValueStore kv(dir.path());
            {
                // The library is filled over a store in memory, so its own way of saving leaves
                // nothing in the file under test. Just the whole text, put together below, goes
                // there.
                frame::MemoryKeyValueStore scratch;
                frame::DocumentLibrary whole(&scratch);
                fill(whole, int(state.range(0)));
                kv.set(QStringLiteral("vellum-documents"), "{\"state\":" + QJsonDocument(whole.state().toJson()).toJson(QJsonDocument::Compact) + ",\"version\":0}");
            }
            frame::DocumentLibrary library(&kv);
            library.restore();
            library.updateDoc(library.docs().first().id, {{QStringLiteral("title"), QStringLiteral("Révisé")}});
        }
        before = fileMegabytes(file);
        state.ResumeTiming();
        benchmark::DoNotOptimize(frame::storage::compact(file));
        // Stopped again so that reading the size is not counted.
        state.PauseTiming();
        after = fileMegabytes(file);
        state.ResumeTiming();
    }
    state.counters["fileBeforeMB"] = before;
    state.counters["fileAfterMB"] = after;
}
BENCHMARK(StorageCompaction)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

void DocumentsListBuild(benchmark::State &state)
{
    // Built without a key value store, so the benchmark involves no reading or writing of storage.
    frame::DocumentLibrary library(nullptr);
    library.update([](frame::LibraryState &s) {
        for (int i = 0; i < 5000; ++i) {
            frame::SuiteDocument doc;
            doc.id = QString::number(i);
            // 7919 shares no factor with 5000, so each number from 0 to 4999 occurs once and out
            // of order: 0, 2919, 838 and so on. The sort by name therefore has real work and no
            // equal titles.
            doc.title = QStringLiteral("Document %1 à réviser").arg((i * 7919) % 5000);
            doc.type = i % 3 == 0 ? QStringLiteral("sheets") : QStringLiteral("writer");
            doc.createdAt = doc.updatedAt = QDateTime::currentDateTimeUtc().addSecs(-i * 37).toString(Qt::ISODateWithMs);
            s.docs.append(doc);
        }
    });
    frame::DocumentQuery query;
    query.sort = frame::DocumentSort::Name;
    for (auto _ : state) {
        // The merge runs inside the loop too, so each round builds the list from the library again
        // and never sorts a list already in order.
        const QList<frame::ListedDocument> items = frame::documents::filtered(frame::documents::merged(library, {}), query);
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(DocumentsListBuild)->Unit(benchmark::kMillisecond);

} // namespace
