/*
 * Copies accepted files one at a time on a pool thread and records each one back on the object's
 * own thread. add() screens the paths and appends them to m_pending, whose head stays in place
 * while its copy runs. startNext() launches that copy; the watcher's finished signal then takes
 * the head off, hands it to finish() and launches the next. The byte totals behind percent()
 * restart only when a batch meets an empty queue.
 */
#include "drive_uploads.h"

#include "drive_store.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcUploads, "nimbeo.drive.uploads")

namespace drive {

namespace {

constexpr qint64 kProgressStep = 4 * 1024 * 1024;

} // namespace

DriveUploads::DriveUploads(DriveStore &store) : m_store(store)
{
    m_linger.setSingleShot(true);
    m_linger.setInterval(kLingerMs);
    connect(&m_linger, &QTimer::timeout, this, [this] {
        if (m_pending.isEmpty())
            m_store.clearUploadQueue();
    });
    connect(&m_watcher, &QFutureWatcher<ContentStore::Written>::finished, this, [this] {
        if (m_pending.isEmpty())
            return;
        const Pending upload = m_pending.takeFirst();
        finish(upload, m_watcher.result());
        startNext();
    });
}

DriveUploads::~DriveUploads()
{
    // The first pending file is always the one being copied, finished or not.
    if (m_pending.isEmpty())
        return;
    // Disconnected before the wait, so the finished handler cannot record this upload a second
    // time or start the next copy. Files queued behind the head are dropped uncopied.
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
    try {
        finish(m_pending.first(), m_watcher.result());
    } catch (const frame::StorageError &) {
        qCWarning(lcUploads).noquote() << "The last upload could not be recorded:" << m_pending.first().name;
    }
}

QList<Refusal> DriveUploads::add(const QStringList &paths, const QString &folderId)
{
    QList<Refusal> refusals;
    if (!m_store.contents())
        return refusals;
    // Read before the loop, which fills m_pending. A batch added while a copy runs must neither
    // reset the totals nor start a second copy: the finished handler reaches its files in turn.
    const bool idle = m_pending.isEmpty();
    if (idle)
        m_queuedBytes = m_doneBytes = 0;
    const QMimeDatabase mimes;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString mime = mimes.mimeTypeForFile(info).name();
        const QString refusal = info.isFile() ? uploadRefusal(info.fileName(), mime, info.size()) : QStringLiteral("Fichier illisible.");
        if (!refusal.isEmpty()) {
            refusals.append({info.fileName(), refusal});
            continue;
        }
        m_pending.append({path, info.fileName(), mime, m_store.addToUploadQueue(info.fileName()), folderId, info.size()});
        m_queuedBytes += info.size();
    }
    if (idle && !m_pending.isEmpty()) {
        m_linger.stop();
        startNext();
    }
    return refusals;
}

int DriveUploads::percent() const
{
    if (m_queuedBytes <= 0)
        return m_pending.isEmpty() ? 100 : 0;
    // With 30 MB queued, 10 MB done and 5 MB of the current file copied, this gives 15 * 100 / 30
    // = 50. The cap holds if a copy reports more bytes than add() measured.
    const qint64 copied = m_doneBytes + (m_pending.isEmpty() ? 0 : m_copied->load());
    return int(std::min<qint64>(100, copied * 100 / m_queuedBytes));
}

void DriveUploads::startNext()
{
    if (m_pending.isEmpty()) {
        m_linger.start();
        return;
    }
    const ContentStore *contents = m_store.contents();
    m_copied->store(0);
    // The worker tells progress through a queued call: it never touches this object.
    QPointer<DriveUploads> self(this);
    // The lambda is const, so the last reported position sits behind a shared pointer. Reports at
    // 3 MiB and 5 MiB emit once, at 5; the next signal waits for 9 MiB.
    const auto progress = [self, copied = m_copied, last = std::make_shared<qint64>(0)](qint64 bytes) {
        copied->store(bytes);
        if (bytes - *last < kProgressStep)
            return;
        *last = bytes;
        QMetaObject::invokeMethod(self, [self] { if (self) Q_EMIT self->progressed(); }, Qt::QueuedConnection);
    };
    m_watcher.setFuture(QtConcurrent::run([contents, path = m_pending.first().path, progress] {
        return contents->importFile(path, kMaxUploadBytes, progress);
    }));
}

void DriveUploads::finish(const Pending &upload, const ContentStore::Written &written)
{
    // Adds the size counted into m_queuedBytes, on failure too, so a batch with a failed file
    // still reaches 100.
    m_doneBytes += upload.size;
    if (written.ok()) {
        // The folder may have gone to the trash or away meanwhile: the root keeps the file.
        const DriveItem *folder = m_store.state().item(upload.folderId);
        const QString parent = folder && folder->isFolder() && !folder->isTrashed() ? upload.folderId : QString();
        m_store.addUploadedFile(upload.name, upload.mime, written.size, written.key, parent);
    } else {
        qCWarning(lcUploads).noquote() << "Upload failed:" << upload.name;
        Q_EMIT failed(upload.name, written.failure);
    }
    m_store.markUploadDone(upload.queueId);
}

} // namespace drive
