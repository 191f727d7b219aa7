/*
 * Sends a question about a note to a chat service and keeps the reply, or a French error text, as
 * the current answer. ask() builds the request and stores the reply in m_reply, which also serves
 * as the busy flag; finished() turns the outcome into m_answer. Both emit changed() so that a
 * listener can read busy() and answer() again. A reply that is no longer m_reply is ignored.
 */
#include "notes_assistant.h"

#include "note_records.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/network/network_policy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

namespace notes {

using L = QLatin1String;

NotesAssistant::NotesAssistant(frame::NetworkPolicy &network, const frame::AiSettingsStore &settings, QObject *parent)
    : QObject(parent), m_network(network), m_settings(settings)
{
    // Going through setBaseUrl() also allows the default host on the network policy.
    setBaseUrl(frame::AiService::defaultBaseUrl());
}

NotesAssistant::~NotesAssistant()
{
    // abort() emits finished(), whose handler still needs the members, so this has to happen
    // before they are destroyed.
    if (m_reply)
        m_reply->abort();
}

QString NotesAssistant::noKeyText()
{
    return QStringLiteral("Aucune clé API Mistral configurée.\nRendez-vous dans Paramètres → IA pour l'ajouter.");
}

QString NotesAssistant::context(const Note *note, const QString &plainText)
{
    if (!note)
        return QStringLiteral("Aucune note sélectionnée.");
    return QStringLiteral("Titre : ") + (note->title.isEmpty() ? QStringLiteral("Sans titre") : note->title)
         + QStringLiteral("\n\n") + plainText;
}

QString NotesAssistant::systemPrompt(const QString &context)
{
    return QStringLiteral("Tu es un assistant d'écriture pour l'app Notes d'Nimbeo. Voici la note sur laquelle "
                          "l'utilisateur travaille :\n\n")
         + context + QStringLiteral("\n\nRéponds de façon concise et utile en français.");
}

void NotesAssistant::setBaseUrl(const QUrl &url)
{
    m_baseUrl = url;
    if (!url.host().isEmpty())
        m_network.allowHost(url.host());
}

bool NotesAssistant::ask(const QString &question, const Note *note, const QString &plainText)
{
    // A blank question leaves a running request and the previous answer untouched.
    if (question.trimmed().isEmpty())
        return false;
    if (m_reply) {
        QNetworkReply *old = m_reply;
        // Cleared before abort(), which emits finished() at once: the handler then sees a reply
        // other than m_reply and leaves the answer alone.
        m_reply = nullptr;
        old->abort();
    }
    m_answer.clear();
    if (!m_settings.hasApiKey()) {
        m_answer = noKeyText();
        // Returns false, yet listeners are told, since the answer now holds the missing-key text.
        Q_EMIT changed();
        return false;
    }
    QUrl url = m_baseUrl;
    QString path = url.path();
    // A base path of "/api/" becomes "/api" before the chat path is appended.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + frame::AiService::chatPath());
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + m_settings.apiKey().toUtf8());
    const QJsonObject body{
        {L("model"), model()},
        {L("messages"), QJsonArray{QJsonObject{{L("role"), L("system")}, {L("content"), systemPrompt(context(note, plainText))}},
                                   QJsonObject{{L("role"), L("user")}, {L("content"), question}}}}};
    QNetworkReply *reply = m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    Q_EMIT changed();
    return true;
}

void NotesAssistant::finished(QNetworkReply *reply)
{
    // Comes before the check below so that abandoned replies are freed too; deferred because the
    // reply is still emitting its signal.
    reply->deleteLater();
    if (reply != m_reply)
        return; // abandoned for a newer question
    m_reply = nullptr;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray data = reply->readAll();
    // No status code means that no HTTP response arrived.
    if (!status.isValid()) {
        m_answer = connectionErrorText();
    } else if (status.toInt() >= 400) {
        // The service says what went wrong (bad key, quota): show that, not an empty answer.
        m_answer = frame::AiService::errorText(status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), data);
    } else {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            m_answer = connectionErrorText();
        } else {
            // A missing step yields an undefined value instead of failing, so {"choices":[]} ends
            // in noAnswerText().
            const QJsonValue content = document.object().value(L("choices")).toArray().at(0)[L("message")][L("content")];
            m_answer = content.isString() && !content.toString().isEmpty() ? content.toString() : noAnswerText();
        }
    }
    Q_EMIT changed();
}

} // namespace notes
