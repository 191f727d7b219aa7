/*
 * Builds a synthetic mailbox that is the same on each call, apart from the ids taken from newId().
 * The index i decides everything else: remainders pick sender, folder and flags, and the date
 * counts back from benchNow. Position in the list therefore tells what a message is, and
 * benchmarks pick messages by index on that basis.
 */
#pragma once
// The mailbox the Mail benchmarks measure: 20,000 messages from five people in threads of
// three, a tenth with an attachment, some snoozed; and one long thread of 60 messages.
#include "suite/mail/model/mail_records.h"
#include "suite/mail/model/mail_time.h"

#include <QDateTime>

namespace benchmail {

constexpr int messageCount = 20000;
constexpr int longThreadLength = 60;
inline const QDateTime benchNow(QDate(2026, 3, 28), QTime(12, 0), Qt::UTC);
inline const QString longThread = QStringLiteral("thread-long");

inline QList<mail::MailMessage> bigMailbox()
{
    static const char *const people[] = {"Alice Roussel <alice.roussel@exemple.test>", "Bruno Malet <bruno@exemple.test>",
                                         "Chloé Vidal <chloe.vidal@exemple.test>", "David Nadeau <d.nadeau@exemple.test>",
                                         "Emma Caron <emma@exemple.test>"};
    static const char *const folders[] = {"inbox", "inbox", "inbox", "archive", "sent", "trash"};
    QList<mail::MailMessage> list;
    list.reserve(messageCount);
    for (int i = 0; i < messageCount; ++i) {
        mail::MailMessage m;
        m.id = mail::mailjson::newId();
        // Short threads start at number 20, since messages 60, 61 and 62 all give 20. The last
        // one, thread-6666, has only messages 19998 and 19999.
        m.threadId = i < longThreadLength ? longThread : QStringLiteral("thread-%1").arg(i / 3);
        m.from = QString::fromUtf8(people[i % 5]);
        m.to = {QStringLiteral("demo@nimbeo.example"), QString::fromUtf8(people[(i + 1) % 5])};
        m.subject = QStringLiteral("Point hebdomadaire n°%1 : budget et planning").arg(i);
        m.body = QStringLiteral("<p>Bonjour,</p><p>Voici le point de la semaine %1 sur le projet.</p><ul>"
                                "<li>Le <strong>budget</strong> reste dans l'enveloppe prévue.</li>"
                                "<li>La maquette est relue par l'équipe.</li><li>Prochaine réunion jeudi.</li></ul>"
                                "<p>Bonne journée,<br>L'équipe</p>")
                     .arg(i);
        // Each message is 97 seconds older than the one before, so the list runs newest first over
        // about 22 days. The product is 64-bit because an int would overflow from i = 22140.
        m.date = mail::mailtime::isoFromMs(benchNow.toMSecsSinceEpoch() - qint64(i) * 97 * 1000);
        m.read = i % 4 != 0;
        m.starred = i % 17 == 0;
        m.folder = QString::fromLatin1(folders[i % 6]);
        if (i % 10 == 0)
            m.attachments = {mail::MailAttachment{mail::mailjson::newId(), QStringLiteral("rapport.pdf"), 42000, QStringLiteral("PDF"), {}, {}}};
        // The date lies after benchNow, so the snooze is still pending. The first message to get
        // one is i = 100.
        if (i % 50 == 0 && i >= longThreadLength)
            m.snoozedUntil = QStringLiteral("2026-04-01T08:00:00.000Z");
        list.append(m);
    }
    return list;
}

} // namespace benchmail
