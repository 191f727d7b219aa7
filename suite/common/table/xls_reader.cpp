/*
 * Turns a spreadsheet file into table rows by running a separate reader program on it and parsing
 * the JSON that program prints. readXls calls decodeXls, which checks the file size, starts the
 * child under the limits set by confine and gathers its standard output, then hands the bytes to
 * tableFromJson. One deadline covers both starting and reading, and the size of the answer is
 * capped as it grows. The program path lives in one static string, so a call to
 * setXlsReaderProgram affects the decodes that start after it.
 */
#include "table_reader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>

#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define NIMBEO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIMBEO_ADDRESS_SANITIZER 1
#endif
#endif

namespace table {
namespace {

Q_LOGGING_CATEGORY(lcXls, "nimbeo.table.xls")

QString &configuredProgram()
{
    static QString path;
    return path;
}

QString readerProgram()
{
    if (!configuredProgram().isEmpty())
        return configuredProgram();
    // applicationDirPath() needs an application object. Without one the path stays empty, which
    // decodeXls reports as a missing program.
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::applicationDirPath() + QLatin1String("/nimbeo-xls-reader");
}

struct ChildLimits
{
    rlim_t cpuSeconds;
    rlim_t memoryBytes;
};

// Runs in the decoder's process between fork and exec, so only calls that are safe there.
void confine(const ChildLimits &limits)
{
    // Soft and hard limits are both zero, so an unprivileged child cannot raise them again after
    // exec.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    setrlimit(RLIMIT_FSIZE, &none); // it writes no file
    // The soft limit sends SIGXCPU; the hard limit, one second later, kills a child that ignores
    // it.
    const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
#ifndef NIMBEO_ADDRESS_SANITIZER // the sanitiser reserves terabytes of address space
    const rlimit memory{limits.memoryBytes, limits.memoryBytes};
    setrlimit(RLIMIT_AS, &memory);
#endif
    // Nothing the suite holds open, its storage file first, reaches the decoder.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3; fd < 4096; ++fd)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
}

int remainingMs(const QDeadlineTimer &deadline)
{
    // The floor of zero matters because QProcess takes a timeout of -1 as waiting without end.
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

ReadResult failure(ReadError error)
{
    ReadResult result;
    result.error = error;
    return result;
}

ReadError stopped(QProcess &process, ReadError error)
{
    // Waiting after the kill lets the child be reaped before the QProcess is destroyed. The error
    // passes through so that callers can stop and return in one statement.
    process.kill();
    process.waitForFinished(1000);
    return error;
}

ReadResult tableFromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return failure(ReadError::Unreadable);
    ReadResult result;
    // A missing or mistyped "rows" reads as an empty array, so it gives an empty table and not an
    // error. A cell that is not a JSON string becomes an empty string, which keeps the later cells
    // in their columns.
    for (const QJsonValue &row : document.object().value(QLatin1String("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        result.table.rows.append(cells);
    }
    result.table.droppedRows = std::max(0, document.object().value(QLatin1String("dropped")).toInt());
    return result;
}

} // namespace

// An empty path brings back the default program beside the application.
void setXlsReaderProgram(const QString &path) { configuredProgram() = path; }

ReadError decodeXls(const QString &path, const QStringList &extraArguments, const Limits &limits, QByteArray &out)
{
    // QFile gives a size of 0 for a file that does not exist, so a wrong path passes here and is
    // left to the reader program to refuse.
    if (QFile(path).size() > limits.maxFileBytes)
        return ReadError::TooLarge;
    const QString program = readerProgram();
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        qCWarning(lcXls) << "the XLS reader program is missing:" << program;
        return ReadError::Unreadable;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(QStringList{path, QString::number(limits.maxRows)} + extraArguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Whole seconds, rounded down plus one: 2500 ms gives a soft limit of 3 s and a hard one of 4
    // s. The processor limit thus lies past the deadline and backs it up.
    const ChildLimits child{rlim_t(std::max(1, limits.maxDecodeMs / 1000 + 1)), rlim_t(limits.maxDecodeMemory)};
    process.setChildProcessModifier([child] { confine(child); });
    const QDeadlineTimer deadline(limits.maxDecodeMs);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(remainingMs(deadline))) {
        qCWarning(lcXls) << "the XLS reader program did not start:" << process.errorString();
        return stopped(process, ReadError::Unreadable);
    }
    // Earlier returns leave the caller's buffer untouched; later failures may leave part of an
    // answer in it.
    out.clear();
    // The wait returns false both when the child ends and when time runs out, so the state is
    // checked after the loop to tell them apart.
    while (process.waitForReadyRead(remainingMs(deadline))) {
        out += process.readAllStandardOutput();
        if (out.size() > limits.maxPartBytes) {
            qCWarning(lcXls) << "the XLS reader's answer passed" << limits.maxPartBytes << "bytes";
            return stopped(process, ReadError::TooLarge);
        }
    }
    if (process.state() != QProcess::NotRunning) {
        qCWarning(lcXls) << "the XLS reader took longer than" << limits.maxDecodeMs << "ms";
        return stopped(process, ReadError::Unreadable);
    }
    // Picks up output that arrived as the child ended, after the last successful wait.
    out += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (process.exitStatus() != QProcess::NormalExit)
            qCWarning(lcXls) << "the XLS reader stopped on a fault reading" << QFileInfo(path).fileName();
        return ReadError::Unreadable;
    }
    // The bytes added after the loop have not been measured yet, so the cap is applied once more.
    return out.size() > limits.maxPartBytes ? ReadError::TooLarge : ReadError::None;
}

ReadResult readXls(const QString &path, const Limits &limits)
{
    QByteArray out;
    if (const ReadError error = decodeXls(path, {}, limits, out); error != ReadError::None)
        return failure(error);
    return tableFromJson(out);
}

} // namespace table
