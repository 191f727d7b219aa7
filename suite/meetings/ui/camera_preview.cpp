/*
 * Shows a camera's picture, or an icon with a text when there is none, as pages of one stacked
 * layout. The placeholder lasts as long as the widget, while showCamera() and release() create and
 * delete the picture.
 */
#include "camera_preview.h"

#include "media_devices.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace meetings {

CameraPreview::CameraPreview(MediaDevices &devices, const QString &unavailableText, QWidget *parent)
    : QFrame(parent), m_devices(devices)
{
    setObjectName(QStringLiteral("cameraPreview"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    auto *empty = new QWidget;
    auto *column = new QVBoxLayout(empty);
    column->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("video-off"), 36, QColor(0x94, 0xa3, 0xb8)));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    m_unavailable = new QLabel(unavailableText);
    m_unavailable->setObjectName(QStringLiteral("previewUnavailable"));
    m_unavailable->setAlignment(Qt::AlignCenter);
    column->addWidget(m_unavailable);
    column->addStretch();
    // Added first, so it is page 0, the index the other methods use.
    m_stack->addWidget(empty);
}

void CameraPreview::release()
{
    // m_picture is null before the delete runs, so a repeated release() does nothing harmful.
    delete std::exchange(m_picture, nullptr);
    m_stack->setCurrentIndex(0);
}

void CameraPreview::showCamera(const QString &cameraId)
{
    // The old preview goes before the new one is requested, so two never exist together.
    release();
    m_picture = m_devices.createPreview(cameraId);
    if (m_picture) {
        m_stack->addWidget(m_picture);
        m_stack->setCurrentWidget(m_picture);
    } else {
        m_stack->setCurrentIndex(0);
    }
}

} // namespace meetings
