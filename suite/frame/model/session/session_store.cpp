/*
 * Holds the signed-in user and the authenticated flag, converts them to and from JSON, and changes
 * them through update() of its base class. openLocalSession fills in a user with a random id, and
 * logout clears it; login answers with a refusal whatever it is given. The saved form leaves out
 * the role, and a restore sets it back to "user", so the two steps together keep a role from being
 * carried over by storage.
 */
#include "session_store.h"

#include "suite/common/json_fields.h"

#include <QLoggingCategory>
#include <QUuid>

namespace frame {

Q_LOGGING_CATEGORY(lcSession, "nimbeo.session")

namespace {

// Starts from extra so that fields without a member of their own are written too. The known fields
// come afterwards and replace any of the same name.
QJsonObject userJson(const SessionUser &user, bool withRole)
{
    QJsonObject object = user.extra;
    object.insert(QLatin1String("id"), user.id);
    object.insert(QLatin1String("name"), user.name);
    object.insert(QLatin1String("email"), user.email);
    if (withRole)
        object.insert(QLatin1String("role"), user.role);
    return object;
}

} // namespace

// "Ada Maria Lopez" gives "AM", since the loop stops at two letters. Empty parts are skipped, so
// word.at(0) is valid and doubled spaces do no harm.
QString initialsOf(const QString &name)
{
    QString initials;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        initials += word.at(0).toUpper();
        if (initials.size() == 2)
            break;
    }
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

QString SessionUser::firstName() const { return name.section(QLatin1Char(' '), 0, 0); }

QString SessionUser::initials() const { return initialsOf(name); }

QJsonObject SessionState::toJson() const
{
    QJsonObject object = extra;
    // An absent user is written as null, so the key is present either way.
    object.insert(QLatin1String("user"), user ? QJsonValue(userJson(*user, true)) : QJsonValue());
    object.insert(QLatin1String("isAuthenticated"), isAuthenticated);
    return object;
}

SessionState SessionState::fromJson(const QJsonObject &object)
{
    SessionState state;
    const QJsonValue user = object.value(QLatin1String("user"));
    // Null or anything else that is not an object leaves the user empty. isAuthenticated is read
    // separately and does not depend on it.
    if (user.isObject()) {
        const QJsonObject u = user.toObject();
        // The values follow the declaration order of SessionUser. Most members are texts, so
        // reordering them there would swap values here and in openLocalSession without a compile
        // error.
        state.user = SessionUser{json::text(u, QLatin1String("id")), json::text(u, QLatin1String("name")),
                                 json::text(u, QLatin1String("email")),
                                 json::text(u, QLatin1String("role"), QStringLiteral("user")),
                                 json::without(u, {QLatin1String("id"), QLatin1String("name"), QLatin1String("email"),
                                                   QLatin1String("role")})};
    }
    state.isAuthenticated = json::boolean(object, QLatin1String("isAuthenticated"));
    state.extra = json::without(object, {QLatin1String("user"), QLatin1String("isAuthenticated")});
    return state;
}

SessionStore::SessionStore(KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-auth"), 0, kv)
{
}

// Differs from toJson in that the role and the state's own extra fields are not written; the
// user's extra fields are.
QJsonObject SessionStore::savedJson() const
{
    QJsonObject object;
    object.insert(QLatin1String("user"), m_state.user ? QJsonValue(userJson(*m_state.user, false)) : QJsonValue());
    object.insert(QLatin1String("isAuthenticated"), m_state.isAuthenticated);
    return object;
}

void SessionStore::afterRestore()
{
    // Only the sign-in service may grant the administrator role, never a saved text.
    if (m_state.user)
        m_state.user->role = QStringLiteral("user");
}

void SessionStore::initSession()
{
    qCInfo(lcSession) << "No sign-in service is configured; the demonstration mode is off.";
}

SessionReply SessionStore::login(const QString &email, const QString &password)
{
    // Empty fields get their own message, so the person is told to fill them in before meeting the
    // configuration refusal.
    if (email.isEmpty() || password.isEmpty())
        return {false, QStringLiteral("Veuillez remplir tous les champs.")};
    return {false, QStringLiteral("Configuration invalide. Contactez le support.")};
}

void SessionStore::openLocalSession(const QString &name, const QString &email)
{
    update([&](SessionState &state) {
        // Each call makes a new id, so signing in twice with the same name and email gives two
        // different users to any data keyed by id.
        state.user = SessionUser{QUuid::createUuid().toString(QUuid::WithoutBraces), name.trimmed(), email.trimmed(),
                                 QStringLiteral("user"), {}};
        state.isAuthenticated = true;
    });
}

void SessionStore::logout()
{
    // Only the user and the flag are cleared; the state's extra fields stay.
    update([](SessionState &state) {
        state.user.reset();
        state.isAuthenticated = false;
    });
}

void SessionStore::updateName(const QString &name)
{
    update([&name](SessionState &state) {
        if (state.user)
            state.user->name = name;
    });
}

SessionReply SessionStore::changePassword(const QString &, const QString &)
{
    // A local session has no password to change; never report success.
    return {false, QStringLiteral("Service non disponible")};
}

// The session stays as it is, so a caller must look at success before clearing anything.
SessionReply SessionStore::deleteAccount(const QString &)
{
    return {false, QStringLiteral("Service non disponible")};
}

} // namespace frame
