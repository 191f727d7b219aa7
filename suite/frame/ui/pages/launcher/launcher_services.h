#pragma once
// What the launcher reads from applications it does not own. Each count answers 0 until
// its application installs a provider.
#include <QString>
#include <functional>
#include <optional>

struct LauncherServices
{
    std::function<int()> unreadMail = [] { return 0; };
    std::function<int()> unreadMessages = [] { return 0; };
    std::function<int()> dueTasks = [] { return 0; };
    // The shell's launch application; null when the suite runs without the shell.
    std::function<std::optional<QString>()> launchApp;
    // The launch application is acted on once per run.
    bool launchHandled = false;
};

// "99+" above 99.
QString badgeText(int count);
