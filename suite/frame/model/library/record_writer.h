#pragma once
// Writes an application page's changes back into its library record through an
// Autosave: after a pause in typing, at the latest after the autosave's maximum wait,
// when the writer is destroyed (the page is left) and when the program quits.
#include "suite/common/autosave/autosave.h"

#include <QJsonObject>
#include <QObject>
#include <functional>

namespace frame {

class DocumentLibrary;

class RecordWriter : public QObject
{
    Q_OBJECT
public:
    RecordWriter(DocumentLibrary &library, QString id, int delayMs, QObject *parent = nullptr);

    const QString &id() const { return m_id; }
    autosave::SaveStatus status() const { return m_autosave.status(); }

    // Merges the fields into what will be written; restarts the pause.
    void change(const QJsonObject &fields);
    // Fields made only when the write happens (a document tree too costly to build per
    // keystroke); schedule() marks them changed.
    void collectOnWrite(std::function<QJsonObject()> collect) { m_collect = std::move(collect); }
    void schedule() { m_autosave.schedule(); }
    // Writes what is pending now.
    void flush() { m_autosave.flush(); }

Q_SIGNALS:
    void statusChanged(autosave::SaveStatus status);

private:
    autosave::SaveStatus write();

    DocumentLibrary &m_library;
    QString m_id;
    QJsonObject m_pending;
    std::function<QJsonObject()> m_collect;
    autosave::Autosave m_autosave; // last: its final write reads the members above
};

} // namespace frame
