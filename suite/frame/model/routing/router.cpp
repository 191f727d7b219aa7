/*
 * Turns a requested path into a page and keeps the stack of visited paths. push, replace and back
 * all go through resolve, which matches the path against the table, falls back to the dashboard
 * and applies the sign-in guard. The history then takes the resolved path, not the requested one,
 * and show stores the match and emits navigated. The fragment is set before that signal, so
 * listeners already find the right one.
 */
#include "router.h"

#include <QUrl>

namespace frame {

namespace {

const QString kDashboard = QStringLiteral("/dashboard");
const QString kLogin = QStringLiteral("/login");

// The fragment is not part of an entry, so back() has none to restore and clears it.
QString historyEntry(const RouteMatch &route)
{
    return route.query.isEmpty() ? route.path : route.path + QLatin1Char('?') + route.query.toString();
}

} // namespace

Router::Router(std::function<bool()> isSignedIn, QObject *parent)
    : QObject(parent), m_isSignedIn(std::move(isSignedIn))
{
}

const QList<RouteDefinition> &Router::routes()
{
    // match takes the first pattern that fits, so a literal pattern must stand before a parameter
    // pattern of the same length that would fit the same path.
    static const QList<RouteDefinition> table = {
        {QStringLiteral("/login"), false},
        {QStringLiteral("/register"), false},
        {QStringLiteral("/forgot-password"), false},
        {QStringLiteral("/reset-password"), false},
        {QStringLiteral("/dashboard"), true},
        {QStringLiteral("/documents"), true},
        {QStringLiteral("/writer/:id"), true},
        {QStringLiteral("/sheets/:id"), true},
        {QStringLiteral("/deck/:id"), true},
        {QStringLiteral("/mail/:id"), true},
        {QStringLiteral("/calendar/:id"), true},
        {QStringLiteral("/notes/:id"), true},
        {QStringLiteral("/tasks/:id"), true},
        {QStringLiteral("/contacts"), true},
        {QStringLiteral("/forms/:id"), true},
        {QStringLiteral("/f/:token"), false},
        {QStringLiteral("/board/:id"), true},
        {QStringLiteral("/draw/:id"), true},
        {QStringLiteral("/drive"), true},
        {QStringLiteral("/settings"), true},
        {QStringLiteral("/chat"), true},
        {QStringLiteral("/video"), false},
        {QStringLiteral("/join/:code"), false},
        {QStringLiteral("/join"), false},
        {QStringLiteral("/messages"), true},
        {QStringLiteral("/messages/join/:channelId"), true},
        {QStringLiteral("/analytics"), true},
        {QStringLiteral("/admin"), true},
        {QStringLiteral("/invitation"), false},
    };
    return table;
}

std::optional<RouteMatch> Router::match(const QString &pathAndQuery)
{
    const QUrl url(pathAndQuery);
    QString path = url.path();
    // Matching skips empty segments anyway; the slash is cut so that "/drive/" is recorded as
    // "/drive" in the match and the history.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const RouteDefinition &route : routes()) {
        const QStringList parts = route.pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // Equal counts also keep segments[i] in range below. "/join" has one segment and
        // "/join/abc" two, so they reach different patterns.
        if (parts.size() != segments.size())
            continue;
        RouteMatch found{route.pattern, path, {}, QUrlQuery(url.query())};
        bool same = true;
        for (qsizetype i = 0; i < parts.size() && same; ++i) {
            // "/sheets/42" against "/sheets/:id" agrees on "sheets" and records id as "42".
            // Literal segments are compared with regard to case.
            if (parts[i].startsWith(QLatin1Char(':')))
                found.params.insert(parts[i].mid(1), segments[i]);
            else
                same = parts[i] == segments[i];
        }
        if (same)
            return found;
    }
    return std::nullopt;
}

RouteMatch Router::resolve(const QString &requested) const
{
    // "/" and unknown paths end on the launcher, and a signed-out user on the sign-in page.
    std::optional<RouteMatch> found = match(requested);
    if (!found)
        found = match(kDashboard);
    // The pattern in found was copied from the table, so the search ends on an entry. This needs
    // the dashboard to stay in the table, or an unknown path would leave found empty.
    const auto definition = std::find_if(routes().cbegin(), routes().cend(),
                                         [&](const RouteDefinition &r) { return r.pattern == found->pattern; });
    // The sign-in state is asked at each navigation, so a sign-out takes effect on the next one,
    // back() included.
    if (definition->guarded && !m_isSignedIn())
        found = match(kLogin);
    return *found;
}

void Router::push(const QString &path)
{
    // Taken from the requested path because a RouteMatch carries no fragment; it stays set even
    // when the guard leads elsewhere.
    m_fragment = QUrl(path).fragment(QUrl::FullyEncoded);
    const RouteMatch route = resolve(path);
    m_history.append(historyEntry(route));
    show(route);
}

void Router::replace(const QString &path)
{
    m_fragment = QUrl(path).fragment(QUrl::FullyEncoded);
    const RouteMatch route = resolve(path);
    if (m_history.isEmpty())
        m_history.append(historyEntry(route));
    else
        m_history.last() = historyEntry(route);
    show(route);
}

void Router::back()
{
    if (!canGoBack())
        return;
    m_history.removeLast();
    m_fragment.clear();
    const RouteMatch route = resolve(m_history.last());
    // The guard may now send the earlier entry to "/login", so the entry is rewritten to agree
    // with the page shown.
    m_history.last() = historyEntry(route);
    show(route);
}

void Router::show(const RouteMatch &route)
{
    // Set before the signal, so a listener that calls current() sees the new route.
    m_current = route;
    Q_EMIT navigated(route);
}

} // namespace frame
