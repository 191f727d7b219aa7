#pragma once
// What every page of the suite may reach: the frame's stores and services. The shell
// owns them; pages hold this by reference and never outlive it.
#include <QtCore/qcontainerfwd.h>

namespace frame {

class AppOpener;
class DesktopNotifier;
class DocumentLibrary;
class Dialogs;
class LanguageStore;
class LinkOpener;
class NetworkPolicy;
class Router;
class SeenReleases;
class SessionStore;
class ThemeStore;
class Translator;
struct DocumentSource;
struct LauncherServices;

struct FrameContext
{
    DocumentLibrary &library;
    SessionStore &session;
    LanguageStore &language;
    ThemeStore &theme;
    const Translator &tr;
    Router &router;
    Dialogs &dialogs;
    LinkOpener &links;
    NetworkPolicy &network;
    AppOpener &apps;
    LauncherServices &launcher;
    // The stores that list their items on the documents page, besides the library.
    QList<DocumentSource> &documentSources;
    DesktopNotifier &notifier; // desktop notifications (reminders)
    SeenReleases &seenReleases;
};

} // namespace frame
