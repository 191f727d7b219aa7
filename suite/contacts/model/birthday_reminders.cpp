/*
 * Builds the birthday notices due at a given moment and remembers those already returned. Each
 * call goes through all the contacts, skips archived ones and those without a usable birthday, and
 * keeps a key in m_sent for each notice.
 */
#include "birthday_reminders.h"

#include "contact_derived.h"

namespace contacts {

QList<BirthdayNotice> BirthdayReminders::due(const QList<Contact> &contacts, const QDateTime &now)
{
    if (now.time() >= QTime(23, 58))
        m_sent.clear();
    const QDate today = now.date();
    QList<BirthdayNotice> notices;
    for (const Contact &c : contacts) {
        if (c.archived || c.birthday.isEmpty())
            continue;
        const std::optional<int> days = contacts::daysToBirthday(c.birthday, today);
        if (!days || *days > 1)
            continue;
        // For a birthday on 10 May, contact 42 gets the keys "42|1|2024-05-09" and
        // "42|0|2024-05-10", so the eve and the day each give a notice.
        const QString key = c.id + u'|' + QString::number(*days) + u'|' + today.toString(Qt::ISODate);
        if (m_sent.contains(key))
            continue;
        // Recorded when the notice is returned, whether or not the caller shows it.
        m_sent.insert(key);
        const QString name = contacts::displayName(c);
        notices.append({c.id, QStringLiteral("Nimbeo Contacts"),
                        *days == 0 ? QStringLiteral("🎂 C'est l'anniversaire de %1 aujourd'hui !").arg(name)
                                   : QStringLiteral("🎂 Anniversaire de %1 demain").arg(name)});
    }
    return notices;
}

} // namespace contacts
