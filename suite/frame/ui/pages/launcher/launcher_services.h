#pragma once
// What the launcher reads from applications it does not own, and what the desktop shell
// lends it. Each count answers 0 until its application installs a provider; each shell hook
// is empty when the suite runs without the shell.
#include <QString>
#include <functional>
#include <optional>

namespace updater {
class Updater;
}

namespace frame {

struct ShortcutReply
{
    bool made = false;
    QString error; // when !made
};

struct LauncherServices
{
    std::function<int()> unreadMail = [] { return 0; };
    std::function<int()> unreadMessages = [] { return 0; };
    std::function<int()> dueTasks = [] { return 0; };
    // Opens the mail composer addressed to one person (Contacts' "Envoyer un email");
    // empty while Mail is not installed.
    std::function<void(const QString &address)> composeMail;
    // The team-messages member with that e-mail or full name, empty when none (Contacts'
    // "Message"); and the direct conversation with a member, opened at /messages.
    std::function<QString(const QString &email, const QString &fullName)> messagingProfile = [](const QString &, const QString &) { return QString(); };
    std::function<void(const QString &userId)> openDirectMessage = [](const QString &) {};
    // Opens a new meeting room of that name at /video (Contacts' "Appel vidéo"); empty
    // while Meetings is not installed.
    std::function<void(const QString &roomName)> startMeeting;
    // The shell's launch application; null when the suite runs without the shell.
    std::function<std::optional<QString>()> launchApp;
    // The launch application is acted on once per run.
    bool launchHandled = false;

    // The signed self-update and the restart that follows an installed update.
    updater::Updater *updater = nullptr;
    std::function<void()> restart;
    // An operating-system shortcut that starts the suite in one application.
    std::function<ShortcutReply(const QString &appId, const QString &appLabel)> createShortcut;
    // After sign-out: pending saves written, pages torn down, every store read afresh, and
    // the suite shown at /login. Without it the router only goes to /login.
    std::function<void()> reloadAtLogin;
};

// "99+" above 99.
QString badgeText(int count);

} // namespace frame
