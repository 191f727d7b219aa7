#pragma once
// The assistant stream: one streamed chat completion per asking panel.
//
// Every request goes through the NetworkPolicy; the host of the base address is allowed
// when the address is set. Pieces, the end and failures arrive on the thread that owns
// the service, in the order the service sent them. A panel has at most one running
// stream: a newer request of the same panel, cancel(panel) or the panel's destruction
// abandons the older one, and nothing more of it is delivered. The key is sent in the
// request header only; it never reaches a log line or an error text of ours.
#include "chat_turn.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

namespace frame {

class AiCall;
class AiSettingsStore;
class NetworkPolicy;

struct AiStreamRequest
{
    QList<ChatTurn> turns;
    QString apiKey;
    QString model;
    QString systemPrompt; // empty: the default prompt
};

struct AiStreamHandlers
{
    std::function<void(const QString &piece)> piece;
    std::function<void()> done;
    std::function<void(const QString &message)> failed;
};

class AiService : public QObject
{
    Q_OBJECT
public:
    AiService(NetworkPolicy &network, const AiSettingsStore &settings, QObject *parent = nullptr);
    ~AiService() override;

    // The build setting; the service's public endpoint unless configured otherwise.
    static QUrl defaultBaseUrl();
    static QString defaultSystemPrompt();
    static QString chatPath() { return QStringLiteral("/v1/chat/completions"); }

    const QUrl &baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QUrl &url);

    // A request with the settings' key and model.
    AiStreamRequest request(const QList<ChatTurn> &turns, const QString &systemPrompt = {}) const;

    void stream(QObject *panel, const AiStreamRequest &request, AiStreamHandlers handlers);
    void cancel(QObject *panel);
    bool isRunning(QObject *panel) const { return m_calls.contains(panel); }

    // The JSON body sent for a request (tests and diagnostics; it holds no key).
    static QByteArray requestBody(const AiStreamRequest &request);
    // The failure text of an answer that is not a success.
    static QString errorText(int status, const QString &statusText, const QByteArray &body);

private:
    friend class AiCall;
    void release(QObject *panel, AiCall *call);

    NetworkPolicy &m_network;
    const AiSettingsStore &m_settings;
    QUrl m_baseUrl;
    QHash<QObject *, AiCall *> m_calls;
};

} // namespace frame
