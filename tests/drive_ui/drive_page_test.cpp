/*
 * Drives a DrivePage with synthesised clicks, keys and drops, and checks the outcome both in the
 * grid and in the DriveStore behind it. The fixture has a temporary disk, a content folder and a
 * restored store ready for each test, while the page only comes with open(), so a test can prepare
 * items first and can close the page while the store lives on. Tests drain the event loop between
 * an action and a look at the grid; copies, previews and thumbnails take longer and are awaited
 * with the QTRY macros.
 */
#include "suite/drive/model/content_store.h"
#include "suite/drive/model/drive_store.h"
#include "suite/drive/ui/drive_card_delegate.h"
#include "suite/drive/ui/drive_item_model.h"
#include "suite/drive/ui/drive_page.h"
#include "suite/drive/ui/drive_preview.h"
#include "support/frame_parts.h"
#include "support/temp_storage.h"
#include "support/ui_test.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDropEvent>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QTreeWidget>
#include <QPdfWriter>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace drive;

namespace {

// Base classes are built before members and destroyed after them, so the frame, library, dialogs
// and router that come from FrameParts outlive the page and the store.
class DrivePageTest : public ::testing::Test, protected FrameParts
{
protected:
    // The store is restored before a page exists. The answerer says yes to every question, so a
    // test that cares about the wording of a confirmation has to install its own.
    DrivePageTest()
        : contents(disk.path() + QStringLiteral("/drive-content")), store(&disk.store(), &contents)
    {
        store.restore();
        dialogs.setAnswerer([](const QString &) { return true; });
    }

    // Reads the names from the grid's model and not from the store, so the current folder, section
    // and filter, as well as the sort order, are part of what the tests compare. Needs open()
    // first, as page is null until then.
    QStringList listedNames()
    {
        auto *grid = page->findChild<QListView *>(QStringLiteral("driveGrid"));
        QStringList names;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            names.append(grid->model()->index(row, 0).data().toString());
        return names;
    }

    // The page is really shown, at a fixed size, because later steps depend on its layout:
    // isVisible(), visualRect() and the mouse positions mean nothing on a hidden page.
    void open()
    {
        page = std::make_unique<DrivePage>(frame, store);
        page->resize(1280, 800);
        page->show();
        drainEvents();
    }

    // The source file lies beside the drive-content folder and not in it, so it cannot be mistaken
    // for stored content. The QFile closes on return, which flushes the bytes before the path is
    // used.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = disk.path() + u'/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Draining first lets pending changes settle before the button is looked up; draining
    // afterwards lets the effects of the click arrive before the test checks them. ASSERT_TRUE
    // leaves only this helper, so after a missing button the calling test still goes on.
    void click(const QString &objectName)
    {
        drainEvents();
        auto *button = page->findChild<QPushButton *>(objectName);
        ASSERT_TRUE(button) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }

    // The order of these members matters: store is given pointers to the disk's store and to
    // contents, and the page is built on store. Destruction runs in reverse, so the page goes
    // first and disk last.
    TempStorage disk;
    ContentStore contents;
    DriveStore store;
    std::unique_ptr<DrivePage> page;
};

// Makes a one-page PDF whose text gives the preview test something dark to find on the rendered
// page.
QByteArray pdfBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Première page"));
    // Ending the painter completes the document; without it, bytes would be copied out before the
    // PDF's closing part is written.
    painter.end();
    return bytes;
}

// PNG is lossless and the image is one flat colour, so the preview test can compare a pixel
// exactly after decoding.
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
    // Both documents exist before the page does, so their links can only come from opening it. The
    // first keeps its default title and is listed as "Sans titre".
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
    // The row is looked up afresh because the third document may have shifted the others.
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
    // Three line breaks: two after the heading and one between the two refusals, with none at the
    // end.
    EXPECT_EQ(alert.count(u'\n'), 3);
    // The copies go on after uploadFiles() returns, so the listing is only counted once the page
    // reports that none is left.
    QTRY_VERIFY_WITH_TIMEOUT(!page->uploading(), 10000);
    drainEvents();
    EXPECT_EQ(listedNames().size(), 3);

    // From here on new store objects read the same disk, so the bytes compared below come from
    // storage and not from what the first store holds in memory.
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

    // Each previews after the restart; ← and → go through the three.
    DrivePage shown(frame, reopened);
    shown.resize(1280, 800);
    shown.show();
    drainEvents();
    // The lambda returns a copy of the item, since a plain auto return type drops the reference.
    const auto byName = [&](const QString &name) {
        return *std::find_if(reopened.state().items.begin(), reopened.state().items.end(), [&](const DriveItem &i) { return i.name == name; });
    };
    shown.openItem(byName(QStringLiteral("notes.txt")));
    DrivePreview *preview = shown.preview();
    ASSERT_TRUE(preview);
    QTRY_COMPARE_WITH_TIMEOUT(preview->shown(), QStringLiteral("text"), 5000);
    EXPECT_EQ(preview->shownText(), QString::fromUtf8(text));
    // The preview follows the order of the listing: notes.txt, photo.png, rapport.pdf. The counter
    // therefore starts at 1 / 3, and two steps to the right end on the PDF at 3 / 3.
    EXPECT_EQ(preview->findChild<QLabel *>(QStringLiteral("drivePreviewCounter"))->text(), QStringLiteral("1 / 3"));

    QTest::keyClick(preview, Qt::Key_Right);
    QTRY_COMPARE_WITH_TIMEOUT(preview->shown(), QStringLiteral("image"), 5000);
    EXPECT_EQ(preview->item().name, QStringLiteral("photo.png"));
    EXPECT_EQ(preview->image().size(), QSize(8, 8));
    EXPECT_EQ(preview->image().pixelColor(3, 3), QColor(Qt::red));
    // Both keys zoom in, so + also works on layouts where it shares a key with = and needs Shift.
    // The two presses together lead from 1.0 to 1.5.
    QTest::keyClick(preview, Qt::Key_Plus);
    QTest::keyClick(preview, Qt::Key_Equal);
    EXPECT_DOUBLE_EQ(preview->zoom(), 1.5);
    // Twenty presses are more than the way down needs, which shows that the zoom stops at kMinZoom
    // instead of passing below it.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(preview, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(preview->zoom(), DrivePreview::kMinZoom);

    QTest::keyClick(preview, Qt::Key_Right);
    // Checked before waiting for the PDF, so the reset has to come with the key press and not with
    // the end of loading.
    EXPECT_DOUBLE_EQ(preview->zoom(), 1.0) << "zoom resets on the next item";
    QTRY_COMPARE_WITH_TIMEOUT(preview->shown(), QStringLiteral("pdf"), 5000);
    ASSERT_EQ(preview->pdfPages().size(), 1);
    const QImage firstPage = preview->pdfPages().first();
    ASSERT_FALSE(firstPage.isNull());
    // Fonts and smoothing differ between machines, so no exact picture is compared. One pixel
    // darker than mid-grey is enough, and both loops stop at the first one found.
    bool inked = false;
    for (int y = 0; y < firstPage.height() && !inked; ++y)
        for (int x = 0; x < firstPage.width() && !inked; ++x)
            inked = qGray(firstPage.pixel(x, y)) < 128;
    EXPECT_TRUE(inked) << "the first page's text is drawn";
    EXPECT_EQ(preview->findChild<QLabel *>(QStringLiteral("drivePreviewCounter"))->text(), QStringLiteral("3 / 3"));
    QTest::keyClick(preview, Qt::Key_Escape);
    drainEvents();
    EXPECT_FALSE(shown.preview());
}

TEST_F(DrivePageTest, AnUploadStillCopyingWhenThePageClosesIsStillAdded)
{
    const DriveItem folder = store.createFolder(QStringLiteral("Archives"));
    store.setCurrentFolder(folder.id);
    open();
    // 24 MiB makes it likely that the copy is still running when the page is destroyed just below.
    // The upload belongs to the store, which stays alive and finishes it.
    const QByteArray big(24 * 1024 * 1024, 'z');
    page->uploadFiles({writeFile(QStringLiteral("grand.bin"), big)});
    page.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!store.uploads().busy(), 10000);
    ASSERT_EQ(store.state().items.size(), 2);
    // The newest item stands first in the list, ahead of the folder created earlier.
    const DriveItem &added = store.state().items.first();
    EXPECT_EQ(added.name, QStringLiteral("grand.bin"));
    EXPECT_EQ(added.parentId, folder.id) << "into the folder it was dropped on";
    EXPECT_EQ(contents.read(added.storageKey), big);
}

TEST_F(DrivePageTest, TrashRestoreAndDeleteForEverAskFirst)
{
    // plan.txt lies two levels down, in 2027 inside Projets, so deleting the outer folder has to
    // carry nested items along. Gardé stays outside as the one item that must survive.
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
    // Installed only now, so asked reports on emptying the trash and not on the earlier Delete
    // key. The question counts the one trashed entry, Projets, although the inner folder and the
    // file go with it.
    dialogs.setAnswerer([&](const QString &question) {
        asked = question == QStringLiteral("Supprimer définitivement 1 élément ? Cette action est irréversible.");
        return true;
    });
    click(QStringLiteral("driveEmptyTrash"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_EQ(store.state().items.size(), 1);
    // Deleting for ever also removes the stored bytes, not just the item that refers to them.
    EXPECT_FALSE(contents.contains(written.key));
}

TEST_F(DrivePageTest, TheViewSwitchAndSectionsChangeWhatIsShown)
{
    // The storage key is left empty, which will do here because the file's content is never read.
    const DriveItem file = store.addUploadedFile(QStringLiteral("a.txt"), QStringLiteral("text/plain"), 3, {});
    store.createFolder(QStringLiteral("Dossier"));
    open();
    click(QStringLiteral("driveViewMode"));
    EXPECT_EQ(store.state().viewMode, QStringLiteral("list"));
    click(QStringLiteral("driveSection-starred"));
    EXPECT_TRUE(listedNames().isEmpty());
    // The star is set through the store and not by a click, so the section already open has to
    // pick up the change by itself.
    store.toggleStar(file.id);
    drainEvents();
    EXPECT_EQ(listedNames(), QStringList{"a.txt"});
    click(QStringLiteral("driveSection-drive"));
    // The chip narrows the section further: a.txt is still at the root, but only the folder passes
    // the filter.
    click(QStringLiteral("driveChip-folder"));
    EXPECT_EQ(listedNames(), QStringList{"Dossier"});
}

TEST_F(DrivePageTest, CardsDetailsAndQuickAccessShowWhatAPersonNeeds)
{
    // The photo goes into a folder and the note stays at the root. Quick access must show both,
    // while the root grid lists only Photos and note.txt.
    const DriveItem folder = store.createFolder(QStringLiteral("Photos"));
    const auto picture = contents.importBytes(pngBytes());
    const DriveItem photo = store.addUploadedFile(QStringLiteral("plage.png"), QStringLiteral("image/png"), picture.size, picture.key, folder.id);
    const DriveItem note = store.addUploadedFile(QStringLiteral("note.txt"), QStringLiteral("text/plain"), 3, {});
    open();
    // Quick access at the root lists the newest files, wherever they are.
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("driveQuickAccess"))->isVisible());
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("driveQuick-") + photo.id));
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("driveQuick-") + note.id));

    // The star button of a card adds to the favourites without selecting.
    auto *grid = page->findChild<QListView *>(QStringLiteral("driveGrid"));
    const int row = int(listedNames().indexOf(QStringLiteral("note.txt")));
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    // The click goes to the viewport at a computed point: starRect() finds the star from the
    // card's rectangle, taken here as the cell less 4 pixels on each side.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, DriveCardDelegate::starRect(cell.adjusted(4, 4, -4, -4)).center());
    drainEvents();
    EXPECT_TRUE(store.state().item(note.id)->starred);
    EXPECT_TRUE(store.selectedIds().isEmpty());

    // Ctrl+A selects every listed item; the details panel needs exactly one.
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_A, Qt::ControlModifier);
    // Two and not three, because plage.png is inside Photos and so is not listed here.
    EXPECT_EQ(store.selectedIds().size(), 2);
    click(QStringLiteral("driveInfoToggle"));
    EXPECT_TRUE(store.state().showInfoPanel);
    // The panel is switched on yet stays hidden while two items are selected; selecting the note
    // alone makes it appear.
    EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("driveDetails"))->isVisible());
    store.setSelected({note.id});
    drainEvents();
    auto *details = page->findChild<QWidget *>(QStringLiteral("driveDetails"));
    ASSERT_TRUE(details->isVisible());
    // Gathering the text of all labels keeps the check free of their order. "3 o" is the size
    // given when the note was added, and "⭐ Oui" comes from the star clicked above.
    QStringList texts;
    for (const QLabel *label : details->findChildren<QLabel *>())
        texts.append(label->text());
    for (const char *expected : {"Informations", "note.txt", "Taille", "3 o", "Créé le", "Modifié", "Dossier", "Mon Drive (racine)", "⭐ Oui"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;

    // The thumbnail of the uploaded picture is decoded off the interface thread.
    store.setCurrentFolder(folder.id);
    drainEvents();
    // Row 0 is the picture, the only item in this folder. Its thumbnail is null until decoding is
    // done, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(!grid->model()->index(0, 0).data(DriveItemModel::ThumbnailRole).value<QImage>().isNull(), 5000);
    EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("driveQuickAccess"))->isVisible()) << "only at the root";
}

TEST_F(DrivePageTest, ItemsDraggedOntoAFolderTheTreeOrMesFichiersMoveThere)
{
    const DriveItem projects = store.createFolder(QStringLiteral("Projets"));
    const DriveItem archives = store.createFolder(QStringLiteral("Archives"));
    const DriveItem file = store.addUploadedFile(QStringLiteral("plan.txt"), QStringLiteral("text/plain"), 3, {});
    open();
    auto *grid = page->findChild<QListView *>(QStringLiteral("driveGrid"));
    QAbstractItemModel *model = grid->model();
    // Looks the row up on each call, as every move changes the listing and would leave a kept
    // index pointing at another item.
    const auto indexOf = [&](const QString &name) { return model->index(int(listedNames().indexOf(name)), 0); };

    // Onto a folder of the grid, as the view hands a drop to its model.
    std::unique_ptr<QMimeData> dragged(model->mimeData({indexOf(QStringLiteral("plan.txt"))}));
    // Row and column -1 with a parent index is Qt's way of describing a drop onto an item and not
    // between two.
    EXPECT_FALSE(model->canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, indexOf(QStringLiteral("plan.txt")))) << "not onto a file";
    model->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, indexOf(QStringLiteral("Projets")));
    drainEvents();
    EXPECT_EQ(store.state().item(file.id)->parentId, projects.id);
    // mimeData() hands its result to the caller, so a unique_ptr owns it.
    std::unique_ptr<QMimeData> self(model->mimeData({indexOf(QStringLiteral("Projets"))}));
    EXPECT_FALSE(model->canDropMimeData(self.get(), Qt::MoveAction, -1, -1, indexOf(QStringLiteral("Projets")))) << "never onto itself";

    // Plays a drag from outside the grid: the payload is the item ids joined by line breaks, and
    // an enter event precedes the drop as in a real drag. sendEvent() delivers at once, so the
    // data and both events can live on the stack. The result tells whether the target took the
    // drop.
    const auto dropOn = [](QWidget *target, QPoint at, const QStringList &ids) {
        QMimeData data;
        data.setData(kItemsMime, ids.join(u'\n').toUtf8());
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        drainEvents();
        return drop.isAccepted();
    };
    // Onto a folder of the tree: Projets goes into Archives.
    auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("driveFolderTree"));
    // The search is recursive because folders can be nested in the tree, and exactly one match is
    // required before first() is used.
    const QList<QTreeWidgetItem *> nodes = tree->findItems(QStringLiteral("Archives"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    // visualItemRect() is in viewport coordinates, so the events go to the viewport and not to the
    // tree itself.
    EXPECT_TRUE(dropOn(tree->viewport(), tree->visualItemRect(nodes.first()).center(), {projects.id}));
    EXPECT_EQ(store.state().item(projects.id)->parentId, archives.id);
    // Onto "Mes fichiers": back to the root.
    EXPECT_TRUE(dropOn(page->findChild<QPushButton *>(QStringLiteral("driveSection-drive")), QPoint(10, 10), {file.id}));
    // An empty parentId means the root. The file was in Projets, which by now lies in Archives, so
    // it comes up two levels in one drop.
    EXPECT_TRUE(store.state().item(file.id)->parentId.isEmpty());
}
