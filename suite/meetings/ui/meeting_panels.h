#pragma once
// The side panels of a meeting: the local chat and the room's notes.
#include "suite/common/autosave/autosave.h"

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace frame {
struct FrameContext;
}

namespace meetings {

class MeetingsStore;

// A panel's heading row with its title and a close button.
QWidget *panelHeading(const QString &title, QWidget *panel, const char *closeName);

class ChatPanel : public QFrame
{
    Q_OBJECT
public:
    ChatPanel(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent = nullptr);
    void refresh();
    QPlainTextEdit *input() const { return m_input; }

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MeetingsStore &m_store;
    QWidget *m_empty;
    QWidget *m_list;
    QVBoxLayout *m_lines;
    QPlainTextEdit *m_input;
};

class NotesPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr qint64 kSaveDelayMs = 500;

    NotesPanel(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent = nullptr);
    // The room whose notes are shown; pending notes of the previous room are saved first.
    void showRoom(const QString &roomId);
    QPlainTextEdit *editor() const { return m_editor; }

Q_SIGNALS:
    void closeRequested();

private:
    MeetingsStore &m_store;
    QString m_roomId;
    QPlainTextEdit *m_editor;
    autosave::Autosave m_save;
};

} // namespace meetings
