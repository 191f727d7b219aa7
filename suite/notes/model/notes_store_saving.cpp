// How "vellum-notes" reaches the key-value store: the envelope, and the notes in chunks.
#include "notes_store.h"

#include "suite/frame/model/store/chunked_save.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcNotesStore, "nimbeo.notes.store")

namespace notes {
namespace {

const QLatin1StringView chunksField("noteChunks");

} // namespace

QByteArray NotesStore::savedStateText() const
{
    m_plan = chunks::plan(m_saved, m_state.notes);
    QJsonObject saved = m_state.toJsonWithoutNotes();
    saved.insert(chunksField, m_plan->layout.toJson());
    return QJsonDocument(saved).toJson(QJsonDocument::Compact);
}

void NotesStore::ChunkedStorage::set(const QString &key, const QByteArray &value)
{
    if (key == m_store.name())
        m_store.writeSaved(value);
    else
        m_kv->set(key, value);
}

void NotesStore::writeSaved(const QByteArray &envelope)
{
    if (!m_plan) {
        m_kv->set(name(), envelope);
        return;
    }
    chunks::Plan plan = std::move(*m_plan);
    m_plan.reset();
    m_saved = chunked::save(*m_kv, name(), std::move(plan), envelope, chunks::key,
                            [](const chunks::Chunk &chunk) { return chunks::chunkText(chunk.records); });
}

void NotesStore::installState(const QJsonObject &state)
{
    const QJsonValue layoutValue = state.value(chunksField);
    if (!layoutValue.isObject()) {
        // Saved whole by an earlier version: the first save splits it.
        m_saved = {};
        PersistedStore::installState(state);
        return;
    }
    QJsonObject rest = state;
    rest.remove(chunksField);
    NotesState next = NotesState::fromJson(rest);
    chunks::Layout layout = chunks::Layout::fromJson(layoutValue.toObject());
    QList<Note> saved = chunked::load(*m_kv, name(), layout, chunks::key, chunks::readChunk, [](const QString &key) {
        qCWarning(lcNotesStore).noquote() << "Saved notes" << key << "could not be read";
    });
    // Notes an earlier version wrote beside the chunks (it keeps the chunk list as a
    // field it does not know) are newer than the chunks; none is dropped.
    if (!next.notes.isEmpty()) {
        QSet<QString> known;
        for (const Note &note : std::as_const(saved))
            known.insert(note.id);
        next.notes.removeIf([&](const Note &note) { return known.contains(note.id); });
        saved = next.notes + saved;
    }
    next.notes = std::move(saved);
    m_saved = std::move(layout);
    m_state = std::move(next);
}

} // namespace notes
