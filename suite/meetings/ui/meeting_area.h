/*
 * Declares the widget shown during a meeting. The owner calls enter after the store has an active
 * room, and leave when the meeting ends; leaveRequested is only a request and stops nothing by
 * itself. Bar, panels and badge are private and are driven by the store and by clicks.
 */
#pragma once
// In a meeting: the service's view, the room and the time since joining, the raised
// hand, and the chat, transcript and notes panels beside it.
#include "suite/meetings/model/meeting_server.h"
#include "suite/meetings/model/meeting_texts.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace frame {
struct FrameContext;
}

namespace meetings {

class ChatPanel;
class MeetingWebView;
class MeetingsStore;
class NotesPanel;
class TranscriptPanel;
class Transcription;

class MeetingArea : public QWidget
{
    Q_OBJECT
public:
    MeetingArea(frame::FrameContext &frame, MeetingsStore &store, Transcription &transcription, const MeetingServer &server,
                QWidget *parent = nullptr);

    // Opens the active room's meeting as `displayName`.
    void enter(const QString &displayName, const QString &email);
    void leave();
    MeetingWebView *webView() const { return m_web; }

Q_SIGNALS:
    void leaveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Panel { None, Chat, Transcript, Notes };
    QWidget *buildBar();
    QPushButton *barButton(const char *name, const QString &icon, const QString &text);
    void openPanel(Panel panel);
    void refresh();
    void showElapsed();
    void placeBadge();
    void showLabels();

    frame::FrameContext &m_frame;
    MeetingsStore &m_store;
    // A copy, unlike the frame and the store, which are references and must outlive this widget.
    MeetingServer m_server;
    MeetingWebView *m_web;
    QLabel *m_room;
    QLabel *m_elapsed;
    QTimer *m_tick;
    // The buttons whose text showLabels hides on a narrow bar; barButton fills the list.
    QList<QPushButton *> m_barButtons;
    QPushButton *m_hand;
    QPushButton *m_chat;
    QLabel *m_badgeLabel;
    QPushButton *m_transcript;
    QPushButton *m_notes;
    QLabel *m_handBanner;
    QStackedWidget *m_side;
    ChatPanel *m_chatPanel;
    TranscriptPanel *m_transcriptPanel;
    NotesPanel *m_notesPanel;
    // Lets a second click on the same button close its panel.
    Panel m_open = Panel::None;
    ChatBadge m_badge;
};

} // namespace meetings
