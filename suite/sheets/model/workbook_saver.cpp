/*
 * Keeps the latest scheduled workbook until the autosave calls write(), which turns it into JSON
 * and patches the document record. Each schedule() replaces the workbook held, so a burst leaves
 * just the newest to write. While the status is Missing, as after construction for a document the
 * library doesn't have, schedule() ignores changes.
 */
#include "workbook_saver.h"

#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSheetsSave, "nimbeo.sheets.save")

namespace sheets {

WorkbookSaver::WorkbookSaver(frame::DocumentLibrary &library, QString documentId, autosave::AutosaveClock *clock, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_documentId(std::move(documentId))
    , m_autosave(kDelayMs, [this] { return write(); }, autosave::Autosave::kMaxWaitMs, clock)
{
    connect(&m_autosave, &autosave::Autosave::statusChanged, this, &WorkbookSaver::statusChanged);
    if (const std::optional<frame::SuiteDocument> doc = m_library.getDoc(m_documentId))
        m_title = doc->title;
    else
        m_autosave.markMissing();
}

void WorkbookSaver::schedule(const Workbook &workbook)
{
    if (!m_enabled || status() == autosave::SaveStatus::Missing)
        return;
    m_pending = workbook;
    m_autosave.schedule();
}

void WorkbookSaver::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // A workbook still waiting is dropped, not written.
        m_pending.reset();
        m_autosave.discard();
    }
}

autosave::SaveStatus WorkbookSaver::write()
{
    // With nothing held, Pending settles to Saved, while another status, such as Failed, is kept.
    if (!m_pending)
        return status() == autosave::SaveStatus::Pending ? autosave::SaveStatus::Saved : status();
    const Workbook workbook = std::move(*m_pending);
    m_pending.reset();
    if (!m_library.getDoc(m_documentId))
        return autosave::SaveStatus::Missing; // no such document: there is nothing to write to
    QJsonObject patch;
    patch.insert(QLatin1String("sheetsContent"), workbook.toJson());
    // The title is read at write time, so setTitle() after schedule() still counts; by itself it
    // starts no write.
    patch.insert(QLatin1String("title"), m_title);
    try {
        m_library.updateDoc(m_documentId, patch);
    } catch (const frame::StorageError &error) {
        m_lastError = QString::fromUtf8(error.what());
        qCWarning(lcSheetsSave) << "workbook not saved:" << m_lastError;
        return autosave::SaveStatus::Failed;
    }
    m_lastError.clear();
    return autosave::SaveStatus::Saved;
}

} // namespace sheets
