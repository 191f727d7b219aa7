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

std::optional<QString> typedLinkAddress(const QString &typed)
{
    const QString address = typed.trimmed();
    if (isAllowedLink(address))
        return address;
    // "example.org:8080" and "localhost:3000/x" name a host and a port, not a scheme.
    const QString scheme = schemeOf(address);
    const QString afterColon = address.mid(address.indexOf(QLatin1Char(':')) + 1);
    const bool port = !afterColon.isEmpty() && afterColon.front().isDigit();
    if (scheme.isEmpty() || scheme.contains(QLatin1Char('.')) || port)
        return QStringLiteral("https://") + address;
    return std::nullopt;
}

} // namespace richtext
