#pragma once
// Which contacts the list shows and in what order: archive or active contacts, narrowed
// by the active view, else the group, else the quick filter; then the search; then
// starred first and the sort key, compared without regard to case or accents.
#include "contacts_state.h"
#include "fuzzy_search.h"

namespace contacts {

bool matches(const Contact &contact, const FilterCondition &condition);
bool matchesAll(const Contact &contact, const QList<FilterCondition> &conditions);

// Created in the seven days before now.
bool isRecent(const Contact &contact, const QDateTime &now);
bool isArchiveView(const ContactsState &state);

// Indexes into state.contacts.
QList<int> currentSet(const ContactsState &state, QStringView search, const QDateTime &now, SearchIndex &index);

// The fixed views' counts for the sidebar: all, starred, recent (non-archived) and archived.
struct QuickCounts
{
    int all = 0, starred = 0, recent = 0, archived = 0;
};
QuickCounts quickCounts(const QList<Contact> &contacts, const QDateTime &now);

struct UpcomingBirthday
{
    int index;
    int days;
};
// Non-archived contacts whose birthday is within `withinDays`, nearest first, at most `limit`.
QList<UpcomingBirthday> upcomingBirthdays(const QList<Contact> &contacts, const QDate &today, int withinDays, int limit);

} // namespace contacts
