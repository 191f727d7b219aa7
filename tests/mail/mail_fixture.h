/*
 * Builds messages with fixed defaults and a mail store on top of in-memory storage, so tests
 * neither touch the disk nor depend on the current time. Tests seed either the storage, followed
 * by open() to load it, or the live state through setEmails; saved() then reads back what the
 * store wrote.
 */
#pragma once
// A mailbox in memory with a fixed clock, and message builders for the tests.
#include "suite/frame/model/store/key_value_store.h"
#include "suite/mail/model/mail_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

inline QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 28), QTime(12, 0), Qt::UTC); }

// The subject is repeated in the body, so a test that searches or edits one has to consider the
// other. Each message gets its own thread, derived from its id.
inline mail::MailMessage mailMessage(const QString &id, const QString &from, const QString &subject,
                               const QString &folder = QStringLiteral("inbox"), bool read = false)
{
    mail::MailMessage m;
    m.id = id;
    m.threadId = QLatin1String("t-") + id;
    m.from = from;
    m.to = {QStringLiteral("demo@nimbeo.example")};
    m.subject = subject;
    m.body = QStringLiteral("<p>") + subject + QStringLiteral("</p>");
    m.date = QStringLiteral("2026-03-27T10:00:00.000Z");
    m.folder = folder;
    m.read = read;
    return m;
}

struct MailBox
{
    // Declared before store because members are destroyed in reverse order: the store holds a
    // pointer to this storage and has to go first.
    frame::MemoryKeyValueStore kv;
    std::unique_ptr<mail::MailStore> store;

    MailBox() { open(); }

    // Can be called again to simulate a restart: a new store reads whatever kv holds at that
    // moment. The clock is set before restore so that loading already runs at the fixed time.
    mail::MailStore &open()
    {
        store = std::make_unique<mail::MailStore>(&kv);
        store->setClock(fixedNow);
        store->restore();
        return *store;
    }

    void setEmails(const QList<mail::MailMessage> &emails)
    {
        store->update([&](mail::MailState &s) { s.emails = emails; });
    }

    // The saved envelope, with the messages of its chunks gathered back into "emails".
    QJsonObject saved() const { return savedIn(kv); }

    static QJsonObject savedIn(const frame::KeyValueStore &storage)
    {
        // The key must exist, since the optional is dereferenced unchecked.
        QJsonObject envelope = QJsonDocument::fromJson(*storage.get(QStringLiteral("vellum-mail"))).object();
        QJsonObject state = envelope.value(QLatin1String("state")).toObject();
        const QJsonValue chunks = state.value(QLatin1String("emailChunks"));
        // An envelope without chunks already has its messages inline and is returned as read.
        if (!chunks.isObject())
            return envelope;
        QJsonArray emails;
        for (const QJsonValue &number : chunks.toObject().value(QLatin1String("chunks")).toArray()) {
            // Chunk number 3 is read from "vellum-mail/emails/3". A missing chunk falls back to
            // "null", which parses to an empty array and adds no messages.
            const QString key = QStringLiteral("vellum-mail/emails/%1").arg(qint64(number.toDouble()));
            for (const QJsonValue &message : QJsonDocument::fromJson(storage.get(key).value_or("null")).array())
                emails.append(message);
        }
        state.insert(QLatin1String("emails"), emails);
        envelope.insert(QLatin1String("state"), state);
        return envelope;
    }
};
