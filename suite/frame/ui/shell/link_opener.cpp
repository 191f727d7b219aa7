/*
 * Sorts addresses by scheme and hands the external ones to the installed handler, or else to the
 * desktop.
 */
#include "link_opener.h"

#include <QDesktopServices>

namespace frame {

bool LinkOpener::isExternal(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const QString text = url.toString();
    // A web scheme counts only with two slashes after the first colon, so "http:page" stays
    // inside.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return text.section(QLatin1Char(':'), 1).startsWith(QLatin1String("//"));
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool LinkOpener::open(const QUrl &url) const
{
    if (!isExternal(url))
        return false;
    if (m_handler)
        m_handler(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

} // namespace frame
