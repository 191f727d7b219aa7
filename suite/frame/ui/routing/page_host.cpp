#include "page_host.h"

#include <QVBoxLayout>

namespace frame {

PageHost::PageHost(Router &router, QWidget *parent)
    : QWidget(parent), m_router(router), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_router, &Router::navigated, this, &PageHost::show);
}

void PageHost::show(const RouteMatch &route)
{
    if (m_page && route == m_shown)
        return;
    if (m_page) {
        // Navigation often starts inside one of the page's own signals: delete it once that
        // returns. It stays our child meanwhile, so its pending saves run even at exit.
        m_layout->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
        window()->setWindowTitle(defaultTitle());
    }
    m_shown = route;
    const Factory &factory = m_factories.contains(route.pattern) ? m_factories[route.pattern] : m_fallback;
    m_page = factory ? factory(route) : new QWidget;
    m_layout->addWidget(m_page);
    m_page->show();
    const QString title = m_page->property("pageTitle").toString();
    if (!title.isEmpty())
        window()->setWindowTitle(title);
    Q_EMIT pageShown(m_page);
}

void setPageTitle(QWidget *page, const QString &appName, const QString &documentTitle)
{
    const bool titled = !documentTitle.isEmpty() && documentTitle != QLatin1String("Sans titre");
    const QString title = (titled ? documentTitle : appName) + QStringLiteral(" — Nimbeo");
    // A page still being built has no window yet; the host applies the title when it shows it.
    page->setProperty("pageTitle", title);
    if (page->window() != page)
        page->window()->setWindowTitle(title);
}

} // namespace frame
