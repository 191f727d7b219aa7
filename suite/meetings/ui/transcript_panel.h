#pragma once
// The live transcript: language, start and stop, the segments grouped by speaker with
// the phrase still being spoken, copy and clear.
#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace frame {
struct FrameContext;
}

namespace meetings {

class MeetingsStore;
class Transcription;

class TranscriptPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kCopiedMs = 2000;

    TranscriptPanel(frame::FrameContext &frame, MeetingsStore &store, Transcription &transcription, QWidget *parent = nullptr);
    void refresh();

Q_SIGNALS:
    void closeRequested();

private:
    frame::FrameContext &m_frame;
    MeetingsStore &m_store;
    Transcription &m_transcription;
    QComboBox *m_language = nullptr;
    QPushButton *m_toggle = nullptr;
    QLabel *m_live = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_clear = nullptr;
    QVBoxLayout *m_groups = nullptr;
};

} // namespace meetings
