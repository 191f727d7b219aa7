#include "suite/deck/model/deck_versions.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QJsonObject content(int n) { return {{u"n"_s, n}}; }

int countOf(const deck::DeckVersionStore &store, const QString &docId, bool automatic)
{
    int count = 0;
    for (const deck::DeckVersion &v : store.getVersions(docId))
        count += v.automatic == automatic;
    return count;
}

} // namespace

TEST(DeckVersions, NewestFirstPerDeckAndDelete)
{
    frame::MemoryKeyValueStore kv;
    deck::DeckVersionStore store(&kv);
    store.saveVersion(u"a"_s, content(1), u"Premier"_s, false, 1000);
    store.saveVersion(u"b"_s, content(2), {}, false, 2000);
    const deck::DeckVersion third = store.saveVersion(u"a"_s, content(3), {}, true, 3000);
    const QList<deck::DeckVersion> a = store.getVersions(u"a"_s);
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].data, content(3));
    EXPECT_EQ(a[1].label, u"Premier"_s);
    EXPECT_EQ(third.label, deck::DeckVersionStore::defaultLabel(3000));

    store.deleteVersion(third.id);
    EXPECT_EQ(store.getVersions(u"a"_s).size(), 1);

    deck::DeckVersionStore restored(&kv);
    restored.restore();
    EXPECT_EQ(restored.getVersions(u"b"_s).size(), 1);
    EXPECT_EQ(restored.state().versions.size(), 2);
}

TEST(DeckVersions, DefaultLabelIsAFrenchLocalDateTime)
{
    const QDateTime local(QDate(2026, 3, 4), QTime(9, 5, 7));
    EXPECT_EQ(deck::DeckVersionStore::defaultLabel(local.toMSecsSinceEpoch()), u"04/03/2026 09:05:07"_s);
}

TEST(DeckVersions, OneDeckCannotEvictAnothersVersions)
{
    frame::MemoryKeyValueStore kv;
    deck::DeckVersionStore store(&kv);
    for (int i = 0; i < 3; ++i)
        store.saveVersion(u"quiet"_s, content(i), u"Manuelle"_s, false, i);
    for (int i = 0; i < 80; ++i)
        store.saveVersion(u"busy"_s, content(i), {}, true, 100 + i);
    EXPECT_EQ(store.getVersions(u"quiet"_s).size(), 3);
    const QList<deck::DeckVersion> busy = store.getVersions(u"busy"_s);
    ASSERT_EQ(busy.size(), deck::DeckVersionStore::kPerDeck);
    EXPECT_EQ(busy.first().data, content(79));
    EXPECT_EQ(busy.last().data, content(30));
}

TEST(DeckVersions, AutomaticVersionsGoBeforeManualOnes)
{
    frame::MemoryKeyValueStore kv;
    deck::DeckVersionStore store(&kv);
    for (int i = 0; i < 10; ++i)
        store.saveVersion(u"d"_s, content(i), u"Jalon"_s, false, i);
    for (int i = 0; i < 50; ++i)
        store.saveVersion(u"d"_s, content(100 + i), {}, true, 100 + i);
    EXPECT_EQ(countOf(store, u"d"_s, false), 10);
    EXPECT_EQ(countOf(store, u"d"_s, true), 40);

    // With only manual versions left, the oldest manual one goes.
    deck::DeckVersionStore manual(&kv);
    for (int i = 0; i < 51; ++i)
        manual.saveVersion(u"m"_s, content(i), u"v"_s, false, i);
    EXPECT_EQ(manual.getVersions(u"m"_s).last().data, content(1));
}

TEST(DeckVersions, DeletingADeckDeletesItsVersions)
{
    frame::MemoryKeyValueStore kv;
    QString gone;
    QString kept;
    {
        frame::DocumentLibrary library(&kv);
        gone = library.createDoc(u"deck"_s).id;
        kept = library.createDoc(u"deck"_s).id;
        deck::DeckVersionStore store(&kv, &library);
        store.saveVersion(gone, content(1), u"x"_s);
        store.saveVersion(kept, content(2), u"y"_s);
    }
    // A new start: the library is restored before the versions, as the suite does it.
    frame::DocumentLibrary library(&kv);
    deck::DeckVersionStore store(&kv, &library);
    library.restore();
    store.restore();
    library.updateDoc(kept, {{u"title"_s, u"Autre"_s}});
    EXPECT_EQ(store.getVersions(gone).size(), 1);
    library.deleteDoc(gone);
    EXPECT_TRUE(store.getVersions(gone).isEmpty());
    EXPECT_EQ(store.getVersions(kept).size(), 1);

    deck::DeckVersionStore reread(&kv);
    reread.restore();
    EXPECT_TRUE(reread.getVersions(gone).isEmpty());
}
