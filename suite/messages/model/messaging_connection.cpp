#include "messaging_connection.h"

#include <QLoggingCategory>
#include <QTimer>

namespace messages {

Q_LOGGING_CATEGORY(lcMessaging, "nimbeo.messaging")

void UnavailableMessagingConnection::perform(const QString &, const QJsonObject &, Reply reply)
{
    if (reply)
        QTimer::singleShot(0, this, [reply] { reply(std::nullopt); });
}

void UnavailableMessagingConnection::lookUpInvitation(const QString &,
                                                      std::function<void(const std::optional<ChannelInvitation> &)> done)
{
    // Answered later, as a server would, so the page shows its loading state first.
    QTimer::singleShot(0, this, [done] { done(std::nullopt); });
}

std::unique_ptr<MessagingConnection> openMessagingConnection()
{
    // Both settings are public build values (an address and a client key), so naming them is safe.
    if (QStringLiteral(NIMBEO_REALTIME_URL).isEmpty() || QStringLiteral(NIMBEO_REALTIME_KEY).isEmpty())
        qCInfo(lcMessaging) << "NIMBEO_REALTIME_URL and NIMBEO_REALTIME_KEY are not both set: team messages are unavailable";
    else
        qCWarning(lcMessaging) << "No client for the real-time service is built in; team messages stay unavailable";
    return std::make_unique<UnavailableMessagingConnection>();
}

} // namespace messages
