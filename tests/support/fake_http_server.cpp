/*
 * Answers HTTP requests with the FakeResponse that a registered handler returns, while the test's
 * thread carries on. Each request is recorded before its handler runs, so a handler that waits or
 * blocks has already been counted. The answer then goes out whole or as a chunked stream. The
 * request list and the two stream counters are shared between httplib's threads and the test, and
 * are touched only under the mutex. Routes come first, then start(), and only then is the port
 * known.
 */
#include "fake_http_server.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

struct FakeHttpServer::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;
    QList<FakeRequest> requests;
    int streamsBegun = 0;
    int streamsEnded = 0;

    FakeRequest record(const httplib::Request &in)
    {
        FakeRequest request;
        request.method = QByteArray::fromStdString(in.method);
        request.path = QByteArray::fromStdString(in.path);
        // httplib can hold several headers of one name; insert() overwrites, so just one value per
        // name is kept. The lower-case key is what FakeRequest::header() looks up.
        for (const auto &[name, value] : in.headers)
            request.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
        request.body = QByteArray::fromStdString(in.body);
        std::lock_guard lock(mutex);
        requests.append(request);
        return request;
    }

    void answer(const FakeResponse &response, httplib::Response &out)
    {
        out.status = response.status;
        for (const auto &[name, value] : response.headers)
            out.set_header(name.toStdString(), value.toStdString());
        const std::string type = response.contentType.toStdString();
        // value(0) yields an empty array when there are no chunks, so a response without any still
        // goes out, with an empty body.
        if (response.chunks.size() <= 1) {
            out.set_content(response.chunks.value(0).toStdString(), type);
            return;
        }
        const QList<QByteArray> chunks = response.chunks;
        const int delay = response.chunkDelayMs;
        {
            // Counted while the request is still being handled, before the first piece is sent, so
            // awaitOpenStreams() can't overlook a stream about to start.
            std::lock_guard lock(mutex);
            ++streamsBegun;
        }
        // httplib calls the provider after the handler has returned and its response is gone,
        // hence the copies of chunks and delay.
        out.set_chunked_content_provider(type, [this, chunks, delay](size_t index, httplib::DataSink &sink) {
            (void)index;
            bool whole = true;
            for (qsizetype i = 0; i < chunks.size() && whole; ++i) {
                if (i > 0 && delay > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                whole = sink.is_writable() && sink.write(chunks[i].constData(), size_t(chunks[i].size()));
            }
            if (whole)
                sink.done();
            // Reached after a full send and after a broken one alike; otherwise awaitOpenStreams()
            // would sit out its whole limit when a client leaves early.
            std::lock_guard lock(mutex);
            ++streamsEnded;
            return whole;
        });
    }
};

FakeHttpServer::FakeHttpServer()
    : d(std::make_unique<Impl>())
{
}

FakeHttpServer::~FakeHttpServer()
{
    // stop() makes listen_after_bind() return, so the join can finish. Without start() there is no
    // thread to join.
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

void FakeHttpServer::on(const QByteArray &method, const QByteArray &path, FakeHandler handler)
{
    Impl *impl = d.get();
    auto route = [impl, handler](const httplib::Request &in, httplib::Response &out) {
        impl->answer(handler(impl->record(in)), out);
    };
    const std::string pattern = path.toStdString();
    if (method == "GET")
        d->server.Get(pattern, route);
    else if (method == "POST")
        d->server.Post(pattern, route);
    else if (method == "PUT")
        d->server.Put(pattern, route);
    else if (method == "DELETE")
        d->server.Delete(pattern, route);
    else
        throw std::invalid_argument("FakeHttpServer: unsupported method");
}

void FakeHttpServer::start()
{
    // Bound on the caller's thread, so port() and baseUrl() are valid once start() returns.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("FakeHttpServer: no free port on 127.0.0.1");
    d->thread = std::thread([impl = d.get()] { impl->server.listen_after_bind(); });
    // stop() only reaches a server whose loop runs: wait for it.
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int FakeHttpServer::port() const { return d->port; }

QString FakeHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(d->port); }

QList<FakeRequest> FakeHttpServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

int FakeHttpServer::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->requests.size());
}

int FakeHttpServer::streamsEnded() const
{
    std::lock_guard lock(d->mutex);
    return d->streamsEnded;
}

void FakeHttpServer::awaitOpenStreams() const
{
    // 5000 rounds of 1 ms. The lock is released before each sleep, or the stream could never count
    // its end.
    for (int i = 0; i < 5000; ++i) {
        {
            std::lock_guard lock(d->mutex);
            if (d->streamsEnded == d->streamsBegun)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
