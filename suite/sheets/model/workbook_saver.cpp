/*
 * Delays and merges the saving of one document's workbook. schedule keeps only the newest workbook
 * and restarts a single-shot timer, writeIfDue checks the clock when it fires, and flush does the
 * write and reports the outcome through the status. Once the document is found missing, further
 * changes are ignored.
 */
#include "workbook_saver.h"

#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QLoggingCategory>
#include <chrono>

Q_LOGGING_CATEGORY(lcSheetsSave, "nimbeo.sheets.save")

namespace sheets {

WorkbookSaver::WorkbookSaver(DocumentLibrary &library, QString documentId, std::function<qint64()> clock, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_documentId(std::move(documentId))
    , m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &WorkbookSaver::writeIfDue);
    if (const std::optional<SuiteDocument> doc = m_library.getDoc(m_documentId))
        m_title = doc->title;
    else
        m_status = SaveStatus::Missing;
}

WorkbookSaver::~WorkbookSaver()
{
    m_timer.stop();
    // A pending change still reaches the document when the page goes away.
    if (m_pending && m_enabled) {
        // Listeners may be partly torn down by now, so flush runs silently and a failure is only
        // logged.
        blockSignals(true);
        flush();
        if (m_status == SaveStatus::Failed)
            qCWarning(lcSheetsSave) << "workbook not saved on close:" << m_lastError;
    }
}

qint64 WorkbookSaver::now() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WorkbookSaver::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

void WorkbookSaver::schedule(const Workbook &workbook)
{
    if (!m_enabled || m_status == SaveStatus::Missing)
        return;
    m_pending = workbook;
    m_dueAt = now() + kDelayMs;
    setStatus(SaveStatus::Pending);
    m_timer.start(int(kDelayMs));
}

void WorkbookSaver::writeIfDue()
{
    if (!m_pending)
        return;
    const qint64 left = m_dueAt - now();
    // The timer and the clock can disagree: if it fires with 10 ms left, it is set again for those
    // 10 ms.
    if (left > 0) {
        m_timer.start(int(left));
        return;
    }
    flush();
}

void WorkbookSaver::flush()
{
    if (!m_pending || !m_enabled)
        return;
    m_timer.stop();
    const Workbook workbook = std::move(*m_pending);
    // Emptied before any signal goes out, so a listener that schedules a new workbook does not
    // have it wiped here.
    m_pending.reset();
    if (!m_library.getDoc(m_documentId)) {
        setStatus(SaveStatus::Missing); // no such document: there is nothing to write to
        return;
    }
    QJsonObject patch;
    patch.insert(QLatin1String("sheetsContent"), workbook.toJson());
    patch.insert(QLatin1String("title"), m_title);
    try {
        m_library.updateDoc(m_documentId, patch);
    } catch (const StorageError &error) {
        // Set before the status, so a slot on statusChanged already reads the matching message.
        m_lastError = QString::fromUtf8(error.what());
        setStatus(SaveStatus::Failed);
        Q_EMIT saveFailed(m_lastError);
        return;
    }
    m_lastError.clear();
    setStatus(SaveStatus::Saved);
}

} // namespace sheets
