#pragma once
// The state of "vellum-contacts" (version 2): records, the selection, the filter and the
// sort. Dialogs are the page's own and are not kept.
#include "contact.h"

namespace contacts {

struct ContactsState
{
    QList<Contact> contacts;
    QList<ContactGroup> groups;
    QList<CustomFieldDef> customFieldDefs;
    QList<SmartView> smartFilters;
    QString activeSmartFilterId; // empty: none (saved as null)
    QString selectedContactId;
    QString selectedGroupId;
    QString filterType = QStringLiteral("all"); // all, starred, recent, archived
    QString sortBy = QStringLiteral("name");    // name, email, company, createdAt
    QString sortDir = QStringLiteral("asc");
    QStringList selectedIds;
    QJsonObject extra;

    const Contact *contact(const QString &id) const;
    int indexOf(const QString &id) const;
    const ContactGroup *group(const QString &id) const;
    // A saved view or a built-in one.
    const SmartView *view(const QString &id) const;

    QJsonObject toJson() const;
    static ContactsState fromJson(const QJsonObject &object);
    // Version 1 → 2: archived and customFields on every contact; no definitions, views,
    // active view or selection.
    static QJsonObject migrateFromV1(QJsonObject old);
};

} // namespace contacts
