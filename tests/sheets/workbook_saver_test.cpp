/*
 * Checks when edits to a workbook reach storage, and what is reported when they can't. An edit
 * made in a WorkbookSession is passed to its WorkbookSaver, which waits for a quiet period and
 * then writes through the document library into an in-memory store that counts the saves. Time
 * moves only when a test advances the manual clock, or flush skips the wait. Each test declares
 * the saver before the session that points to it, so the session is destroyed first.
 */
#include "sheet_fixture.h"

#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/sheets/model/workbook_saver.h"
#include "suite/sheets/model/workbook_session.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

using namespace sheets;

namespace {

// Counts the library saves that reach storage (each ends by writing the library's
// envelope once, after the rows of the documents it changed), and refuses them on demand.
class CountingStorage : public frame::MemoryKeyValueStore
{
public:
    void set(const QString &key, const QByteArray &value) override
    {
        // Throws before anything is counted or stored, so a refused save leaves both the counter
        // and the old content as they were.
        if (refuse)
            throw frame::StorageError(QStringLiteral("disk full"));
        // The comparison adds 1 for the envelope key and 0 for the other keys, so one save counts
        // once however many rows it writes.
        writes += key == QLatin1String("vellum-documents");
        frame::MemoryKeyValueStore::set(key, value);
    }
    int writes = 0;
    bool refuse = false;
};

struct Fixture
{
    // Must stay above the library, which keeps a pointer to it and has to be destroyed first.
    CountingStorage storage;
    frame::DocumentLibrary library{&storage};
    QString id;
    ManualClock clock;

    Fixture()
    {
        library.restore();
        id = library.createDoc(QStringLiteral("sheets")).id;
        // Saves made while setting up the document must not count in the tests.
        storage.writes = 0;
    }
    QJsonValue stored() const { return library.getDoc(id)->field(QLatin1String("sheetsContent")); }
};

} // namespace

TEST(WorkbookSaver, BurstOfEditsWritesOnceAfterTheLastOne)
{
    Fixture f;
    WorkbookSaver saver(f.library, f.id);
    WorkbookSession session(WorkbookSession::load(f.library, f.id), &saver);
    EXPECT_TRUE(f.stored().isUndefined()); // the default workbook is written on the first change
    for (int i = 0; i < 10; ++i) {
        session.setCellText(1, 0, QString::number(i));
        f.clock.advance(100);
    }
    EXPECT_EQ(saver.status(), autosave::SaveStatus::Pending);
    // The ten edits fall at times 0 to 900 and the loop leaves the clock at 1000. The save is due
    // 1500 after the last edit, at 2400, so this stops at 2399, just before it.
    f.clock.advance(1500 - 100 - 1);
    EXPECT_EQ(f.storage.writes, 0);
    f.clock.advance(1);
    // A long further wait shows that the burst leaves no second save behind.
    f.clock.advance(10000);
    EXPECT_EQ(f.storage.writes, 1);
    EXPECT_EQ(saver.status(), autosave::SaveStatus::Saved);
    const Workbook saved = Workbook::fromJson(f.stored());
    EXPECT_EQ(saved.active().cells.get(1, 0)->raw, QLatin1String("9"));
    EXPECT_EQ(f.library.getDoc(f.id)->title, QLatin1String("Sans titre"));
}

TEST(WorkbookSaver, RefusedWriteIsReportedNeverShownAsSaved)
{
    Fixture f;
    WorkbookSaver saver(f.library, f.id);
    QList<autosave::SaveStatus> statuses;
    QObject::connect(&saver, &WorkbookSaver::statusChanged, [&statuses](autosave::SaveStatus s) { statuses.append(s); });
    WorkbookSession session(Workbook::createDefault(), &saver);
    // Switched on only now, because the fixture had to save its new document first.
    f.storage.refuse = true;
    session.setCellText(1, 0, QStringLiteral("x"));
    saver.flush();
    EXPECT_EQ(saver.status(), autosave::SaveStatus::Failed);
    // The complete list of changes matters here: Saved must not appear even briefly between
    // Pending and Failed.
    EXPECT_EQ(statuses, (QList<autosave::SaveStatus>{autosave::SaveStatus::Pending, autosave::SaveStatus::Failed}));
    EXPECT_FALSE(saver.lastError().isEmpty());
    // The next change that gets through is saved again.
    f.storage.refuse = false;
    session.setCellText(2, 0, QStringLiteral("y"));
    saver.flush();
    EXPECT_EQ(saver.status(), autosave::SaveStatus::Saved);
    // Two cells are stored, so the edit whose save was refused was kept and went out with the next
    // one.
    EXPECT_EQ(Workbook::fromJson(f.stored()).active().cells.size(), 2);
}

TEST(WorkbookSaver, PendingChangeIsWrittenWhenTheSaverGoes)
{
    Fixture f;
    {
        // The inner block ends the life of the saver while its change is still waiting, without
        // any clock advance or flush.
        WorkbookSaver saver(f.library, f.id);
        saver.setTitle(QStringLiteral("Budget"));
        WorkbookSession session(Workbook::createDefault(), &saver);
        session.setCellText(3, 2, QStringLiteral("=1+1"));
        EXPECT_EQ(f.storage.writes, 0);
    }
    // The title and the content go out together in a single save.
    EXPECT_EQ(f.storage.writes, 1);
    EXPECT_EQ(f.library.getDoc(f.id)->title, QLatin1String("Budget"));
    EXPECT_EQ(Workbook::fromJson(f.stored()).active().cells.get(3, 2)->raw, QLatin1String("=1+1"));
}

TEST(WorkbookSaver, MissingDocumentAndDisabledSaverWriteNothing)
{
    Fixture f;
    {
        WorkbookSaver missing(f.library, QStringLiteral("no-such-id"));
        EXPECT_EQ(missing.status(), autosave::SaveStatus::Missing);
        WorkbookSession session(Workbook::createDefault(), &missing);
        session.setCellText(1, 0, QStringLiteral("x"));
        WorkbookSaver shared(f.library, f.id);
        // Disabled before the session makes its edit, so that the change is never due for saving.
        shared.setEnabled(false);
        WorkbookSession sharedSession(Workbook::createDefault(), &shared);
        sharedSession.setCellText(1, 0, QStringLiteral("x"));
    }
    // Checked after the block, so a save made by either saver on destruction would show up too.
    EXPECT_EQ(f.storage.writes, 0);
    EXPECT_TRUE(f.stored().isUndefined());
}
