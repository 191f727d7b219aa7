/*
 * Keeps one compact JSON entry per document, pairing the unsaved fields with the update stamp of
 * the record they belong to. A successful pending leaves the entry in place, so it stays until
 * clear is called or a later check rejects it.
 */
#include "recovery_journal.h"

#include "suite/frame/model/store/key_value_store.h"

#include <QJsonDocument>

namespace writer {
namespace {

QString keyOf(const QString &docId) { return QStringLiteral("writer.recovery.") + docId; }

} // namespace

void RecoveryJournal::record(const QString &docId, const QString &recordUpdatedAt, const QJsonObject &fields)
{
    const QJsonObject entry{{QStringLiteral("base"), recordUpdatedAt}, {QStringLiteral("fields"), fields}};
    m_storage.set(keyOf(docId), QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

std::optional<QJsonObject> RecoveryJournal::pending(const QString &docId, const QString &recordUpdatedAt)
{
    const std::optional<QByteArray> stored = m_storage.get(keyOf(docId));
    if (!stored)
        return std::nullopt;
    // Unreadable bytes parse to an empty object, so `fields` comes out empty and the entry is
    // dropped below like a stale one.
    const QJsonObject entry = QJsonDocument::fromJson(*stored).object();
    const QJsonObject fields = entry.value(QLatin1String("fields")).toObject();
    if (entry.value(QLatin1String("base")).toString() != recordUpdatedAt || fields.isEmpty()) {
        clear(docId);
        return std::nullopt;
    }
    return fields;
}

void RecoveryJournal::clear(const QString &docId) { m_storage.remove(keyOf(docId)); }

} // namespace writer
