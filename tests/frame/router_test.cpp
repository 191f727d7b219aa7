/*
 * Checks which page a Router shows for a requested address, depending on a sign-in callback, and
 * what remains in its history. The table test pushes one address into a fresh router for each
 * case. The tests after it chain push(), replace() and back(), the last one with a sign-in state
 * that changes on the way.
 */
#include "suite/frame/model/routing/router.h"

#include <gtest/gtest.h>

struct RouteCase
{
    const char *requested;
    bool signedIn;
    const char *shownPath;
    const char *pattern;
};

class RouterResolve : public ::testing::TestWithParam<RouteCase>
{
};

TEST_P(RouterResolve, RedirectsAndGuard)
{
    const RouteCase &c = GetParam();
    frame::Router router([&c] { return c.signedIn; });
    router.push(QString::fromUtf8(c.requested));
    EXPECT_EQ(router.current().path, QString::fromUtf8(c.shownPath));
    EXPECT_EQ(router.current().pattern, QString::fromUtf8(c.pattern));
    // A list made of the last entry equals the history only if there is exactly one entry, so a
    // redirect must not leave the requested address behind.
    EXPECT_EQ(router.history(), QStringList{router.history().last()}) << "redirects replace";
}

// Signed in, an unknown address or a bare /mail leads to /dashboard. Signed out, /sheets/42 leads
// to /login, while /video, /join/:code and /f/:token open as requested.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterResolve,
    ::testing::Values(RouteCase{"/", true, "/dashboard", "/dashboard"},
                      RouteCase{"/", false, "/login", "/login"},
                      RouteCase{"/nowhere/at/all", true, "/dashboard", "/dashboard"},
                      RouteCase{"/mail", true, "/dashboard", "/dashboard"},
                      RouteCase{"/mail/abc", true, "/mail/abc", "/mail/:id"},
                      RouteCase{"/sheets/42", false, "/login", "/login"},
                      RouteCase{"/video", false, "/video", "/video"},
                      RouteCase{"/join/abc-def", false, "/join/abc-def", "/join/:code"},
                      RouteCase{"/messages/join/c1", true, "/messages/join/c1", "/messages/join/:channelId"},
                      RouteCase{"/f/tok", false, "/f/tok", "/f/:token"}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST(Router, ParamsQueryAndHistory)
{
    frame::Router router([] { return true; });
    router.push(QStringLiteral("/dashboard"));
    router.push(QStringLiteral("/login?confirmed=true"));
    EXPECT_EQ(router.current().query.queryItemValue(QStringLiteral("confirmed")), QStringLiteral("true"));
    router.push(QStringLiteral("/sheets/abc"));
    EXPECT_EQ(router.current().param(QStringLiteral("id")), QStringLiteral("abc"));
    router.replace(QStringLiteral("/deck/x"));
    // replace() put /deck/x in the place of /sheets/abc, so back() lands on the login entry. The
    // history keeps the query text, but the current path leaves it out.
    EXPECT_EQ(router.history(), (QStringList{QStringLiteral("/dashboard"), QStringLiteral("/login?confirmed=true"), QStringLiteral("/deck/x")}));
    router.back();
    EXPECT_EQ(router.current().path, QStringLiteral("/login"));
}

TEST(Router, BackToAGuardedPageAfterSignOutLandsOnLogin)
{
    bool signedIn = true;
    frame::Router router([&signedIn] { return signedIn; });
    router.push(QStringLiteral("/documents"));
    router.push(QStringLiteral("/settings"));
    // The callback reads this variable by reference, so the router sees the change. /documents was
    // allowed when it was pushed, which means back() has to ask the guard again.
    signedIn = false;
    router.back();
    EXPECT_EQ(router.current().path, QStringLiteral("/login"));
}
