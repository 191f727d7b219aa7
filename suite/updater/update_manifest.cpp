/*
 * Reads the update manifest's JSON and orders version numbers. parse() checks that the text is a
 * JSON object and hands it to fromJson(), which insists on a version that parseVersion() can read
 * but tolerates incomplete platform entries. compareVersions() compares the numeric parts first
 * and the pre-release parts only when those are equal.
 */
#include "update_manifest.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace updater {

namespace {

struct Version
{
    QList<qulonglong> core;
    QStringList pre;
};

std::optional<Version> parseVersion(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('v')) || text.startsWith(QLatin1Char('V')))
        text.remove(0, 1);
    text = text.section(QLatin1Char('+'), 0, 0); // build metadata does not order
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    Version version;
    const QString core = dash < 0 ? text : text.left(dash);
    if (dash >= 0) {
        version.pre = text.mid(dash + 1).split(QLatin1Char('.'));
        // Refuses empty identifiers, as in "1.0.0-" or "1.0.0-rc..1".
        if (version.pre.contains(QString()))
            return std::nullopt;
    }
    const QStringList parts = core.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return std::nullopt;
    // An empty part fails the conversion, so "1..2" and an empty text are refused.
    for (const QString &part : parts) {
        bool ok = false;
        const qulonglong n = part.toULongLong(&ok);
        if (!ok || part.startsWith(QLatin1Char('+')))
            return std::nullopt;
        version.core << n;
    }
    // Pads short versions: "1.2" becomes 1.2.0.
    while (version.core.size() < 3)
        version.core << 0;
    return version;
}

int comparePre(const QStringList &a, const QStringList &b)
{
    // A release ranks above its own pre-releases: 1.0.0 comes after 1.0.0-rc.1.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() == b.isEmpty() ? 0 : (a.isEmpty() ? 1 : -1);
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        bool an = false, bn = false;
        const qulonglong x = a[i].toULongLong(&an), y = b[i].toULongLong(&bn);
        // Numbers compare by value, so rc.2 comes before rc.10; a number ranks below a word, and
        // words compare as text.
        if (an && bn && x != y)
            return x < y ? -1 : 1;
        if (an != bn)
            return an ? -1 : 1;
        if (!an && a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    // With all shared identifiers equal, the shorter list comes first: alpha before alpha.1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

std::optional<int> compareVersions(const QString &a, const QString &b)
{
    const auto x = parseVersion(a), y = parseVersion(b);
    if (!x || !y)
        return std::nullopt;
    for (qsizetype i = 0; i < std::max(x->core.size(), y->core.size()); ++i) {
        // value() yields 0 past the end, so 1.2.3 equals 1.2.3.0.
        const qulonglong l = x->core.value(i), r = y->core.value(i);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return comparePre(x->pre, y->pre);
}

bool trustedCommentNamesVersion(const QString &comment, const QString &version)
{
    auto bare = [](QString text) {
        text = text.trimmed();
        if (text.startsWith(QLatin1Char('v')))
            text.remove(0, 1);
        return text;
    };
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The field "version:v1.4.0" matches "1.4.0". The comparison is textual, so "1.4" does not
    // match "1.4.0".
    for (const QString &field : comment.split(spaces, Qt::SkipEmptyParts))
        if (field.startsWith(QLatin1String("version:")) && bare(field.mid(8)) == bare(version))
            return true;
    return false;
}

std::optional<UpdateManifest> UpdateManifest::fromJson(const QJsonObject &object, QString *error)
{
    auto fail = [error](const QString &message) -> std::optional<UpdateManifest> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    UpdateManifest manifest;
    manifest.extra = object;
    const QJsonValue version = object.value(QLatin1String("version"));
    // Comparing the version with itself tests whether it can be parsed: a valid one gives an
    // optional holding 0, which still counts as set.
    if (!version.isString() || !compareVersions(version.toString(), version.toString()))
        return fail(QStringLiteral("Manifeste sans version valide"));
    manifest.version = version.toString().trimmed();
    manifest.notes = object.value(QLatin1String("notes")).toString();
    manifest.pubDate = object.value(QLatin1String("pub_date")).toString();
    const QJsonObject platforms = object.value(QLatin1String("platforms")).toObject();
    for (auto it = platforms.begin(); it != platforms.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QJsonValue url = entry.value(QLatin1String("url"));
        const QJsonValue signature = entry.value(QLatin1String("signature"));
        // An entry lacking either string is skipped without an error, so the platform list can end
        // up empty.
        if (url.isString() && signature.isString())
            manifest.platforms.insert(it.key(), {url.toString(), signature.toString()});
    }
    // What remains in extra are the keys this code does not read.
    for (const char *known : {"version", "notes", "pub_date", "platforms"})
        manifest.extra.remove(QLatin1String(known));
    return manifest;
}

std::optional<UpdateManifest> UpdateManifest::parse(const QByteArray &text, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // Covers both broken JSON, which yields a null document, and valid JSON whose root is an
    // array.
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("Manifeste illisible");
        return std::nullopt;
    }
    return fromJson(document.object(), error);
}

} // namespace updater
