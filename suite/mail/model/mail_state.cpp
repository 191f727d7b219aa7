/*
 * Builds, searches and converts the mailbox state, and upgrades saved states of older versions.
 * fromJson reads the known keys into fields and puts the remaining ones in `extra`; the writing
 * methods start from `extra`, so unknown keys survive a round trip. toJson extends
 * savedJsonWithoutEmails with the messages and the fields that are not saved. The migration works
 * on raw JSON instead of MailState, filling in missing arrays before any record is parsed from
 * them.
 */
#include "mail_state.h"

#include "mail_samples.h"
#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace mail {

namespace {

using L = QLatin1StringView;

} // namespace

MailState MailState::initial()
{
    MailState state;
    state.account = mailsamples::demoAccount();
    state.emails = mailsamples::messages();
    state.labels = mailsamples::defaultLabels();
    return state;
}

// Linear search that returns the first match, or null when no message has the id. The pointer
// leads into `emails`, so it must not be used after messages are added to or removed from that
// list.
const MailMessage *MailState::message(const QString &id) const
{
    for (const MailMessage &m : emails)
        if (m.id == id)
            return &m;
    return nullptr;
}

MailMessage *MailState::message(const QString &id)
{
    for (MailMessage &m : emails)
        if (m.id == id)
            return &m;
    return nullptr;
}

// Starts from `extra` and inserts the known fields over it, so a known field wins if both hold the
// same key. The composer, the last send error, mailSetupChecked and the active mailbox are left
// out here and added by toJson.
QJsonObject MailState::savedJsonWithoutEmails() const
{
    QJsonObject o = extra;
    o.insert(L("account"), account.toJson());
    o.insert(L("selectedFolder"), selectedFolder);
    o.insert(L("selectedEmailId"), mailjson::nullable(selectedEmailId));
    o.insert(L("searchQuery"), searchQuery);
    o.insert(L("searchHistory"), QJsonArray::fromStringList(searchHistory));
    o.insert(L("labels"), json::fromRecords(labels));
    o.insert(L("customFolders"), json::fromRecords(customFolders));
    o.insert(L("rules"), json::fromRecords(rules));
    o.insert(L("contacts"), json::fromRecords(contacts));
    o.insert(L("currentUserId"), mailjson::nullable(currentUserId));
    o.insert(L("mailSetupDone"), mailSetupDone);
    o.insert(L("sharedMailboxes"), json::fromRecords(sharedMailboxes));
    o.insert(L("outbox"), json::fromRecords(outbox));
    return o;
}

QJsonObject MailState::toJson() const
{
    QJsonObject o = savedJsonWithoutEmails();
    o.insert(L("emails"), json::fromRecords(emails));
    o.insert(L("compose"), compose.toJson());
    o.insert(L("lastSendError"), mailjson::nullable(lastSendError));
    o.insert(L("mailSetupChecked"), mailSetupChecked);
    o.insert(L("activeMailboxId"), mailjson::nullable(activeMailboxId));
    return o;
}

MailState MailState::fromJson(const QJsonObject &o)
{
    MailState s;
    s.account = MailAccount::fromJson(o.value(L("account")).toObject());
    s.emails = json::records<MailMessage>(o, L("emails"));
    // The fallback is the struct's own default, so a state without this key opens on the inbox.
    s.selectedFolder = json::text(o, L("selectedFolder"), s.selectedFolder);
    s.selectedEmailId = json::text(o, L("selectedEmailId"));
    s.compose = ComposeState::fromJson(o.value(L("compose")).toObject());
    s.searchQuery = json::text(o, L("searchQuery"));
    s.searchHistory = json::strings(o, L("searchHistory"));
    s.labels = json::records<MailLabel>(o, L("labels"));
    s.customFolders = json::records<MailFolder>(o, L("customFolders"));
    s.rules = json::records<MailRule>(o, L("rules"));
    s.contacts = json::records<MailContact>(o, L("contacts"));
    s.currentUserId = json::text(o, L("currentUserId"));
    s.lastSendError = json::text(o, L("lastSendError"));
    s.mailSetupDone = json::boolean(o, L("mailSetupDone"));
    s.mailSetupChecked = json::boolean(o, L("mailSetupChecked"));
    s.sharedMailboxes = json::records<SharedMailbox>(o, L("sharedMailboxes"));
    s.activeMailboxId = json::text(o, L("activeMailboxId"));
    s.outbox = json::records<OutgoingMessage>(o, L("outbox"));
    // This list must name each key read above or written by toJson. A key such as "compose"
    // missing here would land in `extra` and, through it, in the output of savedJsonWithoutEmails,
    // which is meant to leave it out.
    s.extra = json::without(o, {L("account"), L("emails"), L("selectedFolder"), L("selectedEmailId"), L("compose"),
                                L("searchQuery"), L("searchHistory"), L("labels"), L("customFolders"), L("rules"),
                                L("contacts"), L("currentUserId"), L("lastSendError"), L("mailSetupDone"),
                                L("mailSetupChecked"), L("sharedMailboxes"), L("activeMailboxId"), L("outbox")});
    return s;
}

namespace mailmigration {

namespace {

// toObject() returns a copy, so the changed messages are collected in a new array. Entries that
// are not objects keep their place unchanged.
QJsonArray mapMessages(const QJsonArray &emails, const std::function<void(QJsonObject &)> &change)
{
    QJsonArray next;
    for (const QJsonValue &value : emails) {
        if (!value.isObject()) {
            next.append(value);
            continue;
        }
        QJsonObject message = value.toObject();
        change(message);
        next.append(message);
    }
    return next;
}

// Replaces a missing, null or wrongly typed value with the fallback. An array that is already
// there is kept, even an empty one.
void defaultArray(QJsonObject &object, L key, const QJsonArray &fallback = {})
{
    if (!object.value(key).isArray())
        object.insert(key, fallback);
}

} // namespace

// Runs each step newer than fromVersion, oldest first: a state of version 2 skips the first two
// blocks and goes through the last three. The order matters, since the last step reads the
// mailSetupDone that the one before it may have just written.
QJsonObject migrate(QJsonObject state, int fromVersion)
{
    const L emailsKey("emails");
    // Taken once, before any step. When the messages are absent from the state, no step creates an
    // empty "emails" array in their place.
    const bool hasEmails = state.value(emailsKey).isArray();
    if (fromVersion < 1) {
        if (hasEmails)
            state.insert(emailsKey, mapMessages(json::array(state, emailsKey), [](QJsonObject &m) {
            defaultArray(m, L("labelIds"));
        }));
        defaultArray(state, L("labels"), json::fromRecords(mailsamples::defaultLabels()));
        defaultArray(state, L("customFolders"));
        defaultArray(state, L("rules"));
    }
    if (fromVersion < 2)
        defaultArray(state, L("contacts"));
    if (fromVersion < 3) {
        if (hasEmails)
            state.insert(emailsKey, mapMessages(json::array(state, emailsKey), [](QJsonObject &m) {
            for (const L key : {L("to"), L("cc"), L("bcc"), L("labelIds"), L("attachments")})
                defaultArray(m, key);
        }));
        defaultArray(state, L("searchHistory"));
        defaultArray(state, L("contacts"));
    }
    // Setup counts as done when the account has an address other than the demonstration one.
    // Surrounding spaces and letter case are ignored; an empty address gives false.
    if (fromVersion < 4) {
        const QString address = json::text(state.value(L("account")).toObject(), L("email")).trimmed().toLower();
        state.insert(L("mailSetupDone"), !address.isEmpty() && address != mailsamples::demoAddress());
    }
    // Sample messages are dropped only once a real account is set up. While mailSetupDone is false
    // they stay, as they are the content of the demonstration mailbox.
    if (fromVersion < 5 && hasEmails && json::boolean(state, L("mailSetupDone"))) {
        QJsonArray kept;
        for (const QJsonValue &value : json::array(state, emailsKey))
            if (!mailsamples::isSampleId(value.toObject().value(L("id")).toString()))
                kept.append(value);
        state.insert(emailsKey, kept);
    }
    return state;
}

} // namespace mailmigration

} // namespace mail
