#pragma once
// The Notes assistant: one chat-completions request (not streamed) about the open note,
// with the user's key as a bearer token. A newer question abandons the older one.
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace frame {
class AiSettingsStore;
class NetworkPolicy;
}

class QNetworkReply;

namespace notes {

struct Note;

class NotesAssistant : public QObject
{
    Q_OBJECT
public:
    NotesAssistant(frame::NetworkPolicy &network, const frame::AiSettingsStore &settings, QObject *parent = nullptr);
    ~NotesAssistant() override;

    static QString model() { return QStringLiteral("mistral-small-latest"); }
    static QString noKeyText();
    static QString noAnswerText() { return QStringLiteral("Pas de réponse."); }
    static QString connectionErrorText() { return QStringLiteral("Erreur de connexion à l'IA."); }
    // "Titre : {title}\n\n{plain text}", or "Aucune note sélectionnée.".
    static QString context(const Note *note, const QString &plainText);
    static QString systemPrompt(const QString &context);

    // Tests point this at a local server; the host is allowed on the policy.
    void setBaseUrl(const QUrl &url);
    const QUrl &baseUrl() const { return m_baseUrl; }

    // Nothing for a blank question. False when nothing was sent.
    bool ask(const QString &question, const Note *note, const QString &plainText);
    bool busy() const { return !m_reply.isNull(); }
    const QString &answer() const { return m_answer; }

Q_SIGNALS:
    void changed();

private:
    void finished(QNetworkReply *reply);

    frame::NetworkPolicy &m_network;
    const frame::AiSettingsStore &m_settings;
    QUrl m_baseUrl;
    QPointer<QNetworkReply> m_reply;
    QString m_answer;
};

} // namespace notes
