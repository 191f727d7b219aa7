#include "docx_parts.h"

namespace writer::docx {
namespace {

quint32 bigEndian(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | uchar(b.at(at + i));
    return v;
}

} // namespace

QString imageMime(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("image/gif");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    if (bytes.startsWith("BM"))
        return QStringLiteral("image/bmp");
    return {};
}

QSize imageSize(const QByteArray &b)
{
    const QString mime = imageMime(b);
    if (mime == QLatin1String("image/png") && b.size() >= 24)
        return QSize(int(bigEndian(b, 16, 4)), int(bigEndian(b, 20, 4)));
    if (mime == QLatin1String("image/gif") && b.size() >= 10)
        return QSize(uchar(b[6]) | uchar(b[7]) << 8, uchar(b[8]) | uchar(b[9]) << 8);
    if (mime == QLatin1String("image/jpeg")) {
        // The first start-of-frame segment holds the size.
        qsizetype at = 2;
        while (at + 9 < b.size()) {
            if (uchar(b[at]) != 0xff)
                return {};
            const uchar marker = uchar(b[at + 1]);
            const quint32 length = bigEndian(b, at + 2, 2);
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
                return QSize(int(bigEndian(b, at + 7, 2)), int(bigEndian(b, at + 5, 2)));
            at += 2 + length;
        }
    }
    return {};
}

} // namespace writer::docx
