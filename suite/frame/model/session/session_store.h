#pragma once
// "vellum-auth": who is signed in. No hosted sign-in service is configured in this build,
// so the service-backed operations answer with their fixed refusals and a session is
// opened locally.
#include "suite/frame/model/store/persisted_store.h"

#include <optional>

namespace frame {

struct SessionUser
{
    QString id;
    QString name;
    QString email;
    QString role = QStringLiteral("user");
    QJsonObject extra;

    QString firstName() const;
    // First letters of the words of the name, upper case, at most two; "?" without a name.
    QString initials() const;
};

struct SessionState
{
    std::optional<SessionUser> user;
    bool isAuthenticated = false;
    QJsonObject extra;

    QJsonObject toJson() const;
    static SessionState fromJson(const QJsonObject &object);
};

struct SessionReply
{
    bool success = false;
    QString error;
};

class SessionStore : public PersistedStore<SessionState>
{
public:
    explicit SessionStore(KeyValueStore *kv);

    bool isAuthenticated() const { return m_state.isAuthenticated; }
    const std::optional<SessionUser> &user() const { return m_state.user; }

    void initSession();
    SessionReply login(const QString &email, const QString &password);
    // The way in without a hosted service: a session of this machine only.
    void openLocalSession(const QString &name, const QString &email);
    void logout();
    void updateName(const QString &name);
    SessionReply changePassword(const QString &current, const QString &next);
    SessionReply deleteAccount(const QString &typedEmail);

protected:
    QJsonObject savedJson() const override;
    void afterRestore() override;
};

QString initialsOf(const QString &name);

} // namespace frame
