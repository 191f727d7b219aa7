// What the painters put on screen: thumbnails draw every kind on the slide fill; charts
// and gradients paint their colours; images decode from data URLs and refuse the rest.
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/ui/chart_painter.h"
#include "suite/deck/ui/element_painter.h"
#include "suite/deck/ui/slide_painter.h"
#include "suite/common/canvas/css_color.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace deck;

namespace {

// A plain rectangle with its top left corner at (x, y), in slide units.
deck::SlideElement shapeAt(double x, double y, double w, double h, const QString &fill)
{
    deck::SlideElement e = deck::makeShapeElement(QStringLiteral("rect"), fill);
    e.x = x, e.y = y, e.width = w, e.height = h;
    return e;
}

// A 4 by 4 picture of one colour. PNG loses nothing, so tests can compare the decoded colour
// exactly.
QByteArray pngBytes(const QColor &colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each sample is a thumbnail pixel whose slide position is found by dividing by 162/960, or
// 0.16875. Pixel (30, 20) is about (178, 119), inside the 480 by 270 shape; (120, 55) is about
// (711, 326), in the table that starts at (480, 270).
TEST(DeckRender, ThumbnailDrawsShapesImagesAndTablesOnTheSlideFill)
{
    deck::DeckSlide slide = deck::makeSlide(QStringLiteral("blank"));
    slide.background = QStringLiteral("#102030");
    slide.elements.append(shapeAt(0, 0, 480, 270, QStringLiteral("#ff0000")));
    deck::SlideElement table = deck::makeTableElement(3, 3, 480, 270);
    slide.elements.append(table);
    deck::SlideElement image = deck::makeImageElement(imageDataUrl(pngBytes(Qt::green)));
    image.x = 0, image.y = 300, image.width = 300, image.height = 200;
    slide.elements.append(image);
    const QImage thumb = renderThumbnail(slide);
    ASSERT_EQ(thumb.size(), deck::kThumbnailSize);
    EXPECT_EQ(QColor(thumb.pixel(30, 20)), QColor(0xff0000));  // the shape, scaled by 162/960
    EXPECT_EQ(QColor(thumb.pixel(120, 55)), QColor(Qt::white)); // a table cell
    // About (119, 415) on the slide, inside the image's box, which runs from (0, 300) to (300,
    // 500). The square picture is stretched over a box of other proportions.
    EXPECT_EQ(QColor(thumb.pixel(20, 70)), QColor(0x00ff00));  // the image fills its box
    EXPECT_EQ(QColor(thumb.pixel(150, 85)), QColor(0x102030)); // the fill
}

// CSS puts alpha last in eight-digit hex, while Qt's own `QColor` parser reads it first, so such
// strings have to go through `cssColor`. An alpha of 0.5 is 127.5 out of 255 and is expected as
// 128.
TEST(DeckRender, CssColoursReadAlphaLastAndRgba)
{
    const std::pair<const char *, QColor> cases[] = {
        {"#4f46e5", QColor(0x4f, 0x46, 0xe5)},
        {"#4f46e599", QColor(0x4f, 0x46, 0xe5, 0x99)},
        {"rgba(139, 92, 246, 0.5)", QColor(139, 92, 246, 128)},
        {"transparent", QColor(0, 0, 0, 0)},
    };
    for (const auto &[text, expected] : cases) {
        const QColor c = canvaskit::cssColor(QString::fromLatin1(text));
        EXPECT_EQ(c.rgba(), expected.rgba()) << text;
    }
    // Text that is no colour yields the fallback passed as second argument.
    EXPECT_EQ(canvaskit::cssColor(QStringLiteral("pas une couleur"), Qt::red), QColor(Qt::red));
}

TEST(DeckRender, ImageDataUrlsComeOnlyFromReadablePictures)
{
    const QString url = imageDataUrl(pngBytes(Qt::blue));
    EXPECT_TRUE(url.startsWith(QStringLiteral("data:image/png;base64,")));
    EXPECT_EQ(QColor(imageFromSource(url).pixel(1, 1)), QColor(Qt::blue));
    // Bytes that do not decode as a picture give an empty URL, so callers can test for that before
    // adding an image.
    EXPECT_TRUE(imageDataUrl("not a picture at all").isEmpty());
    // A web address gives a null image, even though it names a PNG.
    EXPECT_TRUE(imageFromSource(QStringLiteral("https://example.org/a.png")).isNull());
}

TEST(DeckRender, ChartPictureIsTwiceTheBoxFilledWithItsBackgroundAndBarsInTheirColours)
{
    deck::SlideElement chart = deck::makeChartElement();
    chart.bgColor = QStringLiteral("#fef3c7");
    const QImage picture = deck::renderChart(chart);
    EXPECT_EQ(picture.size(), QSize(960, 640));
    EXPECT_EQ(QColor(picture.pixel(4, 4)), QColor(0xfef3c7));
    // Somewhere in the plot, a bar of the first series shows its translucent colour.
    bool barSeen = false;
    // Scans one row low in the plot, where bars are likeliest to be crossed, and stops at the
    // first match. Blue must beat both red and green by more than 40, which the cream background
    // cannot do: its blue is 199 against a red of 254.
    for (int x = 100; x < 900 && !barSeen; x += 2) {
        const QColor c(picture.pixel(x, 560));
        barSeen = c.blue() > c.red() + 40 && c.blue() > c.green() + 40;
    }
    EXPECT_TRUE(barSeen);
    // What the picture depends on changes its key; the position does not.
    const QString key = deck::chartKey(chart);
    chart.x += 50;
    EXPECT_EQ(deck::chartKey(chart), key);
    chart.chartType = QStringLiteral("pie");
    EXPECT_NE(deck::chartKey(chart), key);
}

TEST(DeckRender, LinearGradientRunsFromStartToEndColour)
{
    // The plain fill equals the gradient's start colour, so only the blue at the right end proves
    // that the gradient was painted.
    deck::SlideElement e = shapeAt(0, 0, 100, 20, QStringLiteral("#ff0000"));
    e.gradient = deck::ShapeGradient{QStringLiteral("linear"), QStringLiteral("#ff0000"), QStringLiteral("#0000ff"), 0, {}};
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    deck::paintShape(p, e, deck::TriangleVariant::Centred, deck::StarVariant::Polygon);
    p.end();
    // Sampled about 5% in from each end, where a linear blend still has roughly 240 of 255 of the
    // nearer colour, well over the limit of 200.
    EXPECT_GT(QColor(image.pixel(5, 10)).red(), 200);
    EXPECT_GT(QColor(image.pixel(95, 10)).blue(), 200);
}
