/*
 * Splits written addresses into a name and a lower-case address, and builds the contact list from
 * the messages. The lower-case address is the identity of a contact, so different spellings of one
 * address meet in one entry. collect() gathers and ranks the contacts with parse(), and
 * suggestions() filters such a list without changing its order.
 */
#include "mail_address.h"

#include <QHash>

namespace mail {

namespace mailaddress {

// Brackets count only when the text ends with '>'; otherwise the whole text, in lower case, serves
// as both name and address. Blank text gives two empty strings.
ParsedAddress parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.endsWith(u'>')) {
        const qsizetype open = trimmed.lastIndexOf(u'<');
        if (open >= 0) {
            const QString name = trimmed.left(open).trimmed();
            // The length leaves out both brackets: in "Desk <AB>", 9 characters with '<' at 5, it
            // takes 2 characters from 6 and gives "ab".
            const QString address = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed().toLower();
            // "<address>" alone is a bare address, not a text with brackets in it.
            return {name.isEmpty() ? address : name, address};
        }
    }
    const QString self = trimmed.toLower();
    return {self, self};
}

QString addressOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype open = trimmed.indexOf(u'<');
    // Unlike parse(), this takes the first '<' and accepts text after the '>'. A '>' standing
    // before the '<' is passed over by starting the search behind it.
    const qsizetype close = trimmed.indexOf(u'>', open + 1);
    if (open >= 0 && close > open)
        return trimmed.mid(open + 1, close - open - 1).trimmed().toLower();
    return trimmed.toLower();
}

QString displayName(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype open = trimmed.indexOf(u'<');
    // A '<' at the very start leaves no room for a name, so the address is shown instead.
    if (open > 0) {
        QString name = trimmed.left(open).trimmed();
        // A single quote mark both starts and ends the text; the length test keeps it from being
        // taken for a quoted pair.
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        if (!name.isEmpty())
            return name;
    }
    return addressOf(text);
}

// Works in two passes: the first makes one contact for each address, in order of first appearance,
// and the second counts the recipients of sent messages. The account's own address and empty ones
// get no index entry, so the second pass skips them too.
QList<MailContact> collect(const QList<MailMessage> &messages, const QString &accountAddress)
{
    const QString account = accountAddress.trimmed().toLower();
    QList<MailContact> contacts;
    // Holds positions, not pointers, because appending may move the contacts in memory.
    QHash<QString, qsizetype> indexOf;

    auto meet = [&](const QString &text) {
        const ParsedAddress parsed = parse(text);
        if (parsed.address.isEmpty() || parsed.address == account)
            return;
        const auto found = indexOf.constFind(parsed.address);
        if (found == indexOf.constEnd()) {
            indexOf.insert(parsed.address, contacts.size());
            contacts.append({parsed.address, parsed.name.isEmpty() ? parsed.address : parsed.name, parsed.address, 0, {}});
            return;
        }
        MailContact &contact = contacts[*found];
        // The first real name wins over the bare address: "desk", then "Support <desk>", then
        // "Help <desk>" leaves the name "Support".
        if (parsed.name != parsed.address && contact.name == contact.email)
            contact.name = parsed.name;
    };
    for (const MailMessage &message : messages) {
        meet(message.from);
        for (const QStringList *list : {&message.to, &message.cc, &message.bcc})
            for (const QString &text : *list)
                meet(text);
    }
    for (const MailMessage &message : messages) {
        if (message.folder != QLatin1String("sent"))
            continue;
        for (const QStringList *list : {&message.to, &message.cc, &message.bcc}) {
            for (const QString &text : *list) {
                const auto found = indexOf.constFind(parse(text).address);
                if (found != indexOf.constEnd())
                    ++contacts[*found].sentCount;
            }
        }
    }
    // Sorting comes last because it makes the positions in indexOf stale. Being stable, it leaves
    // contacts with equal counts in order of first appearance.
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const MailContact &a, const MailContact &b) { return a.sentCount > b.sentCount; });
    return contacts;
}

QList<MailContact> suggestions(const QList<MailContact> &contacts, const QString &query, int limit)
{
    QList<MailContact> found;
    const QString needle = query.trimmed();
    // Every text contains the empty string, so without this test a blank query would match all
    // contacts.
    if (needle.isEmpty())
        return found;
    for (const MailContact &contact : contacts) {
        if (contact.name.contains(needle, Qt::CaseInsensitive) || contact.email.contains(needle, Qt::CaseInsensitive)) {
            found.append(contact);
            if (found.size() == limit)
                break;
        }
    }
    return found;
}

} // namespace mailaddress

} // namespace mail
