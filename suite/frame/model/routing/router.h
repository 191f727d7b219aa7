#pragma once
// Paths to pages: the route table, redirects, the sign-in guard and the history.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>

namespace frame {

struct RouteMatch
{
    QString pattern;               // "/sheets/:id"
    QString path;                  // "/sheets/42"
    QHash<QString, QString> params; // {"id": "42"}
    QUrlQuery query;

    QString param(const QString &name) const { return params.value(name); }
    bool operator==(const RouteMatch &) const = default;
};

struct RouteDefinition
{
    QString pattern;
    bool guarded;
};

class Router : public QObject
{
    Q_OBJECT
public:
    explicit Router(std::function<bool()> isSignedIn, QObject *parent = nullptr);

    static const QList<RouteDefinition> &routes();
    // The pattern a path names, or nullopt for an unknown path (before redirects).
    static std::optional<RouteMatch> match(const QString &pathAndQuery);

    void push(const QString &path);
    void replace(const QString &path);
    void back();
    bool canGoBack() const { return m_history.size() > 1; }

    const RouteMatch &current() const { return m_current; }
    const QStringList &history() const { return m_history; }
    // What followed "#" in the path last pushed or replaced (a shared sheet's "share=…");
    // pages read it while they are built.
    const QString &fragment() const { return m_fragment; }

Q_SIGNALS:
    // The page to show changed (also when the same pattern gets other parameters).
    void navigated(const RouteMatch &route);

private:
    RouteMatch resolve(const QString &path) const;
    void show(const RouteMatch &route);

    std::function<bool()> m_isSignedIn;
    QStringList m_history;
    RouteMatch m_current;
    QString m_fragment;
};

} // namespace frame
