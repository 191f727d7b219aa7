#pragma once
// The input bar: a text area growing from 40 to 144 px, the "Paramètres IA" model chooser,
// send (Enter) or stop while an answer streams, and the hint line.
#include <QFrame>

namespace frame {
class AiSettingsStore;
struct FrameContext;
}
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace chat {

class ChatComposer : public QFrame
{
    Q_OBJECT
public:
    ChatComposer(frame::FrameContext &frame, frame::AiSettingsStore &settings, QWidget *parent = nullptr);

    void setStreaming(bool streaming);
    QPlainTextEdit *editor() const { return m_editor; }

Q_SIGNALS:
    void sendRequested(const QString &text);
    void stopRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send();
    void fitHeight();
    void refreshButton();
    void buildModelChooser();

    frame::FrameContext &m_frame;
    frame::AiSettingsStore &m_settings;
    QPlainTextEdit *m_editor;
    QToolButton *m_send;
    QToolButton *m_settingsToggle;
    QWidget *m_models;
    bool m_streaming = false;
};

} // namespace chat
