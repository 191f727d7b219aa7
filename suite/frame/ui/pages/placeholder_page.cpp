/*
 * Fills a page with a centred icon, name, "soon" text and a button back to the dashboard, all
 * derived from the route in the constructor. A route that matches no known application still gets
 * a usable page.
 */
#include "placeholder_page.h"

#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace frame {

PlaceholderPage::PlaceholderPage(FrameContext &frame, const RouteMatch &route, QWidget *parent)
    : QWidget(parent)
{
    // A leading slash makes section 0 empty, so section 1 is the first real segment: "/notes/list"
    // gives "notes".
    const QString appId = route.pattern.section(QLatin1Char('/'), 1, 1);
    // A null result is expected: the name then becomes the route path, the icon "layout-grid", and
    // the page title is not set.
    const AppInfo *app = apps::find(appId);
    const QString name = app ? frame.tr.mapEntry(u"apps", appId, u"name") : route.path;

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(icons::pixmap(QLatin1String(app ? app->icon : "layout-grid"), 48));
    auto *title = new QLabel(name);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    auto *soon = new QLabel(frame.tr(u"common", u"soon"));
    soon->setProperty("role", "muted");
    soon->setAlignment(Qt::AlignCenter);
    auto *back = new QPushButton(frame.tr(u"common", u"back"));
    back->setProperty("role", "primary");
    // The lambda holds the frame by reference, so the frame must outlive this page.
    connect(back, &QPushButton::clicked, this, [&frame] { frame.router.push(QStringLiteral("/dashboard")); });
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(soon);
    layout->addSpacing(12);
    layout->addWidget(back, 0, Qt::AlignCenter);
    layout->addStretch();
    if (app)
        setPageTitle(this, name);
}

} // namespace frame
