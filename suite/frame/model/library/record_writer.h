#pragma once
// Writes an application page's changes back into its library record after a pause in
// typing, and says where the saving stands. Pending changes are written when the writer
// is destroyed (the page is left) or flushed (the program quits).
#include <QJsonObject>
#include <QObject>
#include <QTimer>

class DocumentLibrary;

enum class SaveStatus {
    Saved,   // nothing pending, last write succeeded
    Pending, // changes wait for the pause to end or are being written
    Failed,  // the storage refused the last write; the changes are still on screen
    Missing, // the id names no record: nothing is ever written
};

class RecordWriter : public QObject
{
    Q_OBJECT
public:
    RecordWriter(DocumentLibrary &library, QString id, int delayMs, QObject *parent = nullptr);
    ~RecordWriter() override;

    const QString &id() const { return m_id; }
    SaveStatus status() const { return m_status; }

    // Merges the fields into what will be written; restarts the pause.
    void change(const QJsonObject &fields);
    // Writes what is pending now.
    void flush();

Q_SIGNALS:
    void statusChanged(SaveStatus status);

private:
    void setStatus(SaveStatus status);

    DocumentLibrary &m_library;
    QString m_id;
    QJsonObject m_pending;
    QTimer m_timer;
    SaveStatus m_status;
};
