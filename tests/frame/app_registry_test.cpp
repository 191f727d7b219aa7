/*
 * Checks how the program picks the app to start from its arguments, how it titles that app's
 * window, and which app ids the registry accepts. An argument without a usable prefix gives no
 * value at all, while a bare prefix gives an empty one.
 */
#include "suite/frame/model/apps/app_registry.h"

#include <gtest/gtest.h>

TEST(LaunchArgument, FirstExactPrefixOnly)
{
    // The program name goes in front, as in a real argument list.
    const auto value = [](QStringList args) { return frame::apps::launchValue(QStringList{QStringLiteral("nimbeo")} + args); };
    EXPECT_EQ(value({}), std::nullopt);
    EXPECT_EQ(value({QStringLiteral("--app=notes")}), QStringLiteral("notes"));
    EXPECT_EQ(value({QStringLiteral("--app=")}), QString());
    EXPECT_EQ(value({QStringLiteral("--app=mail"), QStringLiteral("--app=deck")}), QStringLiteral("mail"));
    EXPECT_EQ(value({QStringLiteral("-app=mail")}), std::nullopt);
    EXPECT_EQ(value({QStringLiteral("--APP=mail")}), std::nullopt);
}

TEST(LaunchArgument, TitleUpperCasesTheFirstCharacterByFullMapping)
{
    EXPECT_EQ(frame::apps::launchTitle(QStringLiteral("sheets")), QStringLiteral("Nimbeo — Sheets"));
    // Full case mapping may lengthen the text: one ß becomes two letters.
    EXPECT_EQ(frame::apps::launchTitle(QStringLiteral("ßx")), QStringLiteral("Nimbeo — SSx"));
    EXPECT_EQ(frame::apps::launchTitle(QString()), QStringLiteral("Nimbeo — "));
    EXPECT_EQ(frame::apps::launchTitle(QStringLiteral("éa")), QStringLiteral("Nimbeo — Éa"));
}

TEST(AppRegistry, SixteenAppsInLauncherOrder)
{
    ASSERT_EQ(frame::apps::all().size(), 16u);
    EXPECT_STREQ(frame::apps::all().front().id, "writer");
    EXPECT_STREQ(frame::apps::all().back().id, "analytics");
    EXPECT_TRUE(frame::apps::isAppId(u"video"));
    EXPECT_FALSE(frame::apps::isAppId(u"../etc"));
}
