/*
 * Fetches a release manifest, compares its version with the running one, and on request downloads
 * the package into memory, verifies it and hands it to the program installer. The check and the
 * download are separate calls: the caller passes the UpdateInfo from the first to the second. Both
 * put their address through the same refusal test before any request, and both end in a callback
 * whose error text is empty on success. The configuration is set in the constructor and only read
 * afterwards.
 */
#include "updater.h"

#include "minisign.h"
#include "program_installer.h"
#include "suite/frame/model/network/network_policy.h"
#include "update_config.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QSysInfo>

namespace updater {

namespace {

QNetworkRequest updateRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // A hop to another origin would be a package from somewhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // A cached manifest could hide a newer release, so the cache is bypassed.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

// The status reads as 0 when no HTTP answer arrived, so connection failures fall through to the
// network policy's own text.
QString replyError(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return QStringLiteral("Le serveur de mises à jour a répondu %1").arg(status);
    return frame::NetworkPolicy::errorText(reply);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

UpdaterConfig UpdaterConfig::fromBuild()
{
    UpdaterConfig config;
    config.endpoint = QUrl(QStringLiteral(NIMBEO_UPDATE_ENDPOINT));
    config.publicKey = QByteArrayLiteral(NIMBEO_UPDATE_PUBLIC_KEY);
    config.currentVersion = QStringLiteral(NIMBEO_VERSION);
    config.platform = QStringLiteral(NIMBEO_UPDATE_PLATFORM);
    config.programPath = updater::installedProgramPath();
    return config;
}

Updater::Updater(frame::NetworkPolicy &network, UpdaterConfig config, QObject *parent)
    : QObject(parent), m_network(network), m_config(std::move(config))
{
    // The endpoint's host is opened in the network policy only if the address passes. The test
    // reads m_config, which is already filled at this point; the config parameter has been moved
    // from.
    if (!refusal(m_config.endpoint).isEmpty())
        return;
    m_network.allowHost(m_config.endpoint.host());
}

QString Updater::refusal(const QUrl &url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Adresse de mise à jour invalide");
    if (url.scheme() == QLatin1String("https"))
        return {};
    if (m_config.allowLoopbackHttp && url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1"))
        return {};
    return QStringLiteral("Les mises à jour ne passent que par https");
}

// An empty error without an update means there is nothing newer to offer; an error means the
// question could not be answered.
void Updater::check(QObject *context, std::function<void(const CheckResult &)> done)
{
    // Queued, so done runs after check() has returned, as it does for a network answer.
    auto fail = [context, done](const QString &error) {
        QMetaObject::invokeMethod(context, [done, error] { done({error, std::nullopt}); }, Qt::QueuedConnection);
    };
    if (const QString refused = refusal(m_config.endpoint); !refused.isEmpty())
        return fail(refused);
    // Without a key no package could be verified, so the request is not even sent.
    if (m_config.publicKey.isEmpty())
        return fail(QStringLiteral("Aucune clé publique de mise à jour n'est configurée"));

    QNetworkReply *reply = m_network.get(updateRequest(m_config.endpoint));
    // The reply dies with the context, which ends the transfer; setParent needs both on the same
    // thread.
    reply->setParent(context);
    // Beyond 1 MiB the transfer is aborted, which makes the reply finish with an error and so
    // reaches done through the handler below.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxManifestBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, context, [this, reply, done] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return done({replyError(reply), std::nullopt});
        QString error;
        const auto manifest = UpdateManifest::parse(reply->readAll(), &error);
        if (!manifest)
            return done({error, std::nullopt});
        // The manifest's version is the left side: 1.2.0 against a running 1.1.0 is positive and
        // goes on. Equal, older or incomparable versions stop here without an error.
        const std::optional<int> order = compareVersions(manifest->version, m_config.currentVersion);
        if (!order || *order <= 0)
            return done({{}, std::nullopt});
        // Tested after the version, so a platform missing from the manifest is an error only when
        // the release is newer.
        if (!manifest->platforms.contains(m_config.platform))
            return done({QStringLiteral("Aucune mise à jour pour la plate-forme %1").arg(m_config.platform), std::nullopt});
        UpdateInfo info{manifest->version, manifest->notes, manifest->pubDate, manifest->platforms.value(m_config.platform)};
        if (info.date.isEmpty())
            info.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        done({{}, info});
    });
}

// Events come as one Started, a Progress for each chunk, then Finished; done follows last. A
// failed transfer skips Finished and goes straight to done.
void Updater::downloadAndInstall(QObject *context, const UpdateInfo &update, std::function<void(const DownloadEvent &)> events,
                                 std::function<void(const QString &error)> done)
{
    const QUrl url(update.package.url);
    QString refused = refusal(url);
    // The package address comes from the manifest, so it is held to the endpoint's scheme, host
    // and port.
    if (refused.isEmpty() && !sameOrigin(url, m_config.endpoint))
        refused = QStringLiteral("Le paquet ne vient pas du serveur de mises à jour");
    if (!refused.isEmpty()) {
        QMetaObject::invokeMethod(context, [done, refused] { done(refused); }, Qt::QueuedConnection);
        return;
    }

    QNetworkReply *reply = m_network.get(updateRequest(url));
    reply->setParent(context);
    // The handlers below each copy their captures, so the buffer and the flag are shared through
    // pointers.
    auto body = std::make_shared<QByteArray>();
    auto started = std::make_shared<bool>(false);
    // Runs from both metaDataChanged and readyRead; the flag lets Started out once, whichever
    // signal comes first.
    auto start = [reply, events, started] {
        if (*started || reply->error() != QNetworkReply::NoError)
            return;
        *started = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        DownloadEvent event{DownloadEvent::Started, std::nullopt, 0};
        if (length.isValid())
            event.contentLength = length.toLongLong();
        events(event);
    };
    connect(reply, &QNetworkReply::metaDataChanged, context, start);
    connect(reply, &QNetworkReply::readyRead, context, [reply, events, body, start] {
        start();
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        // Tested before appending, so the chunk that would pass 1 GiB is dropped. The abort then
        // finishes the reply with an error.
        if (body->size() + chunk.size() > kMaxPackageBytes) {
            reply->abort();
            return;
        }
        body->append(chunk);
        events({DownloadEvent::Progress, std::nullopt, chunk.size()});
    });
    connect(reply, &QNetworkReply::finished, context, [this, reply, events, body, update, done] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return done(replyError(reply));
        // Bytes that no readyRead handler took are still part of the package and would be missed
        // by the signature check.
        if (const QByteArray rest = reply->readAll(); !rest.isEmpty()) {
            body->append(rest);
            events({DownloadEvent::Progress, std::nullopt, rest.size()});
        }
        // Marks the end of the transfer only; verification and installation are still to come.
        events({DownloadEvent::Finished, std::nullopt, 0});
        if (const QString error = verify(*body, update.package.signature, update.version); !error.isEmpty())
            return done(error);
        // Reached only when verify returned an empty text. The installer's own result becomes the
        // text given to done.
        done(updater::replaceProgram(m_config.programPath, *body));
    });
}

QString Updater::verify(const QByteArray &package, const QString &signature, const QString &version) const
{
    QString error;
    const auto key = minisign::parsePublicKey(m_config.publicKey, &error);
    if (!key)
        return error;
    const minisign::Verified verified = minisign::verify(*key, signature.toUtf8(), package);
    if (!verified.ok)
        return verified.error;
    // A valid signature alone does not tie the package to this release: one signed for 1.1.0 but
    // listed as 1.2.0 is rejected here.
    if (!trustedCommentNamesVersion(verified.trustedComment, version))
        return QStringLiteral("La signature ne correspond pas à la version %1").arg(version);
    return {};
}

} // namespace updater
