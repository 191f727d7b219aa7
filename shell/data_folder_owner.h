#pragma once
// One process owns a data folder. The first start takes the folder's lock and listens on a
// local socket named after the folder; a later start on the same folder hands its launch
// argument and route to that process, which brings its window forward and opens them, and
// ends. Only the same user can reach the socket.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;

// What a later start asks of the running one.
struct OpenRequest
{
    std::optional<QString> app; // the launch argument's value
    QString route;              // --route, or empty

    QByteArray toLine() const;
    static std::optional<OpenRequest> fromLine(const QByteArray &line);
};

class DataFolderOwner : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        Owner,    // the lock is ours: listen()
        Taken,    // another live process holds it: handOver()
        Unusable, // the folder cannot hold a lock (missing, read-only…): run without one
    };

    explicit DataFolderOwner(const QString &dataFolder, QObject *parent = nullptr);
    ~DataFolderOwner() override;

    Claim claim();
    // Starts answering later starts; requested() then carries what each one asks.
    bool listen();
    // Gives the request to the owner; true once it has taken it. The owner may still be
    // starting: connecting is retried until timeoutMs.
    bool handOver(const OpenRequest &request, int timeoutMs = 10000) const;

    // The socket's name: the folder's canonical path and the user, hashed.
    static QString socketName(const QString &dataFolder);

Q_SIGNALS:
    void requested(const OpenRequest &request);

private:
    QString m_folder;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
