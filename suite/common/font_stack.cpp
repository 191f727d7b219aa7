/*
 * Splits a CSS font list at its commas and maps generic names to concrete families, keeping order
 * and repeats: "Georgia, serif" gives Georgia and DejaVu Serif, while "Inter, system-ui,
 * sans-serif" gives Inter three times.
 */
#include "font_stack.h"

namespace fontstack {

QStringList families(const QString &css)
{
    QStringList out;
    for (QString family : css.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        family = family.trimmed();
        if (family.size() >= 2 && (family.startsWith(QLatin1Char('\'')) || family.startsWith(QLatin1Char('"'))))
            family = family.mid(1, family.size() - 2);
        if (family == QLatin1String("sans-serif") || family == QLatin1String("system-ui"))
            family = QStringLiteral("Inter");
        else if (family == QLatin1String("serif"))
            family = QStringLiteral("DejaVu Serif");
        else if (family == QLatin1String("monospace"))
            family = QStringLiteral("DejaVu Sans Mono");
        out << family;
    }
    return out;
}

} // namespace fontstack
