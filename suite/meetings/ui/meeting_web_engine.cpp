// The web-engine module: an off-the-record profile of its own, every request, navigation and
// media grant asked of the hooks.
#include "meeting_web_engine.h"

#include <QColor>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace meetings {
namespace {

// These URLs name content the browser already holds rather than a server, so they have no origin
// to put to the hook.
bool isInlineScheme(const QUrl &url) { return url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob"); }

// The guard keeps a reference to the hooks, not a copy. WebEngine owns both the hooks and the
// profile this guard is a child of, and deletes the profile first.
class RequestGuard : public QWebEngineUrlRequestInterceptor
{
public:
    RequestGuard(const MeetingWebHooks &hooks, QObject *parent) : QWebEngineUrlRequestInterceptor(parent), m_hooks(hooks) {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // Returning without touching the info lets the request through.
        if (isInlineScheme(info.requestUrl()) || m_hooks.allows(info.requestUrl()))
            return;
        info.block(true);
        m_hooks.refused(info.requestUrl());
    }

private:
    const MeetingWebHooks &m_hooks;
};

class MeetingPage : public QWebEnginePage
{
public:
    // The profile is passed as profile only, not as parent, so the page has no owner and WebEngine
    // deletes it itself.
    MeetingPage(QWebEngineProfile *profile, const MeetingWebHooks &hooks) : QWebEnginePage(profile), m_hooks(hooks)
    {
        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
            const bool media = feature == MediaAudioCapture || feature == MediaVideoCapture || feature == MediaAudioVideoCapture
                || feature == DesktopVideoCapture || feature == DesktopAudioVideoCapture;
            // A geolocation request, even from an allowed origin, gives media == false and is
            // denied without the hook being asked.
            setFeaturePermission(origin, feature, media && m_hooks.allows(origin) ? PermissionGrantedByUser : PermissionDeniedByUser);
        });
    }

protected:
    // A data: URL is accepted in the main frame only; the same URL in an iframe is refused and
    // reported.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // The host page itself is loaded from text, at the server's origin.
        if (m_hooks.allows(url) || (isMainFrame && url.scheme() == QLatin1String("data")))
            return true;
        m_hooks.refused(url);
        return false;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &source) override
    {
        m_hooks.console(message, QUrl(source));
    }

private:
    const MeetingWebHooks &m_hooks;
};

class WebEngine final : public MeetingWebEngine
{
public:
    // The caller's hooks may be a local variable. Guard and page must therefore be given m_hooks,
    // the copy that lives as long as they do, and not the parameter.
    WebEngine(const MeetingWebHooks &hooks, QWidget *parent) : m_hooks(hooks)
    {
        // No storage name: cookies, cache and permissions vanish with the view.
        m_profile = new QWebEngineProfile;
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_profile->setUrlRequestInterceptor(new RequestGuard(m_hooks, m_profile));
        m_view = new QWebEngineView(parent);
        auto *page = new MeetingPage(m_profile, m_hooks);
        page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        page->settings()->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
        page->setBackgroundColor(QColor(0x0f, 0x17, 0x2a));
        m_view->setPage(page);
        // The parent must already have a layout when the factory is called.
        parent->layout()->addWidget(m_view);
    }
    ~WebEngine() override
    {
        // The page must go before the profile it was made with.
        delete m_view->page();
        // Deleting the view also takes it out of its parent's children, so the parent does not
        // delete it again.
        delete m_view;
        delete m_profile;
    }
    QWidget *widget() const override { return m_view; }
    void setHtml(const QString &html, const QUrl &base) override { m_view->setHtml(html, base); }

private:
    MeetingWebHooks m_hooks;
    QWebEngineProfile *m_profile;
    QWebEngineView *m_view;
};

} // namespace
} // namespace meetings

// C linkage keeps the exported name unmangled, so it can be resolved by the string in
// kMeetingWebEngineFactory. The caller owns the returned engine.
extern "C" Q_DECL_EXPORT meetings::MeetingWebEngine *nimbeoCreateMeetingWebEngine(const meetings::MeetingWebHooks &hooks,
                                                                                 QWidget *parent)
{
    return new meetings::WebEngine(hooks, parent);
}
// The loader casts the resolved address blindly, so a signature that drifted from the factory type
// has to be caught here.
static_assert(std::is_same_v<decltype(&nimbeoCreateMeetingWebEngine), meetings::MeetingWebEngineFactory>);
