// Labels, custom folders, rules and the collected addresses.
#include "mail_address.h"
#include "mail_folders.h"
#include "mail_rules.h"
#include "mail_store.h"

namespace mail {

// The new label gets a fresh id and a trimmed name. It is returned as stored, so the caller can
// use the id straight away.
MailLabel MailStore::createLabel(const QString &name, const QString &color)
{
    const MailLabel label{mailjson::newId(), name.trimmed(), color, {}};
    update([&](MailState &state) { state.labels.append(label); });
    return label;
}

void MailStore::updateLabel(const QString &id, const QString &name, const QString &color)
{
    // A blank name or an empty colour leaves that field as it was, so a caller can change one
    // without knowing the other. An id that matches no label changes none of them.
    update([&](MailState &state) {
        for (MailLabel &label : state.labels) {
            if (label.id != id)
                continue;
            if (!name.trimmed().isEmpty())
                label.name = name.trimmed();
            if (!color.isEmpty())
                label.color = color;
        }
    });
}

void MailStore::deleteLabel(const QString &id)
{
    // The label, its id on the messages and the rules that point to it go in a single update, so
    // no message keeps an id that has no label behind it.
    update([&](MailState &state) {
        state.labels.removeIf([&](const MailLabel &label) { return label.id == id; });
        for (MailMessage &m : state.emails)
            m.labelIds.removeAll(id);
        mailrules::forgetTarget(state.rules, QLatin1StringView("label"), id);
    });
}

MailFolder MailStore::createCustomFolder(const QString &name)
{
    const MailFolder folder{mailjson::newId(), name.trimmed(), {}};
    update([&](MailState &state) { state.customFolders.append(folder); });
    return folder;
}

void MailStore::deleteCustomFolder(const QString &id)
{
    // Messages, rules and views rely on the built-in folders. Snoozed and scheduled are tested by
    // name beside the system check, so none of them can be removed here.
    if (mailfolders::isSystemFolder(id) || id == mailfolders::snoozed || id == mailfolders::scheduled)
        return;
    update([&](MailState &state) {
        state.customFolders.removeIf([&](const MailFolder &folder) { return folder.id == id; });
        for (MailMessage &m : state.emails)
            if (m.folder == id)
                m.folder = mailfolders::inbox;
        // Without this the view would stay on a folder that is gone from the list. The messages
        // moved above land in the same inbox.
        if (state.selectedFolder == id)
            state.selectedFolder = mailfolders::inbox;
        // A rule must never file mail into a folder that no view shows.
        mailrules::forgetTarget(state.rules, QLatin1StringView("move"), id);
    });
}

MailRule MailStore::createRule(MailRule rule)
{
    // An id set by the caller is overwritten, so a rule copied from another one never shares its
    // id.
    rule.id = mailjson::newId();
    update([&](MailState &state) { state.rules.append(rule); });
    return rule;
}

void MailStore::deleteRule(const QString &id)
{
    update([&](MailState &state) { state.rules.removeIf([&](const MailRule &rule) { return rule.id == id; }); });
}

void MailStore::toggleRule(const QString &id)
{
    update([&](MailState &state) {
        for (MailRule &rule : state.rules)
            if (rule.id == id)
                rule.enabled = !rule.enabled;
    });
}

void MailStore::syncContacts()
{
    // The list is replaced by what the current messages yield, not added to, so an earlier entry
    // that is not collected again disappears.
    update([](MailState &state) { state.contacts = mailaddress::collect(state.emails, state.account.email); });
}

} // namespace mail
