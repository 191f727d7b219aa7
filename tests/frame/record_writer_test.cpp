/*
 * Follows a RecordWriter as it gathers changes to one document and passes them to the
 * DocumentLibrary when a pause ends, on flush() or on destruction. ManualClock moves time by hand,
 * so the end of the pause can be checked to the step. The same test then covers an unknown id and
 * a storage that refuses writes.
 */
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/record_writer.h"
#include "suite/frame/model/store/key_value_store.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace {

// A storage that can be made to refuse writes, as a full disk would.
class FillableStorage : public frame::MemoryKeyValueStore
{
public:
    // Switched during the test, so the document can be created normally before writes start to
    // fail.
    bool full = false;
    void set(const QString &key, const QByteArray &value) override
    {
        if (full)
            throw frame::StorageError(QStringLiteral("disk full"));
        frame::MemoryKeyValueStore::set(key, value);
    }
};

} // namespace

TEST(RecordWriter, WritesAfterThePauseAndOnDestruction)
{
    ManualClock clock;
    FillableStorage kv;
    frame::DocumentLibrary library(&kv);
    const QString id = library.createDoc().id;
    {
        // The inner scope destroys the writer while the library is still there to receive the
        // pending title B.
        frame::RecordWriter writer(library, id, 20);
        // Two changes within one pause are combined, so the title and the content both arrive in
        // the library.
        writer.change({{QStringLiteral("title"), QStringLiteral("A")}});
        writer.change({{QStringLiteral("content"), QJsonObject{{QStringLiteral("type"), QStringLiteral("doc")}}}});
        EXPECT_EQ(writer.status(), autosave::SaveStatus::Pending);
        EXPECT_EQ(library.getDoc(id)->title, QStringLiteral("Sans titre")) << "nothing before the pause ends";
        // After 19 of 20 the change is still pending; one more step reaches the limit, and that is
        // enough to write.
        clock.advance(19);
        EXPECT_EQ(writer.status(), autosave::SaveStatus::Pending);
        clock.advance(1);
        EXPECT_EQ(writer.status(), autosave::SaveStatus::Saved);
        EXPECT_EQ(library.getDoc(id)->title, QStringLiteral("A"));
        EXPECT_TRUE(library.getDoc(id)->content.isObject());

        writer.change({{QStringLiteral("title"), QStringLiteral("B")}});
    }
    EXPECT_EQ(library.getDoc(id)->title, QStringLiteral("B")) << "leaving the page completes the write";
    // A second library restored from the same storage proves that B was stored and not just held
    // in memory.
    frame::DocumentLibrary saved(&kv);
    saved.restore();
    EXPECT_EQ(saved.getDoc(id)->title, QStringLiteral("B"));

    frame::RecordWriter missing(library, QStringLiteral("no-such-id"), 20);
    EXPECT_EQ(missing.status(), autosave::SaveStatus::Missing);
    missing.change({{QStringLiteral("title"), QStringLiteral("lost")}});
    missing.flush();
    EXPECT_EQ(missing.status(), autosave::SaveStatus::Missing);
    EXPECT_EQ(library.docs().size(), 1) << "no record is created for an unknown id";

    frame::RecordWriter refused(library, id, 20);
    kv.full = true;
    refused.change({{QStringLiteral("title"), QStringLiteral("C")}});
    refused.flush();
    EXPECT_EQ(refused.status(), autosave::SaveStatus::Failed) << "a refused write is never shown as saved";
    kv.full = false;
    // A failure is not final: once the storage accepts writes, the next change and flush bring the
    // status back to Saved.
    refused.change({{QStringLiteral("title"), QStringLiteral("D")}});
    refused.flush();
    EXPECT_EQ(refused.status(), autosave::SaveStatus::Saved);
}
