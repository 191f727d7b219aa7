#pragma once
// Gives the free pages of the storage file back to the disk. Rewritten libraries leave many:
// new files free them step by step (incremental vacuum); a file made before that is
// rewritten once into that mode when enough of it is free. Runs on a connection of its own,
// so it may run on any thread while the interface keeps writing; each step holds the write
// lock only briefly.
#include <QObject>
#include <QString>
#include <atomic>

class QTimer;

namespace frame {

namespace storage {

struct Compaction
{
    qint64 pagesBefore = 0;
    qint64 freeBefore = 0;
    qint64 pagesAfter = 0;
    bool rewritten = false; // converted from a file without incremental vacuum
    QString error;          // when the file could not be compacted
};

// file: the storage file. Nothing is done while less than minFreeShare of it is free.
Compaction compact(const QString &file, double minFreeShare = 0.1);

// Compacts the file on a worker thread a few seconds after the start, then every ten minutes.
class CompactionSchedule : public QObject
{
public:
    explicit CompactionSchedule(QString file, QObject *parent = nullptr);
    ~CompactionSchedule() override;

private:
    QString m_file;
    QTimer *m_timer;
    std::atomic<bool> m_running = false;
};

} // namespace storage

} // namespace frame
