#pragma once
// The signed self-update: the release manifest from the configured endpoint, the
// download with its start / progress / finish events, the minisign check against the
// configured public key, then the atomic replacement of the program. Nothing is written
// unless the package verifies and its trusted comment names the manifest's version.
//
// Every request goes through the NetworkPolicy, over https only, and the package must come
// from the endpoint's own origin. Results arrive on the thread that owns the updater; an
// operation ends silently when its context object is destroyed.
#include "update_manifest.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace frame {
class NetworkPolicy;
}

namespace updater {

struct UpdaterConfig
{
    QUrl endpoint;
    QByteArray publicKey;   // Base64 of the minisign public-key file
    QString currentVersion; // the version an update must be newer than
    QString platform;       // the manifest's platform key
    QString programPath;    // the file an update replaces
    // Tests only: plain http to 127.0.0.1. Never set by the shipped program.
    bool allowLoopbackHttp = false;

    // The build settings, the running version and the running program.
    static UpdaterConfig fromBuild();
};

struct UpdateInfo
{
    QString version;
    QString notes;
    QString date;
    PlatformUpdate package;
};

struct CheckResult
{
    QString error; // empty on success
    std::optional<UpdateInfo> update;
};

struct DownloadEvent
{
    enum Kind { Started, Progress, Finished };
    Kind kind = Started;
    std::optional<qint64> contentLength; // Started: absent when the server does not say
    qint64 chunkLength = 0;              // Progress
};

class Updater : public QObject
{
    Q_OBJECT
public:
    Updater(frame::NetworkPolicy &network, UpdaterConfig config, QObject *parent = nullptr);

    const UpdaterConfig &config() const { return m_config; }

    void check(QObject *context, std::function<void(const CheckResult &)> done);
    // done receives an empty text once the new program is in place, else the failure.
    void downloadAndInstall(QObject *context, const UpdateInfo &update, std::function<void(const DownloadEvent &)> events,
                            std::function<void(const QString &error)> done);

    // Checks the signature and that its trusted comment names `version`; empty when good.
    QString verify(const QByteArray &package, const QString &signature, const QString &version) const;

    static constexpr qint64 kMaxManifestBytes = 1 << 20;
    static constexpr qint64 kMaxPackageBytes = qint64(1) << 30;

private:
    QString refusal(const QUrl &url) const;

    frame::NetworkPolicy &m_network;
    UpdaterConfig m_config;
};

} // namespace updater
