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
    QList<Note> saved = readChunks(layout);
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

QList<Note> NotesStore::readChunks(chunks::Layout &layout) const
{
    QList<chunks::Chunk> readable;
    readable.reserve(layout.chunks.size());
    qsizetype count = 0;
    for (chunks::Chunk &chunk : layout.chunks) {
        const QString key = chunks::key(name(), chunk.number);
        const std::optional<QByteArray> text = m_kv->get(key);
        // A chunk that cannot be read is left where it is, never overwritten (its number
        // is below next) nor removed (it is not retired).
        if (!text) {
            qCWarning(lcNotesStore).noquote() << "Saved notes" << key << "are missing";
            continue;
        }
        if (!chunks::readChunk(*text, chunk.records)) {
            qCWarning(lcNotesStore).noquote() << "Saved notes" << key << "could not be read";
            continue;
        }
        count += chunk.records.size();
        readable.append(std::move(chunk));
    }
    QList<Note> notes;
    notes.reserve(count);
    for (const chunks::Chunk &chunk : std::as_const(readable))
        notes.append(chunk.records);
    layout.chunks = std::move(readable);
    return notes;
}

} // namespace notes
