#pragma once
// "Assistant IA Mail": quick actions and questions about the open message, the streamed
// answer, and the AI key and model when they need setting.
#include "mail_ui_common.h"

#include <QWidget>

namespace frame {
class AiAnswer;
class AiService;
class AiSettingsStore;
}

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mail {

class MailStore;
struct MailMessage;

class MailAssistantPanel : public QWidget
{
    Q_OBJECT
public:
    MailAssistantPanel(const Text &text, MailStore &store, frame::AiSettingsStore &settings, frame::AiService &ai,
                       QWidget *parent = nullptr);

    // Sends the prompt about the selected message; nothing without one.
    void ask(const QString &prompt);
    frame::AiAnswer &answer() const { return *m_answer; }
    // What the answer area shows now, empty when hidden.
    QString shownText() const;
    void refresh();

Q_SIGNALS:
    void closeRequested();
    // "Composer une réponse": a reply to the message with the answer as its body.
    void replyRequested(const QString &messageId, const QString &bodyHtml);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const MailMessage *selected() const;
    void showAnswer();

    const Text &m_text;
    MailStore &m_store;
    frame::AiSettingsStore &m_settings;
    frame::AiAnswer *m_answer;
    QLabel *m_subject;
    QLabel *m_sender;
    QList<QPushButton *> m_actions;
    QPlainTextEdit *m_question;
    QLabel *m_intro;
    QLabel *m_output;
    QPushButton *m_stop;
    QWidget *m_answerActions;
    QPushButton *m_copy;
    QWidget *m_configuration;
};

} // namespace mail
