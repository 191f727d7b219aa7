/*
 * Confines the meeting view to one origin and builds the HTML page that embeds it. A MeetingServer
 * holds either an address that passed the constructor's checks or an empty origin, for which
 * allows() refuses every URL. The object from meetingOptions() is written into the page's script
 * by meetingHostPage(), together with the script URL and domain taken from the server. The page
 * reports back through console messages whose texts are the constants in the header.
 */
#include "meeting_server.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace meetings {

namespace {

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // Missing ports are filled in from the scheme, so an https address without a port matches the
    // same one with port 443.
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// Inside a <script>: the JSON may carry "</script>" in a room or user name.
QString scriptSafe(const QByteArray &jsonText)
{
    QString text = QString::fromUtf8(jsonText);
    text.replace(u'<', QStringLiteral("\\u003c")).replace(u'>', QStringLiteral("\\u003e")).replace(u'&', QStringLiteral("\\u0026"));
    return text;
}

} // namespace

MeetingServer::MeetingServer(const QUrl &address, bool allowLoopbackHttp)
{
    const bool https = address.scheme() == QLatin1String("https");
    const bool loopback = allowLoopbackHttp && address.scheme() == QLatin1String("http") && address.host() == QLatin1String("127.0.0.1");
    // A rejected address leaves m_origin empty, which isConfigured() reports as false. User info
    // is refused here, and address().authority(), which would include it, is later written into
    // the page.
    if (!address.isValid() || address.host().isEmpty() || !(https || loopback) || !address.userInfo().isEmpty())
        return;
    m_origin = address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    // The slash decides how scriptUrl() resolves: "/meet/" gives "/meet/external_api.js", while
    // "/meet" would lose its last segment and give "/external_api.js".
    if (!m_origin.path().endsWith(u'/'))
        m_origin.setPath(m_origin.path() + u'/');
}

MeetingServer MeetingServer::fromBuild()
{
    const QString address = QStringLiteral(NIMBEO_MEETING_URL);
    return address.isEmpty() ? MeetingServer() : MeetingServer(QUrl(address));
}

bool MeetingServer::allows(const QUrl &url) const
{
    // The first test matters because an empty URL would otherwise have the same origin as an empty
    // m_origin.
    return isConfigured() && sameOrigin(url, m_origin);
}

QJsonObject meetingOptions(const QString &code, const QString &displayName, const QString &email)
{
    static const char *const buttons[] = {
        "microphone", "camera", "closedcaptions", "desktop", "fullscreen", "fodeviceselection", "hangup", "chat",
        "recording", "livestreaming", "etherpad", "sharedvideo", "settings", "raisehand", "videoquality", "filmstrip",
        "participants-pane", "feedback", "stats", "shortcuts", "tileview", "select-background", "mute-everyone", "security"};
    QJsonArray toolbar;
    for (const char *button : buttons)
        toolbar.append(QLatin1String(button));
    const QJsonObject config{
        {QStringLiteral("startWithAudioMuted"), false},
        {QStringLiteral("startWithVideoMuted"), false},
        {QStringLiteral("prejoinPageEnabled"), true},
        {QStringLiteral("enableLobby"), true},
        {QStringLiteral("disableDeepLinking"), true},
        {QStringLiteral("defaultLanguage"), QStringLiteral("fr")},
        {QStringLiteral("toolbarButtons"), toolbar},
    };
    const QJsonObject interface{
        {QStringLiteral("SHOW_WATERMARK_FOR_GUESTS"), false},
        {QStringLiteral("SHOW_BRAND_WATERMARK"), false},
        {QStringLiteral("DEFAULT_BACKGROUND"), QStringLiteral("#0f172a")},
        {QStringLiteral("TOOLBAR_ALWAYS_VISIBLE"), false},
    };
    return {
        {QStringLiteral("roomName"), code},
        {QStringLiteral("width"), QStringLiteral("100%")},
        {QStringLiteral("height"), QStringLiteral("100%")},
        {QStringLiteral("userInfo"), QJsonObject{{QStringLiteral("displayName"), displayName}, {QStringLiteral("email"), email}}},
        {QStringLiteral("configOverwrite"), config},
        {QStringLiteral("interfaceConfigOverwrite"), interface},
    };
}

QString meetingHostPage(const MeetingServer &server, const QJsonObject &options)
{
    // The authority keeps an explicit port, as in "host:8443", which the host alone would drop.
    const QString domain = server.address().authority();
    // The embedding script defines one constructor on the window; it is found by what the
    // script added rather than by name, so any server version of the service fits.
    static const char *const page = R"(<!doctype html>
<html><head><meta charset="utf-8">
<style>html,body,#meeting{margin:0;height:100%;background:#0f172a;overflow:hidden}iframe{border:0}</style>
</head><body><div id="meeting"></div>
<script>
(function () {
  var options = %OPTIONS%;
  var before = new Set(Object.keys(window));
  var script = document.createElement('script');
  script.src = %SCRIPT%;
  script.onerror = function () { console.log('%FAILED%'); };
  script.onload = function () {
    var Api = null;
    Object.keys(window).forEach(function (key) {
      if (!before.has(key) && typeof window[key] === 'function') Api = window[key];
    });
    if (!Api) { console.log('%FAILED%'); return; }
    options.parentNode = document.getElementById('meeting');
    var meeting = new Api(%DOMAIN%, options);
    meeting.addListener('videoConferenceJoined', function () { console.log('%READY%'); });
    meeting.addListener('readyToClose', function () { console.log('%CLOSED%'); });
  };
  document.head.appendChild(script);
})();
</script></body></html>)";
    QString html = QString::fromUtf8(page);
    // The options go in unquoted, since compact JSON is also a valid JavaScript object literal.
    html.replace(QLatin1String("%OPTIONS%"), scriptSafe(QJsonDocument(options).toJson(QJsonDocument::Compact)));
    // A QJsonDocument takes only an array or object at its top level, so the string is wrapped in
    // an array and the brackets are cut off: ["x"] becomes "x", still quoted and escaped for the
    // script.
    html.replace(QLatin1String("%SCRIPT%"), scriptSafe(QJsonDocument(QJsonArray{server.scriptUrl().toString()}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    html.replace(QLatin1String("%DOMAIN%"), scriptSafe(QJsonDocument(QJsonArray{domain}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    // The three messages land between single quotes without escaping, so the constants must not
    // contain a quote or a backslash.
    html.replace(QLatin1String("%FAILED%"), kScriptFailedMessage);
    html.replace(QLatin1String("%READY%"), kReadyMessage);
    html.replace(QLatin1String("%CLOSED%"), kClosedMessage);
    return html;
}

} // namespace meetings
