/*
 * Finds and loads the web-engine module at run time, then connects the engine it creates to one
 * meeting server. The constructor does all the loading; without a configured server or a module
 * the engine stays null, and open(), clear() and view() then do nothing or return null. Decisions
 * flow from the engine through hooks to the server's rules, and the page answers through console
 * messages that become signals.
 */
#include "meeting_web_view.h"

#include "meeting_web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMeeting, "nimbeo.meetings")

namespace meetings {
namespace {

struct LoadedModule {
    MeetingWebEngineFactory factory = nullptr;
    QString error;
};

// The list is built on the first call, not at program start, because applicationDirPath() needs
// the application object. It is returned by reference so that the setter can replace it.
QStringList &modulePaths()
{
    static QStringList paths = [] {
        QStringList found{QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kMeetingWebModule))};
#ifdef NIMBEO_MEETINGS_WEB_MODULE
        found.append(QStringLiteral(NIMBEO_MEETINGS_WEB_MODULE));
#endif
        return found;
    }();
    return paths;
}

// A loaded module stays: the web engine cannot be shut down and started again. A failure
// is tried again at the next view.
LoadedModule webModule()
{
    static MeetingWebEngineFactory loaded = nullptr;
    LoadedModule module{loaded, {}};
    for (const QString &path : modulePaths()) {
        if (module.factory)
            break;
        QLibrary library(path);
        // resolve() loads the library first and gives null if either step fails. QLibrary's
        // destructor does not unload, so the address outlives the local object. If the first path
        // exists but fails and the second is absent, the first error is kept.
        module.factory = reinterpret_cast<MeetingWebEngineFactory>(library.resolve(kMeetingWebEngineFactory));
        // The reason that matters is the one of a module that is there.
        if (module.error.isEmpty() || QFileInfo::exists(path))
            module.error = library.errorString();
    }
    if (!module.factory)
        qCWarning(lcMeeting) << "the meeting view cannot be shown:" << module.error;
    loaded = module.factory;
    return module;
}

} // namespace

void setMeetingWebModulePaths(const QStringList &paths) { modulePaths() = paths; }

MeetingWebView::MeetingWebView(const MeetingServer &server, QWidget *parent) : QWidget(parent), m_server(server)
{
    setObjectName(QStringLiteral("meetingWebView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The web engine starts only where there is a meeting to show.
    if (!m_server.isConfigured())
        return;
    const LoadedModule module = webModule();
    if (!module.factory) {
        m_loadError = module.error;
        return;
    }
    MeetingWebHooks hooks;
    // The hooks capture this. They stay valid because m_engine is declared after m_server and so
    // is destroyed before it.
    hooks.allows = [this](const QUrl &url) { return m_server.allows(url); };
    hooks.refused = [this](const QUrl &url) {
        qCInfo(lcMeeting) << "refused" << url.host();
        Q_EMIT refused(url);
    };
    hooks.console = [this](const QString &message, const QUrl &source) { consoleMessage(message, source); };
    m_engine.reset(module.factory(hooks, this));
}

// Defined here, where MeetingWebEngine is a complete type, as unique_ptr needs for deleting it.
MeetingWebView::~MeetingWebView() = default;

QWidget *MeetingWebView::view() const { return m_engine ? m_engine->widget() : nullptr; }

// Console text is the page's only channel to the suite. A script on the same server but at another
// path fails the path test and is dropped; unknown messages are ignored.
void MeetingWebView::consoleMessage(const QString &message, const QUrl &source)
{
    // Only the host page's own script speaks to the suite.
    if (!m_server.allows(source) || source.path() != m_server.address().path())
        return;
    if (message == kReadyMessage)
        Q_EMIT ready();
    else if (message == kClosedMessage)
        Q_EMIT closed();
    else if (message == kScriptFailedMessage)
        qCWarning(lcMeeting) << "the meeting service's script could not be loaded from" << m_server.scriptUrl().host();
}

void MeetingWebView::open(const QJsonObject &options)
{
    if (m_engine)
        m_engine->setHtml(meetingHostPage(m_server, options), m_server.address());
}

// Loads an empty document in place of the meeting; the engine stays ready for the next open().
void MeetingWebView::clear()
{
    if (m_engine)
        m_engine->setHtml(QString(), QUrl());
}

} // namespace meetings
