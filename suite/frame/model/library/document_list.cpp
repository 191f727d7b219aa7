/*
 * Builds the rows of the document page and narrows them for display. merged() takes the library's
 * records first and then the items of each source, keeping the first row seen for an id.
 * applyChange() patches such a list from one library change, and filtered() works on a copy, so
 * the merged list can be queried again with another search or order. Titles are compared through
 * one shared French collator.
 */
#include "document_list.h"

#include "document_library.h"
#include "suite/common/text_folding.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace frame {

// From Updated descending, choosing Name lists Z to A, and choosing Name again lists A to Z.
void DocumentQuery::choose(DocumentSort key)
{
    if (key == sort) {
        descending = !descending;
        return;
    }
    sort = key;
    descending = true;
}

namespace documents {
namespace {

// Empty or malformed text gives an invalid QDateTime.
QDateTime parsed(const QString &iso) { return QDateTime::fromString(iso, Qt::ISODateWithMs); }

const QCollator &titleCollator()
{
    // Built on first use and kept, since sorting by name asks for it once per title.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// The library shows fewer types than kinds() names: boards, drawings and forms come from sources
// only.
bool listed(const SuiteDocument &doc)
{
    static const QSet<QString> listedTypes = {QStringLiteral("writer"), QStringLiteral("sheets"), QStringLiteral("deck"),
                                              QStringLiteral("notes")};
    return listedTypes.contains(doc.type);
}

ListedDocument fromLibrary(const SuiteDocument &doc)
{
    return {doc.id, doc.title, doc.type, parsed(doc.updatedAt), parsed(doc.createdAt),
            QLatin1Char('/') + doc.type + QLatin1Char('/') + doc.id, true};
}

} // namespace

const QStringList &kinds()
{
    static const QStringList list = {QStringLiteral("writer"), QStringLiteral("sheets"), QStringLiteral("deck"),
                                     QStringLiteral("notes"),  QStringLiteral("board"),  QStringLiteral("draw"),
                                     QStringLiteral("forms")};
    return list;
}

QList<ListedDocument> merged(const DocumentLibrary &library, const QList<DocumentSource> &sources)
{
    QList<ListedDocument> items;
    QSet<QString> seen;
    for (const SuiteDocument &doc : library.docs()) {
        // An id is marked seen only once its record is listed, so an unlisted record does not hide
        // a source's item with the same id.
        if (!listed(doc) || seen.contains(doc.id))
            continue;
        seen.insert(doc.id);
        items.append(fromLibrary(doc));
    }
    for (const DocumentSource &source : sources) {
        // Calling an empty std::function would throw.
        if (!source.list)
            continue;
        for (const ListedDocument &item : source.list()) {
            if (seen.contains(item.id))
                continue;
            seen.insert(item.id);
            items.append(item);
        }
    }
    return items;
}

bool applyChange(QList<ListedDocument> &items, const DocumentLibrary &library, const LibraryChange &change)
{
    if (change.is(LibraryChange::Reset))
        return false;
    // Only rows that came from the library are matched, so a source's item with the same id is
    // left alone.
    const auto at = std::find_if(items.begin(), items.end(),
                                 [&](const ListedDocument &item) { return item.fromLibrary && item.id == change.id; });
    if (change.is(LibraryChange::Deleted)) {
        if (at != items.end())
            items.erase(at);
        // Also true when no row matched: the list then already lacks the record.
        return true;
    }
    const std::optional<SuiteDocument> doc = library.getDoc(change.id);
    if (!doc || !listed(*doc))
        return true;
    // The row is replaced where it stands, because an update does not move a record within the
    // library.
    if (at != items.end())
        *at = fromLibrary(*doc);
    else
        items.prepend(fromLibrary(*doc)); // where merged() puts a new record
    return true;
}

int compareTitles(const QString &a, const QString &b) { return titleCollator().compare(text::folded(a), text::folded(b)); }

QList<ListedDocument> filtered(const QList<ListedDocument> &items, const DocumentQuery &query)
{
    QList<ListedDocument> out;
    // A search of blanks alone becomes empty and filters nothing.
    const QString needle = query.search.trimmed().toLower();
    for (const ListedDocument &item : items) {
        if (!query.kind.isEmpty() && item.kind != query.kind)
            continue;
        if (!needle.isEmpty() && !item.title.toLower().contains(needle))
            continue;
        out.append(item);
    }
    if (query.sort == DocumentSort::Name) {
        // One collation key per title rather than folding both titles at every comparison.
        QList<std::pair<QCollatorSortKey, qsizetype>> keys;
        // Each key carries its index in out, so sorting moves small pairs and the rows are placed
        // once afterwards.
        keys.reserve(out.size());
        for (qsizetype i = 0; i < out.size(); ++i)
            keys.append({titleCollator().sortKey(text::folded(out[i].title)), i});
        std::stable_sort(keys.begin(), keys.end(), [&query](const auto &a, const auto &b) {
            return query.descending ? b.first.compare(a.first) < 0 : a.first.compare(b.first) < 0;
        });
        QList<ListedDocument> sorted;
        sorted.reserve(out.size());
        // Each index occurs once, so no row is read after it was moved from.
        for (const auto &key : keys)
            sorted.append(std::move(out[key.second]));
        return sorted;
    }
    const auto before = [&query](const ListedDocument &a, const ListedDocument &b) {
        return query.sort == DocumentSort::Updated ? a.updatedAt < b.updatedAt : a.createdAt < b.createdAt;
    };
    // Descending swaps the operands instead of negating the result: negation would put equal times
    // before each other, which std::stable_sort does not allow. Ties keep their merged order in
    // both directions.
    std::stable_sort(out.begin(), out.end(), [&](const ListedDocument &a, const ListedDocument &b) {
        return query.descending ? before(b, a) : before(a, b);
    });
    return out;
}

} // namespace documents

} // namespace frame
