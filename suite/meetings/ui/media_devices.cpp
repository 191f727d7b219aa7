/*
 * Implements the device interface with Qt Multimedia. Each listing asks Qt anew and turns the
 * result into plain id and name pairs; createPreview later finds the camera again by that same id.
 * A preview widget owns its camera and capture session, so deleting the widget ends the capture.
 */
#include "media_devices.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoWidget>

namespace meetings {

namespace {

// Serves cameras and audio devices alike, since both Qt types offer id() and description(). The id
// bytes are read as UTF-8, and createPreview must convert them the same way for its comparison to
// match.
template <class Device>
QList<MediaDevice> listed(const QList<Device> &devices)
{
    QList<MediaDevice> list;
    for (const Device &device : devices)
        list.append({QString::fromUtf8(device.id()), device.description()});
    return list;
}

// The camera lives as long as the picture that shows it.
class CameraPicture : public QVideoWidget
{
public:
    explicit CameraPicture(const QCameraDevice &device) : m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoOutput(this);
        setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
        m_camera.start();
    }
    bool isWorking() const { return m_camera.error() == QCamera::NoError; }

private:
    // Members are destroyed in reverse order, so the session goes before the camera it uses.
    QCamera m_camera;
    QMediaCaptureSession m_session;
};

class SystemMediaDevices final : public MediaDevices
{
public:
    QList<MediaDevice> cameras() const override { return listed(QMediaDevices::videoInputs()); }
    QList<MediaDevice> microphones() const override { return listed(QMediaDevices::audioInputs()); }
    QList<MediaDevice> speakers() const override { return listed(QMediaDevices::audioOutputs()); }

    void requestAccess() override
    {
        // Opening and closing is the whole request: the platform remembers the answer.
        if (!QMediaDevices::defaultVideoInput().isNull()) {
            QCamera camera(QMediaDevices::defaultVideoInput());
            camera.start();
            camera.stop();
        }
    }

    // Starts from the default camera, so an empty or unknown id ends up there. The widget is
    // returned without a parent and belongs to the caller.
    QWidget *createPreview(const QString &cameraId) override
    {
        QCameraDevice chosen = QMediaDevices::defaultVideoInput();
        for (const QCameraDevice &device : QMediaDevices::videoInputs())
            if (QString::fromUtf8(device.id()) == cameraId)
                chosen = device;
        if (chosen.isNull())
            return nullptr;
        auto *picture = new CameraPicture(chosen);
        if (!picture->isWorking()) {
            delete picture;
            return nullptr;
        }
        return picture;
    }
};

} // namespace

std::unique_ptr<MediaDevices> createSystemMediaDevices() { return std::make_unique<SystemMediaDevices>(); }

} // namespace meetings
