#pragma once
// The Tasks assistant panel's request: the question with the task's context, sent as one
// user message with the settings' key and model. A new question abandons the previous
// one; a panel without a key asks for the configuration instead of sending.
#include <QObject>
#include <QString>

namespace frame {
class AiService;
class AiSettingsStore;
}

namespace tasks {

struct Task;
struct TasksState;

class TaskAssistant : public QObject
{
    Q_OBJECT
public:
    TaskAssistant(frame::AiService &ai, const frame::AiSettingsStore &settings, QObject *parent = nullptr);

    // False when no key is set: message() then asks for one and showConfiguration() is true.
    bool ask(const QString &question, const Task &task, const TasksState &state);
    void cancel();
    // Forgets the answer or the error (and abandons a running request).
    void clear();

    bool busy() const { return m_busy; }
    const QString &answer() const { return m_answer; }
    // The error, the no-key text, "Génération en cours…" before the first piece, or the answer.
    QString message() const;
    bool failed() const { return !m_error.isEmpty(); }
    bool showConfiguration() const { return m_showConfiguration; }

    static QString noKeyText();

Q_SIGNALS:
    void changed();

private:
    frame::AiService &m_ai;
    const frame::AiSettingsStore &m_settings;
    QString m_answer;
    QString m_error;
    bool m_busy = false;
    bool m_showConfiguration = false;
};

} // namespace tasks
