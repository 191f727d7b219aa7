#include "url_policy.h"

namespace richtext {
namespace {

// Browsers ignore control characters and blanks inside a scheme ("java\tscript:"), so
// they are removed before the scheme is read.
QString schemeOf(const QString &address)
{
    QString cleaned;
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c == QChar(0x7f))
            continue;
        cleaned.append(c);
    }
    const qsizetype colon = cleaned.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return {};
    const QString scheme = cleaned.left(colon).toLower();
    for (const QChar c : scheme)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return {};
    return scheme;
}

} // namespace

bool isAllowedLink(const QString &href)
{
    const QString scheme = schemeOf(href);
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("tel");
}

bool isAllowedImageSource(const QString &src)
{
    const QString scheme = schemeOf(src);
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("data") && src.trimmed().mid(5, 6).toLower() == QLatin1String("image/");
}

} // namespace richtext
