#pragma once
// Before joining a room: the camera preview with the date and time, the source to join
// with, and the notes of the last meeting.
#include <QWidget>

class QButtonGroup;
class QLabel;
class QTimer;

namespace frame {
struct FrameContext;
}

namespace meetings {

class CameraPreview;
class MediaDevices;
class MeetingsStore;

class PrejoinView : public QWidget
{
    Q_OBJECT
public:
    PrejoinView(frame::FrameContext &frame, MeetingsStore &store, MediaDevices &devices, QWidget *parent = nullptr);
    // Shows the active room; the camera is opened only while the view is shown.
    void refresh();
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

Q_SIGNALS:
    void joinRequested();

private:
    QWidget *buildSources();
    void showClock();

    frame::FrameContext &m_frame;
    MeetingsStore &m_store;
    MediaDevices &m_devices;
    CameraPreview *m_preview;
    QLabel *m_clock;
    QTimer *m_tick;
    QWidget *m_card;
    QLabel *m_roomName;
    QWidget *m_lastNotes;
    QLabel *m_lastNotesText;
    QButtonGroup *m_sources;
};

} // namespace meetings
