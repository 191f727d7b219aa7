#pragma once
// Addresses as people write them: "Name <address>" or a bare address.
#include "mail_records.h"

namespace mail {

struct ParsedAddress
{
    QString name;    // trimmed; the address itself for a bare address
    QString address; // trimmed, lower case
};

namespace mailaddress {

ParsedAddress parse(const QString &text);
// The part in angle brackets, or the whole trimmed text, in lower case.
QString addressOf(const QString &text);
// The display name of a sender or recipient.
QString displayName(const QString &text);

// Every party of the messages except the account, most written-to first.
QList<MailContact> collect(const QList<MailMessage> &messages, const QString &accountAddress);
// The first `limit` contacts whose name or address contains query, ignoring case.
QList<MailContact> suggestions(const QList<MailContact> &contacts, const QString &query, int limit = 8);

} // namespace mailaddress

} // namespace mail
