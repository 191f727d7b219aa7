/*
 * Turns a file's bytes into a data URL. SVG is rasterised first and carries on as PNG; other
 * pictures are decoded to prove they can be read, but keep their own bytes. Both paths then meet
 * the same size check, which shrinks the picture and re-encodes it as JPEG when needed.
 */
#include "board_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace board {

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return out;
}

// References to anything outside the file become empty ones, so drawing it reads nothing else.
QByteArray withoutOutsideReferences(QByteArray svg)
{
    // The tail of the name is enough to match, so xlink:href is covered too: href="a.png" turns
    // into href="#", while values starting with # or data: stay.
    static const QRegularExpression href(uR"((href\s*=\s*)(["'])(?!#|data:)[^"']*\2)"_s);
    return QString::fromUtf8(svg).replace(href, u"\\1\\2#\\2"_s).toUtf8();
}

QImage drawnSvg(const QByteArray &svg)
{
    QSvgRenderer renderer(withoutOutsideReferences(svg));
    if (!renderer.isValid())
        return {};
    // A 3200 × 800 drawing is bounded to 1600 × 800 and, keeping its ratio, ends at 1600 × 400; a
    // small one keeps its size.
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        size = QSize(400, 300);
    // Large enough to look sharp on a board, small enough for the store.
    size.scale(size.boundedTo(QSize(1600, 1600)), Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

std::optional<QString> pictureDataUrl(const QByteArray &bytes, const QString &fileName)
{
    QByteArray stored = bytes;
    QString mime = QMimeDatabase().mimeTypeForFileNameAndData(fileName, bytes).name();
    QImage image;
    if (mime == "image/svg+xml"_L1 || fileName.endsWith(".svg"_L1, Qt::CaseInsensitive)) {
        image = drawnSvg(bytes);
        if (image.isNull())
            return std::nullopt;
        stored = encoded(image, "PNG");
        mime = u"image/png"_s;
    } else {
        image = QImage::fromData(bytes);
        if (image.isNull() || !mime.startsWith("image/"_L1))
            return std::nullopt;
    }
    if (stored.size() > kPictureLimit) {
        // The area shrinks with the square of the factor: 2 MiB against 512 KiB gives √0.25 = 0.5,
        // so 4000 × 2000 becomes 2000 × 1000.
        const double factor = std::min(1.0, std::sqrt(double(kPictureLimit) / double(stored.size())));
        const QSize size = (QSizeF(image.size()) * factor).toSize().expandedTo(QSize(1, 1));
        QImage small = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (small.hasAlphaChannel()) {
            // JPEG has no transparency: flatten on white, as the board's placeholder shows.
            QImage flat(small.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            // The temporary painter ends with this statement, before flat is assigned to small.
            QPainter(&flat).drawImage(0, 0, small);
            small = flat;
        }
        stored = encoded(small, "JPEG", 70);
        mime = u"image/jpeg"_s;
    }
    return u"data:"_s + mime + u";base64,"_s + QString::fromLatin1(stored.toBase64());
}

} // namespace board
