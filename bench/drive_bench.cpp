// Drive at size: the page over 10,000 items (opening, sorting, a keystroke in the search)
// and the upload of a 50 MiB file, timed with the longest stall of the interface.
#include "suite/drive/model/content_store.h"
#include "suite/drive/model/drive_store.h"
#include "suite/drive/ui/drive_page.h"
#include "suite/frame/model/store/key_value_store.h"
#include "support/frame_parts.h"
#include "support/gap_meter.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Member order matters: each store is built from the members above it, and destruction runs the
// other way, so the directory would go last.
struct DriveSpace : FrameParts
{
    QTemporaryDir dir;
    frame::SqliteKeyValueStore file{dir.path()};
    drive::ContentStore contents{dir.filePath(QStringLiteral("drive-content"))};
    drive::DriveStore store{&file, &contents};

    DriveSpace()
    {
        // 200 folders; the files and links spread over the root and the folders.
        const QStringList types = {QStringLiteral("writer"), QStringLiteral("sheets"), QStringLiteral("deck"), QStringLiteral("image"),
                                   QStringLiteral("pdf"), QStringLiteral("file")};
        const QStringList words = {QStringLiteral("Rapport"), QStringLiteral("Budget"), QStringLiteral("Étude"), QStringLiteral("Contrat"),
                                   QStringLiteral("Plan"), QStringLiteral("Notes")};
        // All items go in through one update, so the store handles one change and not 10,000.
        store.update([&](drive::DriveState &s) {
            QStringList folders;
            for (int i = 0; i < 10000; ++i) {
                // The first 200 items are folders in the root. Of the rest, each third one stays
                // in the root too, which puts 3,467 items there: 200 folders and 3,267 others.
                drive::DriveItem item;
                item.id = QStringLiteral("item-%1").arg(i);
                item.type = i < 200 ? QStringLiteral("folder") : types[i % types.size()];
                // Words and types both have six entries, so they move in step: a file with i % 6
                // == 0 is a writer item named Rapport, and as i % 3 is then 0 too, it lies in the
                // root.
                item.name = QStringLiteral("%1 %2").arg(words[i % words.size()]).arg(i);
                // The test for i < 200 must come first: at i = 0 the folder list is still empty
                // and the modulo would divide by zero. Item 200 goes into folder 0, item 201 into
                // the root.
                item.parentId = i < 200 || i % 3 == 0 ? QString() : folders[i % folders.size()];
                item.size = item.type == QLatin1String("folder") ? 0 : 1000 + i * 37;
                item.starred = i % 17 == 0;
                // Each item is a minute older than the one before, so the dates run against the
                // sizes, which grow with i.
                item.createdAt = item.updatedAt = QDateTime::currentDateTimeUtc().addSecs(-i * 60).toString(Qt::ISODateWithMs);
                if (i < 200)
                    folders.append(item.id);
                s.items.append(item);
            }
        });
    }

    // Returns a page that has been laid out and painted once. The caller owns it; the page works
    // on the shared store, so a change there outlives it.
    std::unique_ptr<drive::DrivePage> open()
    {
        auto page = std::make_unique<drive::DrivePage>(frame, store);
        page->resize(1280, 800);
        page->show();
        QApplication::processEvents();
        page->repaint();
        return page;
    }
};

// Built on the first call and shared by the benchmarks below, so what one leaves in the store is
// seen by the next. It is never deleted, so no destructor runs at exit.
DriveSpace &space()
{
    static DriveSpace *made = new DriveSpace;
    return *made;
}

void BM_OpenPageOf10000Items(benchmark::State &state)
{
    // The page is a temporary, so each round times its destruction as well as its opening.
    for (auto _ : state)
        benchmark::DoNotOptimize(space().open().get());
    state.SetLabel("goal 150 ms");
}

void BM_SortOf10000Items(benchmark::State &state)
{
    DriveSpace &s = space();
    const auto page = s.open();
    const QStringList keys = {QStringLiteral("size"), QStringLiteral("date"), QStringLiteral("type"), QStringLiteral("name")};
    int n = 0;
    for (auto _ : state) {
        // The key differs from that of the round before, so no round asks for the order already in
        // place.
        s.store.setSortBy(keys[n++ % keys.size()]);
        QApplication::processEvents();
        page->repaint();
    }
    state.SetLabel("goal 30 ms");
}

void BM_SearchKeystrokeOver10000Items(benchmark::State &state)
{
    DriveSpace &s = space();
    const auto page = s.open();
    // Found by object name, so the page must keep giving its search field this one.
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("driveSearch"));
    int n = 0;
    for (auto _ : state) {
        // Starts with "rapp" and alternates with "rap". QLineEdit signals a change only when the
        // text differs, so setting the same text twice would measure nothing.
        search->setText(n++ % 2 ? QStringLiteral("rap") : QStringLiteral("rapp"));
        QApplication::processEvents();
        page->repaint();
    }
    // The store is shared: without this, a page opened later would start with the search still
    // set.
    s.store.setSearch({});
    state.SetLabel("goal 16 ms");
}

void BM_Upload50MiB(benchmark::State &state)
{
    DriveSpace &s = space();
    const auto page = s.open();
    const QString path = s.dir.filePath(QStringLiteral("grand.bin"));
    QByteArray bytes(50 * 1024 * 1024, 'u');
    GapMeter meter;
    int n = 0;
    for (auto _ : state) {
        // Writing the source file is preparation and stays out of the measured time.
        state.PauseTiming();
        // Other bytes each time: the content store would keep one copy of the same ones.
        bytes[0] = char(n++);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        state.ResumeTiming();
        meter.start();
        page->uploadFiles({path});
        // uploadFiles can return while the upload is still running. Handling events while waiting
        // keeps the interface live, which is what the meter observes.
        while (s.store.uploads().busy())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        meter.stop();
    }
    // The total is divided by the elapsed time: three rounds make 150 MiB, so 3 seconds would show
    // as 50.
    state.counters["MiB_per_s"] = benchmark::Counter(50.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["max_gap_ms"] = double(meter.worst());
    state.SetLabel("goal disk speed, max_gap_ms <= 16");
}

} // namespace

// Benchmarks run in the order registered here. The upload comes last because it writes into the
// space the others measure.
BENCHMARK(BM_OpenPageOf10000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOf10000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokeOver10000Items)->Unit(benchmark::kMillisecond);
// Real time counts the waiting for the disk, which the processor time of this thread would leave
// out of the rate.
BENCHMARK(BM_Upload50MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
