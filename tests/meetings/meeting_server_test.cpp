/*
 * Checks which addresses a meeting may load and what its host page contains. A MeetingServer is
 * configured only from an acceptable URL, and allows() then compares other URLs with that origin.
 * meetingOptions() builds the JSON that meetingHostPage() writes into the page next to the
 * server's script address.
 */
#include "suite/meetings/model/meeting_server.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace meetings;

TEST(MeetingServer, OnlyTheServersOwnOriginIsAllowed)
{
    const MeetingServer server(QUrl("https://meet.example.org"));
    ASSERT_TRUE(server.isConfigured());
    EXPECT_EQ(server.scriptUrl(), QUrl("https://meet.example.org/external_api.js"));
    EXPECT_TRUE(server.allows(QUrl("https://meet.example.org/abc-defg-hij")));
    // Host names ignore case and 443 is the default https port, so this is the same origin; port
    // 8443 is not.
    EXPECT_TRUE(server.allows(QUrl("https://MEET.example.org:443/libs/app.js")));
    EXPECT_FALSE(server.allows(QUrl("http://meet.example.org/")));
    EXPECT_FALSE(server.allows(QUrl("https://meet.example.org:8443/")));
    EXPECT_FALSE(server.allows(QUrl("https://evil.example.org/")));
    // The server's host is only the beginning of this one, so comparing prefixes would wrongly
    // accept it.
    EXPECT_FALSE(server.allows(QUrl("https://meet.example.org.evil.net/")));
}

TEST(MeetingServer, PlainHttpIsRefusedExceptOnLoopbackForTests)
{
    EXPECT_FALSE(MeetingServer(QUrl("http://meet.example.org")).isConfigured());
    EXPECT_FALSE(MeetingServer(QUrl("http://127.0.0.1:8080")).isConfigured());
    // The flag opens plain http for loopback only, not for other hosts.
    EXPECT_FALSE(MeetingServer(QUrl("http://meet.example.org"), true).isConfigured());
    EXPECT_FALSE(MeetingServer(QUrl("https://user:pw@meet.example.org")).isConfigured());
    EXPECT_FALSE(MeetingServer(QUrl()).isConfigured());
    const MeetingServer local(QUrl("http://127.0.0.1:8080"), true);
    EXPECT_TRUE(local.allows(QUrl("http://127.0.0.1:8080/x")));
    // Both names usually mean the same machine, but hosts are compared as written.
    EXPECT_FALSE(local.allows(QUrl("http://localhost:8080/x")));
}

TEST(MeetingServer, TheOptionsCarryTheRoomTheNameAndTheToolbarInOrder)
{
    const QJsonObject options = meetingOptions("abc-defg-hij", "Invité", "");
    EXPECT_EQ(options["roomName"], "abc-defg-hij");
    EXPECT_EQ(options["userInfo"]["displayName"], "Invité");
    // The empty last argument leaves the key out altogether.
    EXPECT_FALSE(options.contains("jwt"));
    const QJsonObject config = options["configOverwrite"].toObject();
    EXPECT_EQ(config["defaultLanguage"], "fr");
    EXPECT_EQ(config["toolbarButtons"].toArray().first(), "microphone");
    EXPECT_EQ(config["toolbarButtons"].toArray().last(), "security");
    EXPECT_EQ(config["toolbarButtons"].toArray().size(), 24);
    EXPECT_EQ(options["interfaceConfigOverwrite"]["DEFAULT_BACKGROUND"], "#0f172a");
}

TEST(MeetingServer, ANameCannotCloseTheHostPagesScript)
{
    const MeetingServer server(QUrl("https://meet.example.org"));
    const QString page = meetingHostPage(server, meetingOptions("abc-defg-hij", "</script><script>alert(1)</script>", ""));
    // The name holds two closing tags, so unescaped it would bring the count to three.
    EXPECT_EQ(page.count("</script>"), 1);
    EXPECT_TRUE(page.contains("https://meet.example.org/external_api.js"));
    EXPECT_TRUE(page.contains("\\u003c/script\\u003e"));
}
