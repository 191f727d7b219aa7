#pragma once
// The release manifest the update endpoint serves, and how versions compare.
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

namespace updater {

struct PlatformUpdate
{
    QString url;
    QString signature; // Base64 of the .minisig file
};

struct UpdateManifest
{
    QString version;
    QString notes;
    QString pubDate;
    QMap<QString, PlatformUpdate> platforms;
    QJsonObject extra;

    // nullopt, with *error, when a required field is missing or of the wrong kind.
    static std::optional<UpdateManifest> fromJson(const QJsonObject &object, QString *error = nullptr);
    static std::optional<UpdateManifest> parse(const QByteArray &text, QString *error = nullptr);
};

// Semantic versions, a leading "v" allowed: <0, 0, >0. A pre-release ("1.1.0-beta.2") comes
// before its release. nullopt when either side is not a version.
std::optional<int> compareVersions(const QString &a, const QString &b);

// Whether the trusted comment names this version as one of its "version:" fields.
bool trustedCommentNamesVersion(const QString &comment, const QString &version);

} // namespace updater
