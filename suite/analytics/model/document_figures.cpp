/*
 * Computes the document figures in one pass over the library, then builds the lists from what that
 * pass gathered. Every document feeds the type counts and the dated rows whatever the period,
 * while only those created within it reach the timeline buckets. The latest rows can then be
 * exported as a CSV table.
 */
#include "figures.h"
#include "tally.h"

#include "suite/frame/model/library/suite_document.h"

#include <algorithm>

namespace analytics {

namespace {

const QStringList &cardTypes()
{
    static const QStringList types{QStringLiteral("writer"), QStringLiteral("sheets"), QStringLiteral("deck"), QStringLiteral("mail"),
                                   QStringLiteral("calendar"), QStringLiteral("notes"), QStringLiteral("tasks")};
    return types;
}

constexpr int kStaleDays = 30;

} // namespace

DocumentFigures documentFigures(const Sources &sources, const Period &period)
{
    DocumentFigures f;
    const qint64 now = period.nowMs();
    const Timeline timeline(period.range, now);
    const auto &docs = orEmpty(sources.documents);
    Tally types;
    f.creations = QList<int>(timeline.size(), 0);
    QHash<QString, QList<int>> perType;
    // The hash has no dependable order, so this list keeps the types in the order they first reach
    // a bucket.
    QStringList typeOrder;
    struct Dated
    {
        qint64 updated;
        DocumentRow row;
    };
    QList<Dated> dated;
    dated.reserve(docs.size());
    for (const frame::SuiteDocument &doc : docs) {
        types.add(doc.type);
        const qint64 created = timeOf(doc.createdAt);
        const qint64 updated = updatedOrCreated(doc.updatedAt, doc.createdAt);
        // Whole days, rounded down: 47 hours gives 1. A document without a readable time gets 0.
        const int days = updated == kNoTime ? 0 : int((now - updated) / kDayMs);
        dated.append({updated, {doc.id, doc.title, doc.type, doc.createdAt, doc.updatedAt, days}});
        if (!inRange(created, period.range, now))
            continue;
        const int bucket = timeline.indexOf(created);
        // A negative index would write outside the lists, so such a document is left out of both
        // creation figures.
        if (bucket < 0)
            continue;
        ++f.creations[bucket];
        auto it = perType.find(doc.type);
        // A type gets its series only when a document falls in a bucket, so no series is all
        // zeros.
        if (it == perType.end()) {
            it = perType.insert(doc.type, QList<int>(timeline.size(), 0));
            typeOrder.append(doc.type);
        }
        ++(*it)[bucket];
    }
    for (const QString &type : typeOrder)
        f.creationsByType.append({type, perType.value(type)});
    f.perApp = types.inOrder(cardTypes(), false);
    f.byType = types.ranked();
    for (const Dated &d : topBy(dated, 10, [](const Dated &x) { return x.updated; }))
        f.latest.append(d.row);
    QList<Dated> stale;
    // The comparison uses milliseconds, not ageDays: at exactly 30 days a document is not yet
    // stale, an hour later it is, though its age still reads 30. Documents without a time are
    // never listed.
    for (const Dated &d : dated)
        if (d.updated != kNoTime && now - d.updated > kStaleDays * kDayMs)
            stale.append(d);
    std::stable_sort(stale.begin(), stale.end(), [](const Dated &a, const Dated &b) { return a.updated < b.updated; });
    for (const Dated &d : stale)
        f.stale.append(d.row);
    return f;
}

CsvTable DocumentFigures::latestCsv() const
{
    CsvTable table;
    table.header = {QStringLiteral("Titre"), QStringLiteral("Type"), QStringLiteral("Créé le"), QStringLiteral("Modifié le")};
    for (const DocumentRow &row : latest)
        table.rows.append({row.title, row.type, row.createdAt, row.updatedAt});
    table.fileName = QStringLiteral("documents-recents.csv");
    return table;
}

} // namespace analytics
