/*
 * Reduces the contacts to positions in the list and orders them, without copying or changing a
 * contact. currentSet filters first, hands the surviving positions to the search, then sorts what
 * the search kept; one SearchIndex serves both the search and the text sort keys. Times are
 * compared as text, and the recent filter, the recent count and isRecent share one cutoff helper
 * so that they agree. The positions hold only until the contact list changes.
 */
#include "contact_list.h"

#include "contact_derived.h"

namespace contacts {

// Presence and flag fields are compared with the wanted boolean, so hasPhone with value false
// picks the contacts whose phone is empty.
bool matches(const Contact &c, const FilterCondition &condition)
{
    const QString &field = condition.field;
    const QJsonValue &value = condition.value;
    if (field == QLatin1String("hasPhone"))
        return !c.phone.isEmpty() == value.toBool();
    if (field == QLatin1String("hasCompany"))
        return !c.company.isEmpty() == value.toBool();
    if (field == QLatin1String("starred"))
        return c.starred == value.toBool();
    if (field == QLatin1String("source"))
        return c.source == value.toString();
    // An op other than hasNot counts as has. The tag must match exactly, including case.
    if (field == QLatin1String("tag")) {
        const bool has = c.tags.contains(value.toString());
        return condition.op == QLatin1String("hasNot") ? !has : has;
    }
    if (field == QLatin1String("group")) {
        const bool in = c.groupIds.contains(value.toString());
        return condition.op == QLatin1String("notIn") ? !in : in;
    }
    // Text order equals time order only while both sides use the same ISO layout. Against a bare
    // date, a time on that same day is the longer text and counts as later, so "before" leaves
    // that day out and the other ops take it in.
    if (field == QLatin1String("createdAt")) {
        const int order = c.createdAt.compare(value.toString());
        return condition.op == QLatin1String("before") ? order < 0 : order > 0;
    }
    // A condition on an unknown field lets the contact through, so it does not empty the view.
    return true;
}

// With no conditions the result is true, so such a view shows the whole active list.
bool matchesAll(const Contact &c, const QList<FilterCondition> &conditions)
{
    return std::all_of(conditions.begin(), conditions.end(), [&c](const FilterCondition &x) { return matches(c, x); });
}

namespace {

QString recentCutoff(const QDateTime &now) { return isoNow(now.addDays(-7)); }

} // namespace

bool isRecent(const Contact &c, const QDateTime &now) { return c.createdAt >= recentCutoff(now); }

// A group or a view id outranks the archived filter: with either set, currentSet takes the branch
// for active contacts.
bool isArchiveView(const ContactsState &s)
{
    return s.filterType == QLatin1String("archived") && s.selectedGroupId.isEmpty() && s.activeSmartFilterId.isEmpty();
}

QList<int> currentSet(const ContactsState &s, QStringView search, const QDateTime &now, SearchIndex &index)
{
    const QList<Contact> &all = s.contacts;
    QList<int> set;
    set.reserve(all.size());
    // The archive leaves before the sort below: it keeps stored order, or the search's order when
    // there is search text.
    if (isArchiveView(s)) {
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i).archived)
                set.append(i);
        if (search.trimmed().isEmpty())
            return set;
        QList<int> found;
        for (const Match &m : fuzzySearch(all, set, search, index))
            found.append(m.index);
        return found;
    }

    // An id that names no view gives null, and the group or quick filter then decides.
    const SmartView *view = s.activeSmartFilterId.isEmpty() ? nullptr : s.view(s.activeSmartFilterId);
    const bool starredOnly = s.filterType == QLatin1String("starred");
    const bool recentOnly = s.filterType == QLatin1String("recent");
    const QString cutoff = recentCutoff(now);
    for (int i = 0; i < all.size(); ++i) {
        const Contact &c = all.at(i);
        if (c.archived)
            continue;
        if (view) {
            if (!matchesAll(c, view->conditions))
                continue;
        } else if (!s.selectedGroupId.isEmpty()) {
            if (!c.groupIds.contains(s.selectedGroupId))
                continue;
        } else if ((starredOnly && !c.starred) || (recentOnly && c.createdAt < cutoff)) {
            continue;
        }
        set.append(i);
    }
    // The search's order survives the sort below only between contacts with equal star and key.
    if (!search.trimmed().isEmpty()) {
        QList<int> found;
        for (const Match &m : fuzzySearch(all, set, search, index))
            found.append(m.index);
        set = found;
    }

    // Sort keys once, then compare them.
    struct Keyed
    {
        int index;
        bool starred;
        QString key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(set.size());
    for (const int i : set) {
        const Contact &c = all.at(i);
        QString key;
        if (s.sortBy == QLatin1String("email")) {
            key = index.keys(c).email;
        } else if (s.sortBy == QLatin1String("company")) {
            key = index.keys(c).company;
        } else if (s.sortBy == QLatin1String("createdAt")) {
            key = c.createdAt;
        } else {
            // Name order is also the fallback for an unknown sortBy. A contact without any name is
            // placed by its e-mail.
            const SearchKeys &k = index.keys(c);
            key = k.fullName.isEmpty() ? (k.firstName.isEmpty() ? (k.lastName.isEmpty() ? k.email : k.lastName)
                                                                : k.firstName)
                                       : k.fullName;
        }
        keyed.push_back({i, c.starred, std::move(key)});
    }
    const bool descending = s.sortDir == QLatin1String("desc");
    // The direction flips only the key comparison, so starred contacts lead in descending order
    // too. Equal keys compare false both ways, which the sort requires and which keeps their
    // earlier order.
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed &a, const Keyed &b) {
        if (a.starred != b.starred)
            return a.starred;
        const int order = a.key.compare(b.key);
        return descending ? order > 0 : order < 0;
    });
    set.clear();
    for (const Keyed &k : keyed)
        set.append(k.index);
    return set;
}

QuickCounts quickCounts(const QList<Contact> &contacts, const QDateTime &now)
{
    QuickCounts counts;
    const QString cutoff = recentCutoff(now);
    // A starred contact created this week counts in all, starred and recent; an archived one
    // counts only as archived.
    for (const Contact &c : contacts) {
        if (c.archived) {
            ++counts.archived;
            continue;
        }
        ++counts.all;
        counts.starred += c.starred;
        counts.recent += c.createdAt >= cutoff;
    }
    return counts;
}

QList<UpcomingBirthday> upcomingBirthdays(const QList<Contact> &contacts, const QDate &today, int withinDays, int limit)
{
    QList<UpcomingBirthday> list;
    for (int i = 0; i < contacts.size(); ++i) {
        const Contact &c = contacts.at(i);
        if (c.archived || c.birthday.isEmpty())
            continue;
        // A birthday for which no day count can be worked out is left out.
        const std::optional<int> days = daysToBirthday(c.birthday, today);
        if (days && *days <= withinDays)
            list.append({i, *days});
    }
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.days < b.days; });
    // Cut after sorting, so the nearest remain: days 5, 0, 5 with limit 2 give 0 and the first 5.
    if (list.size() > limit)
        list.resize(limit);
    return list;
}

} // namespace contacts
