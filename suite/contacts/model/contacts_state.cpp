/*
 * Finds records in the state by id and converts the whole state to and from JSON. fromJson reads
 * the keys it knows and puts the rest in extra; toJson starts from extra, so unknown keys survive
 * a load and save. migrateFromV1 edits the raw object instead of a ContactsState, so keys it does
 * not name pass through as they are.
 */
#include "contacts_state.h"

#include "suite/common/json_fields.h"

namespace contacts {

namespace {

using L = QLatin1StringView;

// A default QJsonValue is null, the saved form of "none".
QJsonValue nullable(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

} // namespace

// The pointer leads into the contacts list and must not be used after that list changes.
const Contact *ContactsState::contact(const QString &id) const
{
    const int i = indexOf(id);
    return i < 0 ? nullptr : &contacts.at(i);
}

int ContactsState::indexOf(const QString &id) const
{
    // An empty id means "nothing selected", so it must not match a record whose id happens to be
    // empty.
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < contacts.size(); ++i)
        if (contacts.at(i).id == id)
            return i;
    return -1;
}

const ContactGroup *ContactsState::group(const QString &id) const
{
    for (const ContactGroup &g : groups)
        if (g.id == id)
            return &g;
    return nullptr;
}

// Built-in views are tried first, so they win over a saved view with the same id.
const SmartView *ContactsState::view(const QString &id) const
{
    for (const SmartView &v : builtInViews())
        if (v.id == id)
            return &v;
    for (const SmartView &v : smartFilters)
        if (v.id == id)
            return &v;
    return nullptr;
}

QJsonObject ContactsState::toJson() const
{
    // The known keys are inserted after extra is copied, so they replace anything of the same name
    // in it.
    QJsonObject o = extra;
    o.insert(L("contacts"), json::fromRecords(contacts));
    o.insert(L("groups"), json::fromRecords(groups));
    o.insert(L("customFieldDefs"), json::fromRecords(customFieldDefs));
    o.insert(L("smartFilters"), json::fromRecords(smartFilters));
    o.insert(L("activeSmartFilterId"), nullable(activeSmartFilterId));
    o.insert(L("selectedContactId"), nullable(selectedContactId));
    o.insert(L("selectedGroupId"), nullable(selectedGroupId));
    o.insert(L("filterType"), filterType);
    o.insert(L("sortBy"), sortBy);
    o.insert(L("sortDir"), sortDir);
    o.insert(L("selectedIds"), QJsonArray::fromStringList(selectedIds));
    return o;
}

ContactsState ContactsState::fromJson(const QJsonObject &o)
{
    ContactsState s;
    s.contacts = json::records<Contact>(o, L("contacts"));
    s.groups = json::records<ContactGroup>(o, L("groups"));
    s.customFieldDefs = json::records<CustomFieldDef>(o, L("customFieldDefs"));
    s.smartFilters = json::records<SmartView>(o, L("smartFilters"));
    s.activeSmartFilterId = json::text(o, L("activeSmartFilterId"));
    s.selectedContactId = json::text(o, L("selectedContactId"));
    s.selectedGroupId = json::text(o, L("selectedGroupId"));
    // These fallbacks repeat the members' initial values in the header; change both together.
    s.filterType = json::text(o, L("filterType"), QStringLiteral("all"));
    s.sortBy = json::text(o, L("sortBy"), QStringLiteral("name"));
    s.sortDir = json::text(o, L("sortDir"), QStringLiteral("asc"));
    for (const QJsonValue &v : o.value(L("selectedIds")).toArray())
        if (v.isString())
            s.selectedIds.append(v.toString());
    // This list has to name every key that toJson writes. A new key left out would also be carried
    // in extra as a second, stale copy.
    s.extra = json::without(o, {L("contacts"), L("groups"), L("customFieldDefs"), L("smartFilters"),
                                L("activeSmartFilterId"), L("selectedContactId"), L("selectedGroupId"),
                                L("filterType"), L("sortBy"), L("sortDir"), L("selectedIds")});
    return s;
}

QJsonObject ContactsState::migrateFromV1(QJsonObject old)
{
    QJsonArray contacts;
    // An archived flag or customFields object that already has the right type is kept; one of
    // another type is replaced. An entry that is not an object becomes an object holding just
    // these two defaults.
    for (const QJsonValue &value : old.value(L("contacts")).toArray()) {
        QJsonObject c = value.toObject();
        if (!c.value(L("archived")).isBool())
            c.insert(L("archived"), false);
        if (!c.value(L("customFields")).isObject())
            c.insert(L("customFields"), QJsonObject());
        contacts.append(c);
    }
    old.insert(L("contacts"), contacts);
    old.insert(L("customFieldDefs"), QJsonArray());
    old.insert(L("smartFilters"), QJsonArray());
    // Null, as toJson writes it when no view is active.
    old.insert(L("activeSmartFilterId"), QJsonValue());
    old.insert(L("selectedIds"), QJsonArray());
    return old;
}

} // namespace contacts
