#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <QThread>
#include <gtest/gtest.h>

TEST(DocumentLibrary, CreateIsNewestFirstWithDefaults)
{
    MemoryKeyValueStore kv;
    DocumentLibrary library(&kv);
    const SuiteDocument first = library.createDoc();
    const SuiteDocument second = library.createDoc(QStringLiteral("sheets"));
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
    DocumentLibrary library(nullptr);
    library.setDeckDefaultContent([] { return QJsonObject{{QStringLiteral("theme"), QStringLiteral("moderne")}}; });
    const SuiteDocument deck = library.createDoc(QStringLiteral("deck"));
    EXPECT_EQ(deck.field(QLatin1String("deckContent"))[QLatin1String("theme")].toString(), QStringLiteral("moderne"));
    EXPECT_FALSE(library.createDoc().fields.contains(QLatin1String("deckContent")));
}

TEST(DocumentLibrary, UpdateKeepsOrderAndUnknownFields)
{
    MemoryKeyValueStore kv;
    DocumentLibrary library(&kv);
    const SuiteDocument older = library.createDoc();
    library.createDoc();
    QThread::msleep(3);
    library.updateDoc(older.id, {{QStringLiteral("title"), QStringLiteral("Rapport")},
                                 {QStringLiteral("customField"), 42}});
    const SuiteDocument updated = *library.getDoc(older.id);
    EXPECT_EQ(library.docs()[1].id, older.id);
    EXPECT_EQ(updated.title, QStringLiteral("Rapport"));
    EXPECT_GT(updated.updatedAt, updated.createdAt);

    DocumentLibrary restored(&kv);
    restored.restore();
    EXPECT_EQ(restored.getDoc(older.id)->field(QLatin1String("customField")).toInt(), 42);
}

TEST(DocumentLibrary, UnknownIdsChangeNothingButStillSave)
{
    MemoryKeyValueStore kv;
    DocumentLibrary library(&kv);
    library.createDoc();
    kv.remove(QStringLiteral("vellum-documents"));
    library.updateDoc(QStringLiteral("missing"), {{QStringLiteral("title"), QStringLiteral("x")}});
    EXPECT_TRUE(kv.get(QStringLiteral("vellum-documents")));
    library.deleteDoc(QStringLiteral("missing"));
    EXPECT_EQ(library.docs().size(), 1);
    EXPECT_FALSE(library.getDoc(QStringLiteral("missing")));
}

TEST(DocumentLibrary, ChangeNoticesNameTheRecordAndTheKindOfChange)
{
    MemoryKeyValueStore kv;
    DocumentLibrary library(&kv);
    QList<LibraryChange> notices;
    QObject::connect(&library, &DocumentLibrary::documentsChanged,
                     [&notices](const LibraryChange &change) { notices.append(change); });
    const QString id = library.createDoc(QStringLiteral("sheets")).id;
    library.updateDoc(id, {{QStringLiteral("title"), QStringLiteral("Budget")}});
    library.updateDoc(QStringLiteral("missing"), {{QStringLiteral("title"), QStringLiteral("x")}});
    library.deleteDoc(id);
    library.update([](LibraryState &state) { state.loaded = true; });

    struct Expected { LibraryChange::Kind kind; QString id; QString type; };
    const Expected expected[] = {
        {LibraryChange::Created, id, QStringLiteral("sheets")},
        {LibraryChange::Updated, id, QStringLiteral("sheets")},
        {LibraryChange::Updated, QStringLiteral("missing"), {}}, // concerns no listener
        {LibraryChange::Deleted, id, QStringLiteral("sheets")},
        {LibraryChange::Reset, {}, {}},                          // a change the library cannot name
    };
    ASSERT_EQ(notices.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(notices[i].kinds, LibraryChange::Kinds(expected[i].kind)) << i;
        EXPECT_EQ(notices[i].id, expected[i].id) << i;
        EXPECT_EQ(notices[i].type, expected[i].type) << i;
    }
    EXPECT_FALSE(notices[2].concerns(QStringLiteral("sheets")));
    EXPECT_TRUE(notices[4].concerns(QStringLiteral("sheets")));
}
