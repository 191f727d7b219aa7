#pragma once
// Opens an application as its launcher tile does: a new library record for the document
// applications, the first form or board, the latest drawing, or the application's route.
#include <QString>
#include <functional>

namespace frame {

class DocumentLibrary;
class Router;

class AppOpener
{
public:
    AppOpener(DocumentLibrary &library, Router &router);

    // Forms, Board and Draw install these: each returns the id to open, creating one if
    // its store is empty. Until then their pages open without a record.
    std::function<QString()> firstFormOrNew;
    std::function<QString()> firstBoardOrNew;
    std::function<QString()> latestDrawingOrNew;

    // The route the tile leads to; creates what the tile creates. Empty for an unknown id.
    QString routeFor(const QString &appId);
    void open(const QString &appId);

private:
    DocumentLibrary &m_library;
    Router &m_router;
};

} // namespace frame
