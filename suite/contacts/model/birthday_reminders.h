#pragma once
// Which birthday notifications are due: contacts whose birthday is today or tomorrow,
// each at most once per contact, distance and day. The memory is cleared in the last two
// minutes before midnight.
#include "contact.h"

#include <QSet>

namespace contacts {

struct BirthdayNotice
{
    QString contactId;
    QString title; // "Nimbeo Contacts"
    QString body;
};

class BirthdayReminders
{
public:
    // `now` is local time.
    QList<BirthdayNotice> due(const QList<Contact> &contacts, const QDateTime &now);

private:
    QSet<QString> m_sent;
};

} // namespace contacts
