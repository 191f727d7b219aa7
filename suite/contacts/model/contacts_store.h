#pragma once
// "vellum-contacts": the address book and its page state. Every operation saves at once.
// Colleagues (source "org") are never deleted, archived or duplicated; bulk operations
// skip them.
#include "contacts_state.h"
#include "suite/frame/model/store/persisted_store.h"

#include <functional>

namespace mail {
class MailStore;
}

namespace contacts {

struct MailAddress
{
    QString name, email;
    int sentCount = 0;
};

struct ImportCounts
{
    int created = 0, updated = 0, skipped = 0;
};

class ContactsStore : public frame::PersistedStore<ContactsState>
{
public:
    explicit ContactsStore(frame::KeyValueStore *kv);

    // Tests fix the time; by default the system clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    // Contacts. `fields` gives the values; id, source defaults and times are filled in.
    QString createContact(Contact fields);
    void updateContact(const QString &id, const std::function<void(Contact &)> &patch);
    bool deleteContact(const QString &id);
    QString duplicateContact(const QString &id);
    void setAvatar(const QString &id, const QString &dataUrl);
    bool archiveContact(const QString &id);
    void restoreContact(const QString &id);
    void restoreAll();
    void emptyArchive();
    // Every non-archived contact except colleagues.
    void emptyAddressBook();
    void selectContact(const QString &id);

    // The multiple selection and what acts on it.
    void toggleSelection(const QString &id);
    void selectAll(const QStringList &ids);
    void clearSelection();
    void bulkDelete(const QStringList &ids);
    void bulkArchive(const QStringList &ids);
    void bulkAddToGroup(const QStringList &ids, const QString &groupId);
    void bulkRemoveFromGroup(const QStringList &ids, const QString &groupId);
    void bulkAddTag(const QStringList &ids, const QString &tag);
    void bulkStar(const QStringList &ids, bool starred);

    QString createGroup(const QString &name, const QString &color);
    void renameGroup(const QString &id, const QString &name);
    void deleteGroup(const QString &id);
    QString createCustomField(const QString &label, const QString &type);
    void renameCustomField(const QString &id, const QString &label);
    void deleteCustomField(const QString &id);

    // A view, a quick filter and a group exclude each other.
    QString createSmartFilter(const QString &name, const QList<FilterCondition> &conditions);
    void deleteSmartFilter(const QString &id);
    void setActiveSmartFilter(const QString &id);
    void setFilter(const QString &type);
    void selectGroup(const QString &id);
    void setSortBy(const QString &key);
    void setSortDir(const QString &dir);

    // Returns the number of contacts created.
    int importFromMail(const QList<MailAddress> &addresses);
    // Entries from files: existing e-mails fill empty fields, others create contacts.
    // Their custom fields are keyed by label; a label no field has yet makes a field.
    ImportCounts importContacts(const QList<Contact> &entries);
    // `fields` holds the kept values of the text fields; tags and groups are united, the
    // larger sent count and the first photo kept; dropId is removed.
    void mergeContacts(const QString &keepId, const QString &dropId, const QMap<ContactField, QString> &fields);

protected:
    std::optional<QJsonObject> migrate(const QJsonObject &old, int oldVersion) override;
    void afterRestore() override;

private:
    QString stamp() const;
    void touch(Contact &contact) const;
    std::function<QDateTime()> m_clock;
};

// The addresses Mail collected from the messages sent and received; those without an
// address are left out.
QList<MailAddress> mailAddresses(const mail::MailStore &mail);

} // namespace contacts
