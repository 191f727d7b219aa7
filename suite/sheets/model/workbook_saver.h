#pragma once
// Writes a workbook and its title into the document record 1,500 ms after the last
// change; a burst of changes gives one write. The workbook is turned into JSON only when
// it is written, so typing never pays for it. A pending write is completed when the saver
// is destroyed. A write the storage refuses leaves the status at Failed, never Saved.
#include "workbook.h"

#include "suite/frame/model/library/record_writer.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class DocumentLibrary;

namespace sheets {

class WorkbookSaver : public QObject
{
    Q_OBJECT
public:
    using Status = SaveStatus;
    static constexpr qint64 kDelayMs = 1500;

    // clock: milliseconds of a monotonic clock; a steady system clock when empty.
    WorkbookSaver(DocumentLibrary &library, QString documentId, std::function<qint64()> clock = {},
                  QObject *parent = nullptr);
    ~WorkbookSaver() override;

    const QString &documentId() const { return m_documentId; }
    Status status() const { return m_status; }
    QString lastError() const { return m_lastError; }
    bool hasPending() const { return m_pending.has_value(); }

    void setTitle(const QString &title) { m_title = title; }
    // Starts (or restarts) the delay for this workbook.
    void schedule(const Workbook &workbook);
    // Writes when the delay has run out; called by the timer, and by tests that move the clock.
    void writeIfDue();
    // Writes a pending workbook now.
    void flush();
    // A saver that is off (a shared read-only sheet) never writes.
    void setEnabled(bool enabled) { m_enabled = enabled; }

Q_SIGNALS:
    void statusChanged(SaveStatus status);
    void saveFailed(const QString &message);

private:
    void setStatus(Status status);
    qint64 now() const;

    DocumentLibrary &m_library;
    QString m_documentId;
    std::function<qint64()> m_clock;
    QTimer m_timer;
    std::optional<Workbook> m_pending;
    qint64 m_dueAt = 0;
    QString m_title;
    Status m_status = SaveStatus::Saved;
    QString m_lastError;
    bool m_enabled = true;
};

} // namespace sheets
