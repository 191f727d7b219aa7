/*
 * Holds the mail settings, converts them to and from JSON and changes them through a store. Values
 * outside the permitted choices are repaired by normalise, which runs at the end of fromJson and
 * after changes made with set; the other setters call update directly because they touch fields
 * that normalise leaves alone, or keep its rule themselves. migrate reshapes the JSON of an older
 * saved state. Setters read m_state to check input or build ids, and write only inside the
 * function given to update.
 */
#include "mail_settings.h"

#include "suite/common/json_fields.h"

#include <QDateTime>
#include <QJsonArray>

namespace mail {

namespace {

using L = QLatin1StringView;

// Shared by toJson and migrate, so a migrated signature has the same shape as a saved one.
QJsonObject signatureJson(const MailSignature &s)
{
    return {{L("id"), s.id}, {L("name"), s.name}, {L("html"), s.html}, {L("enabled"), s.enabled}};
}

QString choice(const QString &value, std::initializer_list<const char *> allowed, const QString &fallback)
{
    for (const char *option : allowed)
        if (value == QLatin1String(option))
            return value;
    return fallback;
}

// Unlisted numbers go to the fallback, not the nearest choice: an undo delay of 12 becomes 5, not
// 10.
int numberChoice(int value, std::initializer_list<int> allowed, int fallback)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value : fallback;
}

// The keys that toJson writes and fromJson reads; fromJson takes them out to leave the unknown
// ones in extra. A new setting needs its key here too, or a copy of it also stays in extra.
const std::initializer_list<L> knownKeys = {
    L("signatureEnabled"), L("signature"), L("signatures"), L("signaturePosition"), L("sidebarWidth"),
    L("listWidth"), L("density"), L("splitView"), L("defaultReply"), L("shortcutsEnabled"), L("undoSendDelay"),
    L("autoMarkReadDelay"), L("confirmBeforeDelete"), L("showEmailPreview"), L("previewLines"),
    L("groupByThread"), L("showAvatars"), L("showAttachmentIcons"), L("markReadOnOpen"), L("emailsPerPage"),
    L("keybindingOverrides"), L("displayName"), L("replyToEmail"), L("aliases"), L("vacationResponder"),
    L("notifyNewMessage"), L("notifySound"), L("notifyOnlyImportant"), L("notifyDesktop"), L("blockedSenders"),
};

} // namespace

QString MailSettings::defaultSignature()
{
    return QStringLiteral("<p>--<br>Cordialement,<br><strong>Utilisateur Nimbeo</strong><br>demo@nimbeo.example</p>");
}

// The first enabled signature wins, even when its html is empty; the single signature field serves
// only when none is enabled. signatureEnabled is not consulted here.
QString MailSettings::activeSignature() const
{
    for (const MailSignature &s : signatures)
        if (s.enabled)
            return s.html;
    return signature;
}

// Brings loaded or edited values back within their rules. Widths are clamped to the nearest limit,
// so a sidebar of 500 becomes 320, while fixed choices fall back to a default. Running it twice
// changes nothing more.
void MailSettings::normalise()
{
    sidebarWidth = std::clamp(sidebarWidth, 160, 320);
    listWidth = std::clamp(listWidth, 260, 480);
    signaturePosition = choice(signaturePosition, {"top", "bottom"}, QStringLiteral("bottom"));
    density = choice(density, {"compact", "comfortable", "spacious"}, QStringLiteral("comfortable"));
    splitView = choice(splitView, {"columns", "bottom", "list-only"}, QStringLiteral("columns"));
    defaultReply = choice(defaultReply, {"reply", "reply-all"}, QStringLiteral("reply"));
    autoMarkReadDelay = choice(autoMarkReadDelay, {"immediately", "3s", "never"}, QStringLiteral("immediately"));
    undoSendDelay = numberChoice(undoSendDelay, {0, 5, 10, 30}, 5);
    previewLines = numberChoice(previewLines, {1, 2, 3}, 2);
    emailsPerPage = numberChoice(emailsPerPage, {25, 50, 100}, 50);
    QStringList unique;
    // The list is kept trimmed, in lower case and without duplicates, in order of first
    // occurrence; addBlockedSender and removeBlockedSender compare against that form.
    for (const QString &address : std::as_const(blockedSenders)) {
        const QString lower = address.trimmed().toLower();
        if (!lower.isEmpty() && !unique.contains(lower))
            unique.append(lower);
    }
    blockedSenders = unique;
}

QJsonObject MailSettings::toJson() const
{
    // Starting from the unknown fields lets the inserts below replace a key of the same name, so a
    // known setting wins.
    QJsonObject o = extra;
    o.insert(L("signatureEnabled"), signatureEnabled);
    o.insert(L("signature"), signature);
    QJsonArray sigs;
    for (const MailSignature &s : signatures)
        sigs.append(signatureJson(s));
    o.insert(L("signatures"), sigs);
    o.insert(L("signaturePosition"), signaturePosition);
    o.insert(L("sidebarWidth"), sidebarWidth);
    o.insert(L("listWidth"), listWidth);
    o.insert(L("density"), density);
    o.insert(L("splitView"), splitView);
    o.insert(L("defaultReply"), defaultReply);
    o.insert(L("shortcutsEnabled"), shortcutsEnabled);
    o.insert(L("undoSendDelay"), undoSendDelay);
    o.insert(L("autoMarkReadDelay"), autoMarkReadDelay);
    o.insert(L("confirmBeforeDelete"), confirmBeforeDelete);
    o.insert(L("showEmailPreview"), showEmailPreview);
    o.insert(L("previewLines"), previewLines);
    o.insert(L("groupByThread"), groupByThread);
    o.insert(L("showAvatars"), showAvatars);
    o.insert(L("showAttachmentIcons"), showAttachmentIcons);
    o.insert(L("markReadOnOpen"), markReadOnOpen);
    o.insert(L("emailsPerPage"), emailsPerPage);
    QJsonObject keys;
    for (auto it = keybindingOverrides.cbegin(); it != keybindingOverrides.cend(); ++it)
        keys.insert(it.key(), it.value());
    o.insert(L("keybindingOverrides"), keys);
    o.insert(L("displayName"), displayName);
    o.insert(L("replyToEmail"), replyToEmail);
    QJsonArray aliasList;
    for (const MailAlias &a : aliases)
        aliasList.append(QJsonObject{{L("id"), a.id}, {L("email"), a.email}, {L("label"), a.label},
                                     {L("isDefault"), a.isDefault}});
    o.insert(L("aliases"), aliasList);
    o.insert(L("vacationResponder"),
             QJsonObject{{L("enabled"), vacationResponder.enabled}, {L("startDate"), vacationResponder.startDate},
                         {L("endDate"), vacationResponder.endDate}, {L("subject"), vacationResponder.subject},
                         {L("body"), vacationResponder.body}});
    o.insert(L("notifyNewMessage"), notifyNewMessage);
    o.insert(L("notifySound"), notifySound);
    o.insert(L("notifyOnlyImportant"), notifyOnlyImportant);
    o.insert(L("notifyDesktop"), notifyDesktop);
    QJsonArray blocked;
    for (const QString &address : blockedSenders)
        blocked.append(address);
    o.insert(L("blockedSenders"), blocked);
    return o;
}

MailSettings MailSettings::fromJson(const QJsonObject &o)
{
    // Begins with the defaults and passes a field's current value as the fallback, so a setting
    // missing from the JSON can keep its default.
    MailSettings s;
    s.signatureEnabled = json::boolean(o, L("signatureEnabled"), s.signatureEnabled);
    s.signature = json::text(o, L("signature"), s.signature);
    // Only a stored array replaces the default signatures: an empty one gives an empty list,
    // whereas a missing or wrongly typed one leaves the defaults.
    if (o.value(L("signatures")).isArray()) {
        s.signatures.clear();
        for (const QJsonValue &v : json::array(o, L("signatures"))) {
            const QJsonObject sig = v.toObject();
            s.signatures.append({json::text(sig, L("id")), json::text(sig, L("name")), json::text(sig, L("html")),
                                 json::boolean(sig, L("enabled"))});
        }
    }
    s.signaturePosition = json::text(o, L("signaturePosition"), s.signaturePosition);
    s.sidebarWidth = json::integer(o, L("sidebarWidth"), s.sidebarWidth);
    s.listWidth = json::integer(o, L("listWidth"), s.listWidth);
    s.density = json::text(o, L("density"), s.density);
    s.splitView = json::text(o, L("splitView"), s.splitView);
    s.defaultReply = json::text(o, L("defaultReply"), s.defaultReply);
    s.shortcutsEnabled = json::boolean(o, L("shortcutsEnabled"), s.shortcutsEnabled);
    s.undoSendDelay = json::integer(o, L("undoSendDelay"), s.undoSendDelay);
    s.autoMarkReadDelay = json::text(o, L("autoMarkReadDelay"), s.autoMarkReadDelay);
    s.confirmBeforeDelete = json::boolean(o, L("confirmBeforeDelete"), s.confirmBeforeDelete);
    s.showEmailPreview = json::boolean(o, L("showEmailPreview"), s.showEmailPreview);
    s.previewLines = json::integer(o, L("previewLines"), s.previewLines);
    s.groupByThread = json::boolean(o, L("groupByThread"), s.groupByThread);
    s.showAvatars = json::boolean(o, L("showAvatars"), s.showAvatars);
    s.showAttachmentIcons = json::boolean(o, L("showAttachmentIcons"), s.showAttachmentIcons);
    s.markReadOnOpen = json::boolean(o, L("markReadOnOpen"), s.markReadOnOpen);
    s.emailsPerPage = json::integer(o, L("emailsPerPage"), s.emailsPerPage);
    const QJsonObject keys = o.value(L("keybindingOverrides")).toObject();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        if (it.value().isString())
            s.keybindingOverrides.insert(it.key(), it.value().toString());
    s.displayName = json::text(o, L("displayName"));
    s.replyToEmail = json::text(o, L("replyToEmail"));
    for (const QJsonValue &v : json::array(o, L("aliases"))) {
        const QJsonObject a = v.toObject();
        s.aliases.append({json::text(a, L("id")), json::text(a, L("email")), json::text(a, L("label")),
                          json::boolean(a, L("isDefault"))});
    }
    const QJsonObject vacation = o.value(L("vacationResponder")).toObject();
    s.vacationResponder = {json::boolean(vacation, L("enabled")), json::text(vacation, L("startDate")),
                           json::text(vacation, L("endDate")), json::text(vacation, L("subject")),
                           json::text(vacation, L("body"))};
    s.notifyNewMessage = json::boolean(o, L("notifyNewMessage"), s.notifyNewMessage);
    s.notifySound = json::boolean(o, L("notifySound"), s.notifySound);
    s.notifyOnlyImportant = json::boolean(o, L("notifyOnlyImportant"), s.notifyOnlyImportant);
    s.notifyDesktop = json::boolean(o, L("notifyDesktop"), s.notifyDesktop);
    for (const QJsonValue &v : json::array(o, L("blockedSenders")))
        if (v.isString())
            s.blockedSenders.append(v.toString());
    s.extra = json::without(o, knownKeys);
    // Last, once all fields are read, since stored numbers and choices may be out of range.
    s.normalise();
    return s;
}

MailSettingsStore::MailSettingsStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-mail-settings"), 2, kv)
{
}

// Turns the single signature of version 1 into a list of one, carrying over its on or off state. A
// state that already has an array passes through unchanged, and the old signature key stays in
// place, as activeSignature falls back to it.
std::optional<QJsonObject> MailSettingsStore::migrate(const QJsonObject &saved, int version)
{
    QJsonObject next = saved;
    if (version < 2 && !next.value(L("signatures")).isArray()) {
        const QString html = json::text(saved, L("signature"), MailSettings::defaultSignature());
        next.insert(L("signatures"), QJsonArray{signatureJson({QStringLiteral("sig-default"), QStringLiteral("Principale"),
                                                               html, json::boolean(saved, L("signatureEnabled"))})});
    }
    // Fields a version-1 store lacks take their defaults when the saved state is merged.
    return next;
}

// normalise runs inside the same update as the change, so a caller may pass any width or choice
// and the stored one is still in range.
void MailSettingsStore::set(const std::function<void(MailSettings &)> &change)
{
    update([&](MailSettings &s) {
        change(s);
        s.normalise();
    });
}

// Goes through set for the clamping: 100 is stored as 160.
void MailSettingsStore::setSidebarWidth(int width)
{
    set([width](MailSettings &s) { s.sidebarWidth = width; });
}

void MailSettingsStore::setListWidth(int width)
{
    set([width](MailSettings &s) { s.listWidth = width; });
}

// Builds an id from the current time in milliseconds and steps forward while it is taken. Two
// signatures added in the same millisecond, say 1000, become sig-1000 and sig-1001. Uniqueness
// holds only against taken, so the caller must collect the existing ids first.
QString MailSettingsStore::timedId(const char *prefix, const QStringList &taken) const
{
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    QString id;
    do
        id = QLatin1String(prefix) + QString::number(ms++);
    while (taken.contains(id));
    return id;
}

// The new signature is empty and disabled, so activeSignature gives the same result until it is
// enabled. The copy returned carries the new id for later updateSignature or deleteSignature
// calls.
MailSignature MailSettingsStore::addSignature(const QString &name)
{
    QStringList taken;
    for (const MailSignature &s : m_state.signatures)
        taken.append(s.id);
    const MailSignature signature{timedId("sig-", taken), name.trimmed(), QString(), false};
    update([&](MailSettings &s) { s.signatures.append(signature); });
    return signature;
}

void MailSettingsStore::updateSignature(const QString &id, const std::function<void(MailSignature &)> &change)
{
    update([&](MailSettings &s) {
        for (MailSignature &signature : s.signatures) {
            if (signature.id == id) {
                change(signature);
                // Puts the id back in case change altered it, since it is the key by which the
                // other methods find the signature.
                signature.id = id;
            }
        }
    });
}

bool MailSettingsStore::deleteSignature(const QString &id)
{
    const auto found = std::find_if(m_state.signatures.cbegin(), m_state.signatures.cend(),
                                    [&](const MailSignature &s) { return s.id == id; });
    // Refuses an unknown id and the last remaining signature before update is called, so a false
    // result means nothing changed.
    if (found == m_state.signatures.cend() || m_state.signatures.size() <= 1)
        return false;
    update([&](MailSettings &s) { s.signatures.removeIf([&](const MailSignature &sig) { return sig.id == id; }); });
    return true;
}

MailAlias MailSettingsStore::addAlias(const QString &email, const QString &label)
{
    QStringList taken;
    for (const MailAlias &a : m_state.aliases)
        taken.append(a.id);
    // The first alias becomes the default, as the list was empty before it; one added to a
    // non-empty list does not until setDefaultAlias picks it.
    const MailAlias alias{timedId("alias-", taken), email.trimmed(), label.trimmed(), m_state.aliases.isEmpty()};
    update([&](MailSettings &s) { s.aliases.append(alias); });
    return alias;
}

void MailSettingsStore::removeAlias(const QString &id)
{
    update([&](MailSettings &s) { s.aliases.removeIf([&](const MailAlias &a) { return a.id == id; }); });
}

void MailSettingsStore::setDefaultAlias(const QString &id)
{
    update([&](MailSettings &s) {
        // One pass sets the chosen alias and clears the others, so a former default does not
        // remain. An unknown id leaves none.
        for (MailAlias &a : s.aliases)
            a.isDefault = a.id == id;
    });
}

// The change is stored as made: normalise has no rule for the responder, so dates and text are not
// checked here.
void MailSettingsStore::setVacationResponder(const std::function<void(VacationResponder &)> &change)
{
    update([&](MailSettings &s) { change(s.vacationResponder); });
}

// An earlier key for the same action is replaced and other overrides stay;
// resetKeybindingOverrides is what removes them.
void MailSettingsStore::setKeybindingOverride(const QString &action, const QString &key)
{
    update([&](MailSettings &s) { s.keybindingOverrides.insert(action, key); });
}

void MailSettingsStore::resetKeybindingOverrides()
{
    update([](MailSettings &s) { s.keybindingOverrides.clear(); });
}

void MailSettingsStore::addBlockedSender(const QString &address)
{
    // Put in the form that normalise keeps, so the contains test also catches an address typed in
    // another case.
    const QString lower = address.trimmed().toLower();
    if (lower.isEmpty() || m_state.blockedSenders.contains(lower))
        return;
    update([&](MailSettings &s) { s.blockedSenders.append(lower); });
}

void MailSettingsStore::removeBlockedSender(const QString &address)
{
    // The stored entries are trimmed and in lower case, so the argument must be too, or removeAll
    // would miss an address typed with a capital letter.
    const QString lower = address.trimmed().toLower();
    update([&](MailSettings &s) { s.blockedSenders.removeAll(lower); });
}

} // namespace mail
