#pragma once
// The one way out to the network. Requests to hosts outside the allow-list fail with
// ContentAccessDenied before any traffic; images may come from any https host. Every
// redirect hop is held to the same list before it is followed.
#include <QNetworkAccessManager>
#include <QSet>
#include <QString>

namespace frame {

class NetworkPolicy : public QNetworkAccessManager
{
    Q_OBJECT
public:
    // Mark an image request so that any https host is accepted for it.
    static constexpr QNetworkRequest::Attribute ImageRequest = QNetworkRequest::User;

    explicit NetworkPolicy(QObject *parent = nullptr);

    // The outside services the suite speaks to by default.
    static QSet<QString> defaultHosts();

    void allowHost(const QString &host) { m_hosts.insert(host.toLower()); }
    void setAllowedHosts(QSet<QString> hosts) { m_hosts = std::move(hosts); }
    const QSet<QString> &allowedHosts() const { return m_hosts; }
    bool allows(const QNetworkRequest &request) const;

    // The reply's failure in words; a refused redirect names the host it pointed to.
    static QString errorText(const QNetworkReply *reply);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *body) override;

private:
    void guardRedirects(QNetworkReply *reply, const QNetworkRequest &request, QNetworkRequest::RedirectPolicy policy);

    QSet<QString> m_hosts;
};

} // namespace frame
