#pragma once
// Writes a workbook and its title into the document record 1,500 ms after the last
// change (at the latest after the autosave's maximum wait); a burst of changes gives one
// write. The workbook is turned into JSON only when it is written, so typing never pays
// for it. A pending write is completed when the saver is destroyed. A write the storage
// refuses leaves the status at Failed, never Saved.
#include "workbook.h"

#include "suite/common/autosave/autosave.h"

#include <QObject>
#include <QString>
#include <optional>

namespace frame {
class DocumentLibrary;
}

namespace sheets {

class WorkbookSaver : public QObject
{
    Q_OBJECT
public:
    using Status = autosave::SaveStatus;
    static constexpr qint64 kDelayMs = 1500;

    // clock: the autosave clock; AutosaveClock::current() when null.
    WorkbookSaver(frame::DocumentLibrary &library, QString documentId, autosave::AutosaveClock *clock = nullptr,
                  QObject *parent = nullptr);

    const QString &documentId() const { return m_documentId; }
    Status status() const { return m_autosave.status(); }
    QString lastError() const { return m_lastError; }
    bool hasPending() const { return m_autosave.hasPending(); }

    void setTitle(const QString &title) { m_title = title; }
    // Starts (or restarts) the delay for this workbook.
    void schedule(const Workbook &workbook);
    // Writes a pending workbook now.
    void flush() { m_autosave.flush(); }
    // A saver that is off (a shared read-only sheet) never writes.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

Q_SIGNALS:
    void statusChanged(autosave::SaveStatus status);

private:
    autosave::SaveStatus write();

    frame::DocumentLibrary &m_library;
    QString m_documentId;
    std::optional<Workbook> m_pending;
    QString m_title;
    QString m_lastError;
    bool m_enabled = true;
    autosave::Autosave m_autosave; // last: its final write reads the members above
};

} // namespace sheets
