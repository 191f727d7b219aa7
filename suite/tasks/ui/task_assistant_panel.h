#pragma once
// The assistant panel: quick actions and a question about the selected task, the streamed
// answer, and the AI key and model when they need setting.
#include <QWidget>

namespace frame {
struct FrameContext;
class AiService;
class AiSettingsStore;
}

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace tasks {

class TaskAssistant;
class TasksStore;

class TaskAssistantPanel : public QWidget
{
    Q_OBJECT
public:
    TaskAssistantPanel(frame::FrameContext &frame, TasksStore &store, frame::AiSettingsStore &settings, frame::AiService &ai,
                       QWidget *parent = nullptr);

    void refresh();
    void ask(const QString &prompt);
    TaskAssistant &assistant() const { return *m_assistant; }
    QString answerText() const;

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAnswer();
    void setConfigurationOpen(bool open);

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    TaskAssistant *m_assistant;
    QLabel *m_taskTitle;
    QLabel *m_taskWhere;
    QList<QPushButton *> m_actions;
    QPlainTextEdit *m_question;
    QLabel *m_answer;
    QWidget *m_answerActions;
    QPushButton *m_copy;
    QWidget *m_configuration;
};

} // namespace tasks
