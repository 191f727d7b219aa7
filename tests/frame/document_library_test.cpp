/*
 * Checks the document library in memory: creating, updating and deleting records, and the notice
 * sent for each change. A change goes through the library, is saved to the key-value store and is
 * announced by documentsChanged with the kind, id and type of the record concerned. A second
 * library on the same store, once restored, shows what was really saved.
 */
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <QThread>
#include <gtest/gtest.h>

TEST(DocumentLibrary, CreateIsNewestFirstWithDefaults)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    const frame::SuiteDocument first = library.createDoc();
    const frame::SuiteDocument second = library.createDoc(QStringLiteral("sheets"));
    ASSERT_EQ(library.docs().size(), 2);
    EXPECT_EQ(library.docs()[0].id, second.id);
    EXPECT_EQ(first.type, QStringLiteral("writer"));
    EXPECT_EQ(first.title, QStringLiteral("Sans titre"));
    EXPECT_TRUE(first.content.isNull());
    EXPECT_EQ(first.createdAt, first.updatedAt);
    EXPECT_FALSE(second.fields.contains(QLatin1String("sheetsContent")));
}

TEST(DocumentLibrary, DeckGetsTheInstalledDefaultContent)
{
    // The library also works without a store; nothing is kept then, which is enough for checking
    // defaults.
    frame::DocumentLibrary library(nullptr);
    library.setDeckDefaultContent([] { return QJsonObject{{QStringLiteral("theme"), QStringLiteral("moderne")}}; });
    const frame::SuiteDocument deck = library.createDoc(QStringLiteral("deck"));
    EXPECT_EQ(deck.field(QLatin1String("deckContent"))[QLatin1String("theme")].toString(), QStringLiteral("moderne"));
    // The installed content belongs to decks alone; a document of the default type does not get
    // it.
    EXPECT_FALSE(library.createDoc().fields.contains(QLatin1String("deckContent")));
}

TEST(DocumentLibrary, UpdateKeepsOrderAndUnknownFields)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    const frame::SuiteDocument older = library.createDoc();
    library.createDoc();
    // Timestamps are compared below, so the clock has to move on between creation and update;
    // otherwise both could fall in the same millisecond.
    QThread::msleep(3);
    library.updateDoc(older.id, {{QStringLiteral("title"), QStringLiteral("Rapport")},
                                 {QStringLiteral("customField"), 42}});
    const frame::SuiteDocument updated = *library.getDoc(older.id);
    // The older document stays second: an update does not move a record to the front.
    EXPECT_EQ(library.docs()[1].id, older.id);
    EXPECT_EQ(updated.title, QStringLiteral("Rapport"));
    EXPECT_GT(updated.updatedAt, updated.createdAt);

    frame::DocumentLibrary restored(&kv);
    restored.restore();
    EXPECT_EQ(restored.getDoc(older.id)->field(QLatin1String("customField")).toInt(), 42);
}

TEST(DocumentLibrary, UnknownIdsChangeNothingButStillSave)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    library.createDoc();
    // Removing the saved envelope first makes its return proof that the update with an unknown id
    // saved again.
    kv.remove(QStringLiteral("vellum-documents"));
    library.updateDoc(QStringLiteral("missing"), {{QStringLiteral("title"), QStringLiteral("x")}});
    EXPECT_TRUE(kv.get(QStringLiteral("vellum-documents")));
    library.deleteDoc(QStringLiteral("missing"));
    EXPECT_EQ(library.docs().size(), 1);
    EXPECT_FALSE(library.getDoc(QStringLiteral("missing")));
}

TEST(DocumentLibrary, ChangeNoticesNameTheRecordAndTheKindOfChange)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    QList<frame::LibraryChange> notices;
    QObject::connect(&library, &frame::DocumentLibrary::documentsChanged,
                     [&notices](const frame::LibraryChange &change) { notices.append(change); });
    const QString id = library.createDoc(QStringLiteral("sheets")).id;
    library.updateDoc(id, {{QStringLiteral("title"), QStringLiteral("Budget")}});
    library.updateDoc(QStringLiteral("missing"), {{QStringLiteral("title"), QStringLiteral("x")}});
    library.deleteDoc(id);
    // A change made through a free function could touch anything, so it is announced as Reset,
    // with no id or type.
    library.update([](frame::LibraryState &state) { state.loaded = true; });

    struct Expected { frame::LibraryChange::Kind kind; QString id; QString type; };
    const Expected expected[] = {
        {frame::LibraryChange::Created, id, QStringLiteral("sheets")},
        {frame::LibraryChange::Updated, id, QStringLiteral("sheets")},
        {frame::LibraryChange::Updated, QStringLiteral("missing"), {}}, // concerns no listener
        {frame::LibraryChange::Deleted, id, QStringLiteral("sheets")},
        {frame::LibraryChange::Reset, {}, {}},                          // a change the library cannot name
    };
    ASSERT_EQ(notices.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // kinds is a set of flags; comparing it whole also rules out extra kinds.
        EXPECT_EQ(notices[i].kinds, frame::LibraryChange::Kinds(expected[i].kind)) << i;
        EXPECT_EQ(notices[i].id, expected[i].id) << i;
        EXPECT_EQ(notices[i].type, expected[i].type) << i;
    }
    // Without a type, an Updated notice concerns nobody, while a Reset concerns listeners of every
    // type, since any record may have changed.
    EXPECT_FALSE(notices[2].concerns(QStringLiteral("sheets")));
    EXPECT_TRUE(notices[4].concerns(QStringLiteral("sheets")));
}
