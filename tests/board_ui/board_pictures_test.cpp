/*
 * Checks how the bytes of a picture file become the data URL kept in a board, by decoding the URL
 * again and looking at size and pixels. Small pictures pass through untouched, large ones are
 * shrunk, SVG is drawn to a PNG, and bytes that cannot be read give no URL.
 */
#include "suite/board/ui/board_pictures.h"
#include "suite/board/ui/element_painter.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace board;

namespace {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(BoardPictures, SmallFilesAreStoredAsReadLargeOnesScaledAndReencoded)
{
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    const QByteArray smallBytes = png(small);
    EXPECT_EQ(pictureDataUrl(smallBytes, "red.png"), "data:image/png;base64," + QString::fromLatin1(smallBytes.toBase64()));

    // Noise does not compress: well over 512 KiB as PNG.
    QImage noise(800, 600, QImage::Format_RGB32);
    // The fixed seed gives the same noise on each run, so the file size and the expected scale do
    // not vary.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000);
    const QByteArray large = png(noise);
    // The scaling below is tested only if the file is over the limit, so the test stops here
    // otherwise.
    ASSERT_GT(large.size(), kPictureLimit);
    const std::optional<QString> url = pictureDataUrl(large, "noise.png");
    ASSERT_TRUE(url);
    ASSERT_TRUE(url->startsWith("data:image/jpeg;base64,"));
    const QImage stored = decodeDataUrl(*url);
    // File size follows the area, so each side shrinks by the square root of the ratio. A file
    // four times the limit would be halved to 400 × 300.
    const double factor = std::sqrt(double(kPictureLimit) / double(large.size()));
    EXPECT_NEAR(stored.width(), 800 * factor, 1);
    EXPECT_NEAR(stored.height(), 600 * factor, 1);

    EXPECT_FALSE(pictureDataUrl("not a picture", "notes.txt"));
}

TEST(BoardPictures, SvgIsDrawnWithoutReadingAnythingOutsideIt)
{
    QTemporaryDir dir;
    QImage red(50, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The file really exists, so if the drawing followed the link, the right half would come out
    // red instead of transparent.
    red.save(dir.path() + "/red.png");
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' height='50'>"
                           "<rect x='0' y='0' width='50' height='50' fill='#0000ff'/>"
                           "<image x='50' y='0' width='50' height='50' xlink:href='"
        + dir.path().toUtf8() + "/red.png'/></svg>";
    const std::optional<QString> url = pictureDataUrl(svg, "drawing.svg");
    ASSERT_TRUE(url);
    ASSERT_TRUE(url->startsWith("data:image/png;base64,"));
    const QImage drawn = decodeDataUrl(*url);
    ASSERT_EQ(drawn.size(), QSize(100, 50));
    EXPECT_EQ(drawn.pixelColor(25, 25), QColor(0, 0, 255));
    // The referenced file was not read: nothing drawn there.
    EXPECT_EQ(drawn.pixelColor(75, 25).alpha(), 0);
    EXPECT_FALSE(pictureDataUrl("<svg><broken", "broken.svg"));
}
