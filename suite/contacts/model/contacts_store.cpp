/*
 * Applies the editing rules of the address book to one ContactsState, which the base class holds
 * as m_state and persists. Apart from the clean-up after a restore, changes are made inside
 * update(), often after a check on m_state that returns early when the request does not apply. The
 * delete, archive and duplicate methods skip contacts whose source is "org". Removing contacts
 * also takes their ids out of the selection. The view, the group and the quick filter exclude one
 * another, so picking one resets the other two.
 */
#include "contacts_store.h"

#include "contact_derived.h"

#include <QSet>

namespace contacts {

namespace {

// setFilter ignores any type not listed here, so a new quick filter has to be added to this test.
bool isFilterType(const QString &type)
{
    return type == QLatin1String("all") || type == QLatin1String("starred") || type == QLatin1String("recent")
        || type == QLatin1String("archived");
}

// Drops only the removed ids and leaves the rest of the selection. It is called within the same
// update() that removes the records, so both change together.
void unselect(ContactsState &s, const QSet<QString> &removed)
{
    if (removed.contains(s.selectedContactId))
        s.selectedContactId.clear();
    s.selectedIds.removeIf([&removed](const QString &id) { return removed.contains(id); });
}

} // namespace

// The 2 is the layout version that migrate must bring older data up to. The default clock is in
// UTC, so stamps do not depend on the local time zone.
ContactsStore::ContactsStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-contacts"), 2, kv),
      m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

std::optional<QJsonObject> ContactsStore::migrate(const QJsonObject &old, int oldVersion)
{
    if (oldVersion <= 1)
        return ContactsState::migrateFromV1(old);
    // A newer layout passes through: its fields are kept and written back as they came.
    return old;
}

// A restored state may name a contact that is not in its list; the selection is then emptied.
void ContactsStore::afterRestore()
{
    if (!m_state.selectedContactId.isEmpty() && !m_state.contact(m_state.selectedContactId))
        m_state.selectedContactId.clear();
}

QString ContactsStore::stamp() const { return isoNow(m_clock()); }

// The reference must point into the state being updated; stamping a copy would leave the stored
// record unchanged.
void ContactsStore::touch(Contact &contact) const { contact.updatedAt = stamp(); }

QString ContactsStore::createContact(Contact c)
{
    // The id and both stamps replace whatever the caller set, so a contact built from another
    // record cannot bring along its old id. createdAt and updatedAt start out equal.
    c.id = newId();
    c.createdAt = c.updatedAt = stamp();
    if (c.source.isEmpty())
        c.source = QStringLiteral("manual");
    c.tags.removeDuplicates();
    update([&c](ContactsState &s) {
        s.contacts.append(c);
        s.selectedContactId = c.id;
    });
    return c.id;
}

void ContactsStore::updateContact(const QString &id, const std::function<void(Contact &)> &patch)
{
    // The index is used again inside the callback, so no contact may be added or removed between
    // the two.
    const int i = m_state.indexOf(id);
    if (i < 0)
        return;
    update([&](ContactsState &s) {
        Contact &c = s.contacts[i];
        // The patch runs first: duplicate tags it adds are removed, and an updatedAt it sets is
        // overwritten. The stamp is renewed even if the patch changes nothing.
        patch(c);
        c.tags.removeDuplicates();
        touch(c);
    });
}

bool ContactsStore::deleteContact(const QString &id)
{
    // c points into the list, so it serves only for this check; the removal looks the contact up
    // again by id.
    const Contact *c = m_state.contact(id);
    if (!c || c->isColleague())
        return false;
    update([&id](ContactsState &s) {
        s.contacts.removeAt(s.indexOf(id));
        unselect(s, {id});
    });
    return true;
}

QString ContactsStore::duplicateContact(const QString &id)
{
    const Contact *c = m_state.contact(id);
    if (!c || c->isColleague())
        return {};
    // Copied by value before the append, which may move the list's storage and leave c dangling.
    // Groups, tags, star and archive state carry over; the id, first name and stamps are new, so
    // "Ana" becomes "Ana (copie)".
    Contact copy = *c;
    copy.id = newId();
    copy.firstName += QStringLiteral(" (copie)");
    copy.createdAt = copy.updatedAt = stamp();
    update([&copy](ContactsState &s) {
        s.contacts.append(copy);
        s.selectedContactId = copy.id;
    });
    return copy.id;
}

void ContactsStore::setAvatar(const QString &id, const QString &dataUrl)
{
    updateContact(id, [&dataUrl](Contact &c) { c.avatar = dataUrl; });
}

// True means the contact is now archived, also when it already was. Unlike bulkArchive, this
// leaves the selection alone.
bool ContactsStore::archiveContact(const QString &id)
{
    const Contact *c = m_state.contact(id);
    if (!c || c->isColleague())
        return false;
    updateContact(id, [](Contact &contact) { contact.archived = true; });
    return true;
}

void ContactsStore::restoreContact(const QString &id)
{
    updateContact(id, [](Contact &c) { c.archived = false; });
}

// Contacts that were not archived keep their updatedAt.
void ContactsStore::restoreAll()
{
    update([this](ContactsState &s) {
        for (Contact &c : s.contacts)
            if (c.archived) {
                c.archived = false;
                touch(c);
            }
    });
}

void ContactsStore::emptyArchive()
{
    update([](ContactsState &s) {
        QSet<QString> removed;
        // The ids are gathered while removeIf walks the list, because the records are gone once it
        // returns. Archived colleagues stay.
        s.contacts.removeIf([&removed](const Contact &c) {
            if (c.archived && !c.isColleague())
                removed.insert(c.id);
            return c.archived && !c.isColleague();
        });
        unselect(s, removed);
    });
}

// Counterpart of emptyArchive: active contacts go, while archived ones and colleagues stay, as do
// groups, field definitions and views.
void ContactsStore::emptyAddressBook()
{
    update([](ContactsState &s) {
        QSet<QString> removed;
        s.contacts.removeIf([&removed](const Contact &c) {
            const bool drop = !c.archived && !c.isColleague();
            if (drop)
                removed.insert(c.id);
            return drop;
        });
        unselect(s, removed);
    });
}

// An empty id closes the current contact. The id is not compared with the list here.
void ContactsStore::selectContact(const QString &id)
{
    update([&id](ContactsState &s) { s.selectedContactId = id; });
}

void ContactsStore::toggleSelection(const QString &id)
{
    update([&id](ContactsState &s) {
        // removeOne reports whether the id was there, so one call both tests and removes; a new id
        // goes to the end.
        if (!s.selectedIds.removeOne(id))
            s.selectedIds.append(id);
    });
}

void ContactsStore::selectAll(const QStringList &ids)
{
    update([&ids](ContactsState &s) { s.selectedIds = ids; });
}

void ContactsStore::clearSelection()
{
    update([](ContactsState &s) { s.selectedIds.clear(); });
}

void ContactsStore::bulkDelete(const QStringList &ids)
{
    // A set makes the test for each contact quick and lets the caller pass repeated ids.
    const QSet<QString> wanted(ids.begin(), ids.end());
    update([&wanted](ContactsState &s) {
        QSet<QString> removed;
        s.contacts.removeIf([&](const Contact &c) {
            const bool drop = wanted.contains(c.id) && !c.isColleague();
            if (drop)
                removed.insert(c.id);
            return drop;
        });
        unselect(s, removed);
        // Clears what unselect left, so colleagues that were selected but not deleted are
        // unselected too.
        s.selectedIds.clear();
    });
}

void ContactsStore::bulkArchive(const QStringList &ids)
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    update([&](ContactsState &s) {
        // Contacts already archived are passed over, which keeps their updatedAt from moving.
        for (Contact &c : s.contacts)
            if (wanted.contains(c.id) && !c.isColleague() && !c.archived) {
                c.archived = true;
                touch(c);
            }
        s.selectedIds.clear();
    });
}

void ContactsStore::bulkAddToGroup(const QStringList &ids, const QString &groupId)
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    update([&](ContactsState &s) {
        // The membership test prevents a double entry and a needless stamp. Colleagues can be
        // grouped, and the selection stays for a further action.
        for (Contact &c : s.contacts)
            if (wanted.contains(c.id) && !c.groupIds.contains(groupId)) {
                c.groupIds.append(groupId);
                touch(c);
            }
    });
}

void ContactsStore::bulkRemoveFromGroup(const QStringList &ids, const QString &groupId)
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    update([&](ContactsState &s) {
        // removeAll returns how many entries it took out; zero means the contact was not in the
        // group and is not stamped.
        for (Contact &c : s.contacts)
            if (wanted.contains(c.id) && c.groupIds.removeAll(groupId))
                touch(c);
    });
}

void ContactsStore::bulkAddTag(const QStringList &ids, const QString &tag)
{
    // Trimming makes " vip " and "vip" one tag. Case still counts, so "VIP" is a different tag.
    const QString trimmed = tag.trimmed();
    if (trimmed.isEmpty())
        return;
    const QSet<QString> wanted(ids.begin(), ids.end());
    update([&](ContactsState &s) {
        for (Contact &c : s.contacts)
            if (wanted.contains(c.id) && !c.tags.contains(trimmed)) {
                c.tags.append(trimmed);
                touch(c);
            }
    });
}

void ContactsStore::bulkStar(const QStringList &ids, bool starred)
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    update([&](ContactsState &s) {
        // Sets the given value and does not toggle, so a mixed selection ends up uniform and only
        // contacts that differ are stamped.
        for (Contact &c : s.contacts)
            if (wanted.contains(c.id) && c.starred != starred) {
                c.starred = starred;
                touch(c);
            }
        s.selectedIds.clear();
    });
}

QString ContactsStore::createGroup(const QString &name, const QString &color)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A colour outside the palette becomes the first one. The values follow the declaration order
    // of ContactGroup, so reordering its fields would mix them up here.
    ContactGroup group{newId(), trimmed, groupColors().contains(color) ? color : groupColors().first(), stamp(), {}};
    update([&group](ContactsState &s) { s.groups.append(group); });
    return group.id;
}

void ContactsStore::renameGroup(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // Contacts refer to groups by id, so a new name needs no change to them and no stamp.
    update([&](ContactsState &s) {
        for (ContactGroup &g : s.groups)
            if (g.id == id)
                g.name = trimmed;
    });
}

// Also removes the id wherever else the state refers to it: in contacts, in the selected group and
// in the conditions of saved views.
void ContactsStore::deleteGroup(const QString &id)
{
    update([&](ContactsState &s) {
        s.groups.removeIf([&id](const ContactGroup &g) { return g.id == id; });
        for (Contact &c : s.contacts)
            if (c.groupIds.removeAll(id))
                touch(c);
        if (s.selectedGroupId == id)
            s.selectedGroupId.clear();
        // The condition stays in its view with an empty group id, so the view keeps its other
        // conditions and their order.
        for (SmartView &view : s.smartFilters)
            for (FilterCondition &condition : view.conditions)
                if (condition.field == QLatin1String("group") && condition.value.toString() == id)
                    condition.value = QString();
    });
}

QString ContactsStore::createCustomField(const QString &label, const QString &type)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QStringList types = {QStringLiteral("text"), QStringLiteral("number"), QStringLiteral("date"),
                                      QStringLiteral("url"), QStringLiteral("email")};
    // A type outside the list falls back to "text".
    CustomFieldDef def{newId(), trimmed, types.contains(type) ? type : types.first(), stamp(), {}};
    update([&def](ContactsState &s) { s.customFieldDefs.append(def); });
    return def.id;
}

void ContactsStore::renameCustomField(const QString &id, const QString &label)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        return;
    update([&](ContactsState &s) {
        for (CustomFieldDef &d : s.customFieldDefs)
            if (d.id == id)
                d.label = trimmed;
    });
}

// The values go together with the definition, since they are keyed by its id. remove returns 0 for
// a contact that had no value, which is then not stamped.
void ContactsStore::deleteCustomField(const QString &id)
{
    update([&](ContactsState &s) {
        s.customFieldDefs.removeIf([&id](const CustomFieldDef &d) { return d.id == id; });
        for (Contact &c : s.contacts)
            if (c.customFields.remove(id))
                touch(c);
    });
}

QString ContactsStore::createSmartFilter(const QString &name, const QList<FilterCondition> &conditions)
{
    SmartView view{newId(), name.trimmed(), conditions, stamp(), {}};
    update([&view](ContactsState &s) {
        s.smartFilters.append(view);
        // The new view is active at once, so the group and the quick filter are reset as in
        // setActiveSmartFilter.
        s.activeSmartFilterId = view.id;
        s.selectedGroupId.clear();
        s.filterType = QStringLiteral("all");
    });
    return view.id;
}

void ContactsStore::deleteSmartFilter(const QString &id)
{
    // Built-in views carry this prefix and are not in smartFilters, so there is nothing to remove.
    if (id.startsWith(u'_'))
        return;
    update([&id](ContactsState &s) {
        s.smartFilters.removeIf([&id](const SmartView &v) { return v.id == id; });
        if (s.activeSmartFilterId == id)
            s.activeSmartFilterId.clear();
    });
}

void ContactsStore::setActiveSmartFilter(const QString &id)
{
    update([&id](ContactsState &s) {
        // view() also finds built-in ids, so "_org" is accepted. An unknown or empty id switches
        // the view off and leaves the group and quick filter as they are.
        s.activeSmartFilterId = s.view(id) ? id : QString();
        if (!s.activeSmartFilterId.isEmpty()) {
            s.selectedGroupId.clear();
            s.filterType = QStringLiteral("all");
        }
    });
}

void ContactsStore::setFilter(const QString &type)
{
    if (!isFilterType(type))
        return;
    update([&type](ContactsState &s) {
        s.filterType = type;
        // Cleared for every valid type, so "all" also leads back from a view or group to the full
        // list.
        s.activeSmartFilterId.clear();
        s.selectedGroupId.clear();
    });
}

void ContactsStore::selectGroup(const QString &id)
{
    update([&id](ContactsState &s) {
        // An unknown or empty id deselects the group without touching the active view or the quick
        // filter.
        s.selectedGroupId = s.group(id) ? id : QString();
        if (!s.selectedGroupId.isEmpty()) {
            s.activeSmartFilterId.clear();
            s.filterType = QStringLiteral("all");
        }
    });
}

void ContactsStore::setSortBy(const QString &key)
{
    static const QStringList keys = {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("company"),
                                     QStringLiteral("createdAt")};
    if (!keys.contains(key))
        return;
    update([&key](ContactsState &s) {
        s.sortBy = key;
        // Picking a key resets the direction, even when the key is the current one, so call
        // setSortDir after setSortBy to get a descending order.
        s.sortDir = QStringLiteral("asc");
    });
}

void ContactsStore::setSortDir(const QString &dir)
{
    // Any text other than "desc" is stored as "asc", so sortDir gets no third value here.
    update([&dir](ContactsState &s) { s.sortDir = dir == QLatin1String("desc") ? dir : QStringLiteral("asc"); });
}

} // namespace contacts
