/*
 * Runs the Draw page from the outside: exports are read back from disk, and the panels, dialogs
 * and title are driven through their widgets, found by object name. Most tests change the store or
 * click a widget, drain the events so that the other side catches up, then compare the two. Object
 * names, the `layerId` and `drawingId` properties and the French labels are thus part of what is
 * checked, and renaming one in the page breaks the lookup here. Store changes made before `open`
 * are the starting state, while those made after it also test that the page follows.
 */
#include "draw_fixture.h"

#include "suite/draw/model/svg_writer.h"
#include "suite/draw/ui/drawing_export.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace draw;

namespace {

// Fills the drawing before any test body runs, so each export test only has to open the page and
// pick a format.
class DrawExportTest : public DrawPageTest
{
protected:
    DrawExportTest()
    {
        // A drawing with every kind of element the exports write, over two layers.
        const QString top = store.addLayer(drawingId);
        // Half opacity gives the SVG test a value to look for, written there as 0.500.
        store.updateLayer(drawingId, top, [](DrawingLayer &l) { l.opacity = 0.5; });
        DrawingElement stroke = element(QStringLiteral("stroke"), 40, 40);
        // A flat list of x, y pairs: eight numbers make four points.
        stroke.points = {0, 0, 60, 20, 120, 0, 180, 40};
        stroke.color = QStringLiteral("#ef4444");
        stroke.width = 6;
        stroke.tool = QStringLiteral("pencil");
        DrawingElement arrow = element(QStringLiteral("arrow"), 0, 0);
        arrow.points = {300, 60, 560, 200};
        arrow.strokeWidth = 4;
        DrawingElement triangle = element(QStringLiteral("polygon"), 420, 300, 160, 120);
        triangle.kind = QStringLiteral("triangle");
        triangle.fill = QStringLiteral("#22c55e");
        DrawingElement text = element(QStringLiteral("text"), 60, 380);
        // The `<` must be escaped in the SVG, or the file would no longer parse as XML.
        text.content = QStringLiteral("a < b");
        for (const DrawingElement &e : {element(QStringLiteral("rect"), 60, 120, 200, 120), element(QStringLiteral("ellipse"), 360, 360, 120, 80),
                                        stroke, arrow, triangle, text})
            store.addElement(e);
    }

    // Exports to `out.<format>` in the temporary folder and returns the file name the page
    // proposed. The chooser stands in for the save dialog: it notes the proposed name and answers
    // with the test's own path. A second export in the same format goes to the same path.
    QString exported(const QString &format)
    {
        QString offered;
        const QString path = dir.filePath(QStringLiteral("out.") + format);
        page->setSaveChooser([&offered, path](QWidget *, const QString &name, const QString &) {
            offered = name;
            return path;
        });
        // The spy is in place before the export starts, because the signal may come before
        // `exportAs` returns. In that case the count is already 1 and waiting would run into the
        // timeout.
        QSignalSpy finished(page.get(), &DrawPage::exportFinished);
        EXPECT_TRUE(page->exportAs(format));
        // PNG and PDF files are written on a worker thread.
        EXPECT_TRUE(finished.count() == 1 || finished.wait(10000));
        // `value(0)` yields an empty, false value when no signal came, so a timeout fails the
        // check instead of indexing out of range.
        EXPECT_TRUE(finished.value(0).value(0).toBool());
        return offered;
    }

    QByteArray bytes(const QString &format) const
    {
        QFile file(dir.filePath(QStringLiteral("out.") + format));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
};

// Mean difference per channel, 0–255.
double difference(const QImage &a, const QImage &b)
{
    // One common format lets the pixels be compared channel by channel. Both images must have the
    // same size, since the loops run over the first one's.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // Three channels for each pixel: if every pixel differs by 3 in red alone, the mean is 3 / 3 =
    // 1. Black against white gives 255.
    return sum / (3.0 * x.width() * x.height());
}

// Checks the SVG in two ways: as XML text with the expected opacity and escaping, then as a
// picture set against the one the page's own painter makes.
TEST_F(DrawExportTest, SvgOfAnUntitledDrawingIsNamedDessinParsesAndRendersLikeThePng)
{
    open();
    EXPECT_EQ(exported(QStringLiteral("svg")), QStringLiteral("dessin.svg"));
    const QByteArray svg = bytes(QStringLiteral("svg"));
    QXmlStreamReader reader(svg);
    // Reading to the end is what brings an error out; the reader reports only what it has reached.
    while (!reader.atEnd())
        reader.readNext();
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(svg.contains("opacity=\"0.500\""));
    EXPECT_TRUE(svg.contains("a &lt; b"));

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // Same size as the drawing, so that scale 1 below gives an image with matching pixels.
    QImage drawn(640, 480, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QImage png = drawingImage(*store.drawing(drawingId), content(), 1);
    // Two renderers smooth edges and draw text differently, so the match is allowed a mean of 4
    // out of 255 rather than none.
    EXPECT_LT(difference(drawn, png), 4.0);
    // A drawing that is not what the SVG shows is told apart.
    store.updateDrawingSettings(drawingId, [](Drawing &d) { d.background = QStringLiteral("#000000"); });
    EXPECT_GT(difference(drawn, drawingImage(*store.drawing(drawingId), content(), 1)), 40.0);
}

// The colon and the slash in the title become underscores in the file name, while the space and
// the accent stay. The size is 640 × 480 doubled, so 1280 × 960.
TEST_F(DrawExportTest, PngIsTheDrawingAtTwiceItsSizeWhateverTheView)
{
    store.updateDrawingTitle(drawingId, QStringLiteral("Plan: étage/2"));
    open();
    EXPECT_EQ(exported(QStringLiteral("png")), QStringLiteral("Plan_ étage_2.png"));
    const QImage first = QImage::fromData(bytes(QStringLiteral("png")));
    EXPECT_EQ(first.size(), QSize(1280, 960));
    // A zoomed and shifted view must leave the second export equal to the first, pixel for pixel.
    store.setView(3.5, 400, -250);
    drainEvents();
    exported(QStringLiteral("png"));
    EXPECT_EQ(QImage::fromData(bytes(QStringLiteral("png"))), first);
}

// The drawing is made 1600 × 400 so that its ratio of 4 cannot be mistaken for that of a usual
// paper size. The test compares the ratio and leaves the page's unit open.
TEST_F(DrawExportTest, PdfIsOnePageOfTheDrawingsAspect)
{
    store.updateDrawingSettings(drawingId, [](Drawing &d) {
        d.width = 1600;
        d.height = 400;
    });
    open();
    EXPECT_EQ(exported(QStringLiteral("pdf")), QStringLiteral("dessin.pdf"));
    const QByteArray pdf = bytes(QStringLiteral("pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble() / box.captured(2).toDouble(), 4.0, 0.01);
    // The newline or space after `/Page` keeps the `/Pages` tree node out of the count.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QStringLiteral("/Type /Page\n")) + QString::fromLatin1(pdf).count(QStringLiteral("/Type /Page ")), 1);
}

TEST_F(DrawExportTest, AFailedExportSaysSoAndLeavesNothing)
{
    open();
    // The parent folder does not exist, so the file cannot be created there.
    page->setSaveChooser([](QWidget *, const QString &, const QString &) { return QStringLiteral("/nonexistent-folder/x.svg"); });
    QStringList messages;
    // Replaces the fixture's answerer, so the message is collected here and not in `asked`.
    dialogs.setAnswerer([&messages](const QString &text) {
        messages.append(text);
        return true;
    });
    EXPECT_FALSE(page->exportAs(QStringLiteral("svg")));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent-folder/x.svg")));
}

// Goes over the threshold through the dialog itself: 17 versions are saved beforehand and show no
// warning, and the one typed in makes 18.
TEST_F(DrawPageTest, VersionsDialogWarnsFromTheEighteenthVersion)
{
    open();
    for (int i = 0; i < 17; ++i)
        store.saveVersion(drawingId, QStringLiteral("v%1").arg(i));
    frame::PageOverlay *dialog = page->openDialog(QStringLiteral("versions"));
    drainEvents();
    // `findChild` also returns hidden widgets, so the label can be fetched before it is shown.
    auto *warning = dialog->findChild<QLabel *>(QStringLiteral("versionWarning"));
    EXPECT_FALSE(warning->isVisible());
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("versionName"));
    QTest::keyClicks(name, QStringLiteral("Avant les couleurs"));
    QTest::keyClick(name, Qt::Key_Return);
    drainEvents();
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), QStringLiteral("⚠ 18/20 versions"));
    // The newest version comes first in the list.
    EXPECT_EQ(content().versions.first().label, QStringLiteral("Avant les couleurs"));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("currentCounts"))->text(), QStringLiteral("0 élément · 1 calque"));
}

// The version is saved while the rectangle exists and the rectangle is then deleted, so its return
// can only come from the restore.
TEST_F(DrawPageTest, RestoringAVersionBringsItBackAfterAShortHighlight)
{
    const DrawingElement r = store.addElement(element(QStringLiteral("rect"), 10, 10));
    store.saveVersion(drawingId, QStringLiteral("un"));
    store.deleteElements({r.id});
    open();
    frame::PageOverlay *dialog = page->openDialog(QStringLiteral("versions"));
    drainEvents();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("restoreVersion")), Qt::LeftButton);
    // Right after the click the content must still be the old one; the change comes later, hence
    // the wait of up to 3 seconds. The element keeps its id through the restore.
    EXPECT_FALSE(content().element(r.id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return content().element(r.id) != nullptr; }, 3000));
    drainEvents();
    EXPECT_FALSE(page->findChild<frame::PageOverlay *>(QStringLiteral("versionsDialog")));
}

// Goes through refusal, consent and undo in turn, with `answer` switched between the clicks. The
// rectangle is added after the layer and lands on it, so it must leave and return with it.
TEST_F(DrawPageTest, DeletingALayerAsksFirstAndCanBeUndone)
{
    const QString second = store.addLayer(drawingId);
    const DrawingElement onIt = store.addElement(element(QStringLiteral("rect"), 10, 10));
    open();
    store.setActiveLayerId(second);
    drainEvents();
    // Looks the button up afresh at each use, because the layer list may have been rebuilt since
    // the last click. The row is recognised by the `layerId` of the button's parent.
    const auto deleteButton = [this] {
        for (QPushButton *b : page->findChildren<QPushButton *>(QStringLiteral("layerDelete")))
            if (b->isVisible() && b->parentWidget()->property("layerId").toString() == store.state().activeLayerId)
                return b;
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<QPushButton *>(nullptr);
    };
    answer = false;
    ASSERT_TRUE(deleteButton());
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("Calque 2")));
    EXPECT_TRUE(content().layer(second));
    answer = true;
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(content().layer(second));
    EXPECT_FALSE(content().element(onIt.id));
    // One undo brings back the layer together with its element.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(content().layer(second));
    EXPECT_TRUE(content().element(onIt.id));
    // The last layer offers no deletion.
    store.deleteLayer(drawingId, second);
    drainEvents();
    EXPECT_FALSE(deleteButton());
}

// Three drawings exist, counting the fixture's. With the newest gone, the page must go to `older`,
// which was created and renamed after the fixture's own, and the count falls to 2.
TEST_F(DrawPageTest, DeletingTheOpenDrawingOpensTheLatestRemaining)
{
    const QString older = store.createDrawing().id;
    const QString newer = store.createDrawing().id;
    store.updateDrawingTitle(older, QStringLiteral("Ancien"));
    store.updateDrawingTitle(newer, QStringLiteral("Récent"));
    open(newer);
    QPushButton *remove = nullptr;
    for (QPushButton *b : page->findChildren<QPushButton *>(QStringLiteral("deleteDrawing")))
        if (b->parentWidget()->property("drawingId").toString() == newer)
            remove = b;
    ASSERT_TRUE(remove);
    remove->click();
    drainEvents();
    EXPECT_FALSE(store.drawing(newer));
    EXPECT_EQ(router.current().path, QStringLiteral("/draw/") + older);
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("drawingCount"))->text(), QStringLiteral("2 dessins"));
}

// The fixture's drawing is the only one in the store, so it is the one the address and the active
// id must turn to.
TEST_F(DrawPageTest, AnUnknownDrawingIsReplacedByTheFirst)
{
    open(QStringLiteral("no-such-drawing"));
    EXPECT_EQ(router.current().path, QStringLiteral("/draw/") + drawingId);
    EXPECT_EQ(store.state().activeDrawingId, drawingId);
}

// Return commits the field. An untitled drawing leaves the application's name in the page title,
// and clearing the field brings the default title back instead of storing an empty one.
TEST_F(DrawPageTest, TitleRenamesAndTheWindowFollows)
{
    open();
    auto *title = page->findChild<QLineEdit *>(QStringLiteral("drawTitle"));
    EXPECT_EQ(page->property("pageTitle").toString(), QStringLiteral("Draw — Nimbeo"));
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Logo"));
    QTest::keyClick(title, Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(store.drawing(drawingId)->title, QStringLiteral("Logo"));
    EXPECT_EQ(page->property("pageTitle").toString(), QStringLiteral("Logo — Nimbeo"));
    title->setFocus();
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Backspace);
    QTest::keyClick(title, Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(store.drawing(drawingId)->title, QStringLiteral("Sans titre"));
}

// Time is moved by hand on the UI clock. With D for the delay, the second change comes at D − 100
// and restarts the wait, so at 2D − 200 there is still no thumbnail. The last 200 ms bring the
// clock to D + 100 after that change, and the image is stored.
TEST_F(DrawPageTest, ThumbnailIsStoredTwoSecondsAfterTheLastChange)
{
    open();
    store.addElement(element(QStringLiteral("rect"), 10, 10));
    drainEvents();
    uiClock().advance(DrawPage::kThumbnailDelayMs - 100);
    store.addElement(element(QStringLiteral("ellipse"), 200, 200));
    drainEvents();
    uiClock().advance(DrawPage::kThumbnailDelayMs - 100);
    EXPECT_TRUE(store.drawing(drawingId)->thumbnail.isEmpty());
    uiClock().advance(200);
    const QString thumbnail = store.drawing(drawingId)->thumbnail;
    ASSERT_TRUE(thumbnail.startsWith(QStringLiteral("data:image/jpeg;base64,")));
    // What follows the comma of the data address is the Base64 of the JPEG.
    const QImage image = QImage::fromData(QByteArray::fromBase64(thumbnail.mid(thumbnail.indexOf(u',') + 1).toLatin1()));
    // The 4:3 shape is kept: 640 × 0.3 = 192 and 480 × 0.3 = 144.
    EXPECT_EQ(image.size(), QSize(192, 144));
}

// Changes the language while the page is open, so the labels must be renewed without opening it
// again. The buttons are looked up again after the change, as the old pointers may no longer be
// the ones on show.
TEST_F(DrawPageTest, LabelsFollowTheInterfaceLanguage)
{
    open();
    EXPECT_EQ(page->findChild<QPushButton *>(QStringLiteral("tool_pen"))->toolTip(), QStringLiteral("Stylo (P)"));
    language.setLang(QStringLiteral("en"));
    drainEvents();
    EXPECT_EQ(visibleChild<QPushButton>(*page, QStringLiteral("tool_pen"))->toolTip(), QStringLiteral("Pen (P)"));
    EXPECT_EQ(visibleChild<QPushButton>(*page, QStringLiteral("newDrawing"))->text(), QStringLiteral("New drawing"));
}

TEST_F(DrawPageTest, LockedLayerSelectionOffersDeletionOnly)
{
    const DrawingElement r = store.addElement(element(QStringLiteral("rect"), 10, 10));
    // The rectangle is placed first and the layer locked afterwards, so the selection holds an
    // element on a locked layer.
    store.updateLayer(drawingId, store.state().activeLayerId, [](DrawingLayer &l) { l.locked = true; });
    open();
    store.setSelection({r.id});
    drainEvents();
    EXPECT_TRUE(visibleChild<QLabel>(*page, QStringLiteral("lockedNotice")));
    EXPECT_FALSE(visibleChild<QPushButton>(*page, QStringLiteral("prop_toFront")));
    QTest::mouseClick(visibleChild<QPushButton>(*page, QStringLiteral("prop_delete")), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(content().element(r.id));
}

// Twelve values, from 95 down to 40 by fives, stand for one drag. They must merge into a single
// undo step, so one undo goes from 0.4 straight back to 1.
TEST_F(DrawPageTest, PropertySliderDragIsOneUndoStep)
{
    const DrawingElement r = store.addElement(element(QStringLiteral("rect"), 10, 10));
    open();
    store.setSelection({r.id});
    drainEvents();
    QSlider *opacity = nullptr;
    // The object name contains the French label, so this lookup depends on the interface language.
    for (QSlider *s : page->findChildren<QSlider *>())
        if (s->isVisible() && s->objectName() == QStringLiteral("prop_Opacité"))
            opacity = s;
    ASSERT_TRUE(opacity);
    for (int v = 95; v >= 40; v -= 5)
        opacity->setValue(v);
    drainEvents();
    EXPECT_DOUBLE_EQ(content().element(r.id)->opacity, 0.4);
    store.undo();
    EXPECT_DOUBLE_EQ(content().element(r.id)->opacity, 1);
    EXPECT_TRUE(store.canUndo()); // the rect's creation
}

} // namespace
