/*
 * Keeps one version text per user in the key-value store, under a fixed prefix plus the user id;
 * marking replaces the earlier text, and a user without an entry reads as nullopt.
 */
#include "seen_releases.h"

#include "suite/frame/model/store/key_value_store.h"

namespace frame {

namespace {

QString seenKey(const QString &userId) { return QStringLiteral("nimbeo_changelog_seen_") + userId; }

} // namespace

std::optional<QString> SeenReleases::lastSeen(const QString &userId) const
{
    const std::optional<QByteArray> value = m_storage.get(seenKey(userId));
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(*value);
}

void SeenReleases::markSeen(const QString &userId, const QString &version)
{
    m_storage.set(seenKey(userId), version.toUtf8());
}

} // namespace frame
