// The embedded meeting service against a small fake of its embeddable page on 127.0.0.1:
// what the suite hands it, the origin it is held to, and its close signal.
#include "fake_media.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/meetings/ui/meeting_area.h"
#include "suite/meetings/ui/meeting_web_view.h"
#include "suite/meetings/ui/video_page.h"
#include "support/fake_http_server.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace meetings;

namespace {

// The embedding script: one constructor that reports what it was given, says the
// meeting is joined, and lets the test end it.
const QByteArray kFakeApi = R"(
window.FakeMeetingService = function (domain, options) {
  var listeners = {};
  this.addListener = function (name, fn) { listeners[name] = fn; };
  window.endMeeting = function () { listeners.readyToClose(); };
  var report = { domain: domain, roomName: options.roomName, userInfo: options.userInfo, jwt: options.jwt || null,
                 configOverwrite: options.configOverwrite, interfaceConfigOverwrite: options.interfaceConfigOverwrite,
                 hasParent: !!options.parentNode };
  fetch('/received', { method: 'POST', body: JSON.stringify(report) })
    .then(function () { if (listeners.videoConferenceJoined) listeners.videoConferenceJoined(); });
};
)";

// Runs two local servers: one plays the meeting service, the other is a foreign host that must
// receive nothing.
class MeetingServiceTest : public ::testing::Test, protected FrameParts
{
protected:
    // The handlers are registered before the servers start, so no request can come in ahead of its
    // answer.
    MeetingServiceTest()
    {
        meetingServer.on("GET", "/external_api.js", [](const FakeRequest &) {
            return FakeResponse{200, "application/javascript", {}, {kFakeApi}, 0};
        });
        meetingServer.on("POST", "/received", [](const FakeRequest &) { return FakeResponse::json(200, "{}"); });
        elsewhere.on("GET", "/elsewhere", [](const FakeRequest &) { return FakeResponse::text(200, "elsewhere"); });
        meetingServer.start();
        elsewhere.start();
    }

    // Gives the first report the embedded script posted, or an empty object if none has come, in
    // which case the comparisons fail on missing fields.
    QJsonObject received() const
    {
        for (const FakeRequest &request : meetingServer.requests())
            if (request.path == "/received")
                return QJsonDocument::fromJson(request.body).object();
        return {};
    }

    FakeHttpServer meetingServer, elsewhere;
    MeetingsStore store{&storage};
    FakeMediaDevices devices;
};

TEST_F(MeetingServiceTest, JoiningLoadsTheMeetingHeldToTheServersOrigin)
{
    const MeetingRoom room = store.createRoom("Point hebdo");
    store.setActiveRoom(room.id);
    store.setGuestName("Pierre"); // nobody signed in: the guest's first name
    VideoPageOptions options;
    options.server = MeetingServer(QUrl(meetingServer.baseUrl()), true);
    options.devices = &devices;
    VideoPage page(frame, store, options);
    page.resize(1280, 800);
    page.show();
    drainEvents();

    MeetingWebView *web = page.meetingArea()->webView();
    // The area hands out a plain widget; the engine's own type is needed to run scripts in the
    // page and read its address.
    auto *view = qobject_cast<QWebEngineView *>(web->view());
    ASSERT_TRUE(view);
    // Created before the click, so the signal cannot be emitted unseen.
    QSignalSpy ready(web, &MeetingWebView::ready);
    QTest::mouseClick(visibleChild<QWidget>(page, "joinMeeting"), Qt::LeftButton);
    // The limit is wide because a web engine has to start first. The fake script posts its report
    // and announces the join once that is answered, so the report is there to be read afterwards.
    ASSERT_TRUE(ready.wait(30000));

    const QJsonObject got = received();
    // The meeting is named by the room's code, not by the name "Point hebdo".
    EXPECT_EQ(got["roomName"], room.code);
    EXPECT_EQ(got["userInfo"]["displayName"], "Pierre");
    // A guest has no address, so the field is sent empty; the script reports a missing token as
    // null.
    EXPECT_EQ(got["userInfo"]["email"], "");
    EXPECT_TRUE(got["jwt"].isNull());
    EXPECT_TRUE(got["hasParent"].toBool());
    // The authority includes the port, without which the script could not address this local
    // server.
    EXPECT_EQ(got["domain"], QUrl(meetingServer.baseUrl()).authority());
    EXPECT_EQ(got["configOverwrite"]["defaultLanguage"], "fr");
    EXPECT_EQ(got["configOverwrite"]["startWithVideoMuted"], false);
    // Adding or removing a toolbar button means changing this number too.
    EXPECT_EQ(got["configOverwrite"]["toolbarButtons"].toArray().size(), 24);
    EXPECT_EQ(got["interfaceConfigOverwrite"]["DEFAULT_BACKGROUND"], "#0f172a");

    // Another host is refused before anything reaches it, for a request as for a navigation.
    QSignalSpy refused(web, &MeetingWebView::refused);
    const QString other = "http://localhost:" + QString::number(elsewhere.port()) + "/elsewhere";
    // The empty catch keeps the refused fetch from surfacing as an unhandled rejection in the
    // page.
    view->page()->runJavaScript("fetch('" + other + "').catch(function () {});");
    // Waiting here uses up the fetch's refusal, so that the next wait is for the navigation's own.
    ASSERT_TRUE(refused.wait(10000));
    view->page()->runJavaScript("location.href = '" + other + "';");
    ASSERT_TRUE(refused.wait(10000));
    // The last refusal carries the address that was asked for, which is how the test knows it
    // concerns the other server.
    EXPECT_EQ(refused.last().first().toUrl().port(), elsewhere.port());
    EXPECT_EQ(elsewhere.requestCount(), 0);
    // The refused navigation must leave the meeting page in place.
    EXPECT_EQ(view->url().host(), "127.0.0.1");

    // The service's close signal ends the meeting.
    view->page()->runJavaScript("endMeeting();");
    // The signal travels from the web page back to the application asynchronously, so the state is
    // polled. An empty start time means that no meeting is running.
    QTRY_VERIFY_WITH_TIMEOUT(store.state().meetingStartedAt.isEmpty(), 10000);
    EXPECT_TRUE(visibleChild<QWidget>(page, "prejoinView"));
}

} // namespace
