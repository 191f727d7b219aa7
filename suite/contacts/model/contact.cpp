/*
 * Converts contacts, groups, custom field definitions and smart views to and from JSON, and
 * supplies their default values. For contacts, the plain text fields go through one list and one
 * key table, so reading and writing stay in step. The types with an extra member keep the keys
 * they do not know there and write them back, so data from elsewhere survives a round trip.
 * Identifiers and timestamps for new records come from the helpers at the end.
 */
#include "contact.h"

#include "suite/common/json_fields.h"

#include <QUuid>

namespace contacts {

namespace {

using L = QLatin1StringView;

// fieldKey indexes this with the numeric value of a ContactField, so the order must follow that
// enum and a new field needs its key at the same position.
constexpr L kFieldKeys[] = {L("firstName"), L("lastName"), L("email"),   L("emailAlt"), L("phone"),
                            L("phoneAlt"),  L("company"),  L("jobTitle"), L("website"), L("address"),
                            L("birthday"),  L("notes"),    L("linkedin"), L("twitter")};

// Same order as the nameParts arrays in toJson and fromJson, which pair with it by index.
constexpr L kNamePartKeys[] = {L("namePrefix"), L("middleName"), L("nameSuffix")};

} // namespace

// toJson and fromJson both walk this list. A field with a key above but absent here would be lost
// on a round trip, since fromJson still strips its key from extra.
const QList<ContactField> &allContactFields()
{
    static const QList<ContactField> fields = {
        ContactField::FirstName, ContactField::LastName, ContactField::Email,    ContactField::EmailAlt,
        ContactField::Phone,     ContactField::PhoneAlt, ContactField::Company,  ContactField::JobTitle,
        ContactField::Website,   ContactField::Address,  ContactField::Birthday, ContactField::Notes,
        ContactField::Linkedin,  ContactField::Twitter};
    return fields;
}

QLatin1StringView fieldKey(ContactField field) { return kFieldKeys[int(field)]; }

QString Contact::field(ContactField f) const
{
    switch (f) {
    case ContactField::FirstName: return firstName;
    case ContactField::LastName: return lastName;
    case ContactField::Email: return email;
    case ContactField::EmailAlt: return emailAlt;
    case ContactField::Phone: return phone;
    case ContactField::PhoneAlt: return phoneAlt;
    case ContactField::Company: return company;
    case ContactField::JobTitle: return jobTitle;
    case ContactField::Website: return website;
    case ContactField::Address: return address;
    case ContactField::Birthday: return birthday;
    case ContactField::Notes: return notes;
    case ContactField::Linkedin: return linkedin;
    case ContactField::Twitter: return twitter;
    }
    // Reached only for a value outside the cases above; setField ignores such a value.
    return {};
}

void Contact::setField(ContactField f, const QString &value)
{
    switch (f) {
    case ContactField::FirstName: firstName = value; break;
    case ContactField::LastName: lastName = value; break;
    case ContactField::Email: email = value; break;
    case ContactField::EmailAlt: emailAlt = value; break;
    case ContactField::Phone: phone = value; break;
    case ContactField::PhoneAlt: phoneAlt = value; break;
    case ContactField::Company: company = value; break;
    case ContactField::JobTitle: jobTitle = value; break;
    case ContactField::Website: website = value; break;
    case ContactField::Address: address = value; break;
    case ContactField::Birthday: birthday = value; break;
    case ContactField::Notes: notes = value; break;
    case ContactField::Linkedin: linkedin = value; break;
    case ContactField::Twitter: twitter = value; break;
    }
}

QJsonObject Contact::toJson() const
{
    // Starting from the unknown keys and inserting the known ones afterwards means a member always
    // wins over a leftover of the same name.
    QJsonObject o = extra;
    o.insert(L("id"), id);
    for (const ContactField f : allContactFields()) {
        const QString value = field(f);
        // These three keys are written even when empty, so readers can count on them; the other
        // text fields are left out when empty.
        const bool alwaysPresent = f == ContactField::FirstName || f == ContactField::LastName || f == ContactField::Email;
        if (alwaysPresent || !value.isEmpty())
            o.insert(fieldKey(f), value);
        else
            o.remove(fieldKey(f));
    }
    const QString *nameParts[] = {&namePrefix, &middleName, &nameSuffix};
    for (int i = 0; i < 3; ++i) {
        if (nameParts[i]->isEmpty())
            o.remove(kNamePartKeys[i]);
        else
            o.insert(kNamePartKeys[i], *nameParts[i]);
    }
    // Optional keys are removed when empty, because the copied extra could still hold one.
    if (!avatar.isEmpty())
        o.insert(L("avatar"), avatar);
    else
        o.remove(L("avatar"));
    o.insert(L("groupIds"), QJsonArray::fromStringList(groupIds));
    o.insert(L("tags"), QJsonArray::fromStringList(tags));
    o.insert(L("starred"), starred);
    o.insert(L("archived"), archived);
    QJsonObject custom;
    for (auto it = customFields.cbegin(); it != customFields.cend(); ++it)
        custom.insert(it.key(), it.value());
    // Written even when there are no custom fields, as an empty object.
    o.insert(L("customFields"), custom);
    o.insert(L("source"), source);
    o.insert(L("sentCount"), sentCount);
    o.insert(L("createdAt"), createdAt);
    o.insert(L("updatedAt"), updatedAt);
    return o;
}

Contact Contact::fromJson(const QJsonObject &o)
{
    Contact c;
    c.id = json::text(o, L("id"));
    for (const ContactField f : allContactFields())
        c.setField(f, json::text(o, fieldKey(f)));
    QString *nameParts[] = {&c.namePrefix, &c.middleName, &c.nameSuffix};
    for (int i = 0; i < 3; ++i)
        *nameParts[i] = json::text(o, kNamePartKeys[i]);
    c.avatar = json::text(o, L("avatar"));
    c.groupIds = json::strings(o, L("groupIds"));
    c.tags = json::strings(o, L("tags"));
    c.starred = json::boolean(o, L("starred"));
    c.archived = json::boolean(o, L("archived"));
    const QJsonObject custom = o.value(L("customFields")).toObject();
    // Only string values are kept. As the whole customFields key is also stripped from extra, a
    // number or object in it does not come back on writing.
    for (auto it = custom.begin(); it != custom.end(); ++it)
        if (it.value().isString())
            c.customFields.insert(it.key(), it.value().toString());
    // A contact without a source counts as entered by hand, which the "source" filter relies on.
    c.source = json::text(o, L("source"), QStringLiteral("manual"));
    c.sentCount = json::integer(o, L("sentCount"));
    c.createdAt = json::text(o, L("createdAt"));
    c.updatedAt = json::text(o, L("updatedAt"));
    // Whatever is left once the known keys are gone becomes extra. A key newly handled by this
    // class has to be stripped here too, or it would live both in its member and in extra.
    QJsonObject extra = o;
    for (const L key : kFieldKeys)
        extra.remove(key);
    for (const L key : kNamePartKeys)
        extra.remove(key);
    c.extra = json::without(extra, {L("id"), L("avatar"), L("groupIds"), L("tags"), L("starred"), L("archived"),
                                    L("customFields"), L("source"), L("sentCount"), L("createdAt"), L("updatedAt")});
    return c;
}

QJsonObject ContactGroup::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    o.insert(L("color"), color);
    o.insert(L("createdAt"), createdAt);
    return o;
}

ContactGroup ContactGroup::fromJson(const QJsonObject &o)
{
    // Filled by position, so the order must match the struct's members. A group without a colour
    // gets the first of the palette.
    return {json::text(o, L("id")), json::text(o, L("name")), json::text(o, L("color"), groupColors().first()),
            json::text(o, L("createdAt")), json::without(o, {L("id"), L("name"), L("color"), L("createdAt")})};
}

QJsonObject CustomFieldDef::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("label"), label);
    o.insert(L("type"), type);
    o.insert(L("createdAt"), createdAt);
    return o;
}

CustomFieldDef CustomFieldDef::fromJson(const QJsonObject &o)
{
    // Filled by position as well; a definition without a type falls back to "text".
    return {json::text(o, L("id")), json::text(o, L("label")), json::text(o, L("type"), QStringLiteral("text")),
            json::text(o, L("createdAt")), json::without(o, {L("id"), L("label"), L("type"), L("createdAt")})};
}

QJsonObject FilterCondition::toJson() const
{
    // Conditions have no extra member, so unknown keys in them are dropped on a round trip.
    return {{L("field"), field}, {L("operator"), op}, {L("value"), value}};
}

FilterCondition FilterCondition::fromJson(const QJsonObject &o)
{
    // The value stays a raw JSON value because its type depends on the field: a boolean for
    // "starred", a string for "source".
    return {json::text(o, L("field")), json::text(o, L("operator")), o.value(L("value"))};
}

// Gives a condition a matching operator and value type as soon as its field is chosen, so the
// three parts agree from the start.
FilterCondition FilterCondition::defaultFor(const QString &field, const QString &firstGroupId, const QDate &today)
{
    // Starts at false, which selects contacts lacking the phone or company, as the built-in views
    // do.
    if (field == QLatin1String("hasPhone") || field == QLatin1String("hasCompany"))
        return {field, QStringLiteral("is"), false};
    if (field == QLatin1String("starred"))
        return {field, QStringLiteral("is"), true};
    if (field == QLatin1String("source"))
        return {field, QStringLiteral("is"), QStringLiteral("manual")};
    if (field == QLatin1String("tag"))
        return {field, QStringLiteral("has"), QString()};
    if (field == QLatin1String("group"))
        return {field, QStringLiteral("in"), firstGroupId};
    // Any other field name ends up as a creation date condition, whatever was passed: for
    // 2024-03-31 it asks for contacts created after 2024-03-01.
    return {QStringLiteral("createdAt"), QStringLiteral("after"), today.addDays(-30).toString(Qt::ISODate)};
}

QJsonObject SmartView::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    QJsonArray list;
    for (const FilterCondition &condition : conditions)
        list.append(condition.toJson());
    o.insert(L("conditions"), list);
    o.insert(L("createdAt"), createdAt);
    return o;
}

SmartView SmartView::fromJson(const QJsonObject &o)
{
    // The conditions start empty and are appended below, in stored order.
    SmartView view{json::text(o, L("id")), json::text(o, L("name")), {}, json::text(o, L("createdAt")),
                   json::without(o, {L("id"), L("name"), L("conditions"), L("createdAt")})};
    // A list entry that is no object is read as an empty object and still adds a condition, so the
    // number of conditions is kept.
    for (const QJsonValue &value : o.value(L("conditions")).toArray())
        view.conditions.append(FilterCondition::fromJson(value.toObject()));
    return view;
}

const QStringList &groupColors()
{
    // The first colour doubles as the default in ContactGroup::fromJson, so reordering the list
    // changes how groups without a colour look.
    static const QStringList colors = {QStringLiteral("#f43f5e"), QStringLiteral("#f97316"), QStringLiteral("#eab308"),
                                       QStringLiteral("#22c55e"), QStringLiteral("#06b6d4"), QStringLiteral("#6366f1"),
                                       QStringLiteral("#a855f7"), QStringLiteral("#64748b")};
    return colors;
}

const QList<SmartView> &builtInViews()
{
    // The ids start with an underscore, which a UUID from newId never contains, so saved views
    // cannot collide with these. The last two members, createdAt and extra, stay empty.
    static const QList<SmartView> views = {
        {QStringLiteral("_no-phone"), QStringLiteral("Sans téléphone"),
         {{QStringLiteral("hasPhone"), QStringLiteral("is"), false}}, {}, {}},
        {QStringLiteral("_no-company"), QStringLiteral("Sans entreprise"),
         {{QStringLiteral("hasCompany"), QStringLiteral("is"), false}}, {}, {}},
        {QStringLiteral("_from-mail"), QStringLiteral("Depuis Mail"),
         {{QStringLiteral("source"), QStringLiteral("is"), QStringLiteral("mail")}}, {}, {}},
        {QStringLiteral("_org"), QStringLiteral("Collègues"),
         {{QStringLiteral("source"), QStringLiteral("is"), QStringLiteral("org")}}, {}, {}},
    };
    return views;
}

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Converting to UTC first gives the strings one form, so comparing them as text follows time:
// 14:00 at +02:00 becomes "12:00:00.000Z" on the same date.
QString isoNow(const QDateTime &now) { return now.toUTC().toString(Qt::ISODateWithMs); }

} // namespace contacts
