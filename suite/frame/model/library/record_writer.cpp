/*
 * Gathers field changes for one library record and saves them through an Autosave, which calls
 * write() when a save is due. change() merges fields into m_pending, and write() hands them to the
 * library in a single update and reports the outcome as a status.
 */
#include "record_writer.h"

#include "document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QLoggingCategory>

namespace frame {

Q_LOGGING_CATEGORY(lcRecordWriter, "nimbeo.library")

RecordWriter::RecordWriter(DocumentLibrary &library, QString id, int delayMs, QObject *parent)
    : QObject(parent), m_library(library), m_id(std::move(id)), m_autosave(delayMs, [this] { return write(); })
{
    connect(&m_autosave, &autosave::Autosave::statusChanged, this, &RecordWriter::statusChanged);
    // With no record from the start, change() ignores whatever it is given.
    if (!library.getDoc(m_id))
        m_autosave.markMissing();
}

void RecordWriter::change(const QJsonObject &fields)
{
    if (m_autosave.status() == autosave::SaveStatus::Missing)
        return;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        m_pending.insert(it.key(), it.value());
    m_autosave.schedule();
}

autosave::SaveStatus RecordWriter::write()
{
    // Emptied before the update, so a change() arriving while it runs is kept for the next write.
    QJsonObject fields = std::exchange(m_pending, {});
    if (m_collect) {
        const QJsonObject collected = m_collect();
        // For a key present in both, the collected value wins over the pending one.
        for (auto it = collected.constBegin(); it != collected.constEnd(); ++it)
            fields.insert(it.key(), it.value());
    }
    if (!m_library.getDoc(m_id))
        return autosave::SaveStatus::Missing; // deleted elsewhere meanwhile: the record cannot take the changes
    try {
        m_library.updateDoc(m_id, fields);
        return autosave::SaveStatus::Saved;
    } catch (const StorageError &error) {
        // The library holds the change in memory; the next change or flush writes it again.
        qCWarning(lcRecordWriter) << "Could not save document" << m_id << error.what();
        return autosave::SaveStatus::Failed;
    }
}

} // namespace frame
