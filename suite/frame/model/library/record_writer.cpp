#include "record_writer.h"

#include "document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRecordWriter, "nimbeo.library")

RecordWriter::RecordWriter(DocumentLibrary &library, QString id, int delayMs, QObject *parent)
    : QObject(parent), m_library(library), m_id(std::move(id)),
      m_status(library.getDoc(m_id) ? SaveStatus::Saved : SaveStatus::Missing)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecordWriter::flush);
}

RecordWriter::~RecordWriter()
{
    // A page being left never loses what was typed.
    flush();
}

void RecordWriter::change(const QJsonObject &fields)
{
    if (m_status == SaveStatus::Missing)
        return;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        m_pending.insert(it.key(), it.value());
    setStatus(SaveStatus::Pending);
    m_timer.start();
}

void RecordWriter::flush()
{
    m_timer.stop();
    if (m_pending.isEmpty() || m_status == SaveStatus::Missing)
        return;
    if (!m_library.getDoc(m_id)) {
        // Deleted elsewhere meanwhile: the record cannot take the changes.
        m_pending = {};
        setStatus(SaveStatus::Missing);
        return;
    }
    try {
        m_library.updateDoc(m_id, m_pending);
        m_pending = {};
        setStatus(SaveStatus::Saved);
    } catch (const StorageError &error) {
        // The library holds the change in memory; the next change or flush writes it again.
        qCWarning(lcRecordWriter) << "Could not save document" << m_id << error.what();
        m_pending = {};
        setStatus(SaveStatus::Failed);
    }
}

void RecordWriter::setStatus(SaveStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}
