// What the canvas paints against what grouping and the slide list show: grouping turned
// members changes nothing on screen, and a thumbnail is the canvas scaled down.
#include "deck_page_fixture.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/model/deck_geometry.h"
#include "suite/deck/ui/element_painter.h"
#include "suite/deck/ui/slide_list.h"
#include "suite/deck/ui/slide_painter.h"

#include <QBuffer>
#include <QPainter>

namespace {

QString pictureUrl(const QSize &size)
{
    // Two colour bands, so a stretched or missing picture shows.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, size.width(), size.height() / 2), QColor(0x1e3a8a));
    p.fillRect(QRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2), QColor(0x065f46));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return deck::imageDataUrl(bytes);
}

} // namespace

TEST_F(DeckPageTest, GroupingATurnedRectangleWithAnEllipseDrawsTheSameSlide)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    deck::SlideElement rect = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#ef4444"));
    rect.x = 200, rect.y = 150, rect.width = 240, rect.height = 120, rect.rotation = 30;
    rect.stroke = QStringLiteral("#0f172a"), rect.strokeWidth = 6;
    deck::SlideElement ellipse = deck::makeShapeElement(QStringLiteral("ellipse"), QStringLiteral("#3b82f6"));
    ellipse.x = 480, ellipse.y = 260, ellipse.width = 200, ellipse.height = 120;
    ellipse.shadow = deck::ElementShadow{true, QStringLiteral("#000000"), 12, 10, 10, 0.6, {}};
    const QString rectId = editor.addElement(rect);
    const QString ellipseId = editor.addElement(ellipse);
    editor.setSelection({});
    QApplication::processEvents();
    const QImage before = page->canvas()->slidePicture(QSize(960, 540));

    const qsizetype count = editor.currentSlide().elements.size();
    editor.setSelection({rectId, ellipseId});
    QTest::keyClick(page->canvas(), Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(editor.currentSlide().elements.size(), count - 1);
    const deck::SlideElement group = editor.currentSlide().elements.last();
    ASSERT_TRUE(group.is(deck::elementtype::group));
    // The box holds the rectangle's turned corners, which reach past its unturned box.
    const QRectF turned = deck::rotatedBounds(rect);
    EXPECT_LT(turned.top(), rect.y);
    EXPECT_NEAR(group.x, turned.left(), 1e-6);
    EXPECT_NEAR(group.y, turned.top(), 1e-6);
    EXPECT_NEAR(group.x + group.width, ellipse.x + ellipse.width, 1e-6);

    editor.setSelection({});
    QApplication::processEvents();
    const QImage after = page->canvas()->slidePicture(QSize(960, 540));
    EXPECT_LT(differingShare(before, after), 0.002);
    // A corner of the turned rectangle, above its unturned box, is still painted red.
    const QPointF corner = rect.center() + (deck::rotatedCorners(rect)[0] - rect.center()) * 0.85;
    ASSERT_LT(corner.y(), rect.y);
    EXPECT_EQ(QColor(after.pixel(corner.toPoint())).name(), QColor(before.pixel(corner.toPoint())).name());
    EXPECT_GT(QColor(after.pixel(corner.toPoint())).red(), 150);
    // The ellipse's shadow, below its right edge, is still there.
    const QPoint shade(ellipse.x + ellipse.width / 2, ellipse.y + ellipse.height + 8);
    EXPECT_LT(QColor(before.pixel(shade)).lightness(), 230);
    EXPECT_EQ(QColor(after.pixel(shade)).name(), QColor(before.pixel(shade)).name());

    // A member is picked as its group.
    QTest::mouseClick(page->canvas()->viewport(), Qt::LeftButton, {}, at(page, ellipse.center()));
    EXPECT_EQ(editor.selection(), QStringList{group.id});
}

TEST_F(DeckPageTest, ThumbnailDrawsWhatTheCanvasDrawsTablesChartsGroupsAndTheBackgroundPicture)
{
    deck::DeckPage *page = openNew();
    deck::DeckEditor &editor = *page->editor();
    page->slides()->setBackgroundImage(pictureUrl(QSize(320, 180)));
    deck::SlideElement title = deck::makeTextElement();
    title.x = 60, title.y = 30, title.width = 600, title.height = 70;
    title.content = QStringLiteral("Bilan annuel");
    title.color = QStringLiteral("#ffffff"), title.fontSize = 48, title.bold = true;
    editor.addElement(title);
    deck::SlideElement label = deck::makeTextElement();
    label.x = 700, label.y = 40, label.width = 200, label.height = 50;
    label.content = QStringLiteral("Note");
    label.bgColor = QStringLiteral("#facc15");
    editor.addElement(label);
    editor.addElement(deck::makeTableElement(3, 3, 60, 300));
    editor.addElement(deck::makeChartElement(460, 150));
    deck::SlideElement star = deck::makeShapeElement(QStringLiteral("star"), QStringLiteral("#f97316"));
    star.shadow = deck::ElementShadow{true, QStringLiteral("#000000"), 8, 12, 12, 0.7, {}};
    const QString a = editor.addElement(star);
    deck::SlideElement turned = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#22c55e"));
    turned.x = 80, turned.y = 150, turned.width = 120, turned.height = 60, turned.rotation = 45;
    const QString b = editor.addElement(turned);
    editor.setSelection({a, b});
    QTest::keyClick(page->canvas(), Qt::Key_G, Qt::ControlModifier);
    editor.setSelection({});
    QApplication::processEvents();

    const QImage canvas = page->canvas()->slidePicture(QSize(960, 540));
    const QImage thumbnail = deck::renderThumbnail(editor.currentSlide(), QSize(960, 540));
    EXPECT_LT(differingShare(canvas, thumbnail), 0.01);
    // The text's background shows on the canvas.
    EXPECT_EQ(QColor(canvas.pixel(890, 80)), QColor(0xfacc15));

    // The list's own thumbnail, at its size, against the canvas scaled down.
    const QImage listed = page->slideList()->thumbnail(0);
    ASSERT_FALSE(listed.isNull());
    const QImage small = canvas.scaled(listed.size() / listed.devicePixelRatio(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(differingShare(small, listed, 64), 0.03);
    // The white title on the picture background, the table's header and the chart are there.
    const auto at = [&listed](double x, double y) {
        return QColor(listed.pixel(QPointF(x * listed.width() / 960.0, y * listed.height() / 540.0).toPoint()));
    };
    EXPECT_EQ(at(20, 20), QColor(0x1e3a8a));
    EXPECT_EQ(at(80, 420), QColor(0x065f46));
    EXPECT_GT(at(460 + 8, 150 + 8).lightness(), 230); // the chart's white background
    EXPECT_LT(std::abs(at(160, 310).blue() - 0xe5), 40); // the header row's violet
    // Where the star's shadow darkens the background on the canvas, it does on the thumbnail.
    int shaded = 0, alike = 0;
    for (int y = int(star.y + star.height) - 40; y < int(star.y + star.height) + 20; ++y)
        for (int x = int(star.x + star.width) - 60; x < int(star.x + star.width) + 20; ++x) {
            const QColor c(canvas.pixel(x, y));
            if (c.lightness() >= QColor(0x065f46).lightness() - 15 || c.red() > 100)
                continue; // the background, or the star itself
            ++shaded;
            alike += QColor(thumbnail.pixel(x, y)).lightness() < QColor(0x065f46).lightness() - 8;
        }
    EXPECT_GT(shaded, 100);
    EXPECT_GT(alike, shaded * 8 / 10);
}
