/*
 * Turns a streamed request into state that a panel can read: text so far, error and busy flag.
 * ask() starts it, the callbacks move it on, and changed() tells the panel to read message()
 * again. This object is also the handle by which the service starts and cancels the request.
 */
#include "ai_answer.h"

#include "ai_service.h"
#include "ai_settings.h"

namespace frame {

AiAnswer::AiAnswer(AiService &ai, const AiSettingsStore &settings, QObject *parent)
    : QObject(parent), m_ai(ai), m_settings(settings)
{
}

QString AiAnswer::noKeyText()
{
    return QStringLiteral("Aucune clé API Mistral configurée.\nRendez-vous dans Paramètres → IA.");
}

bool AiAnswer::ask(const QString &prompt)
{
    // Comes before the reset so that a running request cannot add its pieces to the new answer.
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
    m_ai.stream(this, m_ai.request({ChatTurn::user(prompt)}),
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

void AiAnswer::cancel()
{
    if (!m_busy)
        return;
    m_ai.cancel(this);
    m_busy = false;
    Q_EMIT changed();
}

void AiAnswer::clear()
{
    m_ai.cancel(this);
    m_busy = false;
    m_answer.clear();
    m_error.clear();
    Q_EMIT changed();
}

QString AiAnswer::message() const
{
    // An error takes precedence over text that has already arrived; answer() still returns that
    // text.
    if (!m_error.isEmpty())
        return m_error;
    if (m_busy && m_answer.isEmpty())
        return QStringLiteral("Génération en cours…");
    return m_answer;
}

} // namespace frame
