#pragma once
// The panels beside the editor: the selected note's versions and the AI assistant.
#include <QDateTime>
#include <QFrame>

namespace frame {
struct FrameContext;
}

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace notes {

class NotesAssistant;
class NotesStore;

class VersionsPanel : public QFrame
{
    Q_OBJECT
public:
    VersionsPanel(frame::FrameContext &frame, NotesStore &store, QWidget *parent = nullptr);
    void refresh(const QDateTime &now);

Q_SIGNALS:
    // After a restore of the open note: the editor loads it again.
    void restored();

private:
    frame::FrameContext &m_frame;
    NotesStore &m_store;
    QVBoxLayout *m_rows;
    QLabel *m_footer;
};

class AssistantPanel : public QFrame
{
    Q_OBJECT
public:
    AssistantPanel(frame::FrameContext &frame, NotesStore &store, NotesAssistant &assistant, QWidget *parent = nullptr);
    QPlainTextEdit *question() const { return m_question; }
    QLabel *answer() const { return m_answer; }
    QPushButton *sendButton() const { return m_send; }
    void ask(const QString &question, bool typed);

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    frame::FrameContext &m_frame;
    NotesStore &m_store;
    NotesAssistant &m_assistant;
    QLabel *m_answer;
    QPlainTextEdit *m_question;
    QPushButton *m_send;
    bool m_clearAfter = false;
};

} // namespace notes
