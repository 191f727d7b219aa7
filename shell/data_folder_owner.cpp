/*
 * Keeps a data folder to one process with a lock file and carries requests from later starts over
 * a local socket. claim() comes first, and its answer decides between listen() and handOver().
 * Both sides compute the socket name from the folder, so they meet without exchanging anything
 * else. A request is one line of JSON, answered by "ok" or "refused" before the connection closes.
 */
#include "data_folder_owner.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcOwner, "nimbeo.instance")

namespace {

// A request is one short JSON line; anything longer is not ours.
constexpr qint64 kMaxLine = 16 * 1024;

} // namespace

// Compact JSON escapes line breaks inside strings, so the final one can mark the end of the
// message. An unset app is written as null, which keeps it distinct from an empty string.
QByteArray OpenRequest::toLine() const
{
    QJsonObject object{{QStringLiteral("route"), route}};
    object.insert(QStringLiteral("app"), app ? QJsonValue(*app) : QJsonValue(QJsonValue::Null));
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Only input that is not a JSON object is refused. Missing fields are accepted: {} gives a request
// with no app and an empty route.
std::optional<OpenRequest> OpenRequest::fromLine(const QByteArray &line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    OpenRequest request;
    if (object.value(QLatin1String("app")).isString())
        request.app = object.value(QLatin1String("app")).toString();
    request.route = object.value(QLatin1String("route")).toString();
    return request;
}

DataFolderOwner::DataFolderOwner(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(dataFolder), m_lock(QDir(dataFolder).filePath(QStringLiteral("nimbeo.lock")))
{
    // A lock whose process is gone is taken over at once, however recent.
    m_lock.setStaleLockTime(0);
}

DataFolderOwner::~DataFolderOwner()
{
    if (m_server)
        m_server->close();
}

QString DataFolderOwner::socketName(const QString &dataFolder)
{
    const QFileInfo info(dataFolder);
    // The canonical path resolves symbolic links, so two ways of writing one folder give one name.
    // It is empty for a folder that does not exist, hence the other branch.
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    // The zero byte cannot occur in a path, so it separates the path from the user id without
    // ambiguity.
    const QByteArray key = path.toUtf8() + '\0' + QByteArray::number(qulonglong(::getuid()));
    // Local socket paths have a small length limit on Unix; the prefix and 24 hex digits make 31
    // characters, however long the folder's path is.
    return QStringLiteral("nimbeo-") + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

DataFolderOwner::Claim DataFolderOwner::claim()
{
    if (!QDir().mkpath(m_folder))
        return Claim::Unusable;
    // A zero timeout means one attempt without waiting. Of the possible failures, only
    // LockFailedError says that another process holds the lock.
    if (m_lock.tryLock(0))
        return Claim::Owner;
    return m_lock.error() == QLockFile::LockFailedError ? Claim::Taken : Claim::Unusable;
}

// Call only after claim() returned Owner: the socket file is removed first, and without the lock
// it could belong to a running process.
bool DataFolderOwner::listen()
{
    const QString name = socketName(m_folder);
    m_server = std::make_unique<QLocalServer>();
    // Access options take effect when the server starts listening, so they are set before
    // listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket left by a run that ended badly is nobody's.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        qCWarning(lcOwner).noquote() << "Later starts cannot reach this one:" << m_server->errorString();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A line may arrive in pieces: the handler returns and waits for the next
                // readyRead, unless more than kMaxLine bytes have come without a line break.
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kMaxLine)
                        socket->abort();
                    return;
                }
                const std::optional<OpenRequest> request = OpenRequest::fromLine(socket->readLine(kMaxLine));
                // The answer goes out before requested() is emitted, so the later start need not
                // wait while the request is carried out.
                socket->write(request ? "ok\n" : "refused\n");
                socket->flush();
                socket->disconnectFromServer();
                if (request)
                    Q_EMIT requested(*request);
            });
        }
    });
    return true;
}

// Blocks the calling thread. Only connecting is retried, with a new socket each time; once
// connected, a failure is final, so the request is not sent twice.
bool DataFolderOwner::handOver(const OpenRequest &request, int timeoutMs) const
{
    const QString name = socketName(m_folder);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(int(qMin<qint64>(1000, deadline.remainingTime())))) {
            socket.write(request.toLine());
            if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
                return false;
            // The waiting is done in the condition. It ends on a full line, a timeout or a
            // disconnection, and anything other than "ok" then counts as failure.
            while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
            }
            return socket.readLine().trimmed() == "ok";
        }
        // The owner may not be listening yet.
        QThread::msleep(100);
    }
    return false;
}
