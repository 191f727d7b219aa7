/*
 * Turns colour text into a QColor, trying the eight-digit hex form, then the rgb forms, and
 * leaving everything else to QColor's own parser.
 */
#include "css_color.h"

#include <QRegularExpression>

namespace canvaskit {

QColor cssColor(const QString &text, const QColor &fallback)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return fallback;
    if (t.startsWith(QLatin1Char('#')) && t.size() == 9) {
        // CSS puts alpha last; QColor reads "#aarrggbb".
        bool ok = false;
        const uint v = t.mid(1).toUInt(&ok, 16);
        if (!ok)
            return fallback;
        // "#ff000080" gives red 255, green 0, blue 0 and alpha 128.
        return QColor(int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff));
    }
    if (t.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive)) {
        static const QRegularExpression pattern(
            QStringLiteral("^rgba?\\(\\s*([\\d.]+)\\s*,\\s*([\\d.]+)\\s*,\\s*([\\d.]+)\\s*(?:,\\s*([\\d.]+)\\s*)?\\)$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = pattern.match(t);
        if (!m.hasMatch())
            return fallback;
        // Fractions are cut off, so 127.9 becomes 127. A channel above 255 makes the colour
        // invalid, and the last line then returns the fallback.
        QColor c(int(m.captured(1).toDouble()), int(m.captured(2).toDouble()), int(m.captured(3).toDouble()));
        if (m.capturedLength(4) > 0)
            c.setAlphaF(std::clamp(m.captured(4).toFloat(), 0.0f, 1.0f));
        return c.isValid() ? c : fallback;
    }
    const QColor c = QColor::fromString(t);
    return c.isValid() ? c : fallback;
}

// Unreadable text counts as transparent too, because the fallback passed to cssColor has alpha 0.
bool isTransparent(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0
           || cssColor(t, Qt::transparent).alpha() == 0;
}

} // namespace canvaskit
