/*
 * Checks what a SessionStore keeps about the user, in memory and in the saved text, and how its
 * account operations answer when there is no service. The sessions come from a saved envelope or
 * are opened locally, and the initials are tested on their own.
 */
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/store/key_value_store.h"

#include <gtest/gtest.h>

TEST(SessionStore, RoleIsNeverSavedAndComesBackAsUser)
{
    frame::MemoryKeyValueStore kv;
    // The saved role is admin, so a role read from storage could not be mistaken for the user role
    // that restore() must give.
    kv.set(QStringLiteral("vellum-auth"),
           R"({"state":{"user":{"id":"u1","name":"Ada Lovelace","email":"ada@example.org","role":"admin"},"isAuthenticated":true},"version":0})");
    frame::SessionStore session(&kv);
    session.restore();
    ASSERT_TRUE(session.user());
    EXPECT_EQ(session.user()->role, QStringLiteral("user"));
    EXPECT_TRUE(session.isAuthenticated());
    // Until the store saves, the storage still holds the text set above with its role, so a change
    // is needed before the check.
    session.updateName(QStringLiteral("Ada King"));
    EXPECT_FALSE(kv.get(QStringLiteral("vellum-auth"))->contains("role"));
}

TEST(SessionStore, LocalSessionThenLogout)
{
    frame::MemoryKeyValueStore kv;
    frame::SessionStore session(&kv);
    session.openLocalSession(QStringLiteral("  Marie Curie "), QString());
    EXPECT_TRUE(session.isAuthenticated());
    EXPECT_EQ(session.user()->name, QStringLiteral("Marie Curie"));
    EXPECT_EQ(session.user()->initials(), QStringLiteral("MC"));
    EXPECT_EQ(session.user()->firstName(), QStringLiteral("Marie"));
    EXPECT_EQ(session.user()->id.size(), 36);
    session.logout();
    // Logging out writes a null user and keeps the key in place.
    EXPECT_EQ(*kv.get(QStringLiteral("vellum-auth")), QByteArray(R"({"state":{"isAuthenticated":false,"user":null},"version":0})"));
}

TEST(SessionStore, ServiceOperationsRefuseWithoutService)
{
    frame::SessionStore session(nullptr);
    // The empty password is reported first; with both fields filled in, the answer is about the
    // configuration instead.
    EXPECT_EQ(session.login(QStringLiteral("a@b.c"), QString()).error, QStringLiteral("Veuillez remplir tous les champs."));
    EXPECT_EQ(session.login(QStringLiteral("a@b.c"), QStringLiteral("pw")).error,
              QStringLiteral("Configuration invalide. Contactez le support."));
    EXPECT_FALSE(session.changePassword(QStringLiteral("a"), QStringLiteral("b")).success);
    EXPECT_EQ(session.deleteAccount(QStringLiteral("a@b.c")).error, QStringLiteral("Service non disponible"));
}

TEST(Initials, AtMostTwoUpperCaseLetters)
{
    // Three words still give two letters, taken from the first two words.
    EXPECT_EQ(frame::initialsOf(QStringLiteral("jean paul sartre")), QStringLiteral("JP"));
    EXPECT_EQ(frame::initialsOf(QString()), QStringLiteral("?"));
    EXPECT_EQ(frame::initialsOf(QStringLiteral("  ")), QStringLiteral("?"));
}
