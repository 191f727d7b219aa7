#pragma once
// The outside meeting service, embedded. It runs in an off-the-record web profile of its
// own; requests and navigations stay on the meeting server's origin, the camera and the
// microphone are granted to that origin only, and nothing but "ready" and "closed"
// crosses from the page to the suite.
#include "suite/meetings/model/meeting_server.h"

#include <QWidget>

#include <memory>

namespace meetings {

class MeetingWebEngine;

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
    // The web view; null without a meeting server or when the web-engine module could not
    // be loaded (loadError() says why).
    QWidget *view() const;
    QString loadError() const { return m_loadError; }

Q_SIGNALS:
    void ready();
    void closed();
    void refused(const QUrl &url);

private:
    void consoleMessage(const QString &message, const QUrl &source);

    MeetingServer m_server;
    std::unique_ptr<MeetingWebEngine> m_engine;
    QString m_loadError;
};

// Where the web-engine module is looked for, in order; by default beside the program, then
// where the build put it. Tests point it elsewhere.
void setMeetingWebModulePaths(const QStringList &paths);

} // namespace meetings
