#pragma once
// Uploads into Drive: each accepted file is copied into the content store off the
// interface thread, one after another, and added as an item of its folder when its copy
// ends — whether or not a page still shows Drive. A copy under way when the uploads go
// away (the program ends) is finished and its item added first, so a content is never
// left on disk without the item that names it.
#include "content_store.h"
#include "upload_rules.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>

namespace drive {

class DriveStore;

class DriveUploads : public QObject
{
    Q_OBJECT
public:
    // After the last copy the queue stays on screen this long, then clears itself.
    static constexpr int kLingerMs = 2000;

    explicit DriveUploads(DriveStore &store);
    ~DriveUploads() override;

    // Checks each file and queues the accepted ones into folderId; returns the refusals.
    QList<Refusal> add(const QStringList &paths, const QString &folderId);
    bool busy() const { return !m_pending.isEmpty(); }
    // Share of the queued bytes copied so far, 0–100.
    int percent() const;

Q_SIGNALS:
    // Bytes were copied (told at most every few megabytes).
    void progressed();
    // A copy failed; nothing was added and nothing stays on disk.
    void failed(const QString &name, ContentStore::Failure failure);

private:
    struct Pending
    {
        QString path, name, mime, queueId, folderId;
        qint64 size = 0;
    };
    void startNext();
    void finish(const Pending &upload, const ContentStore::Written &written);

    DriveStore &m_store;
    QList<Pending> m_pending; // the first is being copied
    qint64 m_queuedBytes = 0, m_doneBytes = 0;
    std::shared_ptr<std::atomic<qint64>> m_copied = std::make_shared<std::atomic<qint64>>(0);
    QFutureWatcher<ContentStore::Written> m_watcher;
    QTimer m_linger;
};

} // namespace drive
