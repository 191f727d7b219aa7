#pragma once
// The organisation's meeting server: the one origin the embedded meeting view may reach,
// and the page that embeds the service's meeting view with the suite's options.
#include <QJsonObject>
#include <QUrl>

namespace meetings {

class MeetingServer
{
public:
    MeetingServer() = default;
    // An https address. Tests pass allowLoopbackHttp to use a plain server on 127.0.0.1.
    explicit MeetingServer(const QUrl &address, bool allowLoopbackHttp = false);
    // The address set at build time; none in the shipped build.
    static MeetingServer fromBuild();

    bool isConfigured() const { return m_origin.isValid(); }
    // The server's address, ending in "/".
    QUrl address() const { return m_origin; }
    QUrl scriptUrl() const { return m_origin.resolved(QUrl(QStringLiteral("external_api.js"))); }
    // Whether a request or navigation stays on the server's origin.
    bool allows(const QUrl &url) const;

private:
    QUrl m_origin;
};

// What the meeting view is created with: the room (its join code), who joins, and the
// suite's configuration of the service.
QJsonObject meetingOptions(const QString &code, const QString &displayName, const QString &email);

// The page the web view shows at the server's origin: it loads the service's embedding
// script, creates the meeting with `options` and reports, on the console, only
// kReadyMessage, kClosedMessage or kScriptFailedMessage.
QString meetingHostPage(const MeetingServer &server, const QJsonObject &options);
inline constexpr QLatin1StringView kReadyMessage("nimbeo-meeting:ready");
inline constexpr QLatin1StringView kClosedMessage("nimbeo-meeting:closed");
inline constexpr QLatin1StringView kScriptFailedMessage("nimbeo-meeting:script-failed");

} // namespace meetings
