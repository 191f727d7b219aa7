// How "vellum-mail" reaches the key-value store: the envelope, and the messages in chunks.
#include "mail_store.h"

#include "mail_message_reader.h"
#include "suite/frame/model/store/chunked_save.h"

#include <QJsonDocument>
#include <QLoggingCategory>

namespace mail {

Q_LOGGING_CATEGORY(lcMailStore, "nimbeo.mail.store")

namespace {

// An object under this name in the saved envelope is how installState tells a chunked mailbox from
// one saved whole.
const QLatin1StringView chunksField("emailChunks");

} // namespace

// The base is constructed before the members, so only the address of m_storage is handed over
// here, and nothing may be called through it until this constructor's members exist. Without a
// key-value store the base gets a null pointer instead of the wrapper.
MailStoreBase::MailStoreBase(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-mail"), 5, kv ? &m_storage : nullptr),
      m_kv(kv),
      m_storage(*this, kv),
      m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    m_state = MailState::initial();
}

std::optional<QJsonObject> MailStoreBase::migrate(const QJsonObject &saved, int version)
{
    // A newer program's mailbox is kept as it is rather than replaced by the defaults.
    if (version >= 5)
        return saved;
    return mailmigration::migrate(saved, version);
}

QByteArray MailStoreBase::savedStateText() const
{
    // The plan compares the messages with the layout last saved. It is kept for writeSaved because
    // this envelope names exactly the chunks of this plan, so the two must be written together.
    m_plan = mailchunks::plan(m_saved, m_state.emails);
    QJsonObject saved = m_state.savedJsonWithoutEmails();
    saved.insert(chunksField, m_plan->layout.toJson());
    return QJsonDocument(saved).toJson(QJsonDocument::Compact);
}

void MailStoreBase::ChunkedStorage::set(const QString &key, const QByteArray &value)
{
    // Only the mailbox's own key takes the chunked route. writeSaved then writes to the wrapped
    // store directly, so it does not come back here.
    if (key == m_store.name())
        m_store.writeSaved(value);
    else
        m_kv->set(key, value);
}

void MailStoreBase::writeSaved(const QByteArray &envelope)
{
    if (!m_plan) {
        m_kv->set(name(), envelope);
        return;
    }
    // Taking the plan out and clearing it means it serves one write. A second write without a new
    // savedStateText cannot store chunks that belong to an older envelope.
    mailchunks::Plan plan = std::move(*m_plan);
    m_plan.reset();
    // m_saved changes only once the save has returned. If it throws, the next plan is still made
    // against the layout of the last completed save.
    m_saved = chunked::save(*m_kv, name(), std::move(plan), envelope, mailchunks::key,
                            [this](const mailchunks::Chunk &chunk) { return chunkText(chunk); });

    // Texts of deleted messages stay cached until they exceed the mailbox size by more than
    // chunked::largest. The slack avoids rebuilding the table after each deletion.
    if (m_texts.size() > m_state.emails.size() + chunked::largest) {
        QHash<QString, CachedText> kept;
        for (const MailMessage &m : m_state.emails) {
            const auto it = m_texts.constFind(m.id);
            if (it != m_texts.cend())
                kept.insert(m.id, *it);
        }
        m_texts = std::move(kept);
    }
}

QByteArray MailStoreBase::chunkText(const mailchunks::Chunk &chunk) const
{
    QList<QByteArray> parts; // shared copies: the cache may move while it grows
    parts.reserve(chunk.records.size());
    // Room for the two brackets, then one comma counted per message. Texts of 10 and 20 bytes
    // reserve 2 + 11 + 21 = 34 bytes for a result of 33.
    qsizetype size = 2;
    for (const MailMessage &message : chunk.records) {
        CachedText &slot = m_texts[message.id];
        // A slot just created has an empty text, so it is always filled. An existing text is
        // reused only while the message still equals the one it was made from.
        if (slot.text.isEmpty() || !mailchunks::same(slot.message, message)) {
            slot.message = message;
            slot.text = QJsonDocument(message.toJson()).toJson(QJsonDocument::Compact);
        }
        parts.append(slot.text);
        size += slot.text.size() + 1;
    }
    QByteArray text;
    text.reserve(size);
    text.append('[');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text.append(',');
        text.append(parts.at(i));
    }
    text.append(']');
    return text;
}

void MailStoreBase::installState(const QJsonObject &state)
{
    const QJsonValue chunks = state.value(chunksField);
    if (!chunks.isObject()) {
        // Saved whole by an earlier version: the first save splits it.
        m_saved = {};
        PersistedStore::installState(state);
        return;
    }
    QJsonObject rest = state;
    rest.remove(QLatin1String("emails")); // the defaults' samples, not the saved messages
    rest.remove(chunksField);
    MailState next = MailState::fromJson(rest);
    mailchunks::Layout layout = mailchunks::Layout::fromJson(chunks.toObject());
    // readChunks also drops unreadable chunks from the layout, so it must run before the layout is
    // stored. Both members are assigned last, when everything has been read.
    next.emails = readChunks(layout);
    m_saved = std::move(layout);
    m_state = std::move(next);
}

QList<MailMessage> MailStoreBase::readChunks(mailchunks::Layout &layout) const
{
    QList<mailchunks::Chunk> readable;
    readable.reserve(layout.chunks.size());
    qsizetype count = 0;
    for (mailchunks::Chunk &chunk : layout.chunks) {
        const QString key = mailchunks::key(name(), chunk.number);
        const std::optional<QByteArray> text = m_kv->get(key);
        // A chunk that cannot be read is left where it is, never overwritten (its number
        // is below next) nor removed (it is not retired).
        if (!text) {
            qCWarning(lcMailStore).noquote() << "Saved messages" << key << "are missing";
            continue;
        }
        if (!mailreader::readMessages(*text, chunk.records)) {
            qCWarning(lcMailStore).noquote() << "Saved messages" << key << "could not be read";
            continue;
        }
        count += chunk.records.size();
        readable.append(std::move(chunk));
    }
    QList<MailMessage> emails;
    emails.reserve(count);
    for (const mailchunks::Chunk &chunk : std::as_const(readable))
        emails.append(chunk.records);
    // The layout keeps only the chunks whose messages were loaded, so the next plan compares the
    // mailbox with what is really in memory.
    layout.chunks = std::move(readable);
    return emails;
}

} // namespace mail
