#pragma once
// Shows the page of the router's current route. A page lives while its route is shown;
// it is destroyed soon after it is left, which is where pages complete their pending saves.
#include "suite/frame/model/routing/router.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace frame {

class PageHost : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(const RouteMatch &route)>;

    PageHost(Router &router, QWidget *parent = nullptr);

    // One factory per route pattern; a pattern without one shows the fallback.
    void setFactory(const QString &pattern, Factory factory) { m_factories.insert(pattern, std::move(factory)); }
    void setFallback(Factory factory) { m_fallback = std::move(factory); }

    QWidget *currentPage() const { return m_page; }
    static QString defaultTitle() { return QStringLiteral("Nimbeo — Suite Bureautique Européenne"); }

Q_SIGNALS:
    void pageShown(QWidget *page);

private:
    void show(const RouteMatch &route);

    Router &m_router;
    QHash<QString, Factory> m_factories;
    Factory m_fallback;
    QPointer<QWidget> m_page;
    RouteMatch m_shown;
    QVBoxLayout *m_layout;
};

// "{title} — Nimbeo", or "{application name} — Nimbeo" without a real title.
void setPageTitle(QWidget *page, const QString &appName, const QString &documentTitle = {});

} // namespace frame
