/*
 * Reduces a title to a usable file name, so "a/b: c" becomes "a_b_ c".
 */
#include "file_names.h"

#include <algorithm>

namespace files {

QString safeName(const QString &title, const QString &fallback)
{
    QString safe;
    for (const QChar c : title)
        safe.append(c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c) ? QChar(u'_') : c);
    safe = safe.trimmed();
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    // Trimmed again because the cut at 120 can leave a space at the end.
    safe = safe.left(120).trimmed();
    if (safe.isEmpty() || std::all_of(safe.begin(), safe.end(), [](QChar c) { return c == u'_'; }))
        return fallback;
    return safe;
}

} // namespace files
