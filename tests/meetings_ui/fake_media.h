/*
 * Replaces hardware in the UI tests: a test fills the public device lists, hands the object to a
 * page and reads back the calls it recorded.
 */
#pragma once
// Devices and a speech recognizer for machines that have none.
#include "suite/meetings/model/transcription.h"
#include "suite/meetings/ui/media_devices.h"

class FakeMediaDevices : public meetings::MediaDevices
{
public:
    // Returned as they are, so a device with an empty name reaches the page unnamed.
    QList<meetings::MediaDevice> cameraList, microphoneList, speakerList;
    int accessRequests = 0;

    QList<meetings::MediaDevice> cameras() const override { return cameraList; }
    QList<meetings::MediaDevice> microphones() const override { return microphoneList; }
    QList<meetings::MediaDevice> speakers() const override { return speakerList; }
    void requestAccess() override { ++accessRequests; }
    // Access refused: there is never a picture.
    QWidget *createPreview(const QString &) override { return nullptr; }
};

// Emits no signals itself; the test emits results in its place.
class FakeRecognizer : public meetings::SpeechRecognizer
{
public:
    void start(const QString &language) override { starts.append(language); }
    void stop() override { ++stops; }
    QStringList starts;
    int stops = 0;
};
