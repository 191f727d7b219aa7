/*
 * Works out the route for an application id and pushes it on the router; finding the route may
 * itself create a record, so routeFor() is not a plain query.
 */
#include "app_opener.h"

#include "app_registry.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"

namespace frame {

AppOpener::AppOpener(DocumentLibrary &library, Router &router)
    : m_library(library), m_router(router)
{
}

QString AppOpener::routeFor(const QString &appId)
{
    const AppInfo *app = apps::find(appId);
    if (!app)
        return {};
    // Asks the provider for a record id; while firstBoardOrNew is not installed, "board" leads to
    // "/board/new".
    const auto withId = [&appId](const std::function<QString()> &provider) {
        return QLatin1Char('/') + appId + QLatin1Char('/') + (provider ? provider() : QStringLiteral("new"));
    };
    switch (app->opening) {
    case AppOpening::NewLibraryRecord:
        // Each call creates another document, so the route should be asked for once per opening.
        return QLatin1Char('/') + appId + QLatin1Char('/') + m_library.createDoc(appId).id;
    case AppOpening::FixedRoute:
        return QLatin1String(app->route);
    case AppOpening::FirstForm:
        return withId(firstFormOrNew);
    case AppOpening::FirstBoard:
        return withId(firstBoardOrNew);
    case AppOpening::LatestDrawing:
        return withId(latestDrawingOrNew);
    }
    return {};
}

void AppOpener::open(const QString &appId)
{
    const QString route = routeFor(appId);
    if (!route.isEmpty())
        m_router.push(route);
}

} // namespace frame
