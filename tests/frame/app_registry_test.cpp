/*
 * Checks how the start-up app is read from the command line, how the window title is formed from
 * an app id, and the size, ends and lookup of the app table.
 */
#include "suite/frame/model/apps/app_registry.h"

#include <gtest/gtest.h>

TEST(LaunchArgument, FirstExactPrefixOnly)
{
    // launchValue takes the whole argument list, so a program name goes in front.
    const auto value = [](QStringList args) { return apps::launchValue(QStringList{QStringLiteral("nimbeo")} + args); };
    EXPECT_EQ(value({}), std::nullopt);
    EXPECT_EQ(value({QStringLiteral("--app=notes")}), QStringLiteral("notes"));
    // An empty value still counts as given, unlike the nullopt of a missing argument.
    EXPECT_EQ(value({QStringLiteral("--app=")}), QString());
    EXPECT_EQ(value({QStringLiteral("--app=mail"), QStringLiteral("--app=deck")}), QStringLiteral("mail"));
    EXPECT_EQ(value({QStringLiteral("-app=mail")}), std::nullopt);
    EXPECT_EQ(value({QStringLiteral("--APP=mail")}), std::nullopt);
}

TEST(LaunchArgument, TitleUpperCasesTheFirstCharacterByFullMapping)
{
    EXPECT_EQ(apps::launchTitle(QStringLiteral("sheets")), QStringLiteral("Nimbeo — Sheets"));
    // One character may grow to two here; a per-character QChar mapping would leave ß unchanged.
    EXPECT_EQ(apps::launchTitle(QStringLiteral("ßx")), QStringLiteral("Nimbeo — SSx"));
    EXPECT_EQ(apps::launchTitle(QString()), QStringLiteral("Nimbeo — "));
    EXPECT_EQ(apps::launchTitle(QStringLiteral("éa")), QStringLiteral("Nimbeo — Éa"));
}

TEST(AppRegistry, SixteenAppsInLauncherOrder)
{
    ASSERT_EQ(apps::all().size(), 16u);
    EXPECT_STREQ(apps::all().front().id, "writer");
    EXPECT_STREQ(apps::all().back().id, "analytics");
    EXPECT_TRUE(apps::isAppId(u"video"));
    EXPECT_FALSE(apps::isAppId(u"../etc"));
}
