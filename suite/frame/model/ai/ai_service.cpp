/*
 * Sends chat turns as one streaming HTTP POST and hands the answer's text, piece by piece, to the
 * handlers of the asking panel. stream() ends the panel's earlier call, builds the request and
 * enters a new AiCall in m_calls. From then on the reply's signals drive that AiCall: bytes of a
 * success go through its ChatStreamParser, bytes of an error are collected for errorText().
 * However a call ends, it leaves m_calls through release() first, and it and its reply are deleted
 * later from the event loop.
 */
#include "ai_service.h"

#include "ai_build_config.h"
#include "ai_settings.h"
#include "chat_stream_parser.h"
#include "suite/frame/model/network/network_policy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace frame {

Q_LOGGING_CATEGORY(lcAi, "nimbeo.ai")

namespace {
// An error answer is short; a larger one is cut rather than held.
constexpr qsizetype maxErrorBody = 64 * 1024;
} // namespace

// One running stream. It ends exactly once: done, failed, or abandoned (silently).
class AiCall : public QObject
{
public:
    AiCall(AiService *service, QObject *panel, QNetworkReply *reply, AiStreamHandlers handlers)
        : QObject(service), m_service(service), m_panel(panel), m_reply(reply), m_handlers(std::move(handlers))
    {
        connect(reply, &QNetworkReply::readyRead, this, &AiCall::onReadyRead);
        connect(reply, &QNetworkReply::finished, this, &AiCall::onFinished);
        // Without a panel there is no destruction to watch; the call is then kept under the null
        // key and ends by itself or by cancel(nullptr).
        if (panel)
            connect(panel, &QObject::destroyed, this, &AiCall::abandon);
    }

    void abandon()
    {
        if (m_over)
            return;
        m_over = true;
        m_service->release(m_panel, this);
        // abort() makes the reply emit finished(), so the signals are cut first; otherwise
        // onFinished() would be entered from inside this method.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        dispose();
    }

private:
    // Gives 0 as long as no HTTP status has arrived, because an unset attribute converts to 0.
    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    static bool isSuccess(int status) { return status >= 200 && status < 300; }

    void onReadyRead()
    {
        if (m_over)
            return;
        if (isSuccess(status()))
            deliver(m_parser.feed(m_reply->readAll()));
        else
            keepErrorBody();
    }

    void onFinished()
    {
        if (m_over)
            return;
        const int code = status();
        // No status means that no HTTP answer came at all, as when the host cannot be reached, so
        // only the network layer can name the reason.
        if (code == 0)
            return fail(m_reply->errorString());
        if (!isSuccess(code)) {
            keepErrorBody();
            const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            return fail(AiService::errorText(code, reason, m_errorBody));
        }
        // These two count as successes in isSuccess() but carry no body by definition, so there is
        // nothing to stream.
        if (code == 204 || code == 205)
            return fail(QStringLiteral("Stream non disponible"));
        // Takes the bytes that came after the last readyRead. If a handler abandons the call here,
        // neither done nor failed may follow.
        if (!deliver(m_parser.feed(m_reply->readAll())))
            return;
        // A connection can break after a 200 has arrived. The pieces delivered so far stay
        // delivered, and the call ends with failed instead of done.
        if (m_reply->error() != QNetworkReply::NoError)
            return fail(m_reply->errorString());
        finish();
        if (m_handlers.done)
            m_handlers.done();
    }

    void keepErrorBody()
    {
        // The reply is always emptied, even when the limit is reached. With 65,000 bytes held and
        // 1,000 arriving, 536 are kept and the rest dropped.
        const QByteArray more = m_reply->readAll();
        m_errorBody.append(more.left(qMax<qsizetype>(0, maxErrorBody - m_errorBody.size())));
    }

    // False when a handler abandoned the call on the way.
    bool deliver(const QStringList &pieces)
    {
        for (const QString &piece : pieces) {
            // Tested before each piece, because the previous handler may have cancelled this call
            // or started a new stream for the same panel. Deletion is deferred, so m_over can
            // still be read then.
            if (m_over)
                return false;
            if (m_handlers.piece)
                m_handlers.piece(piece);
        }
        return !m_over;
    }

    void fail(const QString &message)
    {
        qCWarning(lcAi) << "Chat request failed, HTTP status" << status();
        finish();
        if (m_handlers.failed)
            m_handlers.failed(message);
    }

    // Frees the panel before its handler runs, so that the handler may start a new stream.
    void finish()
    {
        m_over = true;
        m_service->release(m_panel, this);
        dispose();
    }

    void dispose()
    {
        // Both deletions wait for the event loop, since this can run inside a signal of the reply
        // or inside a handler; deleting at once would free objects still in use on the call stack.
        m_reply->deleteLater();
        deleteLater();
    }

    AiService *m_service;
    // Serves only as the key in m_calls and is never dereferenced after construction, so it may
    // point to a panel that is being destroyed.
    QObject *m_panel;
    QNetworkReply *m_reply;
    AiStreamHandlers m_handlers;
    ChatStreamParser m_parser;
    QByteArray m_errorBody;
    // Set before release() on every way out and tested first in abandon() and both reply slots;
    // this is what makes the end happen once.
    bool m_over = false;
};

AiService::AiService(NetworkPolicy &network, const AiSettingsStore &settings, QObject *parent)
    : QObject(parent), m_network(network), m_settings(settings)
{
    setBaseUrl(defaultBaseUrl());
}

AiService::~AiService()
{
    // A copy, because each abandon() removes its entry from m_calls while the loop runs.
    const QList<AiCall *> calls = m_calls.values();
    for (AiCall *call : calls)
        call->abandon();
}

QUrl AiService::defaultBaseUrl() { return QUrl(QStringLiteral(NIMBEO_AI_BASE_URL)); }

QString AiService::defaultSystemPrompt()
{
    return QStringList{
        QStringLiteral("Tu es un assistant d'écriture professionnel intégré dans Nimbeo, une suite bureautique européenne."),
        QStringLiteral("Tu aides les utilisateurs à rédiger, reformuler, traduire et améliorer leurs documents."),
        QStringLiteral("Réponds toujours en utilisant la même langue que le texte fourni, sauf si l'utilisateur "
                       "demande explicitement une traduction."),
        QStringLiteral("Sois concis, précis et naturel. Ne t'explique pas, retourne directement le texte amélioré "
                       "sauf si on te pose une question."),
    }
        .join(QLatin1Char('\n'));
}

void AiService::setBaseUrl(const QUrl &url)
{
    m_baseUrl = url;
    if (!url.host().isEmpty())
        m_network.allowHost(url.host());
}

AiStreamRequest AiService::request(const QList<ChatTurn> &turns, const QString &systemPrompt) const
{
    // The key and model are copied now; a later change in the settings does not touch a request
    // already built.
    return {turns, m_settings.apiKey(), m_settings.model(), systemPrompt};
}

QByteArray AiService::requestBody(const AiStreamRequest &request)
{
    QJsonArray messages;
    const QString system = request.systemPrompt.isEmpty() ? defaultSystemPrompt() : request.systemPrompt;
    messages.append(ChatTurn::system(system).toJson());
    for (const ChatTurn &turn : request.turns)
        messages.append(turn.toJson());
    const QJsonObject body{{QLatin1String("model"), request.model},
                           {QLatin1String("stream"), true},
                           {QLatin1String("messages"), messages}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Picks the most telling text available. A body that is not JSON, such as an HTML page sent with
// 502 "Bad Gateway", yields the reason phrase, or the numbered fallback if that is empty. JSON
// without a usable message, such as {}, goes straight to the fallback.
QString AiService::errorText(int status, const QString &statusText, const QByteArray &body)
{
    const QString fallback = QStringLiteral("Erreur Mistral %1").arg(status);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return statusText.isEmpty() ? fallback : statusText;
    const QJsonValue message = document.object().value(QLatin1String("message"));
    if (message.isString() && !message.toString().isEmpty())
        return message.toString();
    // Validation errors carry a structured message; its text says more than the code.
    if (message.isObject())
        return QString::fromUtf8(QJsonDocument(message.toObject()).toJson(QJsonDocument::Compact));
    if (message.isArray())
        return QString::fromUtf8(QJsonDocument(message.toArray()).toJson(QJsonDocument::Compact));
    return fallback;
}

void AiService::stream(QObject *panel, const AiStreamRequest &request, AiStreamHandlers handlers)
{
    // Must come before the insert below, which would overwrite the entry and leave the older call
    // running where cancel() cannot find it.
    cancel(panel);

    QUrl url = m_baseUrl;
    QString path = url.path();
    // chatPath() begins with a slash, so trailing ones are cut: "/api/" becomes
    // "/api/v1/chat/completions", and "/" becomes "/v1/chat/completions".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + chatPath());

    QNetworkRequest http(url);
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    http.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + request.apiKey.toUtf8());
    // A redirect would carry the key to a host the policy never saw.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = m_network.post(http, requestBody(request));
    m_calls.insert(panel, new AiCall(this, panel, reply, std::move(handlers)));
}

void AiService::cancel(QObject *panel)
{
    if (AiCall *call = m_calls.value(panel))
        call->abandon();
}

void AiService::release(QObject *panel, AiCall *call)
{
    // Removes the entry only if it still belongs to this call, so a late release cannot drop a
    // newer call of the same panel.
    if (m_calls.value(panel) == call)
        m_calls.remove(panel);
}

} // namespace frame
