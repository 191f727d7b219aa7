#pragma once
// The address book's records. Optional text fields are absent when empty: an emptied
// field is removed from the saved record. Unknown fields are kept in `extra`.
#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace contacts {

// The text fields of a contact that files and the duplicates dialog exchange.
enum class ContactField {
    FirstName,
    LastName,
    Email,
    EmailAlt,
    Phone,
    PhoneAlt,
    Company,
    JobTitle,
    Website,
    Address,
    Birthday,
    Notes,
    Linkedin,
    Twitter,
};

// JSON names, in the order above.
const QList<ContactField> &allContactFields();
QLatin1StringView fieldKey(ContactField field);

struct Contact
{
    QString id;
    QString firstName, lastName, email;
    // Name parts that cards from other programs carry ("Dr.", a middle name, "Jr."),
    // kept so that the card goes back out as it came; absent for contacts made here.
    QString namePrefix, middleName, nameSuffix;
    QString emailAlt, phone, phoneAlt, company, jobTitle, website, address, notes, linkedin, twitter;
    QString birthday; // YYYY-MM-DD
    QString avatar;   // data URL
    QStringList groupIds;
    QStringList tags;
    bool starred = false;
    bool archived = false;
    // CustomFieldDef id → text. Import entries read from files key them by label instead.
    QMap<QString, QString> customFields;
    QString source = QStringLiteral("manual");
    int sentCount = 0;
    QString createdAt, updatedAt;
    QJsonObject extra;

    QString field(ContactField field) const;
    void setField(ContactField field, const QString &value);
    bool isColleague() const { return source == QLatin1String("org"); }

    QJsonObject toJson() const;
    static Contact fromJson(const QJsonObject &object);
};

struct ContactGroup
{
    QString id, name, color, createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static ContactGroup fromJson(const QJsonObject &object);
};

struct CustomFieldDef
{
    QString id, label;
    QString type = QStringLiteral("text"); // text, number, date, url, email
    QString createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static CustomFieldDef fromJson(const QJsonObject &object);
};

// field: hasPhone, hasCompany, starred (op "is", boolean value); source (op "is", text);
// tag (has / hasNot); group (in / notIn, a group id); createdAt (after / before, a date).
struct FilterCondition
{
    QString field, op;
    QJsonValue value;

    QJsonObject toJson() const;
    static FilterCondition fromJson(const QJsonObject &object);
    // The condition a new row of the advanced filter starts with.
    static FilterCondition defaultFor(const QString &field, const QString &firstGroupId, const QDate &today);
    bool operator==(const FilterCondition &) const = default;
};

struct SmartView
{
    QString id, name;
    QList<FilterCondition> conditions;
    QString createdAt;
    QJsonObject extra;

    bool isBuiltIn() const { return id.startsWith(u'_'); }
    QJsonObject toJson() const;
    static SmartView fromJson(const QJsonObject &object);
};

// The eight group colours, the first preselected.
const QStringList &groupColors();
// "_no-phone", "_no-company", "_from-mail", "_org": never stored, never deleted.
const QList<SmartView> &builtInViews();

QString newId();
QString isoNow(const QDateTime &now);

} // namespace contacts
