/*
 * Drives the updater against a local server, from the check to the replaced program file. Some
 * tests go through the update cycle and record its status and progress from the changed signal;
 * others call the updater directly to see its download events and result text. The work runs on
 * the event loop, so a step is followed by a qWaitFor with a time limit. The outcome is then read
 * from the cycle's state, the restart counter, the server's request count and the program's
 * folder.
 */
#include "update_server.h"

#include "suite/updater/update_cycle.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Status = updater::UpdateCycle::Status;

// GoogleTest builds a new fixture for each test, so the server, key pair and program folder start
// afresh.
class UpdaterTest : public ::testing::Test
{
protected:
    // Runs the whole cycle: check, then install once an update is offered.
    void checkAndInstall()
    {
        cycle.check();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cycle.status() != Status::Checking; }, 10000));
        // A failed ASSERT leaves this helper but not the test that called it, so callers must
        // check restarts themselves.
        ASSERT_EQ(cycle.status(), Status::Available);
        cycle.install();
        // Success shows as a call of the restart callback, not as a status of its own. Error and
        // Idle are in the condition so that a failure ends the wait before the time limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return restarts > 0 || cycle.status() == Status::Error || cycle.status() == Status::Idle; }, 20000));
    }

    // The order of these members matters: service must be running before config() is read, updater
    // takes network, and cycle takes updater. Destruction runs the other way round.
    UpdateServer service;
    frame::NetworkPolicy network;
    updater::Updater updater{network, service.config()};
    int restarts = 0;
    updater::UpdateCycle cycle{updater, [this] { ++restarts; }};
};

} // namespace

TEST_F(UpdaterTest, AGoodSignatureInstallsTheProgramAndAsksForARestart)
{
    QList<Status> seen;
    QObject::connect(&cycle, &updater::UpdateCycle::changed, [&] {
        // The signal also fires when only the progress moves, so repeats of a status are folded
        // into one entry.
        if (seen.isEmpty() || seen.last() != cycle.status())
            seen << cycle.status();
    });
    checkAndInstall();
    EXPECT_EQ(restarts, 1) << qPrintable(cycle.error());
    EXPECT_EQ(service.program(), UpdateServer::newProgram());
    EXPECT_TRUE(QFile::permissions(service.programPath()) & QFile::ExeOwner);
    EXPECT_EQ(seen, (QList<Status>{Status::Checking, Status::Available, Status::Downloading, Status::Installing}));
    EXPECT_EQ(cycle.update()->version, QStringLiteral("1.1.0"));
    EXPECT_EQ(cycle.update()->notes, QStringLiteral("Nouveautés de la 1.1.0"));
    EXPECT_EQ(cycle.progress(), 100);
    // Nothing but the program is left in its folder.
    EXPECT_EQ(QDir(service.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("nimbeo")});
}

TEST_F(UpdaterTest, EveryBadPackageFailsAndLeavesTheProgramAsItWas)
{
    const SigningKit other;
    struct Case
    {
        const char *name;
        std::function<void(UpdateServer &)> spoil;
    };
    // The first case changes one byte (offset 100 is the "i" of a "nimbeo") and keeps the
    // signature of the original. The second has a valid signature, but from a key the updater does
    // not know. The third is signed with the right key and is even newer than the installed 1.0.0;
    // what gives it away is that its signed comment says 1.0.5 while the manifest still announces
    // 1.1.0.
    const Case cases[] = {
        {"tampered package", [](UpdateServer &s) { s.served[100] = '!'; }},
        {"signature from another key", [&other](UpdateServer &s) { s.signature = other.sign(s.served, QStringLiteral("version:1.1.0")); }},
        {"older build replayed as newer", [](UpdateServer &s) {
             s.served = QByteArray("#!/bin/sh\necho nimbeo 1.0.5\n");
             s.signature = s.kit.sign(s.served, QStringLiteral("version:1.0.5"));
         }},
    };
    for (const Case &c : cases) {
        UpdateServer service;
        c.spoil(service);
        frame::NetworkPolicy network;
        updater::Updater updater(network, service.config());
        int restarted = 0;
        updater::UpdateCycle cycle(updater, [&] { ++restarted; });
        cycle.check();
        // The check offers even a bad package, because the fault shows up once the package has
        // been downloaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cycle.status() == Status::Available; }, 10000)) << c.name;
        cycle.install();
        EXPECT_TRUE(QTest::qWaitFor([&] { return cycle.status() == Status::Error; }, 20000)) << c.name;
        EXPECT_FALSE(cycle.error().isEmpty()) << c.name;
        EXPECT_EQ(restarted, 0) << c.name;
        EXPECT_EQ(service.program(), UpdateServer::installedProgram()) << c.name;
        // One file means that no partial or rejected download stays beside the program.
        EXPECT_EQ(QDir(service.dir.path()).entryList(QDir::Files).size(), 1) << c.name;
    }
}

TEST_F(UpdaterTest, ADownloadWithoutATotalStaysAtZeroUntilItFinishes)
{
    service.chunked = true;
    QList<QPair<Status, int>> seen;
    // Nothing is folded here, unlike in the first test, because the number of changes is what
    // counts.
    QObject::connect(&cycle, &updater::UpdateCycle::changed, [&] { seen << qMakePair(cycle.status(), cycle.progress()); });
    checkAndInstall();
    ASSERT_EQ(restarts, 1) << qPrintable(cycle.error());
    qsizetype downloading = 0;
    for (const auto &[status, progress] : seen) {
        if (status == Status::Downloading) {
            ++downloading;
            EXPECT_EQ(progress, 0);
        }
    }
    // The server sends six pieces; asking for more than three leaves room for pieces that arrive
    // together.
    EXPECT_GT(downloading, 3) << "one change per received chunk";
    EXPECT_EQ(seen.last(), qMakePair(Status::Installing, 100));
}

TEST_F(UpdaterTest, ProgressFollowsTheTotalWhenItIsKnown)
{
    QList<updater::DownloadEvent::Kind> kinds;
    std::optional<qint64> total;
    qint64 received = 0;
    // An empty result means success, so the waiting value has to be some other text.
    QString result = QStringLiteral("pending");
    updater::UpdateInfo info{QStringLiteral("1.1.0"), {}, {}, {service.server.baseUrl() + QStringLiteral("/pkg/nimbeo"), service.signature}};
    QObject context;
    updater.downloadAndInstall(&context, info, [&](const updater::DownloadEvent &event) {
        if (kinds.isEmpty() || kinds.last() != event.kind)
            kinds << event.kind;
        if (event.kind == updater::DownloadEvent::Started)
            total = event.contentLength;
        // Added for every kind of event, so the sum matches the total only if Started and Finished
        // bring no bytes of their own.
        received += event.chunkLength;
    }, [&](const QString &error) { result = error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != QLatin1String("pending"); }, 20000));
    EXPECT_TRUE(result.isEmpty()) << qPrintable(result);
    EXPECT_EQ(kinds, (QList<updater::DownloadEvent::Kind>{updater::DownloadEvent::Started, updater::DownloadEvent::Progress, updater::DownloadEvent::Finished}));
    EXPECT_EQ(total, UpdateServer::newProgram().size());
    EXPECT_EQ(received, UpdateServer::newProgram().size());
}

TEST_F(UpdaterTest, NoNewerReleaseAndFailedChecksStayIdle)
{
    service.version = QStringLiteral("1.0.0");
    cycle.check();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cycle.status() != Status::Checking; }, 10000));
    EXPECT_EQ(cycle.status(), Status::Idle);
    EXPECT_FALSE(cycle.update());

    // A plain-http endpoint is refused unless the test allows it, with no traffic.
    updater::UpdaterConfig shipped = service.config();
    shipped.allowLoopbackHttp = false;
    updater::Updater strict(network, shipped);
    updater::UpdateCycle quiet(strict, [] {});
    // The fixture's own check has already made requests, so the count is compared with its value
    // from here and not with zero.
    const int before = service.server.requestCount();
    quiet.check();
    ASSERT_TRUE(QTest::qWaitFor([&] { return quiet.status() != Status::Checking; }, 10000));
    EXPECT_EQ(quiet.status(), Status::Idle);
    EXPECT_TRUE(quiet.error().isEmpty()) << "check failures are not shown";
    EXPECT_EQ(service.server.requestCount(), before);
}

TEST_F(UpdaterTest, APackageFromAnotherOriginIsNotFetched)
{
    FakeHttpServer elsewhere;
    elsewhere.on("GET", "/pkg", [](const FakeRequest &) { return FakeResponse::text(200, "x"); });
    elsewhere.start();
    QString result = QStringLiteral("pending");
    QObject context;
    const updater::UpdateInfo info{QStringLiteral("1.1.0"), {}, {}, {QStringLiteral("http://127.0.0.1:%1/pkg").arg(elsewhere.port()), service.signature}};
    updater.downloadAndInstall(&context, info, [](const updater::DownloadEvent &) {}, [&](const QString &error) { result = error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != QLatin1String("pending"); }, 5000));
    EXPECT_FALSE(result.isEmpty());
    EXPECT_EQ(elsewhere.requestCount(), 0);
    EXPECT_EQ(service.program(), UpdateServer::installedProgram());
}
