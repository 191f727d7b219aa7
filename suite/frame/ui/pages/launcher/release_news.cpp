/*
 * Holds the release table and works out from it what the news shows. The table carries versions,
 * dates and kinds of change; the wording comes from the translations, looked up by version. Which
 * releases to show is given as indexes into the table.
 */
#include "release_news.h"

#include "suite/frame/model/i18n/translations.h"

#include <QDate>
#include <QLocale>

namespace frame {

namespace releases {

// Newest first, and the order matters: currentVersion() takes the first entry, and shownFor()
// treats a lower index as newer.
const QList<Release> &table()
{
    const QString added = QStringLiteral("new"), improved = QStringLiteral("improved"), fixed = QStringLiteral("fixed"),
                  removed = QStringLiteral("removed");
    static const QList<Release> releases = {
        {QStringLiteral("1.1.0"), QStringLiteral("2026-06-01"), {added, added, improved, fixed}},
        {QStringLiteral("1.0.0"), QStringLiteral("2026-05-10"), {added, improved, fixed}},
        {QStringLiteral("0.9.0"), QStringLiteral("2026-04-23"), {added, added, removed}},
        {QStringLiteral("0.8.0"), QStringLiteral("2026-04-10"), {added, improved}},
        {QStringLiteral("0.6.0"), QStringLiteral("2026-03-05"), {added}},
    };
    return releases;
}

QString summary(const Translator &tr, const Release &release)
{
    return tr.mapEntry(u"releases", u"summary", release.version);
}

QList<ReleaseChange> changes(const Translator &tr, const Release &release)
{
    const QStringList texts = tr.list(u"releases", release.version);
    QList<ReleaseChange> list;
    // The kinds set the length: a missing text becomes an empty string, and surplus texts are
    // ignored.
    for (qsizetype i = 0; i < release.changeKinds.size(); ++i)
        list.append({release.changeKinds.at(i), texts.value(i)});
    return list;
}

QString longDate(const QString &lang, const QString &isoDate)
{
    // Any language but "en" gets French month names.
    const QLocale locale(lang == QLatin1String("en") ? QLocale::English : QLocale::French);
    return locale.toString(QDate::fromString(isoDate, Qt::ISODate), QStringLiteral("d MMMM yyyy"));
}

QString currentVersion() { return table().first().version; }

QList<int> shownFor(const std::optional<QString> &lastSeen)
{
    if (!lastSeen)
        return {0, 1};
    qsizetype seen = -1;
    for (qsizetype i = 0; i < table().size(); ++i)
        if (table()[i].version == *lastSeen)
            seen = i;
    // Covers the current version (0) and one not in the table (-1): both show just the newest
    // release.
    if (seen <= 0)
        return {0};
    QList<int> shown;
    // Everything newer than the last seen: "0.9.0" is at index 2, which gives 0 and 1.
    for (int i = 0; i < seen; ++i)
        shown << i;
    return shown;
}

} // namespace releases

} // namespace frame
