#include "task_assistant.h"

#include "task_queries.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"

namespace tasks {

TaskAssistant::TaskAssistant(frame::AiService &ai, const frame::AiSettingsStore &settings, QObject *parent)
    : QObject(parent), m_ai(ai), m_settings(settings)
{
}

QString TaskAssistant::noKeyText()
{
    return QStringLiteral("Aucune clé API Mistral configurée.\nRendez-vous dans Paramètres → IA.");
}

bool TaskAssistant::ask(const QString &question, const Task &task, const TasksState &state)
{
    m_ai.cancel(this);
    m_answer.clear();
    m_busy = false;
    if (!m_settings.hasApiKey()) {
        m_error = noKeyText();
        m_showConfiguration = true;
        Q_EMIT changed();
        return false;
    }
    m_error.clear();
    m_busy = true;
    const frame::AiStreamRequest request = m_ai.request({frame::ChatTurn::user(taskAiPrompt(question, task, state))});
    m_ai.stream(this, request,
                {[this](const QString &piece) {
                     m_answer += piece;
                     Q_EMIT changed();
                 },
                 [this] {
                     m_busy = false;
                     Q_EMIT changed();
                 },
                 [this](const QString &message) {
                     m_busy = false;
                     m_error = message;
                     Q_EMIT changed();
                 }});
    Q_EMIT changed();
    return true;
}

void TaskAssistant::cancel()
{
    if (!m_busy)
        return;
    m_ai.cancel(this);
    m_busy = false;
    Q_EMIT changed();
}

void TaskAssistant::clear()
{
    m_ai.cancel(this);
    m_busy = false;
    m_answer.clear();
    m_error.clear();
    Q_EMIT changed();
}

QString TaskAssistant::message() const
{
    if (!m_error.isEmpty())
        return m_error;
    if (m_busy && m_answer.isEmpty())
        return QStringLiteral("Génération en cours…");
    return m_answer;
}

} // namespace tasks
