#pragma once
#include <QJsonObject>
#include <QString>

namespace frame {

// One message of a conversation with the chat service.
struct ChatTurn
{
    QString role; // "system", "user" or "assistant"
    QString content;

    static ChatTurn system(const QString &text) { return {QStringLiteral("system"), text}; }
    static ChatTurn user(const QString &text) { return {QStringLiteral("user"), text}; }
    static ChatTurn assistant(const QString &text) { return {QStringLiteral("assistant"), text}; }

    QJsonObject toJson() const
    {
        return {{QLatin1String("role"), role}, {QLatin1String("content"), content}};
    }
    bool operator==(const ChatTurn &) const = default;
};

} // namespace frame
