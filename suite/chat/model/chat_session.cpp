/*
 * Runs one question and answer at a time between the chat store and the AI service. send() and
 * regenerate() both put an empty assistant message at the end of the conversation and then call
 * ask(), whose callbacks fill that message. Success, error and stop() all end in finish(), which
 * resets the shared stream state. m_streaming keeps a second question from starting meanwhile.
 */
#include "chat_session.h"

#include "chat_store.h"
#include "suite/frame/model/ai/ai_service.h"

namespace chat {

ChatSession::ChatSession(ChatStore &store, frame::AiService &ai, QObject *parent)
    : QObject(parent), m_store(store), m_ai(ai)
{
}

QString ChatSession::systemPrompt()
{
    return QStringLiteral("Tu es Nimbeo IA, un assistant généraliste intégré dans Nimbeo, une suite bureautique "
                          "européenne souveraine.\n"
                          "Tu es utile, précis, honnête et concis. Réponds toujours dans la langue de l'utilisateur.\n"
                          "Pour les listes et le code, utilise le markdown (**, *, ```, etc.).");
}

QList<frame::ChatTurn> ChatSession::history(const ChatConversation &conversation)
{
    // A copy, so dropping the empty answer leaves the store as it is.
    QList<ChatMessage> messages = conversation.messages;
    if (!messages.isEmpty() && messages.last().role == QLatin1String("assistant") && messages.last().content.isEmpty())
        messages.removeLast();
    QList<frame::ChatTurn> turns;
    // With 25 messages left the loop starts at 5; with 3, qMax turns -17 into 0.
    for (qsizetype i = qMax<qsizetype>(0, messages.size() - kHistoryLength); i < messages.size(); ++i)
        turns.append({messages[i].role, messages[i].content});
    return turns;
}

void ChatSession::send(const QString &text)
{
    const QString question = text.trimmed();
    if (question.isEmpty() || m_streaming)
        return;
    QString id = m_store.state().activeConversationId;
    // The active id can be empty or match no conversation, in which case a new one is opened for
    // the question.
    if (!m_store.state().conversation(id)) {
        id = m_store.createConversation().id;
        m_store.setActiveConversation(id);
    }
    m_store.addMessage(id, QStringLiteral("user"), question);
    m_store.addMessage(id, QStringLiteral("assistant"), QString());
    ask(id);
}

void ChatSession::regenerate()
{
    const ChatConversation *conversation = m_store.state().active();
    if (m_streaming || !conversation || conversation->messages.size() < 2
        || conversation->messages.last().role != QLatin1String("assistant"))
        return;
    // Copied because the pointer leads into the store's state, which the next call changes.
    const QString id = conversation->id;
    m_store.deleteLastMessage(id);
    m_store.addMessage(id, QStringLiteral("assistant"), QString());
    ask(id);
}

void ChatSession::ask(const QString &conversationId)
{
    m_conversationId = conversationId;
    m_received.clear();
    m_streaming = true;
    Q_EMIT streamingChanged(true);
    const frame::AiStreamRequest request = m_ai.request(history(*m_store.state().conversation(conversationId)), systemPrompt());
    m_ai.stream(this, request,
                {[this](const QString &piece) {
                     // The store takes the whole text so far, not the piece: "Bon" then "jour" is
                     // passed as "Bon", then "Bonjour".
                     m_received += piece;
                     m_store.streamLastMessage(m_conversationId, m_received);
                 },
                 [this] { finish(); },
                 [this](const QString &message) {
                     const QString reason = message.isEmpty() ? QStringLiteral("Erreur inconnue") : message;
                     // The error text replaces whatever part of the answer had come.
                     m_store.updateLastMessage(m_conversationId, QStringLiteral("⚠️ Erreur : ") + reason);
                     finish();
                 }});
}

void ChatSession::stop()
{
    if (!m_streaming)
        return;
    m_ai.cancel(this);
    const ChatConversation *conversation = m_store.state().conversation(m_conversationId);
    if (m_received.isEmpty() && conversation && !conversation->messages.isEmpty()
        && conversation->messages.last().role == QLatin1String("assistant"))
        m_store.deleteLastMessage(m_conversationId);
    finish();
}

void ChatSession::finish()
{
    m_store.finishStream();
    m_streaming = false;
    // A listener of the signal may start a new question, which sets m_conversationId again, so the
    // rename uses this copy.
    const QString id = m_conversationId;
    m_conversationId.clear();
    m_received.clear();
    Q_EMIT streamingChanged(false);
    m_store.autoRenameIfNeeded(id);
}

} // namespace chat
