#include "mail_state.h"

#include "mail_samples.h"
#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace {

using L = QLatin1StringView;

template <class Record>
QJsonArray toArray(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

template <class Record>
QList<Record> fromArray(const QJsonValue &value)
{
    QList<Record> records;
    const QJsonArray array = value.toArray();
    records.reserve(array.size());
    for (const QJsonValue &item : array)
        if (item.isObject())
            records.append(Record::fromJson(item.toObject()));
    return records;
}

QJsonArray stringArray(const QStringList &list)
{
    QJsonArray array;
    for (const QString &text : list)
        array.append(text);
    return array;
}

} // namespace

MailState MailState::initial()
{
    MailState state;
    state.account = mailsamples::demoAccount();
    state.emails = mailsamples::messages();
    state.labels = mailsamples::defaultLabels();
    return state;
}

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

QJsonObject MailState::savedJsonWithoutEmails() const
{
    QJsonObject o = extra;
    o.insert(L("account"), account.toJson());
    o.insert(L("selectedFolder"), selectedFolder);
    o.insert(L("selectedEmailId"), mailjson::nullable(selectedEmailId));
    o.insert(L("searchQuery"), searchQuery);
    o.insert(L("searchHistory"), stringArray(searchHistory));
    o.insert(L("labels"), toArray(labels));
    o.insert(L("customFolders"), toArray(customFolders));
    o.insert(L("rules"), toArray(rules));
    o.insert(L("contacts"), toArray(contacts));
    o.insert(L("currentUserId"), mailjson::nullable(currentUserId));
    o.insert(L("mailSetupDone"), mailSetupDone);
    o.insert(L("sharedMailboxes"), toArray(sharedMailboxes));
    o.insert(L("outbox"), toArray(outbox));
    return o;
}

QJsonObject MailState::toJson() const
{
    QJsonObject o = savedJsonWithoutEmails();
    o.insert(L("emails"), toArray(emails));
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
    s.emails = fromArray<MailMessage>(o.value(L("emails")));
    s.selectedFolder = json::text(o, L("selectedFolder"), s.selectedFolder);
    s.selectedEmailId = json::text(o, L("selectedEmailId"));
    s.compose = ComposeState::fromJson(o.value(L("compose")).toObject());
    s.searchQuery = json::text(o, L("searchQuery"));
    s.searchHistory = json::strings(o, L("searchHistory"));
    s.labels = fromArray<MailLabel>(o.value(L("labels")));
    s.customFolders = fromArray<MailFolder>(o.value(L("customFolders")));
    s.rules = fromArray<MailRule>(o.value(L("rules")));
    s.contacts = fromArray<MailContact>(o.value(L("contacts")));
    s.currentUserId = json::text(o, L("currentUserId"));
    s.lastSendError = json::text(o, L("lastSendError"));
    s.mailSetupDone = json::boolean(o, L("mailSetupDone"));
    s.mailSetupChecked = json::boolean(o, L("mailSetupChecked"));
    s.sharedMailboxes = fromArray<SharedMailbox>(o.value(L("sharedMailboxes")));
    s.activeMailboxId = json::text(o, L("activeMailboxId"));
    s.outbox = fromArray<OutgoingMessage>(o.value(L("outbox")));
    s.extra = json::without(o, {L("account"), L("emails"), L("selectedFolder"), L("selectedEmailId"), L("compose"),
                                L("searchQuery"), L("searchHistory"), L("labels"), L("customFolders"), L("rules"),
                                L("contacts"), L("currentUserId"), L("lastSendError"), L("mailSetupDone"),
                                L("mailSetupChecked"), L("sharedMailboxes"), L("activeMailboxId"), L("outbox")});
    return s;
}

namespace mailmigration {

namespace {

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

void defaultArray(QJsonObject &object, L key, const QJsonArray &fallback = {})
{
    if (!object.value(key).isArray())
        object.insert(key, fallback);
}

} // namespace

QJsonObject migrate(QJsonObject state, int fromVersion)
{
    const L emailsKey("emails");
    const bool hasEmails = state.value(emailsKey).isArray();
    if (fromVersion < 1) {
        if (hasEmails)
            state.insert(emailsKey, mapMessages(json::array(state, emailsKey), [](QJsonObject &m) {
            defaultArray(m, L("labelIds"));
        }));
        defaultArray(state, L("labels"), toArray(mailsamples::defaultLabels()));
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
    if (fromVersion < 4) {
        const QString address = json::text(state.value(L("account")).toObject(), L("email")).trimmed().toLower();
        state.insert(L("mailSetupDone"), !address.isEmpty() && address != mailsamples::demoAddress());
    }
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
