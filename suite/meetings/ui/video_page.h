#pragma once
// /video: the rooms, and for the active room the pre-join screen or the meeting; without
// an active room, the recordings.
#include "suite/meetings/model/meeting_server.h"

#include <QWidget>
#include <memory>

class QStackedWidget;
class QToolButton;

namespace frame {
struct FrameContext;
}

namespace meetings {

class MediaDevices;
class MeetingArea;
class MeetingsStore;
class PrejoinView;
class RecordingsView;
class RoomsColumn;
class SpeechRecognizer;
class Transcription;

struct VideoPageOptions
{
    MeetingServer server = MeetingServer::fromBuild();
    MediaDevices *devices = nullptr;        // null: the machine's
    SpeechRecognizer *recognizer = nullptr; // null: the platform has none
};

class VideoPage : public QWidget
{
    Q_OBJECT
public:
    VideoPage(frame::FrameContext &frame, MeetingsStore &store, VideoPageOptions options = {}, QWidget *parent = nullptr);
    ~VideoPage() override;

    MeetingArea *meetingArea() const { return m_meeting; }
    RecordingsView *recordingsView() const { return m_recordings; }

private:
    QWidget *buildHeader();
    void applyLook();
    void refresh();
    void join();
    void leave();
    void chooseRoom(const QString &id);

    frame::FrameContext &m_frame;
    MeetingsStore &m_store;
    std::unique_ptr<MediaDevices> m_ownDevices;
    MediaDevices &m_devices;
    std::unique_ptr<Transcription> m_transcription;
    RoomsColumn *m_rooms;
    QStackedWidget *m_views;
    RecordingsView *m_recordings;
    PrejoinView *m_prejoin;
    MeetingArea *m_meeting;
    QToolButton *m_themeButton;
};

} // namespace meetings
