/*
 * Destroys a DriveStore right after queuing three uploads, then restores a second store from the
 * same key-value store and content folder to see what survived. The file being copied is recorded
 * with all its bytes, the waiting one leaves neither an item nor a stored file, and the empty one
 * was refused by add() itself.
 */
#include "suite/drive/model/content_store.h"
#include "suite/drive/model/drive_store.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drive;

TEST(DriveUploads, ACopyUnderWayWhenTheStoreGoesIsRecordedAndTheRestIsNotWritten)
{
    QTemporaryDir dir;
    const auto source = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray first(8 * 1024 * 1024, 'a'), second(1024, 'b');
    frame::MemoryKeyValueStore kv;
    ContentStore contents(dir.filePath(QStringLiteral("drive-content")));
    {
        // The braces end this store's life early, while kv and contents, declared outside them,
        // live on for the second store.
        DriveStore store(&kv, &contents);
        const QList<Refusal> refused = store.uploads().add(
            {source(QStringLiteral("un.bin"), first), source(QStringLiteral("deux.bin"), second), source(QStringLiteral("vide.bin"), {})}, {});
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused[0].message, QStringLiteral("Fichier vide."));
        EXPECT_TRUE(store.uploads().busy());
    } // no event loop ran: the first copy is only finished by the store going away

    DriveStore reread(&kv, &contents);
    reread.restore();
    ASSERT_EQ(reread.state().items.size(), 1);
    const DriveItem &item = reread.state().items.first();
    EXPECT_EQ(item.name, QStringLiteral("un.bin"));
    EXPECT_EQ(contents.read(item.storageKey), first);
    EXPECT_EQ(QDir(contents.directory()).entryList(QDir::Files), QStringList{item.storageKey}) << "the second never started";
}
