/*
 * Turns stored pictures into small images on a worker thread and answers from a cache of finished
 * ones. picture() queues a key it has not met and returns a null image; the caller asks again once
 * ready() names that key.
 */
#include "drive_thumbnails.h"

#include "suite/drive/model/content_store.h"

#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace drive {

DriveThumbnails::DriveThumbnails(const ContentStore *contents, QObject *parent) : QObject(parent), m_contents(contents)
{
    connect(&m_watcher, &QFutureWatcher<QImage>::finished, this, [this] {
        const QString key = std::exchange(m_decoding, {});
        m_done.insert(key, m_watcher.result());
        Q_EMIT ready(key);
        startNext();
    });
}

QImage DriveThumbnails::picture(const QString &key, qint64 size)
{
    if (const auto done = m_done.constFind(key); done != m_done.constEnd())
        return *done;
    if (!m_contents || key.isEmpty() || size > kMaxBytes || m_asked.contains(key))
        return {};
    // Keys stay in this set for good, so a picture that failed to decode is not tried again.
    m_asked.insert(key);
    m_waiting.append(key);
    if (m_decoding.isEmpty())
        startNext();
    return {};
}

void DriveThumbnails::startNext()
{
    if (m_waiting.isEmpty())
        return;
    m_decoding = m_waiting.takeFirst();
    const QString path = m_contents->pathOf(m_decoding);
    m_watcher.setFuture(QtConcurrent::run([path] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        // The size is asked before reading so that the scaling is part of the decoding: 4000 x
        // 3000 becomes 320 x 240.
        const QSize full = reader.size();
        if (full.isValid() && std::max(full.width(), full.height()) > kSide)
            reader.setScaledSize(full.scaled(kSide, kSide, Qt::KeepAspectRatio));
        return reader.read();
    }));
}

} // namespace drive
