#pragma once
// A real HTTP server on 127.0.0.1, on a free port, answering from a background thread:
// the stand-in for an outside service in tests. Register routes, start(), point the code
// under test at baseUrl(), then look at what it received.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

struct FakeRequest
{
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct FakeResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    // Sent one after the other with chunked transfer; several chunks are what a streamed
    // answer looks like. One chunk is sent with a Content-Length.
    QList<QByteArray> chunks;
    // Pause before each chunk after the first, so that the client reads them apart.
    int chunkDelayMs = 0;

    static FakeResponse json(int status, const QByteArray &body) { return {status, "application/json", {}, {body}, 0}; }
    static FakeResponse text(int status, const QByteArray &body) { return {status, "text/plain", {}, {body}, 0}; }
};

using FakeHandler = std::function<FakeResponse(const FakeRequest &)>;

class FakeHttpServer
{
public:
    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer &) = delete;
    FakeHttpServer &operator=(const FakeHttpServer &) = delete;

    // Before start(). Method "GET", "POST", "PUT", "DELETE"; path exact.
    void on(const QByteArray &method, const QByteArray &path, FakeHandler handler);

    // Binds a free port on 127.0.0.1 and serves until destruction.
    void start();
    int port() const;
    // "http://127.0.0.1:{port}"
    QString baseUrl() const;

    // Every request received so far, oldest first (thread-safe copies).
    QList<FakeRequest> requests() const;
    int requestCount() const;
    // Streamed answers (several chunks) that have stopped: sent whole, or cut off because
    // the client went away. A test waits on it instead of waiting for late pieces.
    int streamsEnded() const;
    // From a handler: holds the server's thread until every streamed answer begun so far
    // has stopped (5 s at most), so that what it answers next reaches the client after them.
    void awaitOpenStreams() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
