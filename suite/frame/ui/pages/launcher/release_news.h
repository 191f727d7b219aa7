#pragma once
// The suite's own release notes, newest first, and which of them a user is shown. The
// texts live in the "releases" translation section: "summary" maps each version to its
// summary, and each version's list holds its changes in the order of changeKinds.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace frame {

class Translator;

struct ReleaseChange
{
    QString kind; // "new", "improved", "fixed", "removed"
    QString text;
};

struct Release
{
    QString version;
    QString date;            // "YYYY-MM-DD"
    QStringList changeKinds; // "new", "improved", "fixed", "removed"
};

namespace releases {

const QList<Release> &table();
QString currentVersion();

// In the translator's language.
QString summary(const Translator &tr, const Release &release);
QList<ReleaseChange> changes(const Translator &tr, const Release &release);
// "1 juin 2026", "1 June 2026".
QString longDate(const QString &lang, const QString &isoDate);

// Indices into table(): the two newest without a last-seen version; the newest alone when
// it is unknown or already the newest; otherwise every release newer than it.
QList<int> shownFor(const std::optional<QString> &lastSeen);

} // namespace releases

} // namespace frame
