#pragma once
// The camera's picture before joining, or a quiet text when there is none or access was
// refused.
#include <QFrame>

class QLabel;
class QStackedLayout;

namespace meetings {

class MediaDevices;

class CameraPreview : public QFrame
{
    Q_OBJECT
public:
    CameraPreview(MediaDevices &devices, const QString &unavailableText, QWidget *parent = nullptr);

    // Opens the chosen camera (empty: the default one) again.
    void showCamera(const QString &cameraId);
    void release();
    bool isShowingCamera() const { return m_picture != nullptr; }

private:
    MediaDevices &m_devices;
    QStackedLayout *m_stack;
    QLabel *m_unavailable;
    QWidget *m_picture = nullptr;
};

} // namespace meetings
