/*
 * Builds the item listings from a DriveState held by reference. The state must outlive the
 * DriveViews, and its items must not change meanwhile, because m_index stores list positions and
 * m_hidden stores answers already worked out. Most listings start in visibleRefs(), which picks
 * items by a predicate and drops those in the trash, then pass through filtered() and either
 * sortItems() or latest(). Ancestor questions go through breadcrumb(), while the free functions at
 * the end scan a state without needing a view.
 */
#include "drive_views.h"

#include <QCollator>
#include <QDateTime>
#include <algorithm>

namespace drive {

namespace {

using L = QLatin1StringView;

// The search and the type filter both narrow the list. With folderFilterApplies false a filter on
// folders is ignored: recent() lists no folders, so applying it would empty the page.
QList<DriveItem> filtered(QList<DriveItem> items, const ViewQuery &query, bool folderFilterApplies = true)
{
    const QString search = query.search.trimmed();
    if (!search.isEmpty())
        items.removeIf([&search](const DriveItem &item) { return !matchesSearch(item, search); });
    if (!query.filterType.isEmpty() && (folderFilterApplies || query.filterType != kFolder))
        items.removeIf([&query](const DriveItem &item) { return item.type != query.filterType; });
    return items;
}

constexpr int kMaxDepth = 256;

// Milliseconds since the epoch of a saved time. The store writes UTC as
// "yyyy-MM-ddTHH:mm:ss.zzzZ"; that form is read by hand, as a refresh reads thousands of them
// and the general parser is most of its cost. Any other form goes to the general parser.
qint64 msecsOf(const QString &iso)
{
    const auto digits = [&iso](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = iso.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    // The length is tested first because at() needs a valid index. "1970-01-02T00:00:01.500Z" is
    // one day after the epoch, so it gives 86400000 + 1000 + 500 = 86401500.
    if (iso.size() == 24 && iso.at(4) == u'-' && iso.at(7) == u'-' && iso.at(10) == u'T' && iso.at(13) == u':' && iso.at(16) == u':'
        && iso.at(19) == u'.' && iso.at(23) == u'Z') {
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2), ms = digits(20, 3);
        const QDate date(year, month, day);
        if (date.isValid() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && ms >= 0)
            return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400000 + ((hour * 60 + minute) * 60 + second) * 1000LL + ms;
    }
    return QDateTime::fromString(iso, Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// The first `count` items, latest `time` first (ties keep list order), each time read once;
// only those are copied.
QList<DriveItem> latest(const QList<const DriveItem *> &items, const QString DriveItem::*time, qsizetype count)
{
    struct Keyed
    {
        qint64 time;
        qsizetype index;
    };
    QList<Keyed> keyed;
    keyed.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.append({msecsOf(items.at(i)->*time), i});
    // partial_sort is not stable, so the list index settles equal times and keeps the result the
    // same from one call to the next.
    const auto later = [](const Keyed &a, const Keyed &b) { return a.time != b.time ? a.time > b.time : a.index < b.index; };
    // A count beyond the list is cut to its size, which keeps begin() + n within range.
    const qsizetype n = std::min(count, keyed.size());
    std::partial_sort(keyed.begin(), keyed.begin() + n, keyed.end(), later);
    QList<DriveItem> result;
    result.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        result.append(*items.at(keyed.at(i).index));
    return result;
}

// Names' collation keys, kept between refreshes: a page refresh sorts thousands of names that
// rarely changed since the last one. Per thread, as the collator is not shared across threads.
QCollatorSortKey nameKey(const QString &name)
{
    static constexpr qsizetype kMaxKept = 50000;
    thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        return c;
    }();
    thread_local QHash<QString, QCollatorSortKey> kept;
    if (const auto at = kept.constFind(name); at != kept.constEnd())
        return *at;
    // A full cache is emptied whole rather than trimmed, and refills as names are asked for. Keys
    // are returned by value, so clearing leaves no caller with a dangling reference.
    if (kept.size() >= kMaxKept)
        kept.clear();
    return *kept.insert(name, collator.sortKey(name));
}

} // namespace

bool matchesSearch(const DriveItem &item, const QString &search)
{
    return item.name.contains(search.trimmed(), Qt::CaseInsensitive);
}

// Folders come first except when sorting by type, then starred items, then the chosen key; sortDir
// turns only that last step around. An empty sortBy keeps the list as it is, and an unknown one
// sorts by name.
void sortItems(QList<DriveItem> &items, const QString &sortBy, const QString &sortDir)
{
    if (sortBy.isEmpty())
        return;
    const bool byType = sortBy == L("type");
    const bool descending = sortDir == L("desc");
    // Keys once per item: a comparison then costs no collation or date parsing.
    struct Keyed
    {
        QCollatorSortKey name;
        qint64 time;
        qsizetype index;
    };
    QList<Keyed> keyed;
    keyed.reserve(items.size());
    // Only the key the order reads: collation and date parsing are most of a sort's cost.
    const bool byName = sortBy != L("date") && sortBy != L("size") && !byType;
    const bool byDate = sortBy == L("date");
    // Each record holds an index into items, so items must stay untouched until the sorted copy is
    // complete. Keys the order does not read get a cheap filler.
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.append({nameKey(byName ? items.at(i).name : QString()),
                      byDate ? msecsOf(items.at(i).updatedAt) : 0, i});
    auto keyOrder = [&](const Keyed &a, const Keyed &b) {
        const DriveItem &x = items.at(a.index), &y = items.at(b.index);
        if (sortBy == L("date"))
            return a.time != b.time ? (a.time > b.time ? -1 : 1) : 0;
        // Dates and sizes run largest first under "asc": of sizes 10 and 30, 30 compares as -1 and
        // leads. Under "desc" 10 leads.
        if (sortBy == L("size"))
            return x.size != y.size ? (x.size > y.size ? -1 : 1) : 0;
        if (byType)
            return x.type.compare(y.type);
        return a.name.compare(b.name);
    };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        const DriveItem &x = items.at(a.index), &y = items.at(b.index);
        if (!byType && x.isFolder() != y.isFolder())
            return x.isFolder();
        if (x.starred != y.starred)
            return x.starred;
        const int order = keyOrder(a, b);
        // Equal keys answer false in both directions, as stable_sort requires, and so keep their
        // list order. Negating the ascending test would instead place equal items before each
        // other.
        return descending ? order > 0 : order < 0;
    });
    QList<DriveItem> sorted;
    sorted.reserve(items.size());
    for (const Keyed &k : keyed)
        sorted.append(items.at(k.index));
    items = std::move(sorted);
}

// Maps each id to its position so that parent walks need no scan. If an id occurs twice, the later
// position wins.
DriveViews::DriveViews(const DriveState &state)
    : m_state(state)
{
    m_index.reserve(state.items.size());
    for (int i = 0; i < state.items.size(); ++i)
        m_index.insert(state.items.at(i).id, i);
}

// True for an item that is trashed or lies under a trashed folder. The answer is cached by id in a
// mutable member, so one DriveViews must not be queried from two threads at once.
bool DriveViews::isHidden(const DriveItem &item) const
{
    if (item.isTrashed())
        return true;
    if (item.parentId.isEmpty())
        return false;
    if (auto known = m_hidden.constFind(item.id); known != m_hidden.constEnd())
        return *known;
    // Walk up; the step bound ends a parent loop in damaged data (deeper trees are not made).
    bool hidden = false;
    QString parent = item.parentId;
    // With C in B and B in a trashed A, asking about C reads B, then A, and stores true for C.
    // Running out of steps leaves the item visible.
    for (int steps = 0; !parent.isEmpty() && steps < kMaxDepth; ++steps) {
        const auto at = m_index.constFind(parent);
        // A parent id that matches no item ends the walk, and the item counts as visible.
        if (at == m_index.constEnd())
            break;
        const DriveItem &p = m_state.items.at(*at);
        if (p.isTrashed()) {
            hidden = true;
            break;
        }
        // Items of one folder share the answer found for the folder.
        if (auto known = m_hidden.constFind(p.id); known != m_hidden.constEnd()) {
            hidden = *known;
            break;
        }
        parent = p.parentId;
    }
    m_hidden.insert(item.id, hidden);
    return hidden;
}

// The predicate runs before isHidden(), so only items that match pay for a parent walk. The
// pointers lead into m_state.items and hold only while that list is unchanged.
QList<const DriveItem *> DriveViews::visibleRefs(const std::function<bool(const DriveItem &)> &keep) const
{
    QList<const DriveItem *> items;
    for (const DriveItem &item : m_state.items)
        if (keep(item) && !isHidden(item))
            items.append(&item);
    return items;
}

QList<DriveItem> DriveViews::visible(const std::function<bool(const DriveItem &)> &keep) const
{
    QList<DriveItem> items;
    for (const DriveItem *item : visibleRefs(keep))
        items.append(*item);
    return items;
}

QList<DriveItem> DriveViews::children(const QString &folderId, const ViewQuery &query) const
{
    const QString search = query.search.trimmed();
    // Matches are picked before the copy: a keystroke copies only what it lists.
    QList<DriveItem> items = filtered(visible([&](const DriveItem &item) {
        return search.isEmpty() ? item.parentId == folderId : matchesSearch(item, search);
    }), query);
    sortItems(items, query.sortBy, query.sortDir);
    return items;
}

QList<DriveItem> DriveViews::recent(const ViewQuery &query) const
{
    // The 20 latest files are taken before filtering, so a search narrows those 20 and does not
    // reach older files. If 3 of them match, the page lists 3.
    return filtered(latest(visibleRefs([](const DriveItem &item) { return !item.isFolder(); }), &DriveItem::updatedAt, 20), query, false);
}

QList<DriveItem> DriveViews::starred(const ViewQuery &query) const
{
    QList<DriveItem> items = filtered(visible([](const DriveItem &item) { return item.starred; }), query);
    sortItems(items, query.sortBy, query.sortDir);
    return items;
}

QList<DriveItem> DriveViews::trash(const QString &search) const
{
    QList<const DriveItem *> items;
    for (const DriveItem &item : m_state.items)
        if (item.isTrashed() && (search.trimmed().isEmpty() || matchesSearch(item, search)))
            items.append(&item);
    return latest(items, &DriveItem::trashedAt, items.size());
}

QList<DriveItem> DriveViews::quickAccess() const
{
    return latest(visibleRefs([](const DriveItem &item) { return !item.isFolder(); }), &DriveItem::updatedAt, 6);
}

QHash<QString, QList<DriveItem>> DriveViews::folderTree() const
{
    QHash<QString, QList<DriveItem>> tree;
    // visible() returns copies, so each folder can be moved into its level without touching the
    // state. Levels are sorted once all are filled.
    for (DriveItem &folder : visible([](const DriveItem &item) { return item.isFolder(); }))
        tree[folder.parentId].append(std::move(folder));
    for (QList<DriveItem> &level : tree)
        sortItems(level, QStringLiteral("name"), QStringLiteral("asc"));
    return tree;
}

QList<DriveItem> DriveViews::folders(const QString &parentId) const
{
    QList<DriveItem> items = visible([&](const DriveItem &item) { return item.isFolder() && item.parentId == parentId; });
    sortItems(items, QStringLiteral("name"), QStringLiteral("asc"));
    return items;
}

QList<DriveItem> DriveViews::breadcrumb(const QString &folderId) const
{
    QList<DriveItem> chain;
    QSet<QString> seen;
    QString id = folderId;
    // Climbs from folderId and prepends each step, so C in B in A gives A, B, C. The seen set ends
    // a parent loop, and an unknown id ends the climb with what was found, possibly nothing.
    while (!id.isEmpty() && !seen.contains(id)) {
        seen.insert(id);
        const auto at = m_index.constFind(id);
        if (at == m_index.constEnd())
            break;
        chain.prepend(m_state.items.at(*at));
        id = m_state.items.at(*at).parentId;
    }
    return chain;
}

// An item counts as inside itself, because breadcrumb() includes the starting id. moveTargets()
// relies on this to leave out the moved folders themselves.
bool DriveViews::isInside(const QString &id, const QString &ancestorId) const
{
    for (const DriveItem &link : breadcrumb(id))
        if (link.id == ancestorId)
            return true;
    return false;
}

QList<DriveItem> DriveViews::moveTargets(const QString &parentId, const QStringList &movedIds) const
{
    QList<DriveItem> targets = folders(parentId);
    targets.removeIf([&](const DriveItem &folder) {
        // When A moves, its subfolder B is dropped as well, since B's breadcrumb contains A.
        // Accepting it would create a parent loop.
        return std::any_of(movedIds.begin(), movedIds.end(), [&](const QString &moved) { return isInside(folder.id, moved); });
    });
    return targets;
}

QHash<QString, int> DriveViews::typeCounts(const QList<DriveItem> &items)
{
    QHash<QString, int> counts;
    for (const DriveItem &item : items)
        ++counts[item.type];
    return counts;
}

// Walks level by level: if A holds B and C, and B holds D, then [A] gives A, B, C, D. Unknown ids
// are skipped, and an id given twice or reached again is listed once, which also ends parent
// loops. Trashed items are included.
QStringList withDescendants(const DriveState &state, const QStringList &ids)
{
    QHash<QString, QStringList> childrenOf;
    QSet<QString> known;
    for (const DriveItem &item : state.items) {
        known.insert(item.id);
        if (!item.parentId.isEmpty())
            childrenOf[item.parentId].append(item.id);
    }
    QStringList all;
    QSet<QString> seen;
    QStringList pending = ids;
    while (!pending.isEmpty()) {
        const QString id = pending.takeFirst();
        if (seen.contains(id) || !known.contains(id))
            continue;
        seen.insert(id);
        all.append(id);
        pending.append(childrenOf.value(id));
    }
    return all;
}

// Adds up trashed items too, as no item is left out of the sum.
qint64 totalSize(const DriveState &state)
{
    qint64 total = 0;
    for (const DriveItem &item : state.items)
        total += item.size;
    return total;
}

} // namespace drive
