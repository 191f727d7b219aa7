#include "storage_compaction.h"

#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>
#include <sqlite3.h>

namespace frame {

Q_LOGGING_CATEGORY(lcCompaction, "nimbeo.storage")

namespace storage {
namespace {

// A file older than incremental vacuum is rewritten whole, once: only when this much of it
// is free is that worth the write lock it takes.
constexpr double kRewriteShare = 0.25;
// Pages freed per step; the interface's writes slip in between steps.
constexpr int kStepPages = 256;

qint64 pragma(sqlite3 *db, const char *name)
{
    sqlite3_stmt *statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, (QByteArray("PRAGMA ") + name).constData(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

bool exec(sqlite3 *db, const char *sql, QString &error)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

} // namespace

Compaction compact(const QString &file, double minFreeShare)
{
    Compaction result;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result.error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return result;
    }
    sqlite3_busy_timeout(db, 2000);
    result.pagesBefore = result.pagesAfter = pragma(db, "page_count");
    result.freeBefore = pragma(db, "freelist_count");
    const qint64 mode = pragma(db, "auto_vacuum");
    const double freeShare = result.pagesBefore > 0 ? double(result.freeBefore) / double(result.pagesBefore) : 0;
    if (freeShare < minFreeShare) {
        sqlite3_close(db);
        return result;
    }
    const QByteArray step = "PRAGMA incremental_vacuum(" + QByteArray::number(kStepPages) + ")";
    if (mode == 2) {
        qint64 free = result.freeBefore;
        while (free > 0) {
            if (!exec(db, step.constData(), result.error))
                break;
            const qint64 left = pragma(db, "freelist_count");
            if (left < 0 || left >= free)
                break;
            free = left;
        }
    } else if (freeShare >= kRewriteShare) {
        // The mode of a file with tables changes only by rewriting it.
        result.rewritten = exec(db, "PRAGMA auto_vacuum=INCREMENTAL", result.error) && exec(db, "VACUUM", result.error);
    }
    // The write-ahead log grew by what was moved: fold it back so the disk sees the gain.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    result.pagesAfter = pragma(db, "page_count");
    sqlite3_close(db);
    return result;
}

CompactionSchedule::CompactionSchedule(QString file, QObject *parent)
    : QObject(parent), m_file(std::move(file)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(false);
    m_timer->callOnTimeout(this, [this] {
        m_timer->setInterval(10 * 60 * 1000);
        if (m_running.exchange(true))
            return;
        QThreadPool::globalInstance()->start([file = m_file, running = &m_running] {
            const Compaction done = compact(file);
            if (!done.error.isEmpty())
                qCWarning(lcCompaction).noquote() << "The storage file could not be compacted:" << done.error;
            else if (done.pagesAfter < done.pagesBefore)
                qCInfo(lcCompaction) << "Storage file compacted from" << done.pagesBefore << "to" << done.pagesAfter << "pages";
            running->store(false);
        });
    });
    m_timer->start(5000);
}

CompactionSchedule::~CompactionSchedule()
{
    // The job reads m_running: it must be done before this goes.
    while (m_running.load())
        QThreadPool::globalInstance()->waitForDone(100);
}

} // namespace storage

} // namespace frame
