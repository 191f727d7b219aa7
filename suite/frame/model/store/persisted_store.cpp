/*
 * Saves a store's state as one JSON text under its name and loads it back. A change reaches
 * commit(), which tells the listeners and then goes through write(), envelopeText() and
 * savedStateText() to the key-value store. restore() runs the other way: it parses the text,
 * migrates it when the version differs and hands the merged fields to installState().
 */
#include "persisted_store.h"

#include "key_value_store.h"

#include <QJsonDocument>
#include <QLoggingCategory>

namespace frame {

Q_LOGGING_CATEGORY(lcStore, "nimbeo.store")

PersistedStoreBase::PersistedStoreBase(QString name, int version, KeyValueStore *kv)
    : m_name(std::move(name)), m_version(version), m_kv(kv)
{
}

QByteArray PersistedStoreBase::savedStateText() const
{
    return QJsonDocument(savedJson()).toJson(QJsonDocument::Compact);
}

QByteArray PersistedStoreBase::envelopeText() const { return envelopeOf(savedStateText()); }

QByteArray PersistedStoreBase::envelopeOf(const QByteArray &state) const
{
    // Built by hand so that "state" comes before "version", as readers of the text expect.
    QByteArray text;
    // The fixed parts take 9, 11 and 1 bytes, 21 together; the other 11 hold the longest int,
    // -2147483648, so the text is built in one allocation.
    text.reserve(state.size() + 32);
    text.append("{\"state\":").append(state).append(",\"version\":").append(QByteArray::number(m_version)).append('}');
    return text;
}

void PersistedStoreBase::commit(bool notify)
{
    if (notify)
        tellListeners();
    if (!m_kv) {
        qCWarning(lcStore).noquote() << "Unable to update item" << m_name << "- the storage is unavailable";
        return;
    }
    write(*m_kv);
}

void PersistedStoreBase::write(KeyValueStore &kv) { kv.set(m_name, envelopeText()); }

void PersistedStoreBase::restore()
{
    if (!m_kv)
        return;
    const std::optional<QByteArray> text = m_kv->get(m_name);
    if (!text)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcStore).noquote() << "Saved state of" << m_name << "could not be read:" << error.errorString();
        return;
    }
    const QJsonObject envelope = document.object();
    QJsonObject saved = envelope.value(QLatin1String("state")).toObject();
    const QJsonValue savedVersion = envelope.value(QLatin1String("version"));

    bool migrated = false;
    // A version that is missing or not a number skips the migration, and its state is taken as
    // current. Version 1 saved under a store of version 2 calls migrate(saved, 1).
    if (savedVersion.isDouble() && savedVersion.toDouble() != m_version) {
        std::optional<QJsonObject> next = migrate(saved, savedVersion.toInt());
        if (!next) {
            qCWarning(lcStore) << "State loaded from storage couldn't be migrated since no migrate function was provided";
            return;
        }
        saved = std::move(*next);
        migrated = true;
    }

    // Saved fields replace those in memory at the top level only; a field the text lacks keeps its
    // present value.
    QJsonObject merged = stateJson();
    for (auto it = saved.constBegin(); it != saved.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    installState(merged);

    if (migrated)
        commit(false);
    afterRestore();
}

} // namespace frame
