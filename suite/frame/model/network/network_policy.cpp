/*
 * Checks outgoing requests against a list of hosts and holds their redirects to the same rules.
 * createRequest() asks allows() first: a refused request gets a RefusedReply, an accepted one goes
 * to the base class. Unless the caller handles redirects manually, guardRedirects() then approves
 * or aborts each hop. errorText() gives the message of either kind of refusal.
 */
#include "network_policy.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QTimer>

namespace frame {

Q_LOGGING_CATEGORY(lcNetwork, "nimbeo.network")

namespace {

// Holds the refusal text on an aborted reply, whose own error string would only speak of a
// cancelled operation.
constexpr const char *kRefusedProperty = "nimbeoRefused";

QString refusedText(const QUrl &url) { return QStringLiteral("L'accès à %1 n'est pas autorisé.").arg(url.host()); }

// A reply that fails on the next turn of the event loop, as a refused connection would.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly);
        const QString message = refusedText(request.url());
        setError(ContentAccessDenied, message);
        // The error is set at once but signalled later, so the caller has time to connect to the
        // reply. With the reply as context, the call is dropped if it is deleted first.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT errorOccurred(ContentAccessDenied);
            // Set before the signal, so that isFinished() is already true in its slots.
            setFinished(true);
            Q_EMIT finished();
        });
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    // There is never a body, so a read reports the end of the data.
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

NetworkPolicy::NetworkPolicy(QObject *parent)
    : QNetworkAccessManager(parent), m_hosts(defaultHosts())
{
}

QSet<QString> NetworkPolicy::defaultHosts()
{
    return {QStringLiteral("api.mistral.ai"), QStringLiteral("api.languagetool.org"), QStringLiteral("api.datamuse.com"),
            QStringLiteral("meet.nimbeo.eu"), QStringLiteral("api.nimbeo.eu")};
}

bool NetworkPolicy::allows(const QNetworkRequest &request) const
{
    const QUrl url = request.url();
    const QString scheme = url.scheme().toLower();
    // A data URL carries its own content and contacts no host.
    if (scheme == QLatin1String("data"))
        return true;
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    // An image over https may come from any host; over http its host must be in the list.
    if (request.attribute(ImageRequest).toBool() && scheme == QLatin1String("https"))
        return true;
    // The whole host name must match: a subdomain of a listed host does not pass.
    return m_hosts.contains(url.host().toLower());
}

QNetworkReply *NetworkPolicy::createRequest(Operation op, const QNetworkRequest &request, QIODevice *body)
{
    if (!allows(request)) {
        qCWarning(lcNetwork).noquote() << "Refused a request to" << request.url().host();
        return new RefusedReply(op, request, this);
    }
    // The request's own redirect policy takes precedence over the manager's.
    const auto policy = QNetworkRequest::RedirectPolicy(
        request.attribute(QNetworkRequest::RedirectPolicyAttribute, int(redirectPolicy())).toInt());
    if (policy == QNetworkRequest::ManualRedirectPolicy)
        return QNetworkAccessManager::createRequest(op, request, body);
    // Hops are approved here, one by one, instead of inside the transfer.
    QNetworkRequest verified = request;
    // Under this policy the reply waits at each hop until redirectAllowed() is emitted.
    verified.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, verified, body);
    guardRedirects(reply, request, policy);
    return reply;
}

void NetworkPolicy::guardRedirects(QNetworkReply *reply, const QNetworkRequest &request, QNetworkRequest::RedirectPolicy policy)
{
    const bool image = request.attribute(ImageRequest).toBool();
    connect(reply, &QNetworkReply::redirected, reply, [this, reply, policy, image, from = request.url()](const QUrl &to) mutable {
        QNetworkRequest hop(to);
        // The hop is a new request, so the image mark is copied; without it, an image redirected
        // to an unlisted host would be refused.
        hop.setAttribute(ImageRequest, image);
        bool allowed = allows(hop);
        const bool downgrade = from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
        // The caller's policy was replaced on the request sent, so its conditions are applied
        // here.
        if (policy == QNetworkRequest::NoLessSafeRedirectPolicy && downgrade)
            allowed = false;
        if (policy == QNetworkRequest::SameOriginRedirectPolicy
            && (from.scheme() != to.scheme() || from.host() != to.host() || from.port() != to.port()))
            allowed = false;
        if (!allowed) {
            qCWarning(lcNetwork).noquote() << "Refused a redirect to" << to.host();
            // Set before abort(), which signals at once, so that slots calling errorText() find
            // the text.
            reply->setProperty(kRefusedProperty, refusedText(to));
            reply->abort();
            return;
        }
        // The next hop is compared with this one: after https to https, a move to http counts as a
        // downgrade from the second address.
        from = to;
        Q_EMIT reply->redirectAllowed();
    });
}

QString NetworkPolicy::errorText(const QNetworkReply *reply)
{
    const QVariant refused = reply->property(kRefusedProperty);
    return refused.isValid() ? refused.toString() : reply->errorString();
}

} // namespace frame
