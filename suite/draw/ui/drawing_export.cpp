/*
 * Renders a drawing through a fresh DrawingScene and encodes the result as PNG, PDF or JPEG.
 * drawingImage does the rendering for drawingPng and drawingThumbnail, while writePng and writePdf
 * take a finished picture, so a file export makes the picture first and writes it afterwards.
 */
#include "drawing_export.h"

#include "drawing_scene.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace draw {

QImage drawingImage(const Drawing &drawing, const DrawingContent &content, double density)
{
    // Rounds to whole pixels but never below 1: at density 0.3 a width of 801 gives 240, and a
    // width of 1 gives 1 instead of 0.
    const QSize size(std::max(1, int(std::lround(drawing.width * density))), std::max(1, int(std::lround(drawing.height * density))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    DrawingScene scene;
    scene.show(drawing, content);
    QPainter painter(&image);
    scene.paintArea(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray drawingPng(const Drawing &drawing, const DrawingContent &content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    drawingImage(drawing, content, 2).save(&buffer, "PNG");
    return bytes;
}

bool writePng(const QString &path, const QImage &picture)
{
    QSaveFile file(path);
    // commit() puts the file in place only once the encoding has succeeded. Without it QSaveFile
    // drops what was written, and an existing file stays as it was.
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}

bool writePdf(const QString &path, const QImage &picture, const QString &title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // This block ends the painter and then the writer before commit(), because the PDF is
        // complete only when painting has ended.
        QPdfWriter writer(&file);
        writer.setResolution(96);
        // A page of the drawing's size in pixels (half the picture's), at 96 per inch.
        writer.setPageSize(QPageSize(QSizeF(picture.width() / 2.0 * 72 / 96, picture.height() / 2.0 * 72 / 96), QPageSize::Point,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        QPainter painter(&writer);
        if (!painter.isActive())
            return false;
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())), picture);
    }
    return file.commit();
}

QString drawingThumbnail(const Drawing &drawing, const DrawingContent &content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage picture = drawingImage(drawing, content, 0.3);
    QImage flat(picture.size(), QImage::Format_RGB32);
    // JPEG has no alpha channel, so the transparent parts are laid on white first.
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, picture);
    flat.save(&buffer, "JPEG", 30);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace draw
