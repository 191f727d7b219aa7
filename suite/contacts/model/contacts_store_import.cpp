// Imports and merging: the store operations that take contacts from outside.
#include "contacts_store.h"

#include "suite/mail/model/mail_store.h"

namespace contacts {

QList<MailAddress> mailAddresses(const mail::MailStore &mail)
{
    QList<MailAddress> out;
    for (const mail::MailContact &contact : mail.state().contacts) {
        MailAddress address{contact.name.trimmed(), contact.email.trimmed(), contact.sentCount};
        if (!address.email.isEmpty())
            out.append(address);
    }
    return out;
}

// The stored contacts are first indexed by lower-case e-mail; each address then either raises the
// count of the contact it finds or appends a new one. The result counts the appended contacts, not
// the raised ones.
int ContactsStore::importFromMail(const QList<MailAddress> &addresses)
{
    int created = 0;
    update([&](ContactsState &s) {
        QHash<QString, int> byEmail;
        // When two stored contacts share an e-mail, the later index replaces the earlier one.
        // Contacts without an e-mail all land on the empty key, which is not looked up because
        // empty addresses are skipped first.
        for (int i = 0; i < s.contacts.size(); ++i)
            byEmail.insert(s.contacts.at(i).email.toLower(), i);
        for (const MailAddress &address : addresses) {
            const QString email = address.email.trimmed().toLower();
            if (email.isEmpty())
                continue;
            const auto found = byEmail.constFind(email);
            if (found != byEmail.cend()) {
                Contact &c = s.contacts[*found];
                // The count can only grow: with 5 stored, 8 replaces it and touches the contact,
                // while 3 or 5 changes nothing.
                if (address.sentCount > c.sentCount) {
                    c.sentCount = address.sentCount;
                    touch(c);
                }
                continue;
            }
            Contact c;
            c.id = newId();
            c.email = email;
            const QString name = address.name.trimmed();
            // "Ada King Lovelace" becomes "Ada" and "King Lovelace"; a single word becomes the
            // first name alone.
            const qsizetype space = name.indexOf(u' ');
            c.firstName = space < 0 ? name : name.left(space);
            c.lastName = space < 0 ? QString() : name.mid(space + 1).trimmed();
            c.source = QStringLiteral("mail");
            c.sentCount = address.sentCount;
            c.createdAt = c.updatedAt = stamp();
            // The size before the append is the index the new contact is about to get, so this
            // line must stay ahead of the append. A repeat of the address later in the list then
            // finds this contact.
            byEmail.insert(email, int(s.contacts.size()));
            s.contacts.append(c);
            ++created;
        }
    });
    return created;
}

ImportCounts ContactsStore::importContacts(const QList<Contact> &entries)
{
    // A contact that already exists gains only these fields and custom ones, each only where it is
    // empty. The entry's names, tags and photo are used for new contacts alone.
    static const ContactField fillable[] = {ContactField::Phone,   ContactField::Company,  ContactField::JobTitle,
                                            ContactField::Address, ContactField::Birthday, ContactField::Notes};
    ImportCounts counts;
    update([&](ContactsState &s) {
        QHash<QString, int> byEmail;
        for (int i = 0; i < s.contacts.size(); ++i)
            byEmail.insert(s.contacts.at(i).email.toLower(), i);
        // Entries name their custom fields by label: a field of that label, or a new one.
        auto fieldId = [&s, this](const QString &label) {
            // Definitions appended earlier in the same import are searched too, so several entries
            // labelled "Email 3" share one field.
            for (const CustomFieldDef &def : s.customFieldDefs)
                if (def.label.compare(label, Qt::CaseInsensitive) == 0)
                    return def.id;
            CustomFieldDef def;
            def.id = newId();
            def.label = label;
            // The type has an effect later: the vCard writer exports fields of type "email" as
            // EMAIL lines.
            def.type = label.startsWith(QLatin1String("Email")) ? QStringLiteral("email") : QStringLiteral("text");
            def.createdAt = stamp();
            s.customFieldDefs.append(def);
            return def.id;
        };
        auto customFields = [&](const Contact &entry) {
            QMap<QString, QString> byId;
            // Blank values are dropped before fieldId() runs, so an empty column does not create a
            // field.
            for (auto it = entry.customFields.cbegin(); it != entry.customFields.cend(); ++it)
                if (!it.value().trimmed().isEmpty())
                    byId.insert(fieldId(it.key()), it.value().trimmed());
            return byId;
        };
        for (const Contact &entry : entries) {
            const QString email = entry.email.trimmed().toLower();
            if (email.isEmpty()) {
                ++counts.skipped;
                continue;
            }
            const auto found = byEmail.constFind(email);
            if (found != byEmail.cend()) {
                Contact &c = s.contacts[*found];
                bool filled = false;
                for (const ContactField f : fillable)
                    if (c.field(f).isEmpty() && !entry.field(f).trimmed().isEmpty()) {
                        c.setField(f, entry.field(f).trimmed());
                        filled = true;
                    }
                const QMap<QString, QString> fields = customFields(entry);
                for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                    if (c.customFields.value(it.key()).isEmpty()) {
                        c.customFields.insert(it.key(), it.value());
                        filled = true;
                    }
                // Each entry raises exactly one counter, so the three add up to the number of
                // entries; one that brings nothing new counts as skipped.
                if (filled) {
                    touch(c);
                    ++counts.updated;
                } else {
                    ++counts.skipped;
                }
                continue;
            }
            Contact c;
            for (const ContactField f : allContactFields())
                c.setField(f, entry.field(f).trimmed());
            c.id = newId();
            // Set after the loop so that the lower-case form stands, matching the key stored in
            // byEmail.
            c.email = email;
            c.namePrefix = entry.namePrefix;
            c.middleName = entry.middleName;
            c.nameSuffix = entry.nameSuffix;
            c.customFields = customFields(entry);
            c.avatar = entry.avatar;
            c.tags = entry.tags;
            c.tags.removeDuplicates();
            c.source = QStringLiteral("manual");
            c.createdAt = c.updatedAt = stamp();
            byEmail.insert(email, int(s.contacts.size()));
            s.contacts.append(c);
            ++counts.created;
        }
    });
    return counts;
}

void ContactsStore::mergeContacts(const QString &keepId, const QString &dropId, const QMap<ContactField, QString> &fields)
{
    // Both ids must exist and differ; merging a contact with itself would otherwise end by
    // removing it.
    const int keep = m_state.indexOf(keepId);
    const int drop = m_state.indexOf(dropId);
    if (keep < 0 || drop < 0 || keep == drop)
        return;
    update([&](ContactsState &s) {
        Contact merged = s.contacts.at(keep);
        const Contact &other = s.contacts.at(drop);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            merged.setField(it.key(), it.value());
        for (const QString &group : other.groupIds)
            if (!merged.groupIds.contains(group))
                merged.groupIds.append(group);
        for (const QString &tag : other.tags)
            if (!merged.tags.contains(tag))
                merged.tags.append(tag);
        for (auto it = other.customFields.cbegin(); it != other.customFields.cend(); ++it)
            if (merged.customFields.value(it.key()).isEmpty())
                merged.customFields.insert(it.key(), it.value());
        merged.sentCount = std::max(merged.sentCount, other.sentCount);
        if (merged.avatar.isEmpty())
            merged.avatar = other.avatar;
        touch(merged);
        // The merged copy is stored before the removal because removing shifts later indexes: with
        // keep 3 and drop 1, the kept contact ends up at 2.
        s.contacts[keep] = merged;
        s.contacts.removeAt(drop);
        if (s.selectedContactId == dropId)
            s.selectedContactId = keepId;
        // The dropped id must not linger in the selection; the kept one is not added in its place.
        s.selectedIds.removeAll(dropId);
    });
}

} // namespace contacts
