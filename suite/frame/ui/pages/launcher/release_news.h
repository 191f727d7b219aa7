#pragma once
// The suite's own release notes, newest first, and which of them a user is shown.
#include <QList>
#include <QString>
#include <optional>

class KeyValueStore;

struct ReleaseChange
{
    QString kind; // "new", "improved", "fixed", "removed"
    QString text;
};

struct Release
{
    QString version;
    QString date; // "YYYY-MM-DD"
    QString summary;
    QList<ReleaseChange> changes;
};

namespace releases {

const QList<Release> &table();
QString currentVersion();

// Indices into table(): the two newest without a last-seen version; the newest alone when
// it is unknown or already the newest; otherwise every release newer than it.
QList<int> shownFor(const std::optional<QString> &lastSeen);

QString seenKey(const QString &userId);
std::optional<QString> lastSeen(const KeyValueStore &storage, const QString &userId);
void markSeen(KeyValueStore &storage, const QString &userId);

} // namespace releases
