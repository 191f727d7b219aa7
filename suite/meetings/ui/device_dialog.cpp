/*
 * Lets the user pick the camera and microphone for meetings, and writes the choice to the store
 * only when it is applied. The constructor asks for device access first, so that the lists read
 * after it can carry names, then fills the boxes and selects the saved ids. Each entry holds its
 * device id as data, and an empty id stands for the default device.
 */
#include "device_dialog.h"

#include "media_devices.h"
#include "video_texts.h"
#include "suite/meetings/model/meeting_texts.h"
#include "suite/meetings/model/meetings_store.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace meetings {

namespace {

// A saved id that is not in the list falls back to the default entry: findData gives -1 and qMax
// makes it 0. With two cameras and the second one saved, the index is 2, because the default entry
// takes index 0. The box has no parent until it is added to the dialog's layout.
QComboBox *deviceChoice(const QString &defaultText, DeviceKind kind, const QList<MediaDevice> &devices, const QString &selected)
{
    auto *box = new QComboBox;
    box->addItem(defaultText, QString());
    int position = 0;
    for (const MediaDevice &device : devices)
        box->addItem(deviceLabel(kind, device.name, ++position), device.id);
    box->setCurrentIndex(qMax(0, box->findData(selected)));
    box->setMinimumWidth(300);
    return box;
}

} // namespace

DeviceDialog::DeviceDialog(frame::FrameContext &frame, MeetingsStore &store, MediaDevices &devices, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("deviceDialog"));
    setWindowTitle(videoText(frame, u"deviceSettings"));
    // Names are handed out only once access was asked for.
    devices.requestAccess();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    auto *title = new QLabel(videoText(frame, u"deviceSettings"));
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setProperty("role", "heading");
    column->addWidget(title);
    auto *form = new QFormLayout;
    form->setSpacing(10);
    const QString byDefault = videoText(frame, u"defaultDevice");
    m_camera = deviceChoice(byDefault, DeviceKind::Camera, devices.cameras(), store.state().selectedVideoDeviceId);
    m_camera->setObjectName(QStringLiteral("cameraChoice"));
    form->addRow(videoText(frame, u"camera"), m_camera);
    m_microphone = deviceChoice(byDefault, DeviceKind::Microphone, devices.microphones(), store.state().selectedAudioDeviceId);
    m_microphone->setObjectName(QStringLiteral("microphoneChoice"));
    form->addRow(videoText(frame, u"microphone"), m_microphone);
    // This row is left out when the machine lists no speakers, while the camera and microphone
    // rows stay with just their default entry.
    if (const QList<MediaDevice> speakers = devices.speakers(); !speakers.isEmpty()) {
        QComboBox *speaker = deviceChoice(byDefault, DeviceKind::Speaker, speakers, {});
        speaker->setObjectName(QStringLiteral("speakerChoice"));
        form->addRow(videoText(frame, u"speaker"), speaker);
    }
    column->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(videoText(frame, u"cancel"));
    cancel->setObjectName(QStringLiteral("cancelDevices"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto *apply = new QPushButton(videoText(frame, u"apply"));
    apply->setObjectName(QStringLiteral("applyDevices"));
    apply->setProperty("role", "primary");
    apply->setDefault(true);
    // The ids are stored before accept(), so whoever waits for the dialog finds the new choice in
    // place. The store is captured by reference and must outlive the dialog.
    connect(apply, &QPushButton::clicked, this, [this, &store] {
        store.setSelectedVideoDevice(m_camera->currentData().toString());
        store.setSelectedAudioDevice(m_microphone->currentData().toString());
        accept();
    });
    buttons->addWidget(apply);
    column->addLayout(buttons);
}

} // namespace meetings
