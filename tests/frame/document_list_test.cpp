/*
 * Checks that a document list kept up to date notice by notice equals one merged afresh from the
 * library and the other sources. merged() builds the starting list, applyChange() alters it on
 * each library notice, and its result says whether the change could be followed. A Reset cannot
 * be, so the caller has to merge again.
 */
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/document_list.h"
#include "suite/frame/model/store/key_value_store.h"

#include <gtest/gtest.h>

namespace {

// Flattens each item to one line of text, so that a failed comparison prints readable differences.
QStringList described(const QList<frame::ListedDocument> &items)
{
    QStringList out;
    for (const frame::ListedDocument &item : items)
        out << QStringList{item.id, item.title, item.updatedAt.toString(Qt::ISODateWithMs), item.fromLibrary ? QString() : QStringLiteral("source")}.join(u':');
    return out;
}

} // namespace

// Every change the page follows one at a time must leave the list a fresh merge would give.
TEST(DocumentList, FollowingEachLibraryChangeGivesWhatMergingAgainGives)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    const QString kept = library.createDoc(QStringLiteral("sheets")).id;
    const QString renamed = library.createDoc().id;
    const QString dropped = library.createDoc(QStringLiteral("deck")).id;
    frame::ListedDocument board;
    board.id = QStringLiteral("b1");
    board.title = QStringLiteral("Tableau");
    board.kind = QStringLiteral("board");
    // The source captures the board by value and returns the same item on each call, so
    // differences can come from the library alone.
    const QList<frame::DocumentSource> sources = {{QStringLiteral("board"), [board] { return QList<frame::ListedDocument>{board}; }, {}, {}}};
    QList<frame::ListedDocument> followed = frame::documents::merged(library, sources);
    bool followedAll = true;
    QObject::connect(&library, &frame::DocumentLibrary::documentsChanged, [&](const frame::LibraryChange &change) {
        // applyChange stands on the left so that it still runs after an earlier failure; the other
        // way round, && would skip it.
        followedAll = frame::documents::applyChange(followed, library, change) && followedAll;
    });
    const std::function<void()> steps[] = {
        [&] { library.updateDoc(renamed, {{QStringLiteral("title"), QStringLiteral("Rapport")}}); },
        [&] { library.createDoc(QStringLiteral("notes")); },
        [&] { library.createDoc(QStringLiteral("mail")); }, // not a listed kind
        [&] { library.deleteDoc(dropped); },
        [&] { library.updateDoc(QStringLiteral("nobody"), {{QStringLiteral("title"), QStringLiteral("x")}}); },
        [&] { library.updateDoc(kept, {{QStringLiteral("title"), QStringLiteral("Budget")}}); },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        // Compared after each step, because a later change could hide an earlier mistake.
        EXPECT_EQ(described(followed), described(frame::documents::merged(library, sources))) << "step " << i;
    }
    EXPECT_TRUE(followedAll);
}

TEST(DocumentList, AReplacedLibraryAsksForAFreshMerge)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    library.createDoc();
    QList<frame::ListedDocument> items = frame::documents::merged(library, {});
    EXPECT_FALSE(frame::documents::applyChange(items, library, {frame::LibraryChange::Reset, {}, {}}));
}
