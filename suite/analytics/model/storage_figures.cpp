/*
 * Computes the storage section: drive totals, files added over time, the split by kind and the ten
 * heaviest files, with the latter also available as a CSV table. Trashed items are skipped, and
 * the totals come from driveCounts so they match the badges and the overview.
 */
#include "figure_text.h"
#include "figures.h"
#include "tally.h"

#include "suite/drive/model/drive_state.h"

namespace analytics {

namespace {

// Also the order in which the kinds are listed in the result.
const QStringList &kinds()
{
    static const QStringList all{QStringLiteral("folder"), QStringLiteral("image"), QStringLiteral("pdf"), QStringLiteral("writer"),
                                 QStringLiteral("sheets"), QStringLiteral("deck"), QStringLiteral("file")};
    return all;
}

// An unknown type is grouped under "file", so the kinds together cover each item outside the
// trash.
QString kindOf(const drive::DriveItem &item) { return kinds().contains(item.type) ? item.type : QStringLiteral("file"); }

} // namespace

StorageFigures storageFigures(const Sources &sources, const Period &period)
{
    StorageFigures f;
    f.counts = driveCounts(sources);
    const Timeline timeline(period.range, period.nowMs());
    QList<qint64> added;
    QHash<QString, qint64> sizes;
    QHash<QString, int> counts;
    QList<DriveRow> files;
    for (const drive::DriveItem &item : orEmpty(sources.drive).items) {
        if (item.isTrashed())
            continue;
        const QString kind = kindOf(item);
        ++counts[kind];
        sizes[kind] += qMax<qint64>(item.size, 0);
        if (item.isFolder())
            continue;
        added.append(timeOf(item.createdAt));
        if (item.size > 0)
            files.append({item.name, item.type, item.size, item.updatedAt});
    }
    f.filesAdded = timeline.count(added);
    for (const QString &kind : kinds()) {
        const int n = counts.value(kind);
        if (n == 0)
            continue;
        const qint64 bytes = sizes.value(kind);
        // A kind that holds items but no bytes is measured by its item count, and the last value
        // tells which measure was used: four folders of size 0 give 4 and false.
        f.byKind.append({kind, bytes > 0 ? bytes : n, bytes > 0});
    }
    f.heaviest = topBy(files, 10, [](const DriveRow &r) { return r.size; });
    return f;
}

CsvTable StorageFigures::heaviestCsv(QStringView lang) const
{
    CsvTable table;
    table.header = {QStringLiteral("Nom"), QStringLiteral("Type"), QStringLiteral("Taille"), QStringLiteral("Modifié")};
    for (const DriveRow &row : heaviest)
        table.rows.append({row.name, row.type, sizeText(row.size, lang), row.updatedAt});
    table.fileName = QStringLiteral("drive-top10-fichiers.csv");
    return table;
}

} // namespace analytics
