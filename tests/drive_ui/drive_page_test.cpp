#include "suite/drive/model/content_store.h"
#include "suite/drive/model/drive_store.h"
#include "suite/drive/ui/drive_page.h"
#include "support/frame_parts.h"
#include "support/temp_storage.h"
#include "support/ui_test.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFile>
#include <QListView>
#include <QPdfWriter>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace drive;

namespace {

class DrivePageTest : public ::testing::Test, protected FrameParts
{
protected:
    DrivePageTest()
        : contents(disk.path() + QStringLiteral("/drive-content")), store(&disk.store(), &contents)
    {
        store.restore();
        dialogs.setAnswerer([](const QString &) { return true; });
    }

    QStringList listedNames()
    {
        auto *grid = page->findChild<QListView *>(QStringLiteral("driveGrid"));
        QStringList names;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            names.append(grid->model()->index(row, 0).data().toString());
        return names;
    }

    void open()
    {
        page = std::make_unique<DrivePage>(frame, store);
        page->resize(1280, 800);
        page->show();
        drainEvents();
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = disk.path() + u'/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    void click(const QString &objectName)
    {
        drainEvents();
        auto *button = page->findChild<QPushButton *>(objectName);
        ASSERT_TRUE(button) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }

    TempStorage disk;
    ContentStore contents;
    DriveStore store;
    std::unique_ptr<DrivePage> page;
};

QByteArray pdfBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Première page"));
    painter.end();
    return bytes;
}

QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(DrivePageTest, OpeningTheDriveLinksEveryLibraryDocument)
{
    library.createDoc(QStringLiteral("writer"));
    const frame::SuiteDocument second = library.createDoc(QStringLiteral("writer"));
    library.updateDoc(second.id, {{QStringLiteral("title"), QStringLiteral("Compte rendu")}});
    open();
    EXPECT_EQ(listedNames(), (QStringList{"Compte rendu", "Sans titre"}));
    // A document made elsewhere while the page is open is linked too.
    library.createDoc(QStringLiteral("sheets"));
    drainEvents();
    EXPECT_EQ(listedNames().size(), 3);
    // Activating a link opens its editor.
    auto *grid = page->findChild<QListView *>(QStringLiteral("driveGrid"));
    const int row = int(listedNames().indexOf(QStringLiteral("Compte rendu")));
    Q_EMIT grid->activated(grid->model()->index(row, 0));
    EXPECT_EQ(router.current().path, QStringLiteral("/writer/") + second.id);
}

TEST_F(DrivePageTest, UploadedFilesKeepTheirBytesAcrossARestart)
{
    open();
    const QByteArray pdf = pdfBytes(), png = pngBytes(), text = "Bonjour\nle monde\n";
    page->uploadFiles({writeFile(QStringLiteral("rapport.pdf"), pdf), writeFile(QStringLiteral("photo.png"), png),
                       writeFile(QStringLiteral("notes.txt"), text), writeFile(QStringLiteral("vide.txt"), {}),
                       writeFile(QStringLiteral("script.SH"), "echo")});
    // One alert for the batch; the script is refused by its detected type or its extension.
    const QString alert = dialogs.shown().last();
    EXPECT_TRUE(alert.startsWith(QStringLiteral("Fichiers refusés :\n\nvide.txt : Fichier vide.\nscript.SH : "))) << alert.toStdString();
    EXPECT_EQ(alert.count(u'\n'), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!page->uploading(), 10000);
    drainEvents();
    EXPECT_EQ(listedNames().size(), 3);

    page.reset();
    ContentStore reopenedContents(disk.path() + QStringLiteral("/drive-content"));
    DriveStore reopened(&disk.reopen(), &reopenedContents);
    reopened.restore();
    QHash<QString, QByteArray> read;
    for (const DriveItem &item : reopened.state().items)
        read.insert(item.name, reopenedContents.read(item.storageKey));
    EXPECT_EQ(read.value(QStringLiteral("rapport.pdf")), pdf);
    EXPECT_EQ(read.value(QStringLiteral("photo.png")), png);
    EXPECT_EQ(read.value(QStringLiteral("notes.txt")), text);
    EXPECT_EQ(reopened.state().items.size(), 3);
}

TEST_F(DrivePageTest, AnUploadStillCopyingWhenThePageClosesIsStillAdded)
{
    const DriveItem folder = store.createFolder(QStringLiteral("Archives"));
    store.setCurrentFolder(folder.id);
    open();
    const QByteArray big(24 * 1024 * 1024, 'z');
    page->uploadFiles({writeFile(QStringLiteral("grand.bin"), big)});
    page.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!store.uploads().busy(), 10000);
    ASSERT_EQ(store.state().items.size(), 2);
    const DriveItem &added = store.state().items.first();
    EXPECT_EQ(added.name, QStringLiteral("grand.bin"));
    EXPECT_EQ(added.parentId, folder.id) << "into the folder it was dropped on";
    EXPECT_EQ(contents.read(added.storageKey), big);
}

TEST_F(DrivePageTest, TrashRestoreAndDeleteForEverAskFirst)
{
    const DriveItem outer = store.createFolder(QStringLiteral("Projets"));
    const DriveItem inner = store.createFolder(QStringLiteral("2027"), outer.id);
    const auto written = contents.importBytes("le plan");
    store.addUploadedFile(QStringLiteral("plan.txt"), QStringLiteral("text/plain"), written.size, written.key, inner.id);
    store.createFolder(QStringLiteral("Gardé"));
    open();
    store.setSelected({outer.id});
    QTest::keyClick(page.get(), Qt::Key_Delete);
    drainEvents();
    EXPECT_EQ(listedNames(), QStringList{"Gardé"});
    click(QStringLiteral("driveSection-trash"));
    EXPECT_EQ(listedNames(), QStringList{"Projets"});
    bool asked = false;
    dialogs.setAnswerer([&](const QString &question) {
        asked = question == QStringLiteral("Supprimer définitivement 1 élément ? Cette action est irréversible.");
        return true;
    });
    click(QStringLiteral("driveEmptyTrash"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_EQ(store.state().items.size(), 1);
    EXPECT_FALSE(contents.contains(written.key));
}

TEST_F(DrivePageTest, TheViewSwitchAndSectionsChangeWhatIsShown)
{
    const DriveItem file = store.addUploadedFile(QStringLiteral("a.txt"), QStringLiteral("text/plain"), 3, {});
    store.createFolder(QStringLiteral("Dossier"));
    open();
    click(QStringLiteral("driveViewMode"));
    EXPECT_EQ(store.state().viewMode, QStringLiteral("list"));
    click(QStringLiteral("driveSection-starred"));
    EXPECT_TRUE(listedNames().isEmpty());
    store.toggleStar(file.id);
    drainEvents();
    EXPECT_EQ(listedNames(), QStringList{"a.txt"});
    click(QStringLiteral("driveSection-drive"));
    click(QStringLiteral("driveChip-folder"));
    EXPECT_EQ(listedNames(), QStringList{"Dossier"});
}
