#include "meeting_web_view.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

#ifdef NIMBEO_HAS_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#endif

Q_LOGGING_CATEGORY(lcMeeting, "nimbeo.meetings")

namespace meetings {

#ifdef NIMBEO_HAS_WEBENGINE
namespace {

bool isInlineScheme(const QUrl &url) { return url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob"); }

class RequestGuard : public QWebEngineUrlRequestInterceptor
{
public:
    RequestGuard(const MeetingServer &server, std::function<void(const QUrl &)> refused, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_server(server), m_refused(std::move(refused))
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (isInlineScheme(info.requestUrl()) || m_server.allows(info.requestUrl()))
            return;
        info.block(true);
        qCInfo(lcMeeting) << "refused a request to" << info.requestUrl().host();
        m_refused(info.requestUrl());
    }

private:
    MeetingServer m_server;
    std::function<void(const QUrl &)> m_refused;
};

class MeetingPage : public QWebEnginePage
{
public:
    MeetingPage(QWebEngineProfile *profile, MeetingWebView *owner, const MeetingServer &server)
        : QWebEnginePage(profile, owner), m_owner(owner), m_server(server)
    {
        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
            const bool media = feature == MediaAudioCapture || feature == MediaVideoCapture || feature == MediaAudioVideoCapture
                || feature == DesktopVideoCapture || feature == DesktopAudioVideoCapture;
            setFeaturePermission(origin, feature, media && m_server.allows(origin) ? PermissionGrantedByUser : PermissionDeniedByUser);
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // The host page itself is loaded from text, at the server's origin.
        if (m_server.allows(url) || (isMainFrame && url.scheme() == QLatin1String("data")))
            return true;
        qCInfo(lcMeeting) << "refused a navigation to" << url.host();
        Q_EMIT m_owner->refused(url);
        return false;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &source) override
    {
        // Only the host page's own script speaks to the suite.
        if (!m_server.allows(QUrl(source)) || QUrl(source).path() != m_server.address().path())
            return;
        if (message == kReadyMessage)
            Q_EMIT m_owner->ready();
        else if (message == kClosedMessage)
            Q_EMIT m_owner->closed();
        else if (message == kScriptFailedMessage)
            qCWarning(lcMeeting) << "the meeting service's script could not be loaded from" << m_server.scriptUrl().host();
    }

private:
    MeetingWebView *m_owner;
    MeetingServer m_server;
};

} // namespace
#endif

MeetingWebView::MeetingWebView(const MeetingServer &server, QWidget *parent) : QWidget(parent), m_server(server)
{
    setObjectName(QStringLiteral("meetingWebView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#ifdef NIMBEO_HAS_WEBENGINE
    // The web engine starts only where there is a meeting to show.
    if (!m_server.isConfigured())
        return;
    // No storage name: cookies, cache and permissions vanish with the view.
    auto *profile = new QWebEngineProfile(this);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new RequestGuard(m_server, [this](const QUrl &url) { Q_EMIT refused(url); }, profile));
    m_view = new QWebEngineView(this);
    auto *page = new MeetingPage(profile, this, m_server);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
    page->setBackgroundColor(QColor(0x0f, 0x17, 0x2a));
    m_view->setPage(page);
    layout->addWidget(m_view);
#endif
}

MeetingWebView::~MeetingWebView()
{
#ifdef NIMBEO_HAS_WEBENGINE
    // The page must go before the profile it was made with.
    if (m_view)
        delete m_view->page();
#endif
}

void MeetingWebView::open(const QJsonObject &options)
{
#ifdef NIMBEO_HAS_WEBENGINE
    if (m_view)
        m_view->setHtml(meetingHostPage(m_server, options), m_server.address());
#else
    Q_UNUSED(options)
#endif
}

void MeetingWebView::clear()
{
#ifdef NIMBEO_HAS_WEBENGINE
    if (m_view)
        m_view->setHtml(QString());
#endif
}

} // namespace meetings
