#pragma once
// "Paramètres audio/vidéo": the camera and microphone the meeting uses, and the speakers
// the machine has.
#include <QDialog>

class QComboBox;

namespace frame {
struct FrameContext;
}

namespace meetings {

class MediaDevices;
class MeetingsStore;

class DeviceDialog : public QDialog
{
    Q_OBJECT
public:
    DeviceDialog(frame::FrameContext &frame, MeetingsStore &store, MediaDevices &devices, QWidget *parent = nullptr);

private:
    QComboBox *m_camera;
    QComboBox *m_microphone;
};

} // namespace meetings
