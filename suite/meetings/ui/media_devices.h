#pragma once
// The machine's cameras, microphones and speakers, behind a small interface: machines
// without any (and tests) get lists of their own.
#include <QList>
#include <QString>
#include <memory>

class QWidget;

namespace meetings {

struct MediaDevice
{
    QString id;
    QString name; // may be empty until access was granted
};

class MediaDevices
{
public:
    virtual ~MediaDevices() = default;
    virtual QList<MediaDevice> cameras() const = 0;
    virtual QList<MediaDevice> microphones() const = 0;
    virtual QList<MediaDevice> speakers() const = 0;
    // Opens the camera and microphone once and releases them at once, so that the
    // platform hands out device names.
    virtual void requestAccess() {}
    // A live picture of the camera (empty id: the default one), video only; null when
    // there is no camera or it cannot be opened.
    virtual QWidget *createPreview(const QString &cameraId) = 0;
};

std::unique_ptr<MediaDevices> createSystemMediaDevices();

} // namespace meetings
