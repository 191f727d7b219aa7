/*
 * Converts mail records to and from JSON objects. Most records carry an extra object with the
 * fields their fromJson did not recognise; toJson starts from it and writes its own fields over
 * it, so unknown data survives a read and a write. This relies on each name written also being in
 * the known names that fromJson checks. Composer states have no such store and drop what they do
 * not know.
 */
#include "mail_records.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QUuid>

namespace mail {

namespace mailjson {

// An empty text becomes an explicit null, so the key is present either way.
QJsonValue nullable(const QString &text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

} // namespace mailjson

namespace {

using L = QLatin1StringView;

// The fields of object not named in known; cheap when the record holds only known fields.
QJsonObject unknownFields(const QJsonObject &object, std::initializer_list<L> known)
{
    int present = 0;
    for (const L key : known)
        present += object.contains(key) ? 1 : 0;
    // Names are unique in a JSON object, so equal counts mean that nothing is unknown and no copy
    // is needed. A folder with id, name and one more field gives 2 against 3, and the third is
    // returned. A name listed twice in known would count twice and could hide an unknown field.
    if (present == object.size())
        return {};
    return json::without(object, known);
}

} // namespace

QJsonObject MailAttachment::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    o.insert(L("size"), double(size));
    o.insert(L("type"), type);
    // A null text leaves the key out; an empty text that is not null is still written.
    if (!data.isNull())
        o.insert(L("data"), data);
    return o;
}

MailAttachment MailAttachment::fromJson(const QJsonObject &o)
{
    MailAttachment a;
    a.id = json::text(o, L("id"));
    a.name = json::text(o, L("name"));
    a.size = json::wholeNumber(o, L("size"), 0, kMaxAttachmentSize);
    a.type = json::text(o, L("type"), a.type);
    // data stays null unless the value is a string, which lets toJson leave the key out again.
    const QJsonValue data = o.value(L("data"));
    if (data.isString())
        a.data = data.toString();
    a.extra = unknownFields(o, {L("id"), L("name"), L("size"), L("type"), L("data")});
    return a;
}

// Fourteen fields are always written, the last three only when set. mailreader knows just these
// names, so a message with anything in extra takes its slower path when read back.
QJsonObject MailMessage::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("threadId"), threadId);
    o.insert(L("from"), from);
    o.insert(L("to"), QJsonArray::fromStringList(to));
    o.insert(L("cc"), QJsonArray::fromStringList(cc));
    o.insert(L("bcc"), QJsonArray::fromStringList(bcc));
    o.insert(L("subject"), subject);
    o.insert(L("body"), body);
    o.insert(L("date"), date);
    o.insert(L("read"), read);
    o.insert(L("starred"), starred);
    o.insert(L("folder"), folder);
    o.insert(L("attachments"), json::fromRecords(attachments));
    o.insert(L("labelIds"), QJsonArray::fromStringList(labelIds));
    if (!snoozedUntil.isEmpty())
        o.insert(L("snoozedUntil"), snoozedUntil);
    if (!scheduledFor.isEmpty())
        o.insert(L("scheduledFor"), scheduledFor);
    if (!mailboxId.isEmpty())
        o.insert(L("mailboxId"), mailboxId);
    return o;
}

MailMessage MailMessage::fromJson(const QJsonObject &o)
{
    // Read once per message of a large mailbox: each field is looked up once, and the
    // unknown fields are gathered only when some field went unrecognised.
    MailMessage m;
    // Each name must go through field() only once: a second lookup would count it twice and could
    // mask an unknown field, which would then be lost.
    int known = 0;
    auto field = [&](L key) {
        const QJsonValue value = o.value(key);
        if (!value.isUndefined())
            ++known;
        return value;
    };
    auto text = [&](L key, QString &into) {
        // A value of the wrong kind still counts as known but leaves the default in place.
        const QJsonValue value = field(key);
        if (value.isString())
            into = value.toString();
    };
    auto list = [&](L key, QStringList &into) {
        const QJsonValue value = field(key);
        if (!value.isArray())
            return;
        const QJsonArray array = value.toArray();
        if (array.isEmpty())
            return;
        into.reserve(array.size());
        for (const QJsonValue &item : array)
            if (item.isString())
                into.append(item.toString());
    };
    text(L("id"), m.id);
    text(L("threadId"), m.threadId);
    // Needs both ids to have been read. A message without a thread forms a thread of its own.
    if (m.threadId.isEmpty())
        m.threadId = m.id;
    text(L("from"), m.from);
    list(L("to"), m.to);
    list(L("cc"), m.cc);
    list(L("bcc"), m.bcc);
    text(L("subject"), m.subject);
    text(L("body"), m.body);
    text(L("date"), m.date);
    m.read = field(L("read")).toBool(false);
    m.starred = field(L("starred")).toBool(false);
    text(L("folder"), m.folder);
    const QJsonValue attachments = field(L("attachments"));
    if (attachments.isArray() && !attachments.toArray().isEmpty())
        m.attachments = json::records<MailAttachment>(o, L("attachments"));
    list(L("labelIds"), m.labelIds);
    text(L("snoozedUntil"), m.snoozedUntil);
    text(L("scheduledFor"), m.scheduledFor);
    text(L("mailboxId"), m.mailboxId);
    // With 14 known fields and one unknown, 14 differs from 15 and extra gets that one. The names
    // must match the lookups above: if snoozedUntil were missing here it would stay in extra, and
    // toJson would write the old time back after the snooze was cleared.
    if (known != o.size())
        m.extra = json::without(o, {L("id"), L("threadId"), L("from"), L("to"), L("cc"), L("bcc"), L("subject"),
                                    L("body"), L("date"), L("read"), L("starred"), L("folder"), L("attachments"),
                                    L("labelIds"), L("snoozedUntil"), L("scheduledFor"), L("mailboxId")});
    return m;
}

QJsonObject MailLabel::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    o.insert(L("color"), color);
    return o;
}

MailLabel MailLabel::fromJson(const QJsonObject &o)
{
    // The values fill the members by position, so they must follow the order of declaration, here
    // and in the other records built this way.
    return {json::text(o, L("id")), json::text(o, L("name")), json::text(o, L("color")),
            unknownFields(o, {L("id"), L("name"), L("color")})};
}

QJsonObject MailFolder::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    return o;
}

MailFolder MailFolder::fromJson(const QJsonObject &o)
{
    return {json::text(o, L("id")), json::text(o, L("name")), unknownFields(o, {L("id"), L("name")})};
}

// The flat members field, op and value are stored as a nested condition object, with op under the
// name operator.
QJsonObject MailRule::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    o.insert(L("enabled"), enabled);
    o.insert(L("condition"), QJsonObject{{L("field"), field}, {L("operator"), op}, {L("value"), value}});
    QJsonArray list;
    for (const MailRuleAction &action : actions)
        list.append(QJsonObject{{L("type"), action.type}, {L("payload"), action.payload}});
    o.insert(L("actions"), list);
    return o;
}

MailRule MailRule::fromJson(const QJsonObject &o)
{
    MailRule r;
    r.id = json::text(o, L("id"));
    r.name = json::text(o, L("name"));
    r.enabled = json::boolean(o, L("enabled"), true);
    // toObject gives an empty object when the condition is missing or of another kind, so the
    // reads below still work on it.
    const QJsonObject condition = o.value(L("condition")).toObject();
    r.field = json::text(condition, L("field"), r.field);
    r.op = json::text(condition, L("operator"), r.op);
    r.value = json::text(condition, L("value"));
    for (const QJsonValue &item : json::array(o, L("actions"))) {
        const QJsonObject action = item.toObject();
        r.actions.append({json::text(action, L("type")), json::text(action, L("payload"))});
    }
    r.extra = unknownFields(o, {L("id"), L("name"), L("enabled"), L("condition"), L("actions")});
    return r;
}

QJsonObject MailContact::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    o.insert(L("email"), email);
    o.insert(L("sentCount"), sentCount);
    return o;
}

MailContact MailContact::fromJson(const QJsonObject &o)
{
    return {json::text(o, L("id")), json::text(o, L("name")), json::text(o, L("email")),
            json::integer(o, L("sentCount")), unknownFields(o, {L("id"), L("name"), L("email"), L("sentCount")})};
}

QJsonObject MailAccount::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("email"), email);
    o.insert(L("name"), name);
    return o;
}

MailAccount MailAccount::fromJson(const QJsonObject &o)
{
    return {json::text(o, L("email")), json::text(o, L("name")), unknownFields(o, {L("email"), L("name")})};
}

QJsonObject SharedMailbox::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("displayName"), displayName);
    o.insert(L("email"), email);
    o.insert(L("color"), color);
    o.insert(L("canSend"), canSend);
    return o;
}

SharedMailbox SharedMailbox::fromJson(const QJsonObject &o)
{
    return {json::text(o, L("id")), json::text(o, L("displayName")), json::text(o, L("email")),
            json::text(o, L("color")), json::boolean(o, L("canSend")),
            unknownFields(o, {L("id"), L("displayName"), L("email"), L("color"), L("canSend")})};
}

QJsonObject ComposeState::toJson() const
{
    QJsonObject o;
    o.insert(L("open"), open);
    o.insert(L("to"), QJsonArray::fromStringList(to));
    o.insert(L("cc"), QJsonArray::fromStringList(cc));
    o.insert(L("bcc"), QJsonArray::fromStringList(bcc));
    o.insert(L("subject"), subject);
    o.insert(L("body"), body);
    o.insert(L("replyToId"), mailjson::nullable(replyToId));
    o.insert(L("draftId"), mailjson::nullable(draftId));
    // The key is left out when nothing is attached, unlike the address lists, which are written
    // even when empty.
    if (!attachments.isEmpty())
        o.insert(L("attachments"), json::fromRecords(attachments));
    return o;
}

ComposeState ComposeState::fromJson(const QJsonObject &o)
{
    ComposeState c;
    c.open = json::boolean(o, L("open"));
    c.to = json::strings(o, L("to"));
    c.cc = json::strings(o, L("cc"));
    c.bcc = json::strings(o, L("bcc"));
    c.subject = json::text(o, L("subject"));
    c.body = json::text(o, L("body"));
    c.replyToId = json::text(o, L("replyToId"));
    c.draftId = json::text(o, L("draftId"));
    c.attachments = json::records<MailAttachment>(o, L("attachments"));
    return c;
}

QJsonObject OutgoingMessage::toJson() const
{
    // The composer fields share one flat object with id and queuedAt, which works because no
    // composer field has either name. open is taken out and so is not stored with a queued
    // message.
    QJsonObject o = message.toJson();
    o.remove(L("open"));
    o.insert(L("id"), id);
    o.insert(L("queuedAt"), queuedAt);
    return o;
}

OutgoingMessage OutgoingMessage::fromJson(const QJsonObject &o)
{
    // ComposeState reads its fields from the same object and ignores id and queuedAt.
    return {json::text(o, L("id")), json::text(o, L("queuedAt")), ComposeState::fromJson(o)};
}

} // namespace mail
