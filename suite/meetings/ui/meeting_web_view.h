#pragma once
// The outside meeting service, embedded. It runs in an off-the-record web profile of its
// own; requests and navigations stay on the meeting server's origin, the camera and the
// microphone are granted to that origin only, and nothing but "ready" and "closed"
// crosses from the page to the suite.
#include "suite/meetings/model/meeting_server.h"

#include <QWidget>

class QWebEngineView;

namespace meetings {

class MeetingWebView : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingWebView(const MeetingServer &server, QWidget *parent = nullptr);
    ~MeetingWebView() override;

    // Shows the meeting created with these options (meetingOptions()).
    void open(const QJsonObject &options);
    // Leaves the service's page.
    void clear();
    // Null without a meeting server, or when the suite was built without a web engine.
    QWebEngineView *view() const { return m_view; }

Q_SIGNALS:
    void ready();
    void closed();
    void refused(const QUrl &url);

private:
    MeetingServer m_server;
    QWebEngineView *m_view = nullptr;
};

} // namespace meetings
