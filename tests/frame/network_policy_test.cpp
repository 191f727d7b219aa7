/*
 * Holds a NetworkPolicy to its list of allowed hosts, on the first request and again on each
 * redirect. Two local servers take part: one answers with 302 responses, the other holds the page
 * they lead to and counts the requests that arrive. That count shows whether traffic really went
 * out, which the error alone would not prove.
 */
#include "suite/frame/model/network/network_policy.h"
#include "support/fake_http_server.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// QCoreApplication keeps referring to argc and argv, so they are static and last as long as the
// application. An existing instance is reused, because Qt allows one at a time.
void needEventLoop()
{
    static int argc = 1;
    static char name[] = "frame_model_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QCoreApplication app(argc, argv);
}

struct Answer
{
    QNetworkReply::NetworkError error;
    QString errorText;
    QByteArray body;
};

// Runs the event loop until the reply finishes or 10 seconds pass; a timeout is recorded as a
// failure, but the reply is still read. The results are copied into an Answer because the reply is
// deleted on return.
Answer fetch(frame::NetworkPolicy &policy, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply(policy.get(QNetworkRequest(url)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
    return {reply->error(), frame::NetworkPolicy::errorText(reply.get()), reply->readAll()};
}

} // namespace

TEST(NetworkPolicy, EveryRedirectHopIsHeldToTheAllowList)
{
    needEventLoop();
    FakeHttpServer target;
    target.on("GET", "/secret", [](const FakeRequest &) { return FakeResponse::text(200, "reached"); });
    target.start();
    FakeHttpServer service;
    auto redirect = [](const QString &to) {
        FakeResponse response = FakeResponse::text(302, "");
        response.headers << qMakePair(QByteArray("Location"), to.toUtf8());
        return response;
    };
    service.on("GET", "/away", [&](const FakeRequest &) { return redirect(QStringLiteral("http://localhost:%1/secret").arg(target.port())); });
    service.on("GET", "/near", [&](const FakeRequest &) { return redirect(target.baseUrl() + QStringLiteral("/secret")); });
    service.start();

    frame::NetworkPolicy policy;
    policy.allowHost(QStringLiteral("127.0.0.1"));

    // The first hop is allowed, the second names a host that is not: no traffic goes there.
    const Answer refused = fetch(policy, QUrl(service.baseUrl() + QStringLiteral("/away")));
    EXPECT_NE(refused.error, QNetworkReply::NoError);
    EXPECT_EQ(refused.errorText, QStringLiteral("L'accès à localhost n'est pas autorisé."));
    EXPECT_TRUE(refused.body.isEmpty());
    EXPECT_EQ(target.requestCount(), 0);

    const Answer followed = fetch(policy, QUrl(service.baseUrl() + QStringLiteral("/near")));
    EXPECT_EQ(followed.error, QNetworkReply::NoError) << qPrintable(followed.errorText);
    EXPECT_EQ(followed.body, QByteArray("reached"));
    EXPECT_EQ(target.requestCount(), 1);

    // A host outside the list is refused before the first hop as well.
    const Answer direct = fetch(policy, QUrl(QStringLiteral("http://localhost:%1/secret").arg(target.port())));
    EXPECT_EQ(direct.error, QNetworkReply::ContentAccessDenied);
    EXPECT_EQ(target.requestCount(), 1);
}
